#include "ui/win_custom_control.h"

namespace lx {

TCanvas& TCustomControl::Canvas() {
  canvas_.Font().Assign(Font());
  return canvas_;
}

void TCustomControl::PaintWindow(HDC dc) {
  TCanvas& canvas = Canvas();
  TCanvasAttach attach(canvas, dc);
  canvas.Brush().color = Color();
  canvas.Brush().style = TBrushStyle::bsSolid;
  Paint(canvas);
}

}  // namespace lx
