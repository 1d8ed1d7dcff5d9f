// Key scripts typed by the system into a window of this process.
#include "desktop/win_send_keys.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <stdexcept>
#include <string>

#include "tests/common/win_test_support.h"

namespace lx {
namespace {

TEST(SendKeys, TypesIntoTheFocusedBoxAndReportsHowItEnded) {
  HWND frame = CreateWindowExW(0, L"STATIC", L"LxSendKeys", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100,
                               100, 300, 100, nullptr, nullptr, nullptr, nullptr);
  HWND box = CreateWindowExW(0, L"EDIT", L"", WS_CHILD | WS_VISIBLE, 5, 5, 250, 24, frame, nullptr,
                             nullptr, nullptr);
  SetForegroundWindow(frame);
  SetFocus(box);
  auto text = [&] {
    wchar_t buffer[128] = {};
    GetWindowTextW(box, buffer, 128);
    return std::wstring(buffer);
  };
  int done = 0;
  EXPECT_EQ(SendKeys(u"Ab{+}1{BS}2", [&] { ++done; }), 0);
  EXPECT_TRUE(test::PumpUntil([&] { return text() == L"Ab+2"; }));
  EXPECT_EQ(done, 1);
  // A name that is too long ends the script: what came before it is typed, onDone is not run.
  EXPECT_EQ(SendKeys(u"x{ABCDEFGHIJKLM}y", [&] { ++done; }), 0);
  EXPECT_TRUE(test::PumpUntil([&] { return text() == L"Ab+2x"; }));
  EXPECT_EQ(done, 1);
  EXPECT_EQ(SendKeys(u"", [&] { ++done; }), 0);
  EXPECT_EQ(done, 1);
  EXPECT_EQ(SendKeys(u"z", [] { throw std::runtime_error("done failed"); }), 3);
  EXPECT_TRUE(test::PumpUntil([&] { return text() == L"Ab+2xz"; }));
  DestroyWindow(frame);
}

}  // namespace
}  // namespace lx
