// Helpers of the Windows tests of the control layer: a bounded message pump, keys delivered
// through the application's loop as the keyboard would, and a recorder for errors that reach
// the window procedure boundary.
#pragma once

#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "ui/win_application.h"
#include "ui/types.h"

namespace lx::test {

// Processes every waiting message (paint included).
void PumpPending();

// Runs the message loop until `pred` holds, at most `timeoutMs`.
template <class P>
bool PumpUntil(P pred, int timeoutMs = 5000) {
  DWORD start = GetTickCount();
  while (!pred()) {
    if (int(GetTickCount() - start) > timeoutMs) return false;
    PumpPending();
    if (!pred()) MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
  }
  return true;
}

// A key press (down, its character, up) addressed to `target`, with the modifiers held.
void PressKey(HWND target, WORD vk, TShiftState shift = 0);
// A WM_SYSCHAR as Alt+letter gives.
void PressAltChar(HWND target, char16_t ch);
// A left click at a client point of `target`.
void Click(HWND target, int x, int y, bool dbl = false);

// Errors shown at the window procedure boundary during the current test.
std::vector<std::string>& ReportedErrors();

// Every test checks that no handler failed silently.
class UiTest : public ::testing::Test {
 protected:
  void SetUp() override { ReportedErrors().clear(); }
  void TearDown() override {
    for (const auto& e : ReportedErrors()) ADD_FAILURE() << "reported: " << e;
  }
};

}  // namespace lx::test
