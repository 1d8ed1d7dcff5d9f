#include "ui/win_graphics.h"

#include <map>

namespace lx {

COLORREF ColorToRGB(TColor color) {
  if (color == clNone || color == clDefault) return GetSysColor(COLOR_WINDOW);
  if (IsSystemColor(color)) return GetSysColor(color & 0xFF);
  return COLORREF(color & 0xFFFFFF);
}

HBRUSH BrushForColor(TColor color) {
  if (IsSystemColor(color)) return GetSysColorBrush(color & 0xFF);
  // Kept for the life of the process, like the brushes themselves.
  static auto* brushes = new std::map<TColor, HBRUSH>;
  auto it = brushes->find(color);
  if (it != brushes->end()) return it->second;
  HBRUSH b = CreateSolidBrush(ColorToRGB(color));
  (*brushes)[color] = b;
  return b;
}

namespace {
std::map<TCursor, HCURSOR>& RegisteredCursors() {
  static auto* cursors = new std::map<TCursor, HCURSOR>;
  return *cursors;
}
}  // namespace

HCURSOR CursorHandle(TCursor cursor) {
  auto& reg = RegisteredCursors();
  auto it = reg.find(cursor);
  if (it != reg.end()) return it->second;
  LPCWSTR id = IDC_ARROW;
  switch (cursor) {
    case crIBeam:
      id = IDC_IBEAM;
      break;
    case crHourGlass:
      id = IDC_WAIT;
      break;
    case crHandPoint:
      id = IDC_HAND;
      break;
    case crSizeNS:
      id = IDC_SIZENS;
      break;
    case crSizeWE:
      id = IDC_SIZEWE;
      break;
    case crHSplit:
      id = IDC_SIZEWE;
      break;
    case crVSplit:
      id = IDC_SIZENS;
      break;
    default:
      break;
  }
  return LoadCursorW(nullptr, id);
}

void SetCursorHandle(TCursor cursor, HCURSOR handle) { RegisteredCursors()[cursor] = handle; }

}  // namespace lx
