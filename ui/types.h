// Value types of the control layer: geometry, alignment, colours, key and mouse states. They are
// portable so that layout arithmetic and form loading can be tested without a window system.
#pragma once

#include <cstdint>

namespace lx {

// A default-made point is the origin; TWinControl uses it as the offset of a control that has no
// parent.
struct TPoint {
  int x = 0;
  int y = 0;
  friend bool operator==(const TPoint&, const TPoint&) = default;
};

struct TSize {
  int cx = 0;
  int cy = 0;
  friend bool operator==(const TSize&, const TSize&) = default;
};

// Left/top inclusive, right/bottom exclusive, as the platform's rectangles.
struct TRect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;

  // Turns a position and a size into exclusive edges: FromBounds(10, 20, 30, 40) gives {10, 20,
  // 40, 60}, whose Width() is 30 again.
  static TRect FromBounds(int left, int top, int width, int height) {
    return {left, top, left + width, top + height};
  }
  // Not clamped: edges that have crossed give a negative width, so check IsEmpty() first where
  // that matters.
  int Width() const { return right - left; }
  int Height() const { return bottom - top; }
  // Because the far edges are excluded, rectangles that share an edge never both contain a point.
  // With left 0 and right 10, x = 9 is inside and x = 10 belongs to the neighbour.
  bool Contains(TPoint p) const { return p.x >= left && p.x < right && p.y >= top && p.y < bottom; }
  bool IsEmpty() const { return right <= left || bottom <= top; }
  // Moves both edges of each axis outwards, so the width grows by 2 * dx. Negative values shrink:
  // a width of 10 with dx = -6 becomes -2, which IsEmpty() reports as empty.
  TRect Inflated(int dx, int dy) const { return {left - dx, top - dy, right + dx, bottom + dy}; }
  TRect Offset(int dx, int dy) const { return {left + dx, top + dy, right + dx, bottom + dy}; }
  friend bool operator==(const TRect&, const TRect&) = default;
};

enum class TAlign : uint8_t { alNone, alTop, alBottom, alLeft, alRight, alClient };

// Each side is its own bit, so a set of sides fits in one byte; the default below is 1 | 2 = 3.
enum TAnchorKind : uint8_t { akLeft = 1, akTop = 2, akRight = 4, akBottom = 8 };
using TAnchors = uint8_t;
inline constexpr TAnchors kDefaultAnchors = akLeft | akTop;

// Size limits of a control; 0 means no limit.
struct TSizeConstraints {
  int minWidth = 0;
  int minHeight = 0;
  int maxWidth = 0;
  int maxHeight = 0;
  friend bool operator==(const TSizeConstraints&, const TSizeConstraints&) = default;
};

// 0x00BBGGRR for plain colours; system colours carry kSystemColorFlag and the system index.
using TColor = int32_t;
// The top bit makes every system colour negative as a TColor. The constant is written unsigned
// because the value does not fit a signed 32-bit literal.
inline constexpr TColor kSystemColorFlag = static_cast<TColor>(0x80000000u);
constexpr TColor SystemColor(int index) { return kSystemColorFlag | index; }
// -1 has all bits set, the flag included, so it must be ruled out by hand or it would pass for a
// system colour.
constexpr bool IsSystemColor(TColor c) { return (c & kSystemColorFlag) != 0 && c != -1; }
// Red goes in the lowest byte: RGBColor(255, 128, 0) is 0x0080FF. The parts are not masked, so
// each must be 0 to 255; a red of 256 would spill into green.
constexpr TColor RGBColor(int r, int g, int b) { return r | (g << 8) | (b << 16); }

