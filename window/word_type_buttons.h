// The four word-type buttons of the lookup window (nouns, verbs, adjectives, adverbs): which can be
// pressed after a lookup, which one is down, and the word-type filter a click sets.
#pragma once

#include <array>

#include "engine/word_tables.h"

namespace lx {

class TWordTypeButtons {
 public:
  // Buttons for word types 0 (noun) to 3 (adverb).
  static constexpr int kCount = 4;

  // Each button can be pressed when `enable` holds and its word type is among `shown`; all of
  // them come up.
  void Enable(bool enable, TWordTypes shown);
  bool Enabled(int type) const { return Valid(type) && enabled_[size_t(type)]; }
  bool Down(int type) const { return Valid(type) && down_ == type; }
  // The word type whose button is down, or -1.
  int DownType() const { return down_; }

  struct TClick {
    // The result's word-type filter from now on.
    TWordTypes filter = AllWordTypes;
    // The definitions scroll to the first heading of the clicked type.
    bool scrollToHeading = false;
  };
  // A click on a button toggles it (a button going down releases the others). A button that
  // cannot be pressed changes nothing and keeps the current filter.
  TClick Click(int type);

 private:
  static bool Valid(int type) { return type >= 0 && type < kCount; }
  TWordTypes Filter() const { return down_ < 0 ? AllWordTypes : WordTypeBit(TWordType(down_)); }

  std::array<bool, kCount> enabled_{};
  int down_ = -1;
};

}  // namespace lx
