/*
 * Wraps the system's BUTTON window as a radio button. BS_RADIOBUTTON leaves the check mark to the
 * program, so a click and the access key both end in SetChecked, which updates checked_, the
 * window and the sibling buttons.
 */
#include "ui/win_radio_button.h"

#include "ui/class_registry.h"
#include "ui/shortcut.h"

namespace lx {

TRadioButton::TRadioButton(TComponent* owner) : TWinControl(owner) {
  bounds_ = TRect::FromBounds(0, 0, 113, 17);
}

void TRadioButton::CreateParams(TCreateParams& p) {
  TWinControl::CreateParams(p);
  p.className = u"BUTTON";
  p.style = (p.style & ~WS_CLIPCHILDREN) | BS_RADIOBUTTON;
}

void TRadioButton::AfterCreateWnd() {
  // The state may have been set before there was a window, so each new window gets it here.
  Perform(BM_SETCHECK, checked_ ? BST_CHECKED : BST_UNCHECKED, 0);
}

void TRadioButton::SetChecked(bool value) {
  // A click on the button already checked stops here and raises no second Click.
  if (value == checked_) return;
  checked_ = value;
  // Only the checked button of a group is reached with Tab; arrows move within the group.
  SetTabStop(value);
  if (HandleAllocated()) Perform(BM_SETCHECK, value ? BST_CHECKED : BST_UNCHECKED, 0);
  if (!value) return;
  if (TWinControl* p = Parent()) {
    for (size_t i = 0; i < p->ControlCount(); ++i) {
      auto* other = dynamic_cast<TRadioButton*>(p->Controls(i));
      // The call with false returns before the sibling loop and Click, so it goes no deeper and
      // only the newly checked button reports a click.
      if (other && other != this) other->SetChecked(false);
    }
  }
  if (!IsLoading()) Click();
}

bool TRadioButton::CommandNotify(WORD code) {
  if (code != BN_CLICKED) return false;
  SetChecked(true);
  return true;
}

bool TRadioButton::DialogChar(char16_t ch) {
  if (!IsAccelChar(ch, Text()) || !CanFocus() || !Showing()) return false;
  SetFocus();
  SetChecked(true);
  return true;
}

void TRadioButton::DeclareClass(TClassRegistry& r) {
  r.Register<TRadioButton>(u"TRadioButton", u"TWinControl")
      .Bool(u"Checked", &TRadioButton::SetChecked);
}

}  // namespace lx
