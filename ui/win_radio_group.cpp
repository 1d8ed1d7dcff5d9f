/*
 * Keeps one radio button for each string in a list and translates between the checked button and
 * an index. New items go through UpdateButtons, which matches the number of buttons, sets captions
 * and checks, and then arranges them; a new size or column count only arranges. While a form loads
 * no buttons are built, and Loaded makes up for it at the end. updating_ marks checks set by code,
 * so that ButtonClicked ignores them.
 */
#include "ui/win_radio_group.h"

#include <algorithm>

#include "ui/class_registry.h"
#include "ui/win_radio_button.h"

namespace lx {

TRadioGroup::TRadioGroup(TComponent* owner) : TGroupBox(owner) { SetTabStop(true); }

void TRadioGroup::SetItems(const std::vector<std::u16string>& items) {
  items_ = items;
  if (itemIndex_ >= int(items_.size()) && !IsLoading()) itemIndex_ = -1;
  UpdateButtons();
}

void TRadioGroup::SetItemIndex(int index) {
  // During loading the index may come before the items, so it is kept unchecked; afterwards an
  // index out of range means no selection.
  if (!IsLoading() && (index < -1 || index >= int(items_.size()))) index = -1;
  if (index == itemIndex_) return;
  itemIndex_ = index;
  if (IsLoading()) return;
  updating_ = true;
  for (size_t i = 0; i < buttons_.size(); ++i) buttons_[i]->SetChecked(int(i) == index);
  updating_ = false;
}

void TRadioGroup::SetColumns(int n) {
  columns_ = std::clamp(n, 1, 16);
  ArrangeButtons();
}

void TRadioGroup::Loaded() {
  TGroupBox::Loaded();
  UpdateButtons();
}

void TRadioGroup::Resize() {
  ArrangeButtons();
  TGroupBox::Resize();
}

void TRadioGroup::UpdateButtons() {
  if (IsLoading()) return;
  // Surplus buttons go from the end, so the remaining ones keep their place and match the item of
  // the same index.
  while (buttons_.size() > items_.size()) {
    Free(buttons_.back());
    buttons_.pop_back();
  }
  while (buttons_.size() < items_.size()) {
    auto* b = new TRadioButton(this);
    b->OnClick = [this](TObject* s) { ButtonClicked(s); };
    b->SetParent(this);
    buttons_.push_back(b);
  }
  updating_ = true;
  for (size_t i = 0; i < items_.size(); ++i) {
    buttons_[i]->SetCaption(items_[i]);
    buttons_[i]->SetChecked(int(i) == itemIndex_);
  }
  updating_ = false;
  ArrangeButtons();
}

void TRadioGroup::ArrangeButtons() {
  if (buttons_.empty()) return;
  int count = int(buttons_.size());
  // Rounds up: 7 buttons in 3 columns give (7 + 2) / 3 = 3 to a column, filled as 3, 3 and 1.
  int perColumn = (count + columns_ - 1) / columns_;
  int textHeight = CaptionHeight();
  int columnWidth = (Width() - 10) / columns_;
  int room = Height() - textHeight - 5;
  // Pixels left over go half above the first row. With a height of 105, a caption of 13 and 4
  // rows, room is 87, each button is 21 high, and the remainder 3 makes the top margin 13 + 1 + 1
  // = 15. In a group too low for its rows the height stays at 1.
  int buttonHeight = std::max(1, room / perColumn);
  int topMargin = textHeight + 1 + (room % perColumn) / 2;
  for (int i = 0; i < count; ++i) {
    // Items run down a column before the next begins: with 3 to a column, index 4 lands in the
    // second column, second row.
    buttons_[size_t(i)]->SetBounds((i / perColumn) * columnWidth + 8,
                                   (i % perColumn) * buttonHeight + topMargin, columnWidth,
                                   buttonHeight);
  }
}

void TRadioGroup::ButtonClicked(TObject* sender) {
  if (updating_) return;
  auto it = std::find(buttons_.begin(), buttons_.end(), sender);
  if (it == buttons_.end()) return;
  int index = int(it - buttons_.begin());
  if (index == itemIndex_) return;
  // Stored before Click, so a handler that asks for ItemIndex gets the new one.
  itemIndex_ = index;
  Click();
}

void TRadioGroup::DeclareClass(TClassRegistry& r) {
  r.Register<TRadioGroup>(u"TRadioGroup", u"TGroupBox")
      .Strings(u"Items.Strings", &TRadioGroup::SetItems)
      .Int(u"ItemIndex", &TRadioGroup::SetItemIndex)
      .Int(u"Columns", &TRadioGroup::SetColumns);
}

}  // namespace lx
