#include "ui/custom_control.h"

namespace lx {

TCanvas& TCustomControl::Canvas() {
  canvas_.Font().Assign(Font());
  return canvas_;
}

void TCustomControl::PaintWindow(HDC dc) {
  TCanvas& canvas = Canvas();
  canvas.SetHandle(dc);
  struct Detach {
    TCanvas& c;
    ~Detach() { c.SetHandle(nullptr); }
  } detach{canvas};
  canvas.Brush().color = Color();
  canvas.Brush().style = TBrushStyle::bsSolid;
  Paint(canvas);
}

}  // namespace lx
