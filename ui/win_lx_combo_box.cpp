#include "ui/win_lx_combo_box.h"

#include "common/mouse_hook_record.h"
#include "common/os_mouse_hook.h"
#include "ui/class_registry.h"
#include "ui/win_suggest_box.h"
#include "ui/win_timer.h"

namespace lx {

namespace {

TSuggestKey SuggestKeyOf(WPARAM vk) {
  switch (vk) {
    case VK_DOWN:
      return TSuggestKey::Down;
    case VK_UP:
      return TSuggestKey::Up;
    case VK_PRIOR:
      return TSuggestKey::PageUp;
    case VK_NEXT:
      return TSuggestKey::PageDown;
    case VK_ESCAPE:
      return TSuggestKey::Escape;
    default:
      return TSuggestKey::Other;
  }
}

// A Ctrl or Alt key that went down since it was last asked about: the character belongs to a
// shortcut. Every key is asked, so none keeps a stale "pressed since" for the next character.
bool ModifierFreshlyPressed() {
  bool fresh = false;
  for (int vk : {VK_LCONTROL, VK_RCONTROL, VK_LMENU, VK_RMENU}) {
    fresh |= IsFreshKeyPress(uint16_t(GetAsyncKeyState(vk)));
  }
  return fresh;
}

}  // namespace

TLXComboBox::TLXComboBox(TComponent* owner) : TComboBox(owner) {
  Suggestions().OnChange = [this] { state_.SuggestionsChanged(Text()); };
  // A form that binds its own OnExit replaces this.
  OnExit = [this](TObject*) { ComboExit(); };
}

TLXComboBox::~TLXComboBox() {
  BeginDestroy();
  state_.Shutdown();
  Suggestions().OnChange = nullptr;
  if (TSuggestBox* box = suggestBox_) {
    suggestBox_ = nullptr;
    Free(box);
  }
  if (TTimer* timer = suggestTimer_) {
    suggestTimer_ = nullptr;
    Free(timer);
  }
}

TSuggestBox* TLXComboBox::GetSuggestBox() {
  if (!suggestBox_) suggestBox_ = new TSuggestBox(this);
  return suggestBox_;
}

void TLXComboBox::FreeSuggestBox() {
  if (TSuggestBox* box = suggestBox_) {
    suggestBox_ = nullptr;
    state_.PopupDiscarded();
    Free(box);
  }
}

void TLXComboBox::Notification(TComponent* component, TOperation operation) {
  TComboBox::Notification(component, operation);
  if (operation != TOperation::opRemove) return;
  if (component == suggestBox_) {
    suggestBox_ = nullptr;
    state_.PopupDiscarded();
  }
  if (component == suggestTimer_) suggestTimer_ = nullptr;
}

void TLXComboBox::KeyPress(char16_t& key) {
  // What the text was before this character takes effect.
  const std::u16string before = Text();
  TComboBox::KeyPress(key);
  state_.KeyPress(key, before, ModifierFreshlyPressed());
}

LRESULT TLXComboBox::EditWndProc(UINT msg, WPARAM wp, LPARAM lp) {
  // While the popup shows, its keys are taken before the box's key events see them.
  if (msg == WM_KEYDOWN && state_.Open()) {
    TSuggestKey key = SuggestKeyOf(wp);
    if (key != TSuggestKey::Other && state_.KeyDown(key)) return 0;
  }
  return TComboBox::EditWndProc(msg, wp, lp);
}

bool TLXComboBox::WantsKey(WORD vk) {
  // Enter and Escape belong to the open popup, not to the form's default and cancel buttons.
  if ((vk == VK_RETURN || vk == VK_ESCAPE) && state_.Open()) return true;
  return TComboBox::WantsKey(vk);
}

LRESULT TLXComboBox::WndProc(UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_MOUSEHOOKCLICK) {
    if (suggestBox_ && suggestBox_->HandleAllocated()) {
      POINT p;
      LParamToPoint(lp, p);
      RECT r;
      GetWindowRect(suggestBox_->Handle(), &r);
      if (!PtInRect(&r, p)) state_.ClickedOutside();
    }
    return 0;
  }
  return TComboBox::WndProc(msg, wp, lp);
}

void TLXComboBox::ComboExit() { state_.FocusLeft(suggestBox_ && suggestBox_->Active()); }

void TLXComboBox::RequestSuggestions() {
  if (OnSuggest) OnSuggest(this);
}

void TLXComboBox::FillPopup(const std::vector<std::u16string>& rows) {
  // The list keeps its rows until the popup first shows and gets its window.
  TSuggestBox* box = GetSuggestBox();
  box->List->SetItems(rows);
  box->List->SetItemIndex(-1);
}

void TLXComboBox::ShowPopup(int visibleRows) {
  // The box's window first: the popup's window is owned by the box's form.
  HandleNeeded();
  TSuggestBox* box = GetSuggestBox();
  box->HandleNeeded();
  TSuggestList* list = box->List;
  list->Font().Assign(Font());
  const int itemHeight = list->Canvas().TextHeight(u"\u00C7\u00C9");
  list->Perform(LB_SETITEMHEIGHT, 0, itemHeight);
  // The popup's height follows from its rows, so it is right on the first showing too.
  RECT frame{0, 0, 0, 0};
  AdjustWindowRectEx(&frame, DWORD(GetWindowLongPtrW(box->Handle(), GWL_STYLE)), FALSE,
                     DWORD(GetWindowLongPtrW(box->Handle(), GWL_EXSTYLE)));
  const int height = PopupListHeight(itemHeight, visibleRows) + (frame.bottom - frame.top);
  RECT r;
  GetWindowRect(Handle(), &r);
  const TRect target{r.left, r.bottom + 2, r.right, r.bottom + 2 + height};
  const int start = SelStart(), length = SelLength();
  box->ShowAt(target);
  if (!Focused()) SetFocus();
  SetSelStart(start);
  SetSelLength(length);
}

void TLXComboBox::HidePopup() {
  if (suggestBox_) suggestBox_->Hide();
}

void TLXComboBox::HighlightRow(int row, int topRow) {
  if (!suggestBox_) return;
  suggestBox_->List->SetTopIndex(topRow);
  suggestBox_->List->SetItemIndex(row);
}

void TLXComboBox::TakeSuggestion(const std::u16string& text) {
  SetText(text);
  if (OnSelect) OnSelect(this);
}

void TLXComboBox::WatchClicks(bool on) {
  SetHookClickWindow(on && HandleAllocated() ? Handle() : nullptr);
}

void TLXComboBox::Start(int intervalMs) {
  if (!suggestTimer_) {
    suggestTimer_ = new TTimer(this);
    suggestTimer_->OnTimer = [this](TObject*) { state_.TimerTick(Text()); };
  }
  // Off and on again: the pause starts over.
  suggestTimer_->SetEnabled(false);
  suggestTimer_->SetInterval(intervalMs);
  suggestTimer_->SetEnabled(true);
}

void TLXComboBox::Stop() {
  if (suggestTimer_) suggestTimer_->SetEnabled(false);
}

void TLXComboBox::DeclareClass(TClassRegistry& r) {
  r.Register<TLXComboBox>(u"TLXComboBox", u"TComboBox")
      .Event(u"OnSuggest", &TLXComboBox::OnSuggest);
}

}  // namespace lx
