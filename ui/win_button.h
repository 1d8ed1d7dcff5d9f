// A push button. Its ModalResult ends its form's modal loop when clicked; Default and Cancel make
// it the button for Enter and Escape.
#pragma once

#include "ui/win_wincontrol.h"

namespace lx {

class TButton : public TWinControl {
 public:
  explicit TButton(TComponent* owner);

  bool Default() const { return default_; }
  void SetDefault(bool value);
  bool Cancel() const { return cancel_; }
  void SetCancel(bool value) { cancel_ = value; }
  TModalResult ModalResult() const { return modalResult_; }
  void SetModalResult(TModalResult r) { modalResult_ = r; }

  void Click() override;
  bool CommandNotify(WORD code) override;
  bool DialogChar(char16_t ch) override;

  static void DeclareClass(TClassRegistry& registry);

 protected:
  void CreateParams(TCreateParams& params) override;

 private:
  bool default_ = false;
  bool cancel_ = false;
  TModalResult modalResult_ = mrNone;
};

}  // namespace lx
