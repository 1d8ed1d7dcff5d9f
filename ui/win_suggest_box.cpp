#include "ui/win_suggest_box.h"

#include <windowsx.h>

#include "ui/win_application.h"
#include "ui/win_lx_combo_box.h"

namespace lx {

LRESULT TSuggestList::WndProc(UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_MOUSEACTIVATE:
      return MA_NOACTIVATE;
    // The list's own handling would take the focus (and so activate the popup) and capture the
    // mouse; a row is all a click means here.
    case WM_LBUTTONDOWN:
      if (OnRowClick) OnRowClick(ItemAtPos({GET_X_LPARAM(lp), GET_Y_LPARAM(lp)}));
      return 0;
    case WM_LBUTTONDBLCLK:
      if (OnRowDblClick) OnRowDblClick(ItemAtPos({GET_X_LPARAM(lp), GET_Y_LPARAM(lp)}));
      return 0;
    case WM_LBUTTONUP:
      return 0;
    case WM_VSCROLL: {
      LRESULT r = TListBox::WndProc(msg, wp, lp);
      if (OnScrolled) OnScrolled(TopIndex());
      return r;
    }
    default:
      return TListBox::WndProc(msg, wp, lp);
  }
}

TSuggestBox::TSuggestBox(TLXComboBox* comboBox) : TForm(comboBox), combo_(comboBox) {
  SetBorderStyle(TFormBorderStyle::bsNone);
  List = new TSuggestList(this);
  List->SetParent(this);
  List->SetAlign(TAlign::alClient);
  List->SetIntegralHeight(true);
  List->SetTabStop(false);
  List->OnRowClick = [this](int row) { combo_->SuggestState().RowClicked(row); };
  List->OnRowDblClick = [this](int row) {
    combo_->SuggestState().RowClicked(row);
    SelectSuggestion(List);
  };
  List->OnScrolled = [this](int top) { combo_->SuggestState().ListScrolled(top); };
  List->OnKeyPress = [this](TObject* sender, char16_t& key) { ListKeyPress(sender, key); };
}

void TSuggestBox::CreateParams(TCreateParams& p) {
  TForm::CreateParams(p);
  // The popup class has the drop shadow.
  p.className = TApplication::kPopupClass;
  p.style = WS_POPUP | WS_BORDER;
  p.exStyle |= WS_EX_TOOLWINDOW;
  // Owned by the box's window, so it goes with it (minimized, hidden, destroyed).
  p.parent = combo_->HandleAllocated() ? GetAncestor(combo_->Handle(), GA_ROOT) : nullptr;
}

void TSuggestBox::ShowAt(const TRect& r) {
  HWND h = Handle();
  const bool wasVisible = IsWindowVisible(h);
  SetWindowPos(h, HWND_TOPMOST, r.left, r.top, r.Width(), r.Height(),
               SWP_NOACTIVATE | (wasVisible ? 0 : SWP_SHOWWINDOW));
  if (wasVisible) ShowWindow(h, SW_SHOWNOACTIVATE);
  SetVisibleFlag(true);
  InvalidateRect(h, nullptr, TRUE);
}

void TSuggestBox::VisibleChanged() {
  // A form shows itself activated; this one never is.
  if (!HandleAllocated()) return;
  if (Visible()) {
    SetWindowPos(Handle(), HWND_TOPMOST, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
  } else {
    ShowWindow(Handle(), SW_HIDE);
  }
}

void TSuggestBox::SelectSuggestion(TObject*) { combo_->SuggestState().Choose(); }

void TSuggestBox::ListKeyPress(TObject* sender, char16_t& key) {
  if (key == u'\r' && List->ItemIndex() >= 0) {
    SelectSuggestion(sender);
    key = 0;
  }
}

LRESULT TSuggestBox::WndProc(UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_MOUSEACTIVATE) return MA_NOACTIVATE;
  return TForm::WndProc(msg, wp, lp);
}

}  // namespace lx
