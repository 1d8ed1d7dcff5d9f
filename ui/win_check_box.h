// A check box; OnClick runs whenever its state changes, by the user or by the program.
#pragma once

#include "ui/win_wincontrol.h"

namespace lx {

enum class TCheckBoxState : uint8_t { cbUnchecked, cbChecked, cbGrayed };

class TCheckBox : public TWinControl {
 public:
  explicit TCheckBox(TComponent* owner);

  bool Checked() const { return state_ == TCheckBoxState::cbChecked; }
  void SetChecked(bool value) {
    SetState(value ? TCheckBoxState::cbChecked : TCheckBoxState::cbUnchecked);
  }
  TCheckBoxState State() const { return state_; }
  void SetState(TCheckBoxState s);
  bool AllowGrayed() const { return allowGrayed_; }
  void SetAllowGrayed(bool value) { allowGrayed_ = value; }
  // Where the text is: right of the box (taRightJustify, the default) or left of it.
  void SetAlignment(TAlignment a);
  void SetWordWrap(bool value);

  bool CommandNotify(WORD code) override;
  bool DialogChar(char16_t ch) override;

  static void DeclareClass(TClassRegistry& registry);

 protected:
  void CreateParams(TCreateParams& params) override;
  void AfterCreateWnd() override;
  // The user's click: unchecked, checked, then grayed when allowed.
  virtual void Toggle();

 private:
  TCheckBoxState state_ = TCheckBoxState::cbUnchecked;
  bool allowGrayed_ = false;
  TAlignment alignment_ = TAlignment::taRightJustify;
  bool wordWrap_ = false;
};

}  // namespace lx
