/*
 * Draws and runs a button that has no window of its own and can either spring back or stay down as
 * one of a group. down_ is the lasting state and state_ the look, which differ while the mouse is
 * held. MouseDown starts a drag, MouseMove adjusts the look, and MouseUp settles the state and
 * raises the click. Buttons with the same parent and the same non-zero group index form a group,
 * which UpdateExclusive keeps to one down button.
 */
#include "ui/win_speed_button.h"

#include "ui/class_registry.h"
#include "ui/win_graphics.h"
#include "ui/shortcut.h"
#include "ui/win_wincontrol.h"

namespace lx {

TSpeedButton::TSpeedButton(TComponent* owner) : TGraphicControl(owner) {
  bounds_ = TRect::FromBounds(0, 0, 23, 22);
}

void TSpeedButton::SetGroupIndex(int value) {
  groupIndex_ = value;
  UpdateExclusive();
}

void TSpeedButton::SetAllowAllUp(bool value) {
  allowAllUp_ = value;
  UpdateExclusive();
}

void TSpeedButton::SetFlat(bool value) {
  flat_ = value;
  Invalidate();
}

void TSpeedButton::SetDown(bool value) {
  // Only a button in a group can stay down, so GroupIndex has to be set before Down has an effect.
  if (groupIndex_ == 0) value = false;
  if (value == down_) return;
  // In a group that must keep one button down, the down one cannot be released directly.
  if (down_ && !allowAllUp_) return;
  down_ = value;
  state_ = value ? State::exclusive : State::up;
  Invalidate();
  // Only going down affects the others; a release leaves them as they are.
  if (value) UpdateExclusive();
}

void TSpeedButton::UpdateExclusive() {
  if (groupIndex_ == 0 || !Parent()) return;
  for (size_t i = 0; i < Parent()->ControlCount(); ++i) {
    auto* b = dynamic_cast<TSpeedButton*>(Parent()->Controls(i));
    if (!b || b == this || b->groupIndex_ != groupIndex_) continue;
    // The fields are written directly, because SetDown(false) refuses to release a button while
    // allowAllUp_ is false.
    if (down_ && b->down_) {
      b->down_ = false;
      b->state_ = State::up;
      b->Invalidate();
    }
    // The setting belongs to the whole group, so the latest one is copied to the others.
    b->allowAllUp_ = allowAllUp_;
  }
}

void TSpeedButton::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  TGraphicControl::MouseDown(button, shift, x, y);
  pressed_ = false;  // the click comes from MouseUp below
  if (button != TMouseButton::mbLeft || !Enabled()) return;
  // A button that is already down looks sunken as it is, but still starts a drag so that MouseUp
  // can click it.
  if (!down_) {
    state_ = State::pressed;
    Invalidate();
  }
  dragging_ = true;
}

void TSpeedButton::MouseMove(TShiftState shift, int x, int y) {
  TGraphicControl::MouseMove(shift, x, y);
  if (!dragging_) return;
  // Sliding off a button that is up raises it again and sliding back sinks it; one that is down
  // keeps its look throughout.
  bool inside = ClientRect().Contains({x, y});
  State s =
      inside ? (down_ ? State::exclusive : State::pressed) : (down_ ? State::exclusive : State::up);
  if (s != state_) {
    state_ = s;
    Invalidate();
  }
}

void TSpeedButton::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
  // Releasing another button leaves the drag with the left button going.
  bool wasDragging = dragging_ && button == TMouseButton::mbLeft;
  if (wasDragging) {
    dragging_ = false;
    bool doClick = ClientRect().Contains({x, y});
    if (groupIndex_ == 0) {
      state_ = State::up;
      Invalidate();
    } else if (doClick) {
      // In a group that needs one button down, clicking the down one changes nothing here, yet
      // Click still follows.
      SetDown(!down_);
    } else {
      // Released outside: no click, and the look goes back to what down_ says.
      state_ = down_ ? State::exclusive : State::up;
      Invalidate();
    }
    // Comes after the state change, so a click handler sees the new Down.
    if (doClick) Click();
  }
  TGraphicControl::MouseUp(button, shift, x, y);
}

void TSpeedButton::MouseEnter() {
  mouseIn_ = true;
  // Only a flat button looks different under the mouse, so others need no repaint.
  if (flat_ && Enabled()) Invalidate();
}

void TSpeedButton::MouseLeave() {
  mouseIn_ = false;
  if (flat_ && Enabled()) Invalidate();
}

bool TSpeedButton::DialogChar(char16_t ch) {
  if (!IsAccelChar(ch, Text()) || !Enabled() || !Showing()) return false;
  Click();
  return true;
}

void TSpeedButton::Paint(TCanvas& canvas) {
  HDC dc = canvas.Handle();
  RECT r = ToRECT(ClientRect());
  bool sunken = state_ == State::pressed || state_ == State::exclusive;
  if (state_ == State::exclusive) {
    // A down button of a group has the lighter face of a latched button.
    FillRect(dc, &r, BrushForColor(cl3DLight));
  } else {
    FillRect(dc, &r, BrushForColor(Color()));
  }
  // A normal button has a full edge at all times. A flat one has a thin edge when sunken or under
  // the mouse and none at rest.
  if (!flat_) {
    DrawEdge(dc, &r, sunken ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT);
  } else if (sunken) {
    DrawEdge(dc, &r, BDR_SUNKENOUTER, BF_RECT);
  } else if (mouseIn_ && Enabled()) {
    DrawEdge(dc, &r, BDR_RAISEDINNER, BF_RECT);
  }
  TRect tr = ClientRect();
  // The caption moves one pixel with the face, which makes the press visible.
  if (sunken) tr = tr.Offset(1, 1);
  canvas.Brush().style = TBrushStyle::bsClear;
  // Without DT_NOPREFIX an ampersand underlines the access key that DialogChar answers to.
  unsigned flags = DT_CENTER | DT_VCENTER | DT_SINGLELINE;
  if (!Enabled()) {
    // Disabled text is drawn twice for an engraved look: a light copy one pixel down and right,
    // then the dark text over it. The other order would put the light copy on top.
    canvas.Font().SetColor(clBtnHighlight);
    TRect shadow = tr.Offset(1, 1);
    canvas.DrawText(Text(), shadow, flags);
    canvas.Font().SetColor(clBtnShadow);
  }
  canvas.DrawText(Text(), tr, flags);
}

void TSpeedButton::DeclareClass(TClassRegistry& r) {
  r.Register<TSpeedButton>(u"TSpeedButton", u"TControl")
      .Int(u"GroupIndex", &TSpeedButton::SetGroupIndex)
      .Bool(u"AllowAllUp", &TSpeedButton::SetAllowAllUp)
      .Bool(u"Down", &TSpeedButton::SetDown)
      .Bool(u"Flat", &TSpeedButton::SetFlat)
      .Ignored(u"Layout")
      .Ignored(u"Margin")
      .Ignored(u"Spacing")
      .Ignored(u"Transparent");
}

}  // namespace lx
