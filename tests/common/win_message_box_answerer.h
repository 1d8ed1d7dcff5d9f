// A message box answerer for the Windows tests: a box would otherwise block a test forever.
// Apart from the other helpers, so that tests with their own message pump can use it.
#pragma once

#include <windows.h>

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace lx::test {

// While alive, finds every message box this process shows, records what it says and presses
// `button` on it.
class TMessageBoxAnswerer {
 public:
  struct Box {
    std::wstring caption;
    std::wstring text;
    HWND owner;
  };

  explicit TMessageBoxAnswerer(int button = IDOK) : button_(button), thread_([this] { Run(); }) {}
  ~TMessageBoxAnswerer() {
    stop_ = true;
    thread_.join();
  }

  std::vector<Box> Boxes() const {
    std::lock_guard lock(mutex_);
    return boxes_;
  }

 private:
  void Run() {
    while (!stop_) {
      EnumWindows(&Visit, reinterpret_cast<LPARAM>(this));
      Sleep(10);
    }
  }
  static BOOL CALLBACK Visit(HWND wnd, LPARAM param) {
    auto* self = reinterpret_cast<TMessageBoxAnswerer*>(param);
    DWORD pid = 0;
    GetWindowThreadProcessId(wnd, &pid);
    wchar_t cls[16] = {};
    GetClassNameW(wnd, cls, 16);
    if (pid != GetCurrentProcessId() || std::wstring(cls) != L"#32770" || !IsWindowVisible(wnd))
      return TRUE;
    {
      std::lock_guard lock(self->mutex_);
      for (HWND seen : self->answered_)
        if (seen == wnd) return TRUE;
    }
    // Read without the lock: reading sends messages to the thread that shows the box.
    Box box{Text(wnd), L"", GetWindow(wnd, GW_OWNER)};
    EnumChildWindows(wnd, &ReadText, reinterpret_cast<LPARAM>(&box.text));
    {
      std::lock_guard lock(self->mutex_);
      self->boxes_.push_back(box);
      self->answered_.push_back(wnd);
    }
    PostMessageW(wnd, WM_COMMAND, MAKEWPARAM(self->button_, BN_CLICKED), 0);
    return TRUE;
  }
  static BOOL CALLBACK ReadText(HWND child, LPARAM param) {
    wchar_t cls[16] = {};
    GetClassNameW(child, cls, 16);
    std::wstring text = Text(child);
    if (_wcsicmp(cls, L"Static") == 0 && !text.empty()) {
      *reinterpret_cast<std::wstring*>(param) = text;
      return FALSE;
    }
    return TRUE;
  }
  static std::wstring Text(HWND wnd) {
    wchar_t buffer[512] = {};
    GetWindowTextW(wnd, buffer, 512);
    return buffer;
  }

  int button_;
  std::atomic<bool> stop_{false};
  mutable std::mutex mutex_;
  std::vector<Box> boxes_;
  std::vector<HWND> answered_;
  std::thread thread_;
};

}  // namespace lx::test
