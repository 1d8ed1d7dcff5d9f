// Drawing on a device context with a font, a brush and a pen that apply to every call. A canvas
// does not own its device context; without one it can still measure text.
#pragma once

#include <windows.h>

#include <string>

#include "ui/win_font.h"
#include "ui/types.h"

namespace lx {

enum class TBrushStyle : uint8_t { bsSolid, bsClear };
enum class TPenStyle : uint8_t { psSolid, psDash, psDot, psClear };

struct TBrush {
  TColor color = clWhite;
  TBrushStyle style = TBrushStyle::bsSolid;
};

struct TPen {
  TColor color = clBlack;
  int width = 1;
  TPenStyle style = TPenStyle::psSolid;
};

class TCanvas {
 public:
  TCanvas() = default;
  ~TCanvas();
  TCanvas(const TCanvas&) = delete;
  TCanvas& operator=(const TCanvas&) = delete;

  HDC Handle() const { return dc_; }
  // Attaches a device context (or detaches with null); the previous one gets its objects back.
  void SetHandle(HDC dc);

  TFont& Font() { return font_; }
  TBrush& Brush() { return brush_; }
  TPen& Pen() { return pen_; }
  TPoint PenPos() const { return penPos_; }

  void MoveTo(int x, int y);
  void LineTo(int x, int y);
  void TextOut(int x, int y, const std::u16string& text);
  // Text clipped to the rectangle, whose background the brush fills first (unless clear).
  void TextRect(const TRect& rect, int x, int y, const std::u16string& text);
  // The platform's formatted text drawing (DT_* flags); returns the text height.
  int DrawText(const std::u16string& text, TRect& rect, unsigned format);
  TSize TextExtent(const std::u16string& text);
  int TextWidth(const std::u16string& text) { return TextExtent(text).cx; }
  int TextHeight(const std::u16string& text) { return TextExtent(text).cy; }
  void FillRect(const TRect& rect);
  void FrameRect(const TRect& rect);
  // Outline with the pen, inside filled with the brush.
  void Rectangle(const TRect& rect);
  void DrawFocusRect(const TRect& rect);

 private:
  HDC Target();  // the attached context, or a shared one for measuring
  void ApplyFont(HDC dc);
  void ApplyPen(HDC dc);
  void ApplyBrush(HDC dc);
  void Restore();

  HDC dc_ = nullptr;
  TFont font_;
  TBrush brush_;
  TPen pen_;
  TPoint penPos_;
  HGDIOBJ oldFont_ = nullptr, oldPen_ = nullptr, oldBrush_ = nullptr;
  HPEN penHandle_ = nullptr;
};

// Attaches a device context to a canvas for one scope; the context gets its objects back however
// the scope ends.
class TCanvasAttach {
 public:
  TCanvasAttach(TCanvas& canvas, HDC dc) : canvas_(canvas) { canvas_.SetHandle(dc); }
  ~TCanvasAttach() { canvas_.SetHandle(nullptr); }
  TCanvasAttach(const TCanvasAttach&) = delete;
  TCanvasAttach& operator=(const TCanvasAttach&) = delete;

 private:
  TCanvas& canvas_;
};

}  // namespace lx
