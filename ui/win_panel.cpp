/*
 * Lays out and paints a panel with up to two nested bevel rings, a caption and an optional sunken
 * window edge. The bevel fields feed both AlignArea and Paint, so aligned children begin where the
 * painted rings end. That is why the bevel setters realign before they repaint, while a new
 * caption alignment only repaints. The border is a window style read in CreateParams, so changing
 * it takes a new window.
 */
#include "ui/win_panel.h"

#include "common/os_handles.h"
#include "ui/class_registry.h"
#include "ui/win_graphics.h"

namespace lx {

TPanel::TPanel(TComponent* owner) : TCustomControl(owner) {
  bounds_ = TRect::FromBounds(0, 0, 185, 41);
}

void TPanel::CreateParams(TCreateParams& p) {
  TCustomControl::CreateParams(p);
  if (borderStyle_ == TBorderStyle::bsSingle) p.exStyle |= WS_EX_CLIENTEDGE;
}

// A ring counts unless it is bvNone, so bvSpace takes room too. With both rings on and a width of
// 2 the result is 4, the inset on each side.
int TPanel::BevelSize() const {
  int n = 0;
  if (bevelOuter_ != TBevelCut::bvNone) n += bevelWidth_;
  if (bevelInner_ != TBevelCut::bvNone) n += bevelWidth_;
  return n;
}

TRect TPanel::AlignArea() const {
  int b = BevelSize();
  TRect r = ClientRect().Inflated(-b, -b);
  // A panel smaller than its bevels would give a rectangle turned inside out. At 3 pixels wide
  // with an inset of 2, left is 2 and right is 1; right is pulled back to 2, which makes the area
  // empty.
  if (r.right < r.left) r.right = r.left;
  if (r.bottom < r.top) r.bottom = r.top;
  return r;
}

void TPanel::SetBevelInner(TBevelCut b) {
  bevelInner_ = b;
  Realign();
  Invalidate();
}
void TPanel::SetBevelOuter(TBevelCut b) {
  bevelOuter_ = b;
  Realign();
  Invalidate();
}
void TPanel::SetBevelWidth(int w) {
  // Zero and negative widths become 1; a ring is taken away with bvNone, not with a width of 0.
  bevelWidth_ = w < 1 ? 1 : w;
  Realign();
  Invalidate();
}
void TPanel::SetBorderStyle(TBorderStyle s) {
  // An unchanged style must not cost the window and its rebuilding.
  if (s == borderStyle_) return;
  borderStyle_ = s;
  RecreateWnd();
}
void TPanel::SetAlignment(TAlignment a) {
  alignment_ = a;
  Invalidate();
}

namespace {
// One bevel ring: highlight on the top and left for raised, shadow for lowered.
void Frame3D(HDC dc, RECT& r, TBevelCut cut, int width) {
  // Leaves r as it was, so the next ring or the caption starts at the same edge.
  if (cut == TBevelCut::bvNone) return;
  COLORREF tl = ColorToRGB(cut == TBevelCut::bvRaised ? clBtnHighlight : clBtnShadow);
  COLORREF br = ColorToRGB(cut == TBevelCut::bvRaised ? clBtnShadow : clBtnHighlight);
  // A space ring is painted in the face colour but still shrinks r below.
  if (cut == TBevelCut::bvSpace) tl = br = ColorToRGB(clBtnFace);
  for (int i = 0; i < width; ++i) {
    const TGdiObject<HBRUSH> a(CreateSolidBrush(tl)), b(CreateSolidBrush(br));
    RECT top{r.left, r.top, r.right, r.top + 1}, left{r.left, r.top, r.left + 1, r.bottom};
    RECT bottom{r.left, r.bottom - 1, r.right, r.bottom},
        right{r.right - 1, r.top, r.right, r.bottom};
    FillRect(dc, &top, a.Get());
    FillRect(dc, &left, a.Get());
    // Drawn after the top and left lines, so the bottom left and top right corner pixels take this
    // colour.
    FillRect(dc, &bottom, b.Get());
    FillRect(dc, &right, b.Get());
    // r belongs to the caller: after a ring of width 2 it is 2 pixels smaller on each side, which
    // is where Paint starts the inner ring and then the caption.
    InflateRect(&r, -1, -1);
  }
}
}  // namespace

void TPanel::Paint(TCanvas& canvas) {
  RECT r = ToRECT(ClientRect());
  Frame3D(canvas.Handle(), r, bevelOuter_, bevelWidth_);
  Frame3D(canvas.Handle(), r, bevelInner_, bevelWidth_);
  std::u16string caption = Text();
  if (caption.empty()) return;
  TRect tr = FromRECT(r);
  canvas.Brush().style = TBrushStyle::bsClear;
  unsigned align = alignment_ == TAlignment::taCenter         ? DT_CENTER
                   : alignment_ == TAlignment::taRightJustify ? DT_RIGHT
                                                              : DT_LEFT;
  if (!Enabled()) canvas.Font().SetColor(clGrayText);
  // DT_NOPREFIX shows an ampersand in the caption as it is, and DT_VCENTER works only together
  // with DT_SINGLELINE.
  canvas.DrawText(caption, tr, align | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
}

void TPanel::DeclareClass(TClassRegistry& r) {
  TEnumNames<TBevelCut> bevels = {{u"bvNone", TBevelCut::bvNone},
                                  {u"bvLowered", TBevelCut::bvLowered},
                                  {u"bvRaised", TBevelCut::bvRaised},
                                  {u"bvSpace", TBevelCut::bvSpace}};
  r.Register<TPanel>(u"TPanel", u"TWinControl")
      .Enum<TBevelCut>(u"BevelInner", &TPanel::SetBevelInner, bevels)
      .Enum<TBevelCut>(u"BevelOuter", &TPanel::SetBevelOuter, bevels)
      .Int(u"BevelWidth", &TPanel::SetBevelWidth)
      .Enum<TBorderStyle>(
          u"BorderStyle", &TPanel::SetBorderStyle,
          {{u"bsNone", TBorderStyle::bsNone}, {u"bsSingle", TBorderStyle::bsSingle}})
      .Enum<TAlignment>(u"Alignment", &TPanel::SetAlignment,
                        {{u"taLeftJustify", TAlignment::taLeftJustify},
                         {u"taRightJustify", TAlignment::taRightJustify},
                         {u"taCenter", TAlignment::taCenter}})
      .Ignored(u"ParentBackground")
      .Ignored(u"FullRepaint");
}

}  // namespace lx
