#include "ui/win_graphics.h"

#include "ui/win_thread_state.h"

namespace lx {

COLORREF ColorToRGB(TColor color) {
  if (color == clNone || color == clDefault) return GetSysColor(COLOR_WINDOW);
  if (IsSystemColor(color)) return GetSysColor(color & 0xFF);
  return COLORREF(color & 0xFFFFFF);
}

HBRUSH BrushForColor(TColor color) {
  if (IsSystemColor(color)) return GetSysColorBrush(color & 0xFF);
  return ThreadState().SolidBrush(color, ColorToRGB(color));
}

HCURSOR CursorHandle(TCursor cursor) {
  if (HCURSOR registered = ThreadState().RegisteredCursor(cursor)) return registered;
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

void SetCursorHandle(TCursor cursor, HCURSOR handle) {
  ThreadState().RegisterCursor(cursor, handle);
}

bool HasCursorHandle(TCursor cursor) { return ThreadState().RegisteredCursor(cursor) != nullptr; }

}  // namespace lx
