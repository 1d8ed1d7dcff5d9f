// The mouse hook end to end: our LXCNT.dll from the test program's folder, real injected input,
// a window of this process as notify and click-watch window.
#include <gtest/gtest.h>
#include <windows.h>
// after windows.h, which it needs
#include <tlhelp32.h>

#include <cstdio>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "common/os_mouse_hook.h"
#include "tests/common/win_test_support.h"

namespace lx {
namespace {

using test::PumpUntil;

// A topmost window under the test point that records the messages of interest.
class TTestWindow {
 public:
  struct TSeen {
    UINT message;
    LPARAM lParam;
  };

  TTestWindow() {
    WNDCLASSW wc{};
    wc.lpfnWndProc = &Proc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = L"LexorinMouseHookTest";
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    RegisterClassW(&wc);
    hwnd = CreateWindowExW(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, wc.lpszClassName, L"", WS_POPUP, 100,
                           100, 300, 200, nullptr, nullptr, wc.hInstance, nullptr);
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    ShowWindow(hwnd, SW_SHOW);
    SetForegroundWindow(hwnd);
    UpdateWindow(hwnd);
    // Injected keys reach the desktop reliably once the window has the focus.
    PumpUntil([this] { return GetForegroundWindow() == hwnd && GetFocus() == hwnd; });
  }
  ~TTestWindow() { DestroyWindow(hwnd); }
  TTestWindow(const TTestWindow&) = delete;
  TTestWindow& operator=(const TTestWindow&) = delete;

  int Count(UINT message) const {
    int n = 0;
    for (const TSeen& s : seen) n += s.message == message;
    return n;
  }
  const TSeen* First(UINT message) const {
    for (const TSeen& s : seen)
      if (s.message == message) return &s;
    return nullptr;
  }

  HWND hwnd = nullptr;
  std::vector<TSeen> seen;

 private:
  static LRESULT CALLBACK Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* self = reinterpret_cast<TTestWindow*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    switch (message) {
      case WM_MOUSEHOOKLOOKUP:
      case WM_MOUSEHOOKCLICK:
      case WM_LBUTTONDOWN:
      case WM_LBUTTONUP:
      case WM_RBUTTONDOWN:
      case WM_RBUTTONUP:
      case WM_MBUTTONDOWN:
      case WM_MBUTTONUP:
        if (self) self->seen.push_back({message, lParam});
        return 0;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
  }
};

bool KeyDown(WORD vk) { return (GetAsyncKeyState(vk) & 0x8000) != 0; }

void SendKey(WORD vk, bool down) {
  INPUT in{};
  in.type = INPUT_KEYBOARD;
  in.ki.wVk = vk;
  in.ki.dwFlags = down ? 0 : KEYEVENTF_KEYUP;
  SendInput(1, &in, sizeof in);
}

// Holds modifier keys down for a scope. Each goes in its own SendInput and is waited for: the hook
// does not see a modifier injected in the same batch as the click.
class THeldKeys {
 public:
  explicit THeldKeys(std::initializer_list<WORD> keys) : keys_(keys) {
    for (WORD vk : keys_) EXPECT_TRUE(Send(vk, true)) << "key " << vk << " never went down";
  }
  ~THeldKeys() {
    for (auto it = keys_.rbegin(); it != keys_.rend(); ++it) EXPECT_TRUE(Send(*it, false));
  }
  THeldKeys(const THeldKeys&) = delete;
  THeldKeys& operator=(const THeldKeys&) = delete;

 private:
  // Wine may drop a key while the desktop's focus is still settling; it is sent again then.
  static bool Send(WORD vk, bool down) {
    for (int attempt = 0; attempt < 10; ++attempt) {
      SendKey(vk, down);
      if (PumpUntil([vk, down] { return KeyDown(vk) == down; }, 500)) return true;
    }
    return false;
  }