// This value and clDefault lie above the 24 bits of plain colours and leave the system flag clear,
// so they collide with neither kind.
inline constexpr TColor clNone = 0x1FFFFFFF;
inline constexpr TColor clDefault = 0x20000000;
inline constexpr TColor clBlack = 0x000000;
inline constexpr TColor clMaroon = 0x000080;
inline constexpr TColor clGreen = 0x008000;
inline constexpr TColor clOlive = 0x008080;
inline constexpr TColor clNavy = 0x800000;
inline constexpr TColor clPurple = 0x800080;
inline constexpr TColor clTeal = 0x808000;
inline constexpr TColor clGray = 0x808080;
inline constexpr TColor clSilver = 0xC0C0C0;
inline constexpr TColor clRed = 0x0000FF;
inline constexpr TColor clLime = 0x00FF00;
inline constexpr TColor clYellow = 0x00FFFF;
inline constexpr TColor clBlue = 0xFF0000;
inline constexpr TColor clFuchsia = 0xFF00FF;
inline constexpr TColor clAqua = 0xFFFF00;
inline constexpr TColor clWhite = 0xFFFFFF;
// The platform's system colour indexes (COLOR_*).
inline constexpr TColor clScrollBar = SystemColor(0);
inline constexpr TColor clBackground = SystemColor(1);
inline constexpr TColor clActiveCaption = SystemColor(2);
inline constexpr TColor clInactiveCaption = SystemColor(3);
inline constexpr TColor clMenu = SystemColor(4);
inline constexpr TColor clWindow = SystemColor(5);
inline constexpr TColor clWindowFrame = SystemColor(6);
inline constexpr TColor clMenuText = SystemColor(7);
inline constexpr TColor clWindowText = SystemColor(8);
inline constexpr TColor clCaptionText = SystemColor(9);
inline constexpr TColor clActiveBorder = SystemColor(10);
inline constexpr TColor clInactiveBorder = SystemColor(11);
inline constexpr TColor clAppWorkSpace = SystemColor(12);
inline constexpr TColor clHighlight = SystemColor(13);
inline constexpr TColor clHighlightText = SystemColor(14);
inline constexpr TColor clBtnFace = SystemColor(15);
inline constexpr TColor clBtnShadow = SystemColor(16);
inline constexpr TColor clGrayText = SystemColor(17);
inline constexpr TColor clBtnText = SystemColor(18);
inline constexpr TColor clInactiveCaptionText = SystemColor(19);
inline constexpr TColor clBtnHighlight = SystemColor(20);
inline constexpr TColor cl3DDkShadow = SystemColor(21);
inline constexpr TColor cl3DLight = SystemColor(22);
inline constexpr TColor clInfoText = SystemColor(23);
inline constexpr TColor clInfoBk = SystemColor(24);
// The indexes have gaps here (25, 27 and 28 have no name), so they must not be renumbered as a
// run.
inline constexpr TColor clHotLight = SystemColor(26);
inline constexpr TColor clMenuHighlight = SystemColor(29);
inline constexpr TColor clMenuBar = SystemColor(30);

enum TFontStyle : uint8_t { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };
using TFontStyles = uint8_t;

// Modifier keys and mouse buttons share one set: Shift with the left button down is 1 | 8 = 9.
// ssDouble is added by TWinControl::HandleMouse for double-click messages.
enum TShiftFlag : uint16_t {
  ssShift = 1,
  ssAlt = 2,
  ssCtrl = 4,
  ssLeft = 8,
  ssRight = 16,
  ssMiddle = 32,
  ssDouble = 64,
};
using TShiftState = uint16_t;

enum class TMouseButton : uint8_t { mbLeft, mbRight, mbMiddle };

// A keyboard shortcut: virtual key in the low byte, modifiers in the high bits.
using TShortCut = uint16_t;
// The modifiers stay clear of the low byte, so they combine with a key by OR: Ctrl+S is 0x4000 |
// 0x53 = 0x4053.
inline constexpr TShortCut scShift = 0x2000;
inline constexpr TShortCut scCtrl = 0x4000;
inline constexpr TShortCut scAlt = 0x8000;

// The result of a modal form; the platform's dialog box results.
using TModalResult = int;
inline constexpr TModalResult mrNone = 0;
inline constexpr TModalResult mrOk = 1;
inline constexpr TModalResult mrCancel = 2;
inline constexpr TModalResult mrAbort = 3;
inline constexpr TModalResult mrRetry = 4;
inline constexpr TModalResult mrIgnore = 5;
inline constexpr TModalResult mrYes = 6;
inline constexpr TModalResult mrNo = 7;
inline constexpr TModalResult mrClose = 8;

enum class TCloseAction : uint8_t { caNone, caHide, caFree, caMinimize };

enum class TAlignment : uint8_t { taLeftJustify, taRightJustify, taCenter };
enum class TVerticalAlignment : uint8_t { tlTop, tlCenter, tlBottom };

// State flags of an owner-drawn item.
enum TOwnerDrawFlag : uint8_t { odSelected = 1, odFocused = 2, odDisabled = 4, odChecked = 8 };
using TOwnerDrawState = uint8_t;

// Cursor numbers: 0 the default arrow; negative values name the platform's standard cursors.
using TCursor = int;
// Not the same as crArrow: TWinControl's WM_SETCURSOR handling takes crDefault as no choice and
// leaves the cursor to the default handler, while crArrow is set explicitly.
inline constexpr TCursor crDefault = 0;
inline constexpr TCursor crArrow = -2;
inline constexpr TCursor crIBeam = -4;
inline constexpr TCursor crHourGlass = -11;
inline constexpr TCursor crHandPoint = -21;
inline constexpr TCursor crSizeNS = -7;
inline constexpr TCursor crSizeWE = -9;
inline constexpr TCursor crHSplit = -14;
inline constexpr TCursor crVSplit = -15;

}  // namespace lx
