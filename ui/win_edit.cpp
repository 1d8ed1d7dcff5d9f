#include "ui/win_edit.h"

#include "ui/class_registry.h"

namespace lx {

TCustomEdit::TCustomEdit(TComponent* owner) : TWinControl(owner) {
  bounds_ = TRect::FromBounds(0, 0, 121, 21);
  SetTabStop(true);
  SetColor(clWindow);
}

void TCustomEdit::CreateParams(TCreateParams& p) {
  TWinControl::CreateParams(p);
  p.className = u"EDIT";
  p.style = (p.style & ~WS_CLIPCHILDREN) | ES_AUTOHSCROLL;
  if (readOnly_) p.style |= ES_READONLY;
  if (!hideSelection_) p.style |= ES_NOHIDESEL;
  if (charCase_ == TEditCharCase::ecUpperCase) p.style |= ES_UPPERCASE;
  if (charCase_ == TEditCharCase::ecLowerCase) p.style |= ES_LOWERCASE;
  if (passwordChar_) p.style |= ES_PASSWORD;
  if (borderStyle_ == TEditBorderStyle::bsSingle) p.exStyle |= WS_EX_CLIENTEDGE;
}

void TCustomEdit::AfterCreateWnd() {
  if (maxLength_) Perform(EM_SETLIMITTEXT, WPARAM(maxLength_), 0);
  if (passwordChar_) Perform(EM_SETPASSWORDCHAR, passwordChar_, 0);
  if (selStart_ || selLength_)
    Perform(EM_SETSEL, WPARAM(selStart_), LPARAM(selStart_ + selLength_));
}

void TCustomEdit::SetMaxLength(int n) {
  maxLength_ = n < 0 ? 0 : n;
  if (HandleAllocated()) Perform(EM_SETLIMITTEXT, WPARAM(maxLength_), 0);
}

void TCustomEdit::SetReadOnly(bool value) {
  readOnly_ = value;
  if (HandleAllocated()) Perform(EM_SETREADONLY, value, 0);
}

void TCustomEdit::SetBorderStyle(TEditBorderStyle s) {
  if (s == borderStyle_) return;
  borderStyle_ = s;
  RecreateWnd();
}

void TCustomEdit::SetPasswordChar(char16_t c) {
  passwordChar_ = c;
  if (HandleAllocated()) {
    Perform(EM_SETPASSWORDCHAR, c, 0);
    Invalidate();
  }
}

void TCustomEdit::SetCharCase(TEditCharCase c) {
  if (c == charCase_) return;
  charCase_ = c;
  RecreateWnd();
}

void TCustomEdit::SetHideSelection(bool value) {
  if (value == hideSelection_) return;
  hideSelection_ = value;
  RecreateWnd();
}

int TCustomEdit::SelStart() {
  if (!HandleAllocated()) return selStart_;
  DWORD s = 0, e = 0;
  Perform(EM_GETSEL, WPARAM(&s), LPARAM(&e));
  return int(s);
}

int TCustomEdit::SelLength() {
  if (!HandleAllocated()) return selLength_;
  DWORD s = 0, e = 0;
  Perform(EM_GETSEL, WPARAM(&s), LPARAM(&e));
  return int(e - s);
}

void TCustomEdit::SetSelStart(int start) {
  selStart_ = start;
  selLength_ = 0;
  if (HandleAllocated()) Perform(EM_SETSEL, WPARAM(start), LPARAM(start));
}

void TCustomEdit::SetSelLength(int length) {
  int start = SelStart();
  selStart_ = start;
  selLength_ = length;
  if (HandleAllocated()) Perform(EM_SETSEL, WPARAM(start), LPARAM(start + length));
}

void TCustomEdit::SelectAll() {
  selStart_ = 0;
  selLength_ = int(Text().size());
  if (HandleAllocated()) Perform(EM_SETSEL, 0, -1);
}

std::u16string TCustomEdit::SelText() {
  std::u16string t = Text();
  size_t s = size_t(SelStart()), n = size_t(SelLength());
  if (s > t.size()) return {};
  return t.substr(s, n);
}

void TCustomEdit::SetSelText(const std::u16string& text) {
  Perform(EM_REPLACESEL, TRUE, LPARAM(text.c_str()));
}

bool TCustomEdit::CommandNotify(WORD code) {
  if (code == EN_CHANGE) {
    Change();
    return true;
  }
  return false;
}

void TCustomEdit::Change() {
  if (OnChange) OnChange(this);
}

void TCustomEdit::DoEnter() {
  // Tabbing into the box selects its text; a click places the caret instead.
  if (autoSelect_ && GetKeyState(VK_LBUTTON) >= 0) SelectAll();
  TWinControl::DoEnter();
}

void TCustomEdit::DeclareClass(TClassRegistry& r) {
  r.RegisterAbstract<TCustomEdit>(u"TCustomEdit", u"TWinControl")
      .Int(u"MaxLength", &TCustomEdit::SetMaxLength)
      .Bool(u"ReadOnly", &TCustomEdit::SetReadOnly)
      .Bool(u"AutoSelect", &TCustomEdit::SetAutoSelect)
      .Bool(u"HideSelection", &TCustomEdit::SetHideSelection)
      .Enum<TEditBorderStyle>(
          u"BorderStyle", &TCustomEdit::SetBorderStyle,
          {{u"bsNone", TEditBorderStyle::bsNone}, {u"bsSingle", TEditBorderStyle::bsSingle}})
      .Enum<TEditCharCase>(u"CharCase", &TCustomEdit::SetCharCase,
                           {{u"ecNormal", TEditCharCase::ecNormal},
                            {u"ecUpperCase", TEditCharCase::ecUpperCase},
                            {u"ecLowerCase", TEditCharCase::ecLowerCase}})
      .Property(u"PasswordChar",
                [](TCustomEdit& e, const TFormValue& v, TLoadContext& c) {
                  std::u16string s = c.String(v);
                  e.SetPasswordChar(s.empty() ? 0 : s[0]);
                })
      .Event(u"OnChange", &TCustomEdit::OnChange);
}

TEdit::TEdit(TComponent* owner) : TCustomEdit(owner) {}

void TEdit::DeclareClass(TClassRegistry& r) { r.Register<TEdit>(u"TEdit", u"TCustomEdit"); }

}  // namespace lx
