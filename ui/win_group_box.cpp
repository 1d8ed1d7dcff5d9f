#include "ui/win_group_box.h"

#include "ui/class_registry.h"
#include "ui/win_graphics.h"

namespace lx {

TGroupBox::TGroupBox(TComponent* owner) : TCustomControl(owner) {
  bounds_ = TRect::FromBounds(0, 0, 185, 105);
}

int TGroupBox::CaptionHeight() const {
  return const_cast<TGroupBox*>(this)->Canvas().TextHeight(u"0");
}

TRect TGroupBox::AlignArea() const {
  TRect r = ClientRect();
  r.top += CaptionHeight();
  r = r.Inflated(-2, -2);
  if (r.bottom < r.top) r.bottom = r.top;
  if (r.right < r.left) r.right = r.left;
  return r;
}

void TGroupBox::Paint(TCanvas& canvas) {
  HDC dc = canvas.Handle();
  int h = CaptionHeight();
  RECT frame = ToRECT(ClientRect());
  frame.top += h / 2;
  DrawEdge(dc, &frame, EDGE_ETCHED, BF_RECT);
  std::u16string caption = Text();
  if (caption.empty()) return;
  TRect text{8, 0, ClientRect().right - 8, h};
  TRect measure = text;
  canvas.DrawText(caption, measure, DT_CALCRECT | DT_SINGLELINE);
  // The caption interrupts the frame line, on the group's own colour.
  text.right = text.left + measure.Width() + 4;
  canvas.Brush().color = Color();
  canvas.Brush().style = TBrushStyle::bsSolid;
  canvas.FillRect(text);
  text.left += 2;
  if (!Enabled()) canvas.Font().SetColor(clGrayText);
  canvas.Brush().style = TBrushStyle::bsClear;
  canvas.DrawText(caption, text, DT_SINGLELINE | DT_LEFT);
}

void TGroupBox::DeclareClass(TClassRegistry& r) {
  r.Register<TGroupBox>(u"TGroupBox", u"TWinControl").Ignored(u"ParentBackground");
}

}  // namespace lx
