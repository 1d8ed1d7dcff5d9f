/*
 * Keeps a font, a brush and a pen as plain values and selects them into the device context just
 * before a call that needs them. The first object that each kind displaces is remembered, and
 * Restore selects it back when the context is changed or the canvas ends. Calls that draw do
 * nothing without a context, while measuring falls back to one that belongs to the thread.
 */
#include "ui/win_canvas.h"

#include "ui/win_graphics.h"
#include "ui/win_text.h"
#include "ui/win_thread_state.h"

namespace lx {

namespace {
// Each thread measures in its own context: two threads selecting fonts into one would measure
// with each other's fonts.
HDC MeasuringDC() { return ThreadState().MeasuringDC(); }
}  // namespace

TCanvas::~TCanvas() {
  // The pen can be deleted only once it is out of the context, so Restore comes first.
  Restore();
  if (penHandle_) DeleteObject(penHandle_);
}

void TCanvas::Restore() {
  if (!dc_) return;
  if (oldFont_) SelectObject(dc_, oldFont_);
  if (oldPen_) SelectObject(dc_, oldPen_);
  if (oldBrush_) SelectObject(dc_, oldBrush_);
  // Cleared so that the next context's own objects are saved in their turn.
  oldFont_ = oldPen_ = oldBrush_ = nullptr;
}

void TCanvas::SetHandle(HDC dc) {
  if (dc == dc_) return;
  // Restore works on dc_, so it must run before the new handle is stored.
  Restore();
  dc_ = dc;
  if (dc_) {
    POINT p;
    GetCurrentPositionEx(dc_, &p);
    penPos_ = {p.x, p.y};
  }
}

HDC TCanvas::Target() { return dc_ ? dc_ : MeasuringDC(); }

void TCanvas::ApplyFont(HDC dc) {
  HGDIOBJ old = SelectObject(dc, font_.Handle());
  // Only the first font displaced is the context's own; later ones are ours, and saving them would
  // lose it. The shared measuring context is never recorded here.
  if (dc == dc_ && !oldFont_) oldFont_ = old;
  SetTextColor(dc, ColorToRGB(font_.Color()));
}

void TCanvas::ApplyPen(HDC dc) {
  if (penHandle_) {
    // Deselect before deleting: a selected pen cannot be freed.
    SelectObject(dc, GetStockObject(BLACK_PEN));
    DeleteObject(penHandle_);
  }
  int style = PS_SOLID;
  switch (pen_.style) {
    case TPenStyle::psDash:
      style = PS_DASH;
      break;
    case TPenStyle::psDot:
      style = PS_DOT;
      break;
    case TPenStyle::psClear:
      style = PS_NULL;
      break;
    default:
      break;
  }
  // The pen is made anew on each call, so changes to the pen's fields need no notice. GDI draws
  // dashes and dots only at width 1; a wider pen comes out solid.
  penHandle_ = CreatePen(style, pen_.width, ColorToRGB(pen_.color));
  HGDIOBJ old = SelectObject(dc, penHandle_);
  if (dc == dc_ && !oldPen_) oldPen_ = old;
}

void TCanvas::ApplyBrush(HDC dc) {
  HGDIOBJ b = brush_.style == TBrushStyle::bsClear ? GetStockObject(NULL_BRUSH)
                                                   : HGDIOBJ(BrushForColor(brush_.color));
  HGDIOBJ old = SelectObject(dc, b);
  if (dc == dc_ && !oldBrush_) oldBrush_ = old;
  if (brush_.style == TBrushStyle::bsClear) {
    // The background mode follows the brush, so text over a clear brush leaves what is behind it
    // visible.
    SetBkMode(dc, TRANSPARENT);
  } else {
    SetBkMode(dc, OPAQUE);
    SetBkColor(dc, ColorToRGB(brush_.color));
  }
}

void TCanvas::MoveTo(int x, int y) {
  if (dc_) MoveToEx(dc_, x, y, nullptr);
  penPos_ = {x, y};
}

void TCanvas::LineTo(int x, int y) {
  if (dc_) {
    ApplyPen(dc_);
    // penPos_ is the position that counts: TextOut moves it without moving the context's own, so
    // the context is brought into line first.
    MoveToEx(dc_, penPos_.x, penPos_.y, nullptr);
    ::LineTo(dc_, x, y);
  }
  penPos_ = {x, y};
}

void TCanvas::TextOut(int x, int y, const std::u16string& text) {
  if (!dc_) return;
  ApplyFont(dc_);
  ApplyBrush(dc_);
  ::TextOutW(dc_, x, y, WStr(text), int(text.size()));
  // The pen ends at the right of the text on the same y: text 30 wide written at (10, 5) leaves it
  // at (40, 5).
  penPos_ = {x + TextWidth(text), y};
}

void TCanvas::TextRect(const TRect& rect, int x, int y, const std::u16string& text) {
  if (!dc_) return;
  ApplyFont(dc_);
  ApplyBrush(dc_);
  RECT r = ToRECT(rect);
  UINT options = ETO_CLIPPED | (brush_.style == TBrushStyle::bsClear ? 0 : ETO_OPAQUE);
  ExtTextOutW(dc_, x, y, options, &r, WStr(text), UINT(text.size()), nullptr);
}

int TCanvas::DrawText(const std::u16string& text, TRect& rect, unsigned format) {
  RECT r = ToRECT(rect);
  int h;
  if (dc_) {
    ApplyFont(dc_);
    ApplyBrush(dc_);
    h = ::DrawTextW(dc_, WStr(text), int(text.size()), &r, format);
  } else {
    // Measuring only: the shared context must not keep our font selected.
    HDC dc = MeasuringDC();
    HGDIOBJ old = SelectObject(dc, font_.Handle());
    // DT_CALCRECT makes the call only adjust the rectangle, so nothing is drawn on the shared
    // context.
    h = ::DrawTextW(dc, WStr(text), int(text.size()), &r, format | DT_CALCRECT);
    SelectObject(dc, old);
  }
  rect = FromRECT(r);
  return h;
}

TSize TCanvas::TextExtent(const std::u16string& text) {
  HDC dc = Target();
  HGDIOBJ old = SelectObject(dc, font_.Handle());
  SIZE s{};
  // Empty text has no width but still the height of a line, so layouts built on it keep their
  // blank lines.
  if (text.empty()) {
    TEXTMETRICW tm;
    GetTextMetricsW(dc, &tm);
    s.cy = tm.tmHeight;
  } else {
    GetTextExtentPoint32W(dc, WStr(text), int(text.size()), &s);
  }
  // The shared context gets its font back at once; on an attached one ours stays selected until
  // Restore.
  if (dc != dc_)
    SelectObject(dc, old);
  else if (!oldFont_)
    oldFont_ = old;
  return {s.cx, s.cy};
}

void TCanvas::FillRect(const TRect& rect) {
  if (!dc_ || brush_.style == TBrushStyle::bsClear) return;
  RECT r = ToRECT(rect);
  ::FillRect(dc_, &r, BrushForColor(brush_.color));
}

void TCanvas::FrameRect(const TRect& rect) {
  if (!dc_) return;
  RECT r = ToRECT(rect);
  ::FrameRect(dc_, &r, BrushForColor(brush_.color));
}

void TCanvas::Rectangle(const TRect& rect) {
  if (!dc_) return;
  ApplyPen(dc_);
  ApplyBrush(dc_);
  ::Rectangle(dc_, rect.left, rect.top, rect.right, rect.bottom);
}

void TCanvas::DrawFocusRect(const TRect& rect) {
  if (!dc_) return;
  RECT r = ToRECT(rect);
  // The focus rectangle is drawn by XOR, which depends on the context's colours; black on white
  // gives the usual dotted pattern, and drawing it again in the same place removes it.
  SetTextColor(dc_, RGB(0, 0, 0));
  SetBkColor(dc_, RGB(255, 255, 255));
  ::DrawFocusRect(dc_, &r);
}

}  // namespace lx
