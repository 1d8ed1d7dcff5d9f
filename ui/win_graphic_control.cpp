#include "ui/win_graphic_control.h"

namespace lx {

TCanvas& TGraphicControl::Canvas() {
  canvas_.Font().Assign(Font());
  canvas_.Brush().color = Color();
  canvas_.Brush().style = TBrushStyle::bsSolid;
  return canvas_;
}

}  // namespace lx
