// A radio button; checking one unchecks the other radio buttons of its parent.
#pragma once

#include "ui/win_wincontrol.h"

namespace lx {

class TRadioButton : public TWinControl {
 public:
  explicit TRadioButton(TComponent* owner);

  bool Checked() const { return checked_; }
  void SetChecked(bool value);

  bool CommandNotify(WORD code) override;
  bool DialogChar(char16_t ch) override;

  static void DeclareClass(TClassRegistry& registry);

 protected:
  void CreateParams(TCreateParams& params) override;
  void AfterCreateWnd() override;

 private:
  bool checked_ = false;
};

}  // namespace lx
