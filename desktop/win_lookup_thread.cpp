#include "desktop/win_lookup_thread.h"

#include <objbase.h>

#include <mutex>
#include <string>
#include <utility>

#include "common/os_guard.h"
#include "common/os_system.h"
#include "common/os_text.h"
#include "common/text_helpers.h"
#include "desktop/capture_rules.h"
#include "desktop/win_capture_libraries.h"
#include "desktop/win_desktop_roads.h"
#include "desktop/win_tray_window.h"
#include "engine/database.h"
#include "mainwindow/win_free_di.h"

namespace lx {

struct TLookupThread::TShared {
  TLookupJob Job;
  TKernelHandle StopEvent;
};

namespace {

// The title is compared by its first characters only.
constexpr int kTitleChars = 49;

// Read without sending a message, so that neither a hung program nor a window of the waiting
// tray thread can hold the lookup up.
std::u16string TitleOf(HWND wnd) {
  wchar_t title[kTitleChars + 1] = {};
  const int n = wnd ? InternalGetWindowText(wnd, title, kTitleChars + 1) : 0;
  return FromWide(std::wstring_view(title, n > 0 ? size_t(n) : 0));
}

// COM for this thread, entered before the first automation call and left at the thread's end.
class TThreadCom {
 public:
  TThreadCom() = default;
  ~TThreadCom() {
    if (entered_) CoUninitialize();
  }
  TThreadCom(const TThreadCom&) = delete;
  TThreadCom& operator=(const TThreadCom&) = delete;

  void Enter() {
    if (tried_) return;
    tried_ = true;
    entered_ = SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED));
  }

 private:
  bool tried_ = false;
  bool entered_ = false;
};

bool StopRequested(const TLookupThread::TShared& shared) {
  return WaitForSingleObject(shared.StopEvent.Get(), 0) == WAIT_OBJECT_0;
}

// Tries the ways of the window under the point until one finds a word.
void ReadWordUnderPoint(const TLookupThread::TShared& shared) {
  const TLookupJob& job = shared.Job;
  TStartLookupData& data = *job.Data;
  if (!data.TargetWnd || !job.DatabaseReady) return;
  const std::u16string cls = WindowClassName(WindowFromPoint(POINT{job.Point.X, job.Point.Y}));
  const std::u16string title = TitleOf(ToHwnd(data.TargetWnd));
  TThreadCom com;
  for (const TWayStep& step : WaysForWindow(cls, title, data.DisableCOM)) {
    if (StopRequested(shared)) return;
    bool found = false;
    switch (step.Way) {
      case TWordWay::Document:
        com.Enter();
        // A document range may hold no word even when it was read.
        GetDocumentTextAtPoint(data, job.Point);
        found = !data.Word.empty();
        break;
      case TWordWay::ScreenCapture:
        found = CaptureTextAtPoint(data, job.Point, false, nullptr, step.MinLen);
        break;
      case TWordWay::Recognition:
        found = RecognizeTextAtPoint(data, job.Point);
        break;
    }
    if (found) return;
  }
}

struct TStartData {
  std::shared_ptr<TLookupThread::TShared> Shared;
  HMODULE Module;  // the reference the thread gives back as it ends
};

DWORD WINAPI LookupThreadMain(void* param) {
  HMODULE module;
  {
    const std::unique_ptr<TStartData> start(static_cast<TStartData*>(param));
    module = start->Module;
    const TLookupThread::TShared& shared = *start->Shared;
    Guarded(0, [&] {
      ReadWordUnderPoint(shared);
      return 0;
    });
    // Also when a way failed: the tray finishes the lookup, with or without a word.
    if (!StopRequested(shared) && shared.Job.NotifyWnd)
      PostMessageW(shared.Job.NotifyWnd, WM_LOOKUPTHREADDONE, 0, 0);
  }
  // Does not return: no destructor may be pending here.
  FreeLibraryAndExitThread(module, 0);
}

// The tray's lookup thread; only the tray thread starts and stops it.
std::mutex gThreadLock;
std::unique_ptr<TLookupThread> gThread;

}  // namespace

TLookupThread::TLookupThread(std::shared_ptr<TShared> shared, TKernelHandle thread)
    : shared_(std::move(shared)), thread_(std::move(thread)) {}

TLookupThread::~TLookupThread() = default;

std::unique_ptr<TLookupThread> TLookupThread::Start(const TLookupJob& job) {
  auto shared = std::make_shared<TShared>();
  shared->Job = job;
  shared->StopEvent.Reset(CreateEventW(nullptr, TRUE, FALSE, nullptr));
  if (!shared->StopEvent || !job.Data) return nullptr;
  // The reference is taken on the module that holds this code: the DLL, or a test program.
  TLibrary module;
  if (!GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS,
                          reinterpret_cast<LPCWSTR>(&LookupThreadMain), module.Out()))
    return nullptr;
  auto start = std::make_unique<TStartData>(TStartData{shared, module.Get()});
  TKernelHandle thread(
      CreateThread(nullptr, 0, &LookupThreadMain, start.get(), CREATE_SUSPENDED, nullptr));
  if (!thread) return nullptr;
  // The thread owns both now; it gives the module reference back as it ends.
  start.release();
  module.Release();
  SetThreadPriority(thread.Get(), THREAD_PRIORITY_ABOVE_NORMAL);
  ResumeThread(thread.Get());
  return std::unique_ptr<TLookupThread>(new TLookupThread(std::move(shared), std::move(thread)));
}

bool TLookupThread::Ended() const { return Join(0); }

bool TLookupThread::Join(DWORD timeoutMs) const {
  return WaitForSingleObject(thread_.Get(), timeoutMs) == WAIT_OBJECT_0;
}

void TLookupThread::RequestStop() { SetEvent(shared_->StopEvent.Get()); }

void TLookupThread::Stop() {
  RequestStop();
  Join();
}

bool PrepareDatabaseForLookup(TLXDatabase* database) {
  if (!database) return false;
  try {
    // The index stays loaded and the pages read stay cached after the file is closed, and no
    // file handle is kept between lookups.
    const TDatabaseOpenScope open(*database);
    database->LoadIndex();
  } catch (...) {
    return false;
  }
  SetOutsideLibraryDatabaseFolder(FolderOf(database->FileName()));
  return true;
}

bool PrepareTrayDatabase() {
  ZIDoRa* form = TrayForm();
  return PrepareDatabaseForLookup(form ? form->Database : nullptr);
}

void StartLookupThread(TScreenPoint point) {
  // A click while a capture is running is ignored.
  if (LookupBusy) return;
  const std::lock_guard<std::mutex> lock(gThreadLock);
  // A thread that another road's end of lookup did not wait for is still at work.
  if (gThread && !gThread->Ended()) return;
  gThread.reset();
  EnsureMainForm();
  LookupBusy = true;
  try {
    TLookupJob job;
    job.Data = &LookupData();
    job.Point = point;
    job.NotifyWnd = TrayWnd();
    job.DatabaseReady = PrepareTrayDatabase();
    gThread = TLookupThread::Start(job);
  } catch (...) {
    LookupBusy = false;
    throw;
  }
  // No thread will post its end, so no FinishLookup will clear the flag.
  if (!gThread) LookupBusy = false;
}

void StopLookupThread() {
  const std::lock_guard<std::mutex> lock(gThreadLock);
  if (!gThread) return;
  gThread->Stop();
  gThread.reset();
  LookupBusy = false;
}

}  // namespace lx
