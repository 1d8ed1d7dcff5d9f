// A windowed control of our own window class that paints itself on its canvas (panels, forms,
// tab sheets, scroll boxes).
#pragma once

#include "ui/win_canvas.h"
#include "ui/win_wincontrol.h"

namespace lx {

class TCustomControl : public TWinControl {
 public:
  explicit TCustomControl(TComponent* owner) : TWinControl(owner) {}

  // Drawing is possible while the control paints; measuring always.
  TCanvas& Canvas();

 protected:
  bool PaintsItself() const override { return true; }
  void PaintWindow(HDC dc) override;

 private:
  TCanvas canvas_;
};

}  // namespace lx
