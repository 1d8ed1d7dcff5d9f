// A control without a window: its parent paints it and passes it the mouse.
#pragma once

#include "ui/win_canvas.h"
#include "ui/win_control.h"

namespace lx {

class TGraphicControl : public TControl {
 public:
  explicit TGraphicControl(TComponent* owner) : TControl(owner) {}

  TCanvas& Canvas();
  TCanvas* PaintCanvas() override { return &Canvas(); }

 private:
  TCanvas canvas_;
};

}  // namespace lx
