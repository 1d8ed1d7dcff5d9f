// The thread that reads the word under the mouse: it tries the ways the window under the point
// allows (document automation, the screen text-capture library, text recognition), fills the
// caller data and tells the tray window that it is done. StartLookupThread (declared with the
// other roads) starts it for the tray; tests start it with a window of their own.
#pragma once

#include <windows.h>

#include <memory>

#include "common/os_handles.h"
#include "desktop/caller_data.h"

namespace lx {

class TLXDatabase;

// What one lookup thread works with, taken on the tray thread before it starts.
struct TLookupJob {
  // The caller data the thread fills; the tray thread leaves it alone until the end message.
  TStartLookupData* Data = nullptr;
  TScreenPoint Point;
  // Receives WM_LOOKUPTHREADDONE when the thread has done its work; may be null.
  HWND NotifyWnd = nullptr;
  // The database is ready for the lookup that follows; without it no way is tried.
  bool DatabaseReady = false;
};

// A joinable thread: the object that starts it owns it and may stop it and wait for its end.
// The thread holds a reference on our module and its own share of the job, so dropping the
// object never waits and the library is never unloaded under a running thread.
class TLookupThread {
 public:
  // Starts the thread one step above normal priority; null when it cannot be started.
  static std::unique_ptr<TLookupThread> Start(const TLookupJob& job);
  ~TLookupThread();
  TLookupThread(const TLookupThread&) = delete;
  TLookupThread& operator=(const TLookupThread&) = delete;

  // Whether the thread has ended.
  bool Ended() const;
  // Waits at most `timeoutMs` for the thread's end; returns Ended().
  bool Join(DWORD timeoutMs = INFINITE) const;
  // Asks the thread to try no further way and to post nothing; a way already begun is
  // finished first.
  void RequestStop();
  // RequestStop, then waits for the end.
  void Stop();

  struct TShared;

 private:
  TLookupThread(std::shared_ptr<TShared> shared, TKernelHandle thread);

  std::shared_ptr<TShared> shared_;
  TKernelHandle thread_;
};

// Opens the database, loads its index and closes the file again, so that a lookup soon after
// finds the index loaded and its pages cached; notes the database's folder as a home of the
// outside libraries. False when there is no database or it cannot be read. Tray thread.
bool PrepareDatabaseForLookup(TLXDatabase* database);

}  // namespace lx
