// A control without a window: its parent paints it and passes it the mouse.
#pragma once

#include "ui/canvas.h"
#include "ui/control.h"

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
