/*
 * A single index, down_, holds the pressed button, and the filter is derived from it.
 */
#include "window/word_type_buttons.h"

namespace lx {

void TWordTypeButtons::Enable(bool enable, TWordTypes shown) {
  for (int t = 0; t < kCount; ++t) {
    enabled_[size_t(t)] = enable && (shown & WordTypeBit(TWordType(t))) != 0;
  }
  down_ = -1;
}

TWordTypeButtons::TClick TWordTypeButtons::Click(int type) {
  if (!Enabled(type)) return {Filter(), false};
  // Type 2 clicked twice gives 2, then -1.
  down_ = down_ == type ? -1 : type;
  return {Filter(), down_ >= 0};
}

}  // namespace lx
