// The popup under a combo box that shows its typing suggestions. It never takes the activation:
// the caret stays in the box, which routes its keys here, and the list takes the mouse without
// taking the focus.
#pragma once

#include <functional>

#include "ui/win_form.h"
#include "ui/win_list_box.h"

namespace lx {

class TLXComboBox;

// The popup's list: clicks highlight a row and double clicks choose it, with the focus left where
// it is.
class TSuggestList : public TListBox {
 public:
  explicit TSuggestList(TComponent* owner) : TListBox(owner) {}

  LRESULT WndProc(UINT msg, WPARAM wp, LPARAM lp) override;

  // The row under the mouse, or -1.
  std::function<void(int row)> OnRowClick;
  std::function<void(int row)> OnRowDblClick;
  // The first visible row after the scroll bar moved the list.
  std::function<void(int topRow)> OnScrolled;
};

class TSuggestBox : public TForm {
 public:
  // Made in code, without a form resource; the combo box owns it.
  explicit TSuggestBox(TLXComboBox* comboBox);

  TSuggestList* List = nullptr;

  // Places the popup at a screen rectangle, on top of everything, and shows it without
  // activating it.
  void ShowAt(const TRect& screenRect);
  // The highlighted row becomes the combo box's text (double click, Enter).
  void SelectSuggestion(TObject* sender);
  void ListKeyPress(TObject* sender, char16_t& key);

  LRESULT WndProc(UINT msg, WPARAM wp, LPARAM lp) override;

 protected:
  void CreateParams(TCreateParams& params) override;
  void VisibleChanged() override;

 private:
  TLXComboBox* combo_;
};

}  // namespace lx
