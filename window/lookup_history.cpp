/*
 * Keeps looked-up words in one list with an index marking the current one, -1 meaning none. Add
 * records a word and moves the index. The target methods only compute a position, or -1.
 */
#include "window/lookup_history.h"

#include "common/text_helpers.h"

namespace lx {

TLookupHistory::TAdded TLookupHistory::Add(const std::u16string& currentWord, bool navigating) {
  TAdded added;
  if (TrimText(currentWord).empty()) return added;
  added.recorded = true;
  const int old = index_;
  index_ = -1;
  // Adding D while at B in A, B, C gives A, C, B, D, so stepping back from D reaches B.
  if (!navigating && old >= 0 && old < items_.Count() - 1) {
    std::u16string revisited = items_.Item(old);
    items_.Delete(old);
    items_.Append(revisited);
  }
  for (int i = 0; i < items_.Count(); ++i) {
    if (items_.Item(i) != currentWord) continue;
    if (navigating) {
      index_ = i;
    } else {
      items_.Delete(i);
      added.keywordReset = true;
    }
    break;
  }
  if (index_ < 0) {
    items_.Append(currentWord);
    index_ = items_.Count() - 1;
  }
  return added;
}

int TLookupHistory::PreviousTarget(const std::u16string& currentWord) const {
  // Just after the last entry (a history handed over from another window): the last one.
  if (index_ >= items_.Count()) return items_.Count() - 1;
  if (!ValidIndex(index_)) return -1;
  // If the current word isn't the indexed entry, that entry itself is the step back.
  int target = items_.Item(index_) == currentWord ? index_ - 1 : index_;
  return ValidIndex(target) ? target : -1;
}

int TLookupHistory::NextTarget() const {
  int target = index_ + 1;
  return ValidIndex(target) ? target : -1;
}

void TLookupHistory::SetIndex(int index) {
  // Count itself is allowed, as PreviousTarget handles it.
  index_ = index < -1 ? -1 : index > items_.Count() ? items_.Count() : index;
}

void TLookupHistory::Delete(int index) {
  if (!ValidIndex(index)) return;
  items_.Delete(index);
  // Keeps the index on the same word; deleting the current entry selects the one before.
  if (index <= index_) --index_;
}

}  // namespace lx
