// LXCNT.dll: the low-level mouse hook that reports the mouse hot key and, while a click-watch
// window is set, every button press. The program fills the shared record and installs
// MouseProcNT on a thread of its own; the hook runs on that thread, so the record needs no
// cross-process section.
#include <windows.h>

#include <cstdint>

#include "common/mouse_hook_record.h"
#include "outside/mouse_hot_key.h"

namespace {

// Aligned so that the 21 bytes sit in one cache line: each handle field is then stored and read
// whole while the program changes the click-watch window under a running hook.
alignas(32) lx::TLXCSharedData gShared{};

volatile lx::TLXCSharedData& Shared() { return gShared; }

HWND ToWindow(std::uint32_t value) {
  return reinterpret_cast<HWND>(static_cast<std::uintptr_t>(value));
}

std::uint8_t HeldModifiers() {
  std::uint8_t held = 0;
  if (GetAsyncKeyState(VK_SHIFT) & 0x8000) held |= lx::kMouseShift;
  if (GetAsyncKeyState(VK_MENU) & 0x8000) held |= lx::kMouseAlt;
  if (GetAsyncKeyState(VK_CONTROL) & 0x8000) held |= lx::kMouseCtrl;
  return held;
}

bool ButtonEvent(WPARAM message, lx::TMouseButton& button, bool& down) {
  switch (message) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
      button = lx::TMouseButton::Left;
      down = message == WM_LBUTTONDOWN;
      return true;
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
      button = lx::TMouseButton::Right;
      down = message == WM_RBUTTONDOWN;
      return true;
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP:
      button = lx::TMouseButton::Middle;
      down = message == WM_MBUTTONDOWN;
      return true;
    case WM_XBUTTONDOWN:
    case WM_XBUTTONUP:
      button = lx::TMouseButton::X;
      down = message == WM_XBUTTONDOWN;
      return true;
    default:
      return false;
  }
}

}  // namespace

extern "C" lx::TLXCSharedData* WINAPI GetSharedMem() { return &gShared; }

extern "C" LRESULT CALLBACK MouseProcNT(int code, WPARAM wParam, LPARAM lParam) {
  lx::TMouseButton button;
  bool down;
  if (code == HC_ACTION && ButtonEvent(wParam, button, down)) {
    volatile lx::TLXCSharedData& shared = Shared();
    const HWND notifyWnd = ToWindow(shared.NotifyWnd);
    const HWND clickWnd = ToWindow(shared.ClickWatchWnd);
    // The first byte the program leaves to us remembers the buttons whose release is held back.
    std::uint8_t swallowed = shared.LibraryOwned[0];
    const lx::TMouseHookAction action =
        lx::DecideMouseEvent(shared.MouseOptions, down ? HeldModifiers() : 0, button, down,
                             notifyWnd != nullptr, clickWnd != nullptr, swallowed);
    shared.LibraryOwned[0] = swallowed;
    const auto* info = reinterpret_cast<const MSLLHOOKSTRUCT*>(lParam);
    const LPARAM point = static_cast<LPARAM>(lx::PointToLParam(info->pt.x, info->pt.y));
    if (action.postLookup) PostMessageW(notifyWnd, lx::WM_MOUSEHOOKLOOKUP, 0, point);
    if (action.postClick) PostMessageW(clickWnd, lx::WM_MOUSEHOOKCLICK, 0, point);
    if (action.swallow) return 1;
  }
  return CallNextHookEx(nullptr, code, wParam, lParam);
}
