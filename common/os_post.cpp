#include "common/os_post.h"

#include "common/os_guard.h"
#include "common/os_handles.h"
#include "common/os_system.h"

namespace lx {

DWORD TPostTHread::Start(std::unique_ptr<TPostTHread> poster) {
  // The reference is taken on the module that holds this code: the DLL, or a test program.
  TLibrary module;
  if (!GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS,
                          reinterpret_cast<LPCWSTR>(&TPostTHread::ThreadMain), module.Out()))
    RaiseLastOSError();
  poster->module_ = module.Get();
  DWORD id = 0;
  const TKernelHandle thread(
      CreateThread(nullptr, 0, &TPostTHread::ThreadMain, poster.get(), 0, &id));
  if (!thread) RaiseLastOSError();
  // The thread owns both now; it gives the module reference back as it ends.
  poster.release();
  module.Release();
  return id;
}

DWORD WINAPI TPostTHread::ThreadMain(void* param) {
  HMODULE module;
  {
    std::unique_ptr<TPostTHread> poster(static_cast<TPostTHread*>(param));
    module = poster->module_;
    Guarded(0, [&] {
      poster->Execute();
      return 0;
    });
  }
  // Does not return: no destructor may be pending here.
  FreeLibraryAndExitThread(module, 0);
}

void TPostTHread::Execute() const {
  Sleep(100);
  if (!IsWindow(Wnd)) return;
  DWORD processId = 0;
  GetWindowThreadProcessId(Wnd, &processId);
  const TKernelHandle process(
      OpenProcess(PROCESS_QUERY_INFORMATION | SYNCHRONIZE, FALSE, processId));
  if (process) WaitForInputIdle(process.Get(), 500);
  if (IsWindow(Wnd)) PostMessageW(Wnd, Msg, WParam, LParam);
}

DWORD PostMessageDelayed(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  return TPostTHread::Start(std::make_unique<TPostTHread>(wnd, wParam, lParam, msg));
}

}  // namespace lx
