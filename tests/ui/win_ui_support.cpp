/*
 * Keys go through the application's ProcessMessage with the thread's key state set to match, while
 * clicks are sent straight to the window procedure. Both then drain the message queue, so posted
 * follow-ups are handled before the helper returns. Error reports are collected in one list that
 * outlives the single test.
 */
#include "tests/ui/win_ui_support.h"

#include "common/os_guard.h"
#include "tests/ui/win_wine_windows.h"

namespace lx::test {

namespace {

class ReporterEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    SetErrorReporter([](const std::string& m) { ReportedErrors().push_back(m); });
  }
  void TearDown() override { SetErrorReporter(nullptr); }
};

// The comma expression runs both calls during static initialization, before main starts;
// googletest then owns the environment.
const bool installed = (UseUnmanagedWindowsUnderWine(),
                        ::testing::AddGlobalTestEnvironment(new ReporterEnvironment), true);

void SetModifiers(TShiftState shift) {
  BYTE keys[256];
  GetKeyboardState(keys);
  // 0x80 is the high bit, which GetKeyState reports as "down".
  keys[VK_SHIFT] = (shift & ssShift) ? 0x80 : 0;
  keys[VK_CONTROL] = (shift & ssCtrl) ? 0x80 : 0;
  keys[VK_MENU] = (shift & ssAlt) ? 0x80 : 0;
  SetKeyboardState(keys);
}

void Deliver(HWND target, UINT msg, WPARAM wp, LPARAM lp) {
  MSG m{target, msg, wp, lp, GetTickCount(), {0, 0}};
  Application().ProcessMessage(m);
}

}  // namespace

std::vector<std::string>& ReportedErrors() {
  static std::vector<std::string> errors;
  return errors;
}

void PumpPending() {
  MSG m;
  while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) Application().ProcessMessage(m);
}

void PressKey(HWND target, WORD vk, TShiftState shift) {
  SetModifiers(shift);
  UINT scan = MapVirtualKeyW(vk, MAPVK_VK_TO_VSC);
  // Repeat count 1 in the low word, the scan code from bit 16; bit 29, added below, says Alt is
  // held.
  LPARAM down = 1 | (LPARAM(scan) << 16);
  bool alt = shift & ssAlt;
  Deliver(target, alt ? WM_SYSKEYDOWN : WM_KEYDOWN, vk, down | (alt ? (1 << 29) : 0));
  PumpPending();  // the character TranslateMessage made
  // Bits 30 and 31 mark a key that was down and is now released.
  Deliver(target, alt ? WM_SYSKEYUP : WM_KEYUP, vk, down | (3u << 30));
  PumpPending();
  SetModifiers(0);
}

void PressAltChar(HWND target, char16_t ch) {
  SetModifiers(ssAlt);
  Deliver(target, WM_SYSCHAR, ch, 1 | (1 << 29));
  PumpPending();
  SetModifiers(0);
}

void Click(HWND target, int x, int y, bool dbl) {
  LPARAM at = MAKELPARAM(x, y);
  SendMessageW(target, WM_MOUSEMOVE, 0, at);
  SendMessageW(target, WM_LBUTTONDOWN, MK_LBUTTON, at);
  SendMessageW(target, WM_LBUTTONUP, 0, at);
  if (dbl) {
    // Windows sends the second press of a double click as WM_LBUTTONDBLCLK in place of another
    // button-down.
    SendMessageW(target, WM_LBUTTONDBLCLK, MK_LBUTTON, at);
    SendMessageW(target, WM_LBUTTONUP, 0, at);
  }
  PumpPending();
}

}  // namespace lx::test
