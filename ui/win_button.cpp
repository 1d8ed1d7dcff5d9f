/*
 * Wraps the system's BUTTON window class as a push button. A mouse click comes back as a
 * BN_CLICKED notification and a mnemonic through DialogChar; both end in Click, which hands the
 * modal result to the form before the inherited click runs. The default look is kept in a field,
 * so it can be set before the window exists.
 */
#include "ui/win_button.h"

#include "ui/class_registry.h"
#include "ui/win_form.h"
#include "ui/shortcut.h"

namespace lx {

TButton::TButton(TComponent* owner) : TWinControl(owner) {
  bounds_ = TRect::FromBounds(0, 0, 75, 25);
  SetTabStop(true);
}

void TButton::CreateParams(TCreateParams& p) {
  TWinControl::CreateParams(p);
  p.className = u"BUTTON";
  p.style = (p.style & ~WS_CLIPCHILDREN) | (default_ ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON);
}

void TButton::SetDefault(bool value) {
  default_ = value;
  // Without a window the field is enough, because CreateParams picks the style from it; an
  // existing window has to be told, and TRUE makes it redraw.
  if (HandleAllocated()) Perform(BM_SETSTYLE, value ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON, TRUE);
}

void TButton::Click() {
  if (modalResult_ != mrNone) {
    // The form has its result by the time the inherited Click runs, so code called from there can
    // still replace it.
    if (TForm* form = ParentForm()) form->SetModalResult(modalResult_);
  }
  TWinControl::Click();
}

bool TButton::CommandNotify(WORD code) {
  if (code != BN_CLICKED) return false;
  Click();
  return true;
}

bool TButton::DialogChar(char16_t ch) {
  // A disabled or hidden button must not answer its letter; false lets the search go on to other
  // controls.
  if (!IsAccelChar(ch, Text()) || !CanFocus() || !Showing()) return false;
  Click();
  return true;
}

void TButton::DeclareClass(TClassRegistry& r) {
  r.Register<TButton>(u"TButton", u"TWinControl")
      .Bool(u"Default", &TButton::SetDefault)
      .Bool(u"Cancel", &TButton::SetCancel)
      .Property(u"ModalResult", [](TButton& b, const TFormValue& v, TLoadContext& c) {
        // The value may be a plain number, which allows results that have no name, or one of the
        // names below.
        if (v.kind == TFormValue::Kind::Integer) {
          b.SetModalResult(c.Int(v));
          return;
        }
        b.SetModalResult(c.Enum<TModalResult>(v, {{u"mrNone", mrNone},
                                                  {u"mrOk", mrOk},
                                                  {u"mrCancel", mrCancel},
                                                  {u"mrAbort", mrAbort},
                                                  {u"mrRetry", mrRetry},
                                                  {u"mrIgnore", mrIgnore},
                                                  {u"mrYes", mrYes},
                                                  {u"mrNo", mrNo},
                                                  {u"mrClose", mrClose}}));
      });
}

}  // namespace lx
