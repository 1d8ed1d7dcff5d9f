#include "desktop/win_tray_thread.h"

#include <utility>

#include "common/errors.h"
#include "common/os_guard.h"

namespace lx {

TTrayWorker::TTrayWorker(std::function<void(TTrayWorker&)> body)
    : body_(std::move(body)), stop_(CreateEventW(nullptr, TRUE, FALSE, nullptr)) {
  if (!stop_) throw EOSError("The worker thread could not be started", GetLastError());
  thread_.Reset(CreateThread(nullptr, 0, &Entry, this, 0, nullptr));
  if (!thread_) throw EOSError("The worker thread could not be started", GetLastError());
}

TTrayWorker::~TTrayWorker() {
  SetEvent(stop_.Get());
  WaitForSingleObject(thread_.Get(), INFINITE);
}

bool TTrayWorker::WaitForStop(DWORD ms) const {
  return WaitForSingleObject(stop_.Get(), ms) == WAIT_OBJECT_0;
}

DWORD WINAPI TTrayWorker::Entry(void* self) {
  auto* worker = static_cast<TTrayWorker*>(self);
  // A failure ends the thread's work; the thread itself must not unwind into the system.
  Guarded(false, [worker] {
    worker->body_(*worker);
    return true;
  });
  worker->finished_ = true;
  return 0;
}

}  // namespace lx
