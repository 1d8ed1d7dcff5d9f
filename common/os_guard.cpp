#include "common/os_guard.h"

#include <windows.h>

#include <mutex>

#include "common/errors.h"
#include "common/os_text.h"

namespace lx {

namespace {

// Made on first use, so that a boundary reached during another unit's start-up finds it.
struct TReporterSlot {
  std::mutex lock;
  TErrorReporter reporter;
};
TReporterSlot& ReporterSlot() {
  static TReporterSlot slot;
  return slot;
}

TErrorReporter CurrentReporter() {
  TReporterSlot& slot = ReporterSlot();
  std::lock_guard<std::mutex> lock(slot.lock);
  return slot.reporter;
}

}  // namespace

void ShowErrorBox(const std::string& message) noexcept {
  try {
    MessageBoxW(GetActiveWindow(), ToWide(MessageText(message)).c_str(), L"Lexorin",
                MB_OK | MB_ICONERROR);
  } catch (...) {
    // Out of memory while reporting: there is nothing left to tell the user with.
  }
}

void SetErrorReporter(TErrorReporter reporter) {
  TReporterSlot& slot = ReporterSlot();
  std::lock_guard<std::mutex> lock(slot.lock);
  slot.reporter = std::move(reporter);
}

void ReportCurrentException() noexcept {
  if (CurrentExceptionIsAbort()) return;
  const std::string message = CurrentExceptionMessage();
  try {
    if (TErrorReporter reporter = CurrentReporter()) {
      reporter(message);
      return;
    }
  } catch (...) {
    // A reporter that fails has nothing more to say.
    return;
  }
  ShowErrorBox(message);
}

}  // namespace lx
