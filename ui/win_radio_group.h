// A group box with one radio button per item, in columns; ItemIndex is the checked one.
#pragma once

#include <string>
#include <vector>

#include "ui/win_group_box.h"

namespace lx {

class TRadioButton;

class TRadioGroup : public TGroupBox {
 public:
  explicit TRadioGroup(TComponent* owner);

  std::vector<std::u16string> Items() const { return items_; }
  void SetItems(const std::vector<std::u16string>& items);
  int ItemIndex() const { return itemIndex_; }
  void SetItemIndex(int index);
  int Columns() const { return columns_; }
  void SetColumns(int n);
  // Throws std::out_of_range for a bad index; -1 turns into a huge size_t and is caught the same
  // way. No buttons are built while the form is loading.
  TRadioButton* Button(int index) const { return buttons_.at(size_t(index)); }

  void Loaded() override;
  void Resize() override;

  static void DeclareClass(TClassRegistry& registry);

 private:
  void UpdateButtons();
  void ArrangeButtons();
  void ButtonClicked(TObject* sender);

  std::vector<std::u16string> items_;
  // In the order of items_ and equal in number once UpdateButtons has run; this group is their
  // owner.
  std::vector<TRadioButton*> buttons_;
  // -1 when no button is checked.
  int itemIndex_ = -1;
  int columns_ = 1;
  bool updating_ = false;
};

}  // namespace lx
