/*
 * Sorts an exception caught at a window procedure: EAbort is dropped, other failures go to the
 * installed reporter or, without one, to the library-wide ReportCurrentException.
 */
#include "ui/win_wnd_guard.h"

#include <exception>
#include <mutex>

#include "common/errors.h"
#include "common/os_guard.h"

namespace lx {

namespace {
// A test's reporter, which the window procedures of every thread may call.
std::mutex reporterMutex;
TErrorReporter reporter;

// Returns a copy, so the reporter runs with the lock released; one that calls SetErrorReporter
// would otherwise block on the mutex.
TErrorReporter Reporter() {
  std::lock_guard lock(reporterMutex);
  return reporter;
}
}  // namespace

void SetErrorReporter(TErrorReporter replacement) {
  std::lock_guard lock(reporterMutex);
  reporter = std::move(replacement);
}

namespace detail {

void ReportCurrentUiException() noexcept {
  TErrorReporter report;
  try {
    report = Reporter();
  } catch (...) {
  }
  if (!report) {
    ReportCurrentException();
    return;
  }
  try {
    throw;
  } catch (const EAbort&) {
  } catch (const std::exception& e) {
    try {
      report(e.what());
    } catch (...) {
    }
  } catch (...) {
    try {
      report("Unknown error");
    } catch (...) {
    }
  }
}

}  // namespace detail

}  // namespace lx
