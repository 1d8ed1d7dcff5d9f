#include "ui/win_splitter.h"

#include <algorithm>

#include "ui/class_registry.h"
#include "ui/win_graphics.h"
#include "ui/win_wincontrol.h"

namespace lx {

TSplitter::TSplitter(TComponent* owner) : TGraphicControl(owner) {
  bounds_ = TRect::FromBounds(0, 0, 3, 100);
  SetAlign(TAlign::alLeft);
}

bool TSplitter::Vertical() const { return Align() == TAlign::alTop || Align() == TAlign::alBottom; }

void TSplitter::UpdateCursor() { SetCursor(Vertical() ? crVSplit : crHSplit); }

void TSplitter::SetBeveled(bool value) {
  beveled_ = value;
  Invalidate();
}

TControl* TSplitter::FindControl() const {
  TWinControl* p = Parent();
  if (!p) return nullptr;
  TPoint probe;
  switch (Align()) {
    case TAlign::alTop:
      probe = {Left(), Top() - 1};
      break;
    case TAlign::alBottom:
      probe = {Left(), Top() + Height()};
      break;
    case TAlign::alLeft:
      probe = {Left() - 1, Top()};
      break;
    case TAlign::alRight:
      probe = {Left() + Width(), Top()};
      break;
    default:
      return nullptr;
  }
  for (size_t i = 0; i < p->ControlCount(); ++i) {
    TControl* c = p->Controls(i);
    if (c == this || !c->Visible() || c->Align() != Align()) continue;
    TRect r = c->BoundsRect();
    // Across the splitter's length, any overlap will do.
    bool hit = Vertical() ? (probe.y >= r.top && probe.y < r.bottom)
                          : (probe.x >= r.left && probe.x < r.right);
    if (hit) return c;
  }
  return nullptr;
}

void TSplitter::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  TGraphicControl::MouseDown(button, shift, x, y);
  pressed_ = false;
  if (button != TMouseButton::mbLeft) return;
  UpdateCursor();
  control_ = FindControl();
  if (!control_) return;
  downAt_ = Vertical() ? y + Top() : x + Left();
  startSize_ = Vertical() ? control_->Height() : control_->Width();
  // The control may grow until what is left for the others shrinks to MinSize.
  TWinControl* p = Parent();
  TRect area = p->AlignArea();
  maxSize_ = (Vertical() ? area.Height() : area.Width()) - minSize_;
  for (size_t i = 0; i < p->ControlCount(); ++i) {
    TControl* c = p->Controls(i);
    if (!c->Visible()) continue;
    bool same = Vertical() ? (c->Align() == TAlign::alTop || c->Align() == TAlign::alBottom)
                           : (c->Align() == TAlign::alLeft || c->Align() == TAlign::alRight);
    if (same) maxSize_ -= Vertical() ? c->Height() : c->Width();
  }
  maxSize_ += startSize_;
}

void TSplitter::MouseMove(TShiftState shift, int x, int y) {
  TGraphicControl::MouseMove(shift, x, y);
  if (!control_ || resizeStyle_ == TResizeStyle::rsNone) return;
  int at = Vertical() ? y + Top() : x + Left();
  int delta = at - downAt_;
  if (Align() == TAlign::alBottom || Align() == TAlign::alRight) delta = -delta;
  int size =
      std::clamp(startSize_ + delta, std::min(minSize_, maxSize_), std::max(minSize_, maxSize_));
  if (Vertical()) {
    control_->SetHeight(size);
  } else {
    control_->SetWidth(size);
  }
}

void TSplitter::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
  bool moved = control_ != nullptr;
  control_ = nullptr;
  TGraphicControl::MouseUp(button, shift, x, y);
  if (moved && OnMoved) OnMoved(this);
}

void TSplitter::Paint(TCanvas& canvas) {
  RECT r = ToRECT(ClientRect());
  FillRect(canvas.Handle(), &r, BrushForColor(Color()));
  if (beveled_)
    DrawEdge(canvas.Handle(), &r, BDR_RAISEDINNER,
             Vertical() ? BF_TOP | BF_BOTTOM : BF_LEFT | BF_RIGHT);
}

void TSplitter::DeclareClass(TClassRegistry& r) {
  r.Register<TSplitter>(u"TSplitter", u"TControl")
      .Int(u"MinSize", &TSplitter::SetMinSize)
      .Enum<TResizeStyle>(u"ResizeStyle", &TSplitter::SetResizeStyle,
                          {{u"rsNone", TResizeStyle::rsNone},
                           {u"rsLine", TResizeStyle::rsLine},
                           {u"rsUpdate", TResizeStyle::rsUpdate},
                           {u"rsPattern", TResizeStyle::rsPattern}})
      .Bool(u"Beveled", &TSplitter::SetBeveled)
      .Ignored(u"AutoSnap")
      .Event(u"OnMoved", &TSplitter::OnMoved);
}

}  // namespace lx