  std::vector<WORD> keys_;
};

enum class TButton { Left, Right, Middle };

// Presses and releases a button at the cursor position.
void Click(TButton button) {
  DWORD downFlag = MOUSEEVENTF_LEFTDOWN, upFlag = MOUSEEVENTF_LEFTUP;
  if (button == TButton::Right) downFlag = MOUSEEVENTF_RIGHTDOWN, upFlag = MOUSEEVENTF_RIGHTUP;
  if (button == TButton::Middle) downFlag = MOUSEEVENTF_MIDDLEDOWN, upFlag = MOUSEEVENTF_MIDDLEUP;
  INPUT in[2]{};
  in[0].type = in[1].type = INPUT_MOUSE;
  in[0].mi.dwFlags = downFlag;
  in[1].mi.dwFlags = upFlag;
  SendInput(2, in, sizeof in[0]);
}

UINT UpMessage(TButton button) {
  switch (button) {
    case TButton::Left:
      return WM_LBUTTONUP;
    case TButton::Right:
      return WM_RBUTTONUP;
    case TButton::Middle:
      break;
  }
  return WM_MBUTTONUP;
}

HMODULE LoadedHookLibrary() { return GetModuleHandleW(L"LXCNT.dll"); }

volatile TLXCSharedData* SharedRecord() {
  HMODULE library = LoadedHookLibrary();
  if (!library) return nullptr;
  auto get = reinterpret_cast<TLXCSharedData*(WINAPI*)()>(GetProcAddress(library, "GetSharedMem"));
  return get ? get() : nullptr;
}

int ThreadsOfThisProcess() {
  HANDLE snap = CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0);
  THREADENTRY32 entry{};
  entry.dwSize = sizeof entry;
  int n = 0;
  for (BOOL ok = Thread32First(snap, &entry); ok; ok = Thread32Next(snap, &entry))
    n += entry.th32OwnerProcessID == GetCurrentProcessId();
  CloseHandle(snap);
  return n;
}

std::uint32_t Handle32(HWND wnd) {
  return static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(wnd));
}

std::wstring Folder(HMODULE module) {
  wchar_t path[MAX_PATH];
  std::wstring s(path, GetModuleFileNameW(module, path, MAX_PATH));
  return s.substr(0, s.find_last_of(L"\\/"));
}

// One window for the suite: destroying an active window costs Wine about two seconds.
class MouseHook : public testing::Test {
 protected:
  static void SetUpTestSuite() { window_ = std::make_unique<TTestWindow>(); }
  static void TearDownTestSuite() { window_.reset(); }

  void SetUp() override {
    ASSERT_NE(window.hwnd, nullptr);
    window.seen.clear();
    RECT r;
    GetWindowRect(window.hwnd, &r);
    point = {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    SetCursorPos(point.x, point.y);
    ASSERT_TRUE(PumpUntil([this] {
      POINT p;
      return GetCursorPos(&p) && p.x == point.x && p.y == point.y;
    }));
  }
  void TearDown() override { RemoveMouseHook(); }

  // A plain left click that reaches the window: once its release has arrived, everything the
  // hook posted for earlier input has arrived too (posted messages come before input).
  void Sentinel() {
    const int before = window.Count(WM_LBUTTONUP);
    Click(TButton::Left);
    EXPECT_TRUE(PumpUntil([&] { return window.Count(WM_LBUTTONUP) > before; }));
  }

  static inline std::unique_ptr<TTestWindow> window_;
  TTestWindow& window = *window_;
  POINT point{};
};

TEST_F(MouseHook, HotKeyClickReportsThePointAndIsKeptFromTheWindow) {
  SetMouseHook(kDefaultMouseHotKey, window.hwnd);
  SetHookClickWindow(window.hwnd);
  {
    THeldKeys ctrl{VK_CONTROL};
    Click(TButton::Right);
    ASSERT_TRUE(PumpUntil([&] {
      return window.Count(WM_MOUSEHOOKLOOKUP) == 1 && window.Count(WM_MOUSEHOOKCLICK) == 1;
    }));
  }
  POINT p;
  LParamToPoint(window.First(WM_MOUSEHOOKLOOKUP)->lParam, p);
  EXPECT_EQ(p.x, point.x);
  EXPECT_EQ(p.y, point.y);
  LParamToPoint(window.First(WM_MOUSEHOOKCLICK)->lParam, p);
  EXPECT_EQ(p.x, point.x);
  EXPECT_EQ(p.y, point.y);
  Sentinel();
  EXPECT_EQ(window.Count(WM_RBUTTONDOWN), 0);
  EXPECT_EQ(window.Count(WM_RBUTTONUP), 0);
  EXPECT_EQ(window.Count(WM_MOUSEHOOKLOOKUP), 1);
  EXPECT_EQ(window.Count(WM_MOUSEHOOKCLICK), 2);  // the sentinel is a click too

  // Without a click-watch window only the look-up is posted.
  SetHookClickWindow(nullptr);
  {
    THeldKeys ctrl{VK_CONTROL};
    Click(TButton::Right);
    ASSERT_TRUE(PumpUntil([&] { return window.Count(WM_MOUSEHOOKLOOKUP) == 2; }));
  }
  Sentinel();
  EXPECT_EQ(window.Count(WM_MOUSEHOOKCLICK), 2);
}

TEST_F(MouseHook, OnlyTheConfiguredButtonAndModifiersLookUp) {
  struct Case {
    std::uint8_t options;
    std::initializer_list<WORD> keys;
    TButton button;
    bool lookup;
  };
  const Case cases[] = {
      {kMouseCtrl | kMouseRight, {VK_CONTROL}, TButton::Right, true},
      {kMouseMiddle, {}, TButton::Middle, true},
      {kMouseShift | kMouseCtrl | kMouseRight, {VK_SHIFT, VK_CONTROL}, TButton::Right, true},
      {kMouseShift | kMouseLeft, {VK_SHIFT}, TButton::Left, true},
      {kMouseCtrl | kMouseRight, {}, TButton::Right, false},
      {kMouseCtrl | kMouseRight, {VK_SHIFT}, TButton::Right, false},
      {kMouseCtrl | kMouseRight, {VK_CONTROL, VK_SHIFT}, TButton::Right, false},
      {kMouseCtrl | kMouseRight, {VK_CONTROL}, TButton::Left, false},
      {kMouseMiddle, {VK_CONTROL}, TButton::Middle, false},
      {0, {VK_CONTROL}, TButton::Right, false},
  };
  int index = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "case " << index++);
    SetMouseHook(c.options, window.hwnd);
    SetHookClickWindow(window.hwnd);
    window.seen.clear();
    {
      THeldKeys keys(c.keys);
      Click(c.button);
      ASSERT_TRUE(PumpUntil([&] { return window.Count(WM_MOUSEHOOKCLICK) == 1; }));
    }
    Sentinel();
    EXPECT_EQ(window.Count(WM_MOUSEHOOKLOOKUP), c.lookup ? 1 : 0);
    // What is not the hot key passes on to the window under the pointer.
    const int sentinelUps = c.button == TButton::Left ? 1 : 0;
    EXPECT_EQ(window.Count(UpMessage(c.button)) - sentinelUps, c.lookup ? 0 : 1);
  }
}

