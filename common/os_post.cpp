#include "common/os_post.h"

#include "common/os_guard.h"
#include "common/os_system.h"

namespace lx {

DWORD TPostTHread::Start(std::unique_ptr<TPostTHread> poster) {
  // The reference is taken on the module that holds this code: the DLL, or a test program.
  HMODULE module = nullptr;
  if (!GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS,
                          reinterpret_cast<LPCWSTR>(&TPostTHread::ThreadMain), &module))
    RaiseLastOSError();
  poster->module_ = module;
  DWORD id = 0;
  HANDLE thread = CreateThread(nullptr, 0, &TPostTHread::ThreadMain, poster.get(), 0, &id);
  if (!thread) {
    const DWORD error = GetLastError();
    FreeLibrary(module);
    RaiseOSError(error);
  }
  poster.release();  // the thread owns it now
  CloseHandle(thread);
  return id;
}

DWORD WINAPI TPostTHread::ThreadMain(void* param) {
  HMODULE module;
  {
    std::unique_ptr<TPostTHread> poster(static_cast<TPostTHread*>(param));
    module = poster->module_;
    Guarded([&] { poster->Execute(); });
  }
  // Does not return: no destructor may be pending here.
  FreeLibraryAndExitThread(module, 0);
}

void TPostTHread::Execute() const {
  Sleep(100);
  if (!IsWindow(Wnd)) return;
  DWORD processId = 0;
  GetWindowThreadProcessId(Wnd, &processId);
  if (HANDLE process = OpenProcess(PROCESS_QUERY_INFORMATION | SYNCHRONIZE, FALSE, processId)) {
    WaitForInputIdle(process, 500);
    CloseHandle(process);
  }
  if (IsWindow(Wnd)) PostMessageW(Wnd, Msg, WParam, LParam);
}

DWORD PostMessageDelayed(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  return TPostTHread::Start(std::make_unique<TPostTHread>(wnd, wParam, lParam, msg));
}

}  // namespace lx
