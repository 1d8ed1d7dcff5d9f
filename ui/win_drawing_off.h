// While alive, a shown window and its children draw nothing; afterwards they are drawn once,
// whole. Adding, removing or moving many child windows of a shown window one at a time makes
// every step visible (torn and half-cleared frames), and Wine then works out anew what every
// sibling shows at each step.
#pragma once

#include <windows.h>

namespace lx {

class TWinControl;

class TDrawingOff {
 public:
  explicit TDrawingOff(TWinControl& control);
  ~TDrawingOff();
  TDrawingOff(const TDrawingOff&) = delete;
  TDrawingOff& operator=(const TDrawingOff&) = delete;

 private:
  // Null when there was nothing to turn off: no window, a hidden one, or drawing already off
  // (an outer scope redraws).
  HWND hwnd_ = nullptr;
};

}  // namespace lx
