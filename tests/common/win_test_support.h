// Helpers for the Windows tests: bounded message pumping, a recording test window, and an
// answerer for message boxes (which would otherwise block a test forever).
#pragma once

#include <windows.h>

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "tests/common/win_message_box_answerer.h"

namespace lx::test {

// Pumps this thread's messages until `done()` holds or `timeoutMs` passed; returns `done()`.
template <class Done>
bool PumpUntil(Done done, DWORD timeoutMs = 5000) {
  const ULONGLONG start = GetTickCount64();
  for (;;) {
    MSG msg;
    // Empties the queue before asking done(), so a condition that depends on a posted message sees
    // its effect in the same round.
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    }
    if (done()) return true;
    // Checked after done(), so even a timeout of zero gives one full round.
    if (GetTickCount64() - start >= timeoutMs) return false;
    // Sleeps until a message comes, but at most 10 ms, because a condition such as an ended thread
    // or a written file changes without any message.
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
  }
}

// A top-level test window that records the messages in [WM_APP, 0xBFFF] it receives and
// answers each with its message number plus one.
class TRecordingWindow {
 public:
  struct Received {
    UINT msg;
    WPARAM wParam;
    LPARAM lParam;
  };

  explicit TRecordingWindow(bool ansi = false, DWORD style = WS_POPUP) {
    if (ansi) {
      WNDCLASSA wc = {};
      wc.lpfnWndProc = &ProcA;
      wc.hInstance = GetModuleHandleW(nullptr);
      wc.lpszClassName = "LxTestWindowA";
      // Registering the class again for a second window fails, which does no harm: the class from
      // the first call is still there. Registering through the A or W function decides whether the
      // window counts as ANSI or Unicode.
      RegisterClassA(&wc);
      wnd_ = CreateWindowExA(0, "LxTestWindowA", "", style, 10, 10, 200, 100, nullptr, nullptr,
                             wc.hInstance, this);
    } else {
      WNDCLASSW wc = {};
      wc.lpfnWndProc = &ProcW;
      wc.hInstance = GetModuleHandleW(nullptr);
      wc.lpszClassName = L"LxTestWindowW";
      RegisterClassW(&wc);
      wnd_ = CreateWindowExW(0, L"LxTestWindowW", L"", style, 10, 10, 200, 100, nullptr, nullptr,
                             wc.hInstance, this);
    }
  }
  ~TRecordingWindow() {
    // A test may have destroyed the window itself. DestroyWindow works only on the creating
    // thread, so this object must end on the thread that made it.
    if (IsWindow(wnd_)) DestroyWindow(wnd_);
  }
  // The window holds a raw pointer to this object, and a copy would destroy the same window a
  // second time.
  TRecordingWindow(const TRecordingWindow&) = delete;
  TRecordingWindow& operator=(const TRecordingWindow&) = delete;

  HWND Handle() const { return wnd_; }
  std::vector<Received> Messages() const {
    // Returns a copy under the lock, so the list may be read while the window's thread adds to it.
    std::lock_guard lock(mutex_);
    return received_;
  }

 private:
  static LRESULT Handle(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam, bool ansi) {
    // The object pointer arrives with this message. Messages sent before it find no pointer and
    // get the default handling. The cast to the W structure serves ANSI windows too, as both
    // layouts hold lpCreateParams at the same place.
    if (msg == WM_NCCREATE) {
      auto* create = reinterpret_cast<CREATESTRUCTW*>(lParam);
      SetWindowLongPtrW(wnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    }
    auto* self = reinterpret_cast<TRecordingWindow*>(GetWindowLongPtrW(wnd, GWLP_USERDATA));
    if (self && msg >= WM_APP && msg <= 0xBFFF) {
      std::lock_guard lock(self->mutex_);
      self->received_.push_back({msg, wParam, lParam});
      // Differs from the zero that default handling gives for such messages, so a sender can tell
      // that this window replied: WM_APP + 3 gives WM_APP + 4.
      return msg + 1;
    }
    return ansi ? DefWindowProcA(wnd, msg, wParam, lParam)
                : DefWindowProcW(wnd, msg, wParam, lParam);
  }
  static LRESULT CALLBACK ProcW(HWND w, UINT m, WPARAM wp, LPARAM lp) {
    return Handle(w, m, wp, lp, false);
  }
  static LRESULT CALLBACK ProcA(HWND w, UINT m, WPARAM wp, LPARAM lp) {
    return Handle(w, m, wp, lp, true);
  }

  HWND wnd_ = nullptr;
  mutable std::mutex mutex_;
  std::vector<Received> received_;
};

// The clipboard's Unicode text as a test reads it, independently of the library's own reader:
// up to the terminator or the end of the block.
inline std::u16string ClipboardUnicode() {
  std::u16string text;
  if (!OpenClipboard(nullptr)) return u"<cannot open>";
  if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
    const size_t units = GlobalSize(data) / sizeof(char16_t);
    if (const auto* p = static_cast<const char16_t*>(GlobalLock(data))) {
      while (text.size() < units && p[text.size()] != u'\0') text += p[text.size()];
      GlobalUnlock(data);
    }
  }
  CloseClipboard();
  return text;
}

// Another thread keeps the clipboard open with its window while this is alive.
class TClipboardHolder {
 public:
  TClipboardHolder()
      : opened_(CreateEventW(nullptr, TRUE, FALSE, nullptr)),
        release_(CreateEventW(nullptr, TRUE, FALSE, nullptr)) {
    thread_ = std::thread([this] {
      TRecordingWindow owner;
      const bool ok = OpenClipboard(owner.Handle());
      SetEvent(opened_);
      WaitForSingleObject(release_, 10000);
      if (ok) CloseClipboard();
    });
    WaitForSingleObject(opened_, 10000);
  }
  ~TClipboardHolder() {
    SetEvent(release_);
    thread_.join();
    CloseHandle(opened_);
    CloseHandle(release_);
  }
  TClipboardHolder(const TClipboardHolder&) = delete;
  TClipboardHolder& operator=(const TClipboardHolder&) = delete;

 private:
  HANDLE opened_;
  HANDLE release_;
  // Declared last so that the flag, mutex and lists exist before Run starts using them.
  std::thread thread_;
};

}  // namespace lx::test
