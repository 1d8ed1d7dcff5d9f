/*
 * Scrolls by moving the children themselves: their bounds are in client coordinates, and adding a
 * bar's position_ gives the place in the content. A scroll message goes through Scroll to
 * SetPosition, which keeps the limits, and on to ScrollBy, which moves the children and the native
 * thumbs. Layout, resizing and changes to a bar's range or visibility lead to UpdateScrollBars,
 * which measures the children again and shows or hides the bars. updating_ keeps that step from
 * entering itself.
 */
#include "ui/win_scroll_box.h"

#include <algorithm>

#include "ui/class_registry.h"
#include "ui/win_drawing_off.h"

namespace lx {

// A range that was set wins even when the children reach further.
int TControlScrollBar::Extent() const { return range_ > 0 ? range_ : autoRange_; }

void TControlScrollBar::SetVisible(bool value) {
  if (value == visible_) return;
  visible_ = value;
  box_.UpdateScrollBars();
}

void TControlScrollBar::SetRange(int value) {
  range_ = std::max(0, value);
  box_.UpdateScrollBars();
}

void TControlScrollBar::SetPosition(int value) {
  TRect client = box_.ClientRect();
  int page = bar_ == SB_VERT ? client.Height() : client.Width();
  // The last position still fills the page: an extent of 500 and a page of 200 allow 0 to 300, so
  // 350 becomes 300. Content smaller than the page allows only 0.
  int limit = std::max(0, Extent() - page);
  value = std::clamp(value, 0, limit);
  if (value == position_) return;
  // position_ is left alone here because ScrollBy adds the delta to it; setting it too would count
  // the step twice.
  int delta = value - position_;
  if (bar_ == SB_VERT) {
    box_.ScrollBy(0, delta);
  } else {
    box_.ScrollBy(delta, 0);
  }
}

TScrollBox::TScrollBox(TComponent* owner) : TCustomControl(owner) {
  bounds_ = TRect::FromBounds(0, 0, 185, 41);
}

void TScrollBox::CreateParams(TCreateParams& p) {
  TCustomControl::CreateParams(p);
  if (border_) p.exStyle |= WS_EX_CLIENTEDGE;
}

void TScrollBox::SetBorderStyle(bool single) {
  if (single == border_) return;
  border_ = single;
  RecreateWnd();
}

TRect TScrollBox::AlignArea() const {
  // Aligned children are placed in content coordinates, so they scroll with the rest.
  return ClientRect().Offset(-horz_.position_, -vert_.position_);
}

void TScrollBox::AlignControls() {
  // The children must have their final places before their extent is measured.
  TCustomControl::AlignControls();
  UpdateScrollBars();
}

void TScrollBox::UpdateScrollBars() {
  if (updating_ || IsLoading()) return;
  updating_ = true;
  // Clears the flag on every way out, including the early return when there is no window. While it
  // is set, the scrolling and resizing caused below cannot start another update.
  struct Done {
    bool& f;
    ~Done() { f = false; }
  } done{updating_};
  int right = 0, bottom = 0;
  for (size_t i = 0; i < ControlCount(); ++i) {
    TControl* c = Controls(i);
    if (!c->Visible()) continue;
    // Adding the position makes the result independent of scrolling: a child 100 wide at Left -40
    // with the box scrolled by 40 still ends at 100.
    right = std::max(right, c->Left() + c->Width() + horz_.position_);
    bottom = std::max(bottom, c->Top() + c->Height() + vert_.position_);
  }
  horz_.autoRange_ = right;
  vert_.autoRange_ = bottom;
  if (!HandleAllocated()) return;
  HWND h = Handle();
  for (TControlScrollBar* bar : {&vert_, &horz_}) {
    // Read again for each bar, since showing or hiding the vertical bar changes the width left for
    // the horizontal one.
    RECT cr;
    GetClientRect(h, &cr);
    int page = bar == &vert_ ? cr.bottom : cr.right;
    bool show = bar->visible_ && bar->Extent() > page;
    // Without a bar the user could not bring shifted content back, so it returns to 0 first.
    if (!show && bar->position_ > 0) {
      bar == &vert_ ? ScrollBy(0, -bar->position_) : ScrollBy(-bar->position_, 0);
    }
    SCROLLINFO si{sizeof(si), SIF_ALL | SIF_DISABLENOSCROLL, 0, 0, 0, 0, 0};
    if (show) {
      // nMax is inclusive. For an extent of 500 and a page of 200 it is 499, and the thumb stops
      // at 499 - 200 + 1 = 300, the same limit as in SetPosition.
      si.nMax = bar->Extent() - 1;
      si.nPage = UINT(std::max(0, page));
      si.nPos = bar->position_;
      si.fMask = SIF_ALL;
    }
    SetScrollInfo(h, bar->bar_, &si, TRUE);
    ShowScrollBar(h, bar->bar_, show);
    bar->shown_ = show;
  }
}

void TScrollBox::ScrollBy(int dx, int dy) {
  if (!dx && !dy) return;
  // The offsets are added as given; the limits are kept in SetPosition. They change before the
  // children move, so AlignArea already gives the new origin if a layout follows.
  horz_.position_ += dx;
  vert_.position_ += dy;
  {
    // The children move as one: drawn one by one, a long entry tears for a second or more.
    TDrawingOff drawingOff(*this);
    // Keeps a layout from running halfway, with some children moved and others not.
    DisableAlign();
    for (size_t i = 0; i < ControlCount(); ++i) {
      TControl* c = Controls(i);
      c->SetBounds(c->Left() - dx, c->Top() - dy, c->Width(), c->Height());
    }
    EnableAlign();
  }
  if (HandleAllocated()) {
    SetScrollPos(Handle(), SB_HORZ, horz_.position_, TRUE);
    SetScrollPos(Handle(), SB_VERT, vert_.position_, TRUE);
    InvalidateRect(Handle(), nullptr, TRUE);
  }
}

void TScrollBox::ScrollInView(TControl* control) {
  // Works for direct children only; a control nested deeper has bounds relative to another parent.
  if (!control || control->Parent() != this) return;
  TRect client = ClientRect();
  if (control->Top() < 0) {
    vert_.SetPosition(vert_.position_ + control->Top());
  } else if (control->Top() + control->Height() > client.bottom) {
    // Scrolls just far enough to show the bottom edge, but not past the top. In a client 100 high,
    // a child at 150 with height 30 needs min(150, 80) = 80; with height 130 it gets min(150, 180)
    // = 150, which puts its top at 0.
    vert_.SetPosition(vert_.position_ +
                      std::min(control->Top(), control->Top() + control->Height() - client.bottom));
  }
  if (control->Left() < 0) {
    horz_.SetPosition(horz_.position_ + control->Left());
  } else if (control->Left() + control->Width() > client.right) {
    horz_.SetPosition(horz_.position_ +
                      std::min(control->Left(), control->Left() + control->Width() - client.right));
  }
}

void TScrollBox::Scroll(TControlScrollBar& bar, WORD code) {
  TRect client = ClientRect();
  int page = &bar == &vert_ ? client.Height() : client.Width();
  int pos = bar.position_;
  SCROLLINFO si{sizeof(si), SIF_TRACKPOS | SIF_POS, 0, 0, 0, 0, 0};
  // The thumb position comes from here because the message itself carries only 16 bits of it.
  GetScrollInfo(Handle(), bar.bar_, &si);
  switch (code) {
    case SB_LINEUP:
      pos -= bar.increment_;
      break;
    case SB_LINEDOWN:
      pos += bar.increment_;
      break;
    case SB_PAGEUP:
      pos -= page;
      break;
    case SB_PAGEDOWN:
      pos += page;
      break;
    case SB_TOP:
      pos = 0;
      break;
    case SB_BOTTOM:
      // Beyond the last position on purpose; SetPosition cuts it to the limit, as it does for the
      // line and page steps.
      pos = bar.Extent();
      break;
    case SB_THUMBTRACK:
      // Without tracking the content stays put during the drag and moves on SB_THUMBPOSITION.
      if (!bar.tracking_) return;
      pos = si.nTrackPos;
      break;
    case SB_THUMBPOSITION:
      pos = si.nTrackPos;
      break;
    default:
      return;
  }
  bar.SetPosition(pos);
}

LRESULT TScrollBox::WndProc(UINT msg, WPARAM wp, LPARAM lp) {
  // lp is the window of a scroll bar control, and is null for the box's own bars; messages from
  // such controls go on to the base class.
  if (msg == WM_VSCROLL && !lp) {
    Scroll(vert_, LOWORD(wp));
    return 0;
  }
  if (msg == WM_HSCROLL && !lp) {
    Scroll(horz_, LOWORD(wp));
    return 0;
  }
  LRESULT r = TCustomControl::WndProc(msg, wp, lp);
  // Runs after the base class has dealt with the new size, so the bars are set from the result.
  if (msg == WM_SIZE) UpdateScrollBars();
  return r;
}

void TScrollBox::DeclareClass(TClassRegistry& r) {
  r.Register<TScrollBox>(u"TScrollBox", u"TWinControl")
      .Property(u"BorderStyle",
                [](TScrollBox& b, const TFormValue& v, TLoadContext& c) {
                  // The box holds its border as a bool, so the two style names map straight to
                  // false and true.
                  b.SetBorderStyle(c.Enum<bool>(v, {{u"bsNone", false}, {u"bsSingle", true}}));
                })
      .Property(u"HorzScrollBar.Visible",
                [](TScrollBox& b, const TFormValue& v, TLoadContext& c) {
                  b.HorzScrollBar().SetVisible(c.Bool(v));
                })
      .Property(u"VertScrollBar.Visible",
                [](TScrollBox& b, const TFormValue& v, TLoadContext& c) {
                  b.VertScrollBar().SetVisible(c.Bool(v));
                })
      .Property(u"HorzScrollBar.Range",
                [](TScrollBox& b, const TFormValue& v, TLoadContext& c) {
                  b.HorzScrollBar().SetRange(c.Int(v));
                })
      .Property(u"VertScrollBar.Range",
                [](TScrollBox& b, const TFormValue& v, TLoadContext& c) {
                  b.VertScrollBar().SetRange(c.Int(v));
                })
      .Property(u"HorzScrollBar.Increment",
                [](TScrollBox& b, const TFormValue& v, TLoadContext& c) {
                  b.HorzScrollBar().SetIncrement(c.Int(v));
                })
      .Property(u"VertScrollBar.Increment",
                [](TScrollBox& b, const TFormValue& v, TLoadContext& c) {
                  b.VertScrollBar().SetIncrement(c.Int(v));
                })
      .Property(u"HorzScrollBar.Tracking",
                [](TScrollBox& b, const TFormValue& v, TLoadContext& c) {
                  b.HorzScrollBar().SetTracking(c.Bool(v));
                })
      .Property(u"VertScrollBar.Tracking",
                [](TScrollBox& b, const TFormValue& v, TLoadContext& c) {
                  b.VertScrollBar().SetTracking(c.Bool(v));
                })
      .Ignored(u"AutoScroll");
}

}  // namespace lx
