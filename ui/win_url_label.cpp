#include "ui/win_url_label.h"

// The shell header needs windows.h (from the label's header) before it.
#include <shellapi.h>

#include <mutex>

#include "ui/win_application.h"
#include "ui/class_registry.h"
#include "ui/win_form.h"
#include "ui/win_graphics.h"
#include "ui/win_text.h"

namespace lx {

namespace {

// The process's one opener, which any thread's link may use while a test replaces it.
std::mutex openerMutex;
TUrlOpener opener;

TUrlOpener CurrentOpener() {
  std::lock_guard lock(openerMutex);
  return opener;
}

void ShellOpen(HWND owner, const std::u16string& url) {
  ShellExecuteW(owner, L"open", WStr(url), nullptr, nullptr, SW_SHOWNORMAL);
}

// Without the blanks and control characters at either end.
std::u16string Trimmed(const std::u16string& s) {
  size_t begin = 0, end = s.size();
  while (begin < end && s[begin] <= u' ') ++begin;
  while (end > begin && s[end - 1] <= u' ') --end;
  return s.substr(begin, end - begin);
}

// Cursors are registered per thread, like everything a thread's controls cache.
void RegisterLinkCursor() {
  if (HasCursorHandle(crLinkHand)) return;
  // The library's own hand when it carries one, else the system's.
  HCURSOR hand = LoadCursorW(Application().Instance(), L"HAND");
  if (!hand) hand = LoadCursorW(nullptr, IDC_HAND);
  SetCursorHandle(crLinkHand, hand);
}

}  // namespace

TUrlLabel::TUrlLabel(TComponent* owner) : TLabel(owner) {
  RegisterLinkCursor();
  SetCursor(crLinkHand);
  Font().SetColor(clBlue);
  Font().SetStyle(Font().Style() | fsUnderline);
}

void TUrlLabel::SetOpener(TUrlOpener replacement) {
  std::lock_guard lock(openerMutex);
  opener = std::move(replacement);
}

void TUrlLabel::Click() {
  TLabel::Click();
  std::u16string url = Trimmed(url_);
  if (url.empty()) return;
  TForm* form = ParentForm();
  HWND owner = form && form->HandleAllocated() ? form->Handle() : nullptr;
  if (TUrlOpener open = CurrentOpener())
    open(owner, url);
  else
    ShellOpen(owner, url);
}

void TUrlLabel::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  if (button == TMouseButton::mbLeft) {
    savedColour_ = Font().Color();
    Font().SetColor(activeColor_);
  }
  TLabel::MouseDown(button, shift, x, y);
}

void TUrlLabel::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
  if (button == TMouseButton::mbLeft) Font().SetColor(savedColour_);
  TLabel::MouseUp(button, shift, x, y);
}

void TUrlLabel::DeclareClass(TClassRegistry& r) {
  r.Register<TUrlLabel>(u"TUrlLabel", u"TLabel")
      .Str(u"URL", &TUrlLabel::SetURL)
      .Color(u"ActiveColor", &TUrlLabel::SetActiveColor);
}

}  // namespace lx
