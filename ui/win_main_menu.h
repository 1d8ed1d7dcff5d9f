// The menu bar of a form.
#pragma once

#include "ui/win_menu.h"

namespace lx {

class TMainMenu : public TMenu {
 public:
  explicit TMainMenu(TComponent* owner) : TMenu(owner) {}
  ~TMainMenu() override;

  HMENU Handle() override;
  // The form window that shows the bar (set by the form).
  void SetWindow(HWND window) { window_ = window; }

  static void DeclareClass(TClassRegistry& registry);

 protected:
  void ItemChanged(TMenuItem* item) override;

 private:
  HMENU bar_ = nullptr;
  HWND window_ = nullptr;
};

}  // namespace lx