TEST_F(MouseHook, OneLibraryAndOneThreadPerInstallAndNothingWhenOff) {
  RemoveMouseHook();
  SetMouseHook(0, nullptr);
  SetHookClickWindow(window.hwnd);
  EXPECT_EQ(LoadedHookLibrary(), nullptr);
  const int threads = ThreadsOfThisProcess();

  SetMouseHook(kDefaultMouseHotKey, window.hwnd);
  SetMouseHook(kDefaultMouseHotKey, window.hwnd);
  ASSERT_NE(LoadedHookLibrary(), nullptr);
  EXPECT_EQ(Folder(LoadedHookLibrary()), Folder(GetModuleHandleW(nullptr)));
  EXPECT_EQ(ThreadsOfThisProcess(), threads + 1);
  volatile TLXCSharedData* record = SharedRecord();
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(SharedRecord(), record);
  EXPECT_EQ(record->NotifyWnd, Handle32(window.hwnd));
  EXPECT_EQ(record->NotifyWnd2, Handle32(window.hwnd));
  EXPECT_EQ(record->MouseOptions, kDefaultMouseHotKey);
  EXPECT_NE(record->HookHandle, 0u);
  EXPECT_EQ(record->ClickWatchWnd, 0u);
  SetHookClickWindow(window.hwnd);
  EXPECT_EQ(record->ClickWatchWnd, Handle32(window.hwnd));
  SetHookClickWindow(nullptr);
  EXPECT_EQ(record->ClickWatchWnd, 0u);

  SetMouseHook(0, nullptr);
  EXPECT_EQ(LoadedHookLibrary(), nullptr);
  EXPECT_EQ(ThreadsOfThisProcess(), threads);
}

DWORD WINAPI InstallAndRemoveAtOnce(void* param) {
  const HWND wnd = static_cast<HWND>(param);
  for (int i = 0; i < 30; ++i) {
    if (!InstallMouseHook(wnd, wnd, kDefaultMouseHotKey)) return 1;
    if (i % 2) SetHookClickWindow(wnd);
    RemoveMouseHook();
  }
  return 0;
}

TEST_F(MouseHook, RemovingRightAfterInstallingDoesNotHang) {
  // On a worker so that a hang fails the test instead of stalling the run.
  HANDLE worker = CreateThread(nullptr, 0, &InstallAndRemoveAtOnce, window.hwnd, 0, nullptr);
  ASSERT_NE(worker, nullptr);
  if (WaitForSingleObject(worker, 30000) != WAIT_OBJECT_0) {
    // The worker holds the wrapper's lock, so tear-down would hang too: end the program.
    fprintf(stderr, "install/remove hung\n");
    fflush(stderr);
    TerminateProcess(GetCurrentProcess(), 3);
  }
  DWORD code = 2;
  GetExitCodeThread(worker, &code);
  CloseHandle(worker);
  EXPECT_EQ(code, 0u);
  EXPECT_EQ(LoadedHookLibrary(), nullptr);
}

}  // namespace
}  // namespace lx
