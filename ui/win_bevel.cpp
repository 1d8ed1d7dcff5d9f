/*
 * Draws a line, box or frame with the system's DrawEdge, straight onto the canvas it is handed,
 * since the control has no window. The setters only store a value and invalidate; Paint reads both
 * fields afresh each time, so nothing else has to be kept in step.
 */
#include "ui/win_bevel.h"

#include "ui/class_registry.h"
#include "ui/win_graphics.h"

namespace lx {

TBevel::TBevel(TComponent* owner) : TGraphicControl(owner) {
  bounds_ = TRect::FromBounds(0, 0, 50, 50);
}

void TBevel::SetShape(TBevelShape s) {
  shape_ = s;
  Invalidate();
}

void TBevel::SetStyle(TBevelStyle s) {
  style_ = s;
  Invalidate();
}

void TBevel::Paint(TCanvas& canvas) {
  // A spacer takes up room and shows nothing, so it leaves before the device context is touched;
  // its case below only completes the switch.
  if (shape_ == TBevelShape::bsSpacer) return;
  HDC dc = canvas.Handle();
  RECT r = ToRECT(ClientRect());
  bool lowered = style_ == TBevelStyle::bsLowered;
  // Both edges are two lines thick, one dark and one light, and the style decides which comes
  // first.
  UINT edge = lowered ? EDGE_ETCHED : EDGE_BUMP;
  switch (shape_) {
    case TBevelShape::bsBox:
      // The box uses a single thin edge, where the frame and the lines use the double one.
      DrawEdge(dc, &r, lowered ? BDR_SUNKENOUTER : BDR_RAISEDINNER, BF_RECT);
      break;
    case TBevelShape::bsFrame:
      DrawEdge(dc, &r, edge, BF_RECT);
      break;
    case TBevelShape::bsTopLine:
      DrawEdge(dc, &r, edge, BF_TOP);
      break;
    case TBevelShape::bsBottomLine:
      DrawEdge(dc, &r, edge, BF_BOTTOM);
      break;
    case TBevelShape::bsLeftLine:
      DrawEdge(dc, &r, edge, BF_LEFT);
      break;
    case TBevelShape::bsRightLine:
      DrawEdge(dc, &r, edge, BF_RIGHT);
      break;
    case TBevelShape::bsSpacer:
      break;
  }
}

void TBevel::DeclareClass(TClassRegistry& r) {
  r.Register<TBevel>(u"TBevel", u"TControl")
      .Enum<TBevelShape>(u"Shape", &TBevel::SetShape,
                         {{u"bsBox", TBevelShape::bsBox},
                          {u"bsFrame", TBevelShape::bsFrame},
                          {u"bsTopLine", TBevelShape::bsTopLine},
                          {u"bsBottomLine", TBevelShape::bsBottomLine},
                          {u"bsLeftLine", TBevelShape::bsLeftLine},
                          {u"bsRightLine", TBevelShape::bsRightLine},
                          {u"bsSpacer", TBevelShape::bsSpacer}})
      .Enum<TBevelStyle>(
          u"Style", &TBevel::SetStyle,
          {{u"bsLowered", TBevelStyle::bsLowered}, {u"bsRaised", TBevelStyle::bsRaised}});
}

}  // namespace lx
