// A library that starts a delayed post and may be unloaded at once by its caller: the poster
// thread must keep it loaded until the thread is done.
#include <windows.h>

#include "common/os_post.h"

extern "C" __declspec(dllexport) DWORD StartDelayedPost(HWND wnd, UINT msg) {
  return lx::PostMessageDelayed(wnd, msg, 0, 0);
}
