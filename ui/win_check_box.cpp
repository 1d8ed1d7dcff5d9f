/*
 * Shows a check box whose state lives in state_, with the window only displaying it. Clicks and
 * mnemonics go to Toggle, which picks the next state, and SetState stores it, updates the window
 * and runs Click. Changes made by the program take the same path through SetState.
 */
#include "ui/win_check_box.h"

#include "ui/class_registry.h"
#include "ui/shortcut.h"

namespace lx {

TCheckBox::TCheckBox(TComponent* owner) : TWinControl(owner) {
  bounds_ = TRect::FromBounds(0, 0, 97, 17);
  SetTabStop(true);
}

void TCheckBox::CreateParams(TCreateParams& p) {
  TWinControl::CreateParams(p);
  p.className = u"BUTTON";
  // The box toggles in our hands, so that the program's changes and the user's look the same.
  p.style = (p.style & ~WS_CLIPCHILDREN) | BS_3STATE;
  if (alignment_ == TAlignment::taLeftJustify) p.style |= BS_LEFTTEXT;
  if (wordWrap_) p.style |= BS_MULTILINE;
}

// A new window starts unchecked, so the state is sent again after each creation. The enum's order
// matters: its values 0, 1 and 2 are the ones BM_SETCHECK takes.
void TCheckBox::AfterCreateWnd() { Perform(BM_SETCHECK, WPARAM(state_), 0); }

void TCheckBox::SetState(TCheckBoxState s) {
  // Setting the same state again runs no Click, so a handler that sets the current state does not
  // loop.
  if (s == state_) return;
  state_ = s;
  if (HandleAllocated()) Perform(BM_SETCHECK, WPARAM(s), 0);
  // Field and window are both up to date before Click, so a handler reads the new state. Loading a
  // form sets the state silently.
  if (!IsLoading()) Click();
}

void TCheckBox::Toggle() {
  switch (state_) {
    case TCheckBoxState::cbUnchecked:
      SetState(TCheckBoxState::cbChecked);
      break;
    case TCheckBoxState::cbChecked:
      // With grayed allowed the cycle has three steps, otherwise a checked box goes straight back
      // to unchecked.
      SetState(allowGrayed_ ? TCheckBoxState::cbGrayed : TCheckBoxState::cbUnchecked);
      break;
    case TCheckBoxState::cbGrayed:
      SetState(TCheckBoxState::cbUnchecked);
      break;
  }
}

void TCheckBox::SetAlignment(TAlignment a) {
  if (a == alignment_) return;
  alignment_ = a;
  // CreateParams turns the alignment into a window style, so the window is made again.
  RecreateWnd();
}

void TCheckBox::SetWordWrap(bool value) {
  if (value == wordWrap_) return;
  wordWrap_ = value;
  RecreateWnd();
}

bool TCheckBox::CommandNotify(WORD code) {
  if (code != BN_CLICKED) return false;
  Toggle();
  return true;
}

bool TCheckBox::DialogChar(char16_t ch) {
  if (!IsAccelChar(ch, Text()) || !CanFocus() || !Showing()) return false;
  // Unlike a push button's mnemonic, this one also moves the focus to the control.
  SetFocus();
  Toggle();
  return true;
}

void TCheckBox::DeclareClass(TClassRegistry& r) {
  r.Register<TCheckBox>(u"TCheckBox", u"TWinControl")
      .Bool(u"Checked", &TCheckBox::SetChecked)
      .Enum<TCheckBoxState>(u"State", &TCheckBox::SetState,
                            {{u"cbUnchecked", TCheckBoxState::cbUnchecked},
                             {u"cbChecked", TCheckBoxState::cbChecked},
                             {u"cbGrayed", TCheckBoxState::cbGrayed}})
      .Bool(u"AllowGrayed", &TCheckBox::SetAllowGrayed)
      .Enum<TAlignment>(u"Alignment", &TCheckBox::SetAlignment,
                        {{u"taLeftJustify", TAlignment::taLeftJustify},
                         {u"taRightJustify", TAlignment::taRightJustify}})
      .Bool(u"WordWrap", &TCheckBox::SetWordWrap);
}

}  // namespace lx
