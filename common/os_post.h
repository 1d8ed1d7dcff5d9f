// Posting a window message a little later, from a short-lived thread of its own.
#pragma once

#include <windows.h>

#include <memory>

namespace lx {

// Waits 100 ms, then up to 500 ms for the window's process to be idle, and posts the message
// if the window still exists. The thread owns the object and frees it when it ends.
class TPostTHread {
 public:
  TPostTHread(HWND wnd, WPARAM wParam, LPARAM lParam, UINT msg)
      : Wnd(wnd), WParam(wParam), LParam(lParam), Msg(msg) {}

  // Starts the thread, which takes the object over; returns the thread's id. The thread holds
  // a reference on our module until it ends, so the library cannot be unloaded under it.
  // Raises EOSError when no thread can be started.
  static DWORD Start(std::unique_ptr<TPostTHread> poster);

  HWND Wnd;
  WPARAM WParam;
  LPARAM LParam;
  UINT Msg;

 private:
  void Execute() const;
  static DWORD WINAPI ThreadMain(void* poster);

  HMODULE module_ = nullptr;
};

// Posts the message about 100 ms later (see TPostTHread); returns the posting thread's id.
DWORD PostMessageDelayed(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam);

}  // namespace lx
