#include "ui/win_drawing_off.h"

#include "ui/win_wincontrol.h"

namespace lx {

TDrawingOff::TDrawingOff(TWinControl& control) {
  if (!control.HandleAllocated()) return;
  HWND h = control.Handle();
  // Turning drawing off clears the visible style, so a nested scope finds nothing to do.
  if (!IsWindowVisible(h)) return;
  SendMessageW(h, WM_SETREDRAW, FALSE, 0);
  hwnd_ = h;
}

TDrawingOff::~TDrawingOff() {
  if (!hwnd_ || !IsWindow(hwnd_)) return;
  SendMessageW(hwnd_, WM_SETREDRAW, TRUE, 0);
  RedrawWindow(hwnd_, nullptr, nullptr, RDW_ERASE | RDW_FRAME | RDW_INVALIDATE | RDW_ALLCHILDREN);
}

}  // namespace lx
