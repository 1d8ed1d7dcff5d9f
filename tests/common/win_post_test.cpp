/*
 * Tests of posting a window message after a delay from a separate thread, observed through a real
 * window that records what arrives. Each test starts a post, gets back a thread id and pumps its
 * own queue, because a posted message reaches the window only while the creating thread pumps. The
 * tests also wait for the posting thread to end before they check that nothing more arrived or
 * that its library has gone.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include "common/os_post.h"
#include "tests/common/win_test_support.h"

namespace lx {
namespace {

using test::PumpUntil;
using test::TRecordingWindow;

// Waits (pumping) until the poster thread has ended.
bool PosterEnded(DWORD threadId) {
  HANDLE thread = OpenThread(SYNCHRONIZE, FALSE, threadId);
  if (!thread) return true;  // already gone
  // The zero timeout only polls the handle, so PumpUntil can dispatch messages between polls. A
  // blocking wait would stall this thread's windows.
  bool ended = PumpUntil([&] { return WaitForSingleObject(thread, 0) == WAIT_OBJECT_0; });
  CloseHandle(thread);
  return ended;
}

double MillisecondsSince(const LARGE_INTEGER& start) {
  LARGE_INTEGER now, frequency;
  QueryPerformanceCounter(&now);
  QueryPerformanceFrequency(&frequency);
  // Ticks divided by ticks per second give seconds: 1,500,000 ticks at 10,000,000 per second are
  // 150 ms.
  return 1000.0 * double(now.QuadPart - start.QuadPart) / double(frequency.QuadPart);
}

TEST(PostMessageDelayed, ArrivesOnceAfterAtLeast100ms) {
  TRecordingWindow window;
  ASSERT_TRUE(window.Handle());
  LARGE_INTEGER start;
  // Taken before the call, so the measured time can't come out shorter than the delay itself.
  QueryPerformanceCounter(&start);
  DWORD thread = PostMessageDelayed(window.Handle(), WM_APP + 31, 7, 0x12345678);
  ASSERT_NE(thread, 0u);
  ASSERT_TRUE(PumpUntil([&] { return !window.Messages().empty(); }));
  EXPECT_GE(MillisecondsSince(start), 100.0);
  ASSERT_TRUE(PosterEnded(thread));
  PumpUntil([] { return false; }, 50);  // let a stray second post show itself
  auto messages = window.Messages();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].msg, UINT(WM_APP + 31));
  EXPECT_EQ(messages[0].wParam, WPARAM(7));
  EXPECT_EQ(messages[0].lParam, LPARAM(0x12345678));
}

TEST(PostMessageDelayed, PostsNothingToAWindowDestroyedMeanwhile) {
  // A window made right after takes the place a stale handle might be reused for.
  auto doomed = std::make_unique<TRecordingWindow>();
  DWORD thread = PostMessageDelayed(doomed->Handle(), WM_APP + 32, 1, 2);
  doomed.reset();
  TRecordingWindow successor;
  ASSERT_TRUE(PosterEnded(thread));
  PumpUntil([] { return false; }, 50);
  EXPECT_TRUE(successor.Messages().empty());
}

TEST(PostMessageDelayed, KeepsItsLibraryLoadedUntilItHasPosted) {
  TRecordingWindow window;
  HMODULE library = LoadLibraryW(L"lxpostprobe.dll");
  ASSERT_TRUE(library) << GetLastError();
  using StartFn = DWORD (*)(HWND, UINT);
  auto start = reinterpret_cast<StartFn>(GetProcAddress(library, "StartDelayedPost"));
  ASSERT_TRUE(start);
  DWORD thread = start(window.Handle(), WM_APP + 40);
  // Gives up the test's own reference while the post is still pending; the poster's code must stay
  // mapped until it has run.
  FreeLibrary(library);
  EXPECT_TRUE(GetModuleHandleW(L"lxpostprobe.dll")) << "the poster holds a reference";
  ASSERT_TRUE(PumpUntil([&] { return !window.Messages().empty(); }));
  EXPECT_EQ(window.Messages()[0].msg, UINT(WM_APP + 40));
  ASSERT_TRUE(PosterEnded(thread));
  EXPECT_TRUE(PumpUntil([] { return GetModuleHandleW(L"lxpostprobe.dll") == nullptr; }));
}

}  // namespace
}  // namespace lx
