#include "common/os_mouse_hook.h"

#include <memory>
#include <mutex>
#include <string>
#include <utility>

#include "common/os_handles.h"
#include "common/os_library.h"
#include "common/os_system.h"

namespace lx {
namespace {

constexpr wchar_t kLibraryName[] = L"LXCNT.dll";

using GetSharedMemFn = TLXCSharedData*(WINAPI*)();

std::uint32_t FromHandle(const void* handle) {
  return static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(handle));
}

// The library ships beside our own module and is loaded from there only.
HMODULE LoadHookLibrary() {
  return LoadLibraryBeside(OwnModule(GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT), kLibraryName);
}

// Owns the hook and pumps the messages the hook procedure runs on.
class THookThread {
 public:
  static std::unique_ptr<THookThread> Start(HMODULE library, HOOKPROC proc,
                                            volatile TLXCSharedData* shared);
  ~THookThread() { Stop(); }
  THookThread(const THookThread&) = delete;
  THookThread& operator=(const THookThread&) = delete;

  // Asks the thread to end and waits for it.
  void Stop();

 private:
  struct TStartData {
    HMODULE library;
    HOOKPROC proc;
    volatile TLXCSharedData* shared;
    HMODULE self;  // the reference the thread releases as it ends
    HANDLE ready;
  };

  THookThread(TKernelHandle handle, DWORD id) : handle_(std::move(handle)), id_(id) {}
  static DWORD WINAPI Entry(void* param);
  static void Execute(const TStartData& start);

  TKernelHandle handle_;
  DWORD id_;
};

std::unique_ptr<THookThread> THookThread::Start(HMODULE library, HOOKPROC proc,
                                                volatile TLXCSharedData* shared) {
  const TKernelHandle ready(CreateEventW(nullptr, TRUE, FALSE, nullptr));
  if (!ready) return nullptr;
  // The thread runs our code, so it keeps our module loaded until its very last instruction.
  TLibrary self(OwnModule(0));
  if (!self) return nullptr;
  TStartData start{library, proc, shared, self.Get(), ready.Get()};
  DWORD id = 0;
  TKernelHandle handle(CreateThread(nullptr, 0, &Entry, &start, 0, &id));
  if (!handle) return nullptr;
  self.Release();  // the thread gives the reference back as it ends
  // Wait until the thread has its message queue and has tried the hook, so a stop request posted
  // right after this cannot get lost; an early end of the thread also releases the wait.
  const HANDLE waits[] = {ready.Get(), handle.Get()};
  WaitForMultipleObjects(2, waits, FALSE, INFINITE);
  return std::unique_ptr<THookThread>(new THookThread(std::move(handle), id));
}

DWORD WINAPI THookThread::Entry(void* param) {
  const TStartData start = *static_cast<const TStartData*>(param);
  Execute(start);
  FreeLibraryAndExitThread(start.self, 0);
}

void THookThread::Execute(const TStartData& start) {
  MSG msg;
  PeekMessageW(&msg, nullptr, WM_USER, WM_USER, PM_NOREMOVE);  // creates the message queue
  SetThreadPriority(GetCurrentThread(), THREAD_PRIORITY_ABOVE_NORMAL);
  const HHOOK hook = SetWindowsHookExW(WH_MOUSE_LL, start.proc, start.library, 0);
  start.shared->HookHandle = FromHandle(hook);
  SetEvent(start.ready);  // the starter closes the event and may leave from here on
  if (!hook) {
    ShowHookDeniedMessage();
    return;
  }
  while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
    if (msg.hwnd == nullptr && msg.message == WM_HOOKTHREADSTOP) break;
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  UnhookWindowsHookEx(hook);
}

void THookThread::Stop() {
  if (!handle_) return;
  PostThreadMessageW(id_, WM_HOOKTHREADSTOP, 0, 0);  // fails harmlessly when it has ended
  WaitForSingleObject(handle_.Get(), INFINITE);
  handle_.Reset();
}

// The wrapper's state, guarded by a lock so any thread of the resident process may call in. The
// hook thread holds a reference to our module, so we are never unloaded while it runs.
struct TWrapperState {
  HMODULE library = nullptr;  // LXCNT.dll while loaded
  volatile TLXCSharedData* shared = nullptr;
  std::unique_ptr<THookThread> thread;
};
std::mutex gLock;
TWrapperState gState;

void RemoveLocked() {
  if (!gState.library) return;
  // The thread unhooks as it ends; joining it first means the hook procedure can no longer be
  // running when the library goes.
  gState.thread.reset();
  gState.shared->HookHandle = 0;
  FreeLibrary(gState.library);
  gState = TWrapperState{};
}

}  // namespace

bool InstallMouseHook(HWND notifyWnd, HWND notifyWnd2, std::uint8_t options) {
  const std::lock_guard<std::mutex> lock(gLock);
  RemoveLocked();
  TLibrary library(LoadHookLibrary());
  if (!library) return false;
  const auto getSharedMem =
      reinterpret_cast<GetSharedMemFn>(GetProcAddress(library.Get(), "GetSharedMem"));
  const auto mouseProc =
      reinterpret_cast<HOOKPROC>(GetProcAddress(library.Get(), "MouseProcNT"));
  volatile TLXCSharedData* shared = getSharedMem ? getSharedMem() : nullptr;
  if (!shared || !mouseProc) return false;
  // The hook is not running yet, so the record can be written plainly.
  *const_cast<TLXCSharedData*>(shared) = TLXCSharedData{};
  shared->NotifyWnd = FromHandle(notifyWnd);
  shared->NotifyWnd2 = FromHandle(notifyWnd2);
  shared->HookHandle = 0;
  shared->MouseOptions = options;
  std::unique_ptr<THookThread> thread = THookThread::Start(library.Get(), mouseProc, shared);
  if (!thread) return false;
  gState.library = library.Release();
  gState.shared = shared;
  gState.thread = std::move(thread);
  return true;
}

void SetMouseHook(std::uint8_t options, HWND wnd) {
  if (!wnd) {
    RemoveMouseHook();
  } else {
    InstallMouseHook(wnd, wnd, options);
  }
}

void RemoveMouseHook() {
  const std::lock_guard<std::mutex> lock(gLock);
  RemoveLocked();
}

void SetHookClickWindow(HWND wnd) {
  const std::lock_guard<std::mutex> lock(gLock);
  if (gState.library && gState.thread) gState.shared->ClickWatchWnd = FromHandle(wnd);
}

void LParamToPoint(LPARAM lParam, POINT& point) {
  const THookPoint p = LParamToPoint(static_cast<std::uint32_t>(lParam));
  point.x = p.x;
  point.y = p.y;
}

void NotifyHookActivateApp() {}

void ShowHookDeniedMessage() {
  MessageBoxW(nullptr,
              L"Request to install system-wide mouse-click response denied, most likely blocked "
              L"by your anti-virus software or similar",
              L"Lexorin", MB_TASKMODAL | MB_ICONERROR | MB_OK);
}

}  // namespace lx
