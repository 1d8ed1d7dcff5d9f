// A worker thread of the resident process that is stopped and joined by its owner, never left to
// free itself: the tray thread joins each one before the library can go.
#pragma once

#include <windows.h>

#include <atomic>
#include <functional>

#include "common/os_handles.h"

namespace lx {

class TTrayWorker {
 public:
  // The body gets the worker, to wait on its stop request. Raises EOSError when no thread can
  // be started.
  explicit TTrayWorker(std::function<void(TTrayWorker&)> body);
  // Asks the thread to stop and waits for it.
  ~TTrayWorker();
  TTrayWorker(const TTrayWorker&) = delete;
  TTrayWorker& operator=(const TTrayWorker&) = delete;

  // Sleeps up to `ms` milliseconds; true when a stop was asked for (at once or during the wait).
  bool WaitForStop(DWORD ms) const;
  // The body has returned.
  bool Finished() const { return finished_; }

 private:
  static DWORD WINAPI Entry(void* self);

  std::function<void(TTrayWorker&)> body_;
  TKernelHandle stop_;
  TKernelHandle thread_;
  std::atomic<bool> finished_{false};
};

}  // namespace lx
