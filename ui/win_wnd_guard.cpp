#include "ui/win_wnd_guard.h"

#include <exception>

#include "common/errors.h"
#include "common/os_guard.h"

namespace lx {

namespace {
TErrorReporter& Reporter() {
  static TErrorReporter reporter;
  return reporter;
}
}  // namespace

void SetErrorReporter(TErrorReporter reporter) { Reporter() = std::move(reporter); }

namespace detail {

void ReportCurrentUiException() noexcept {
  if (!Reporter()) {
    ReportCurrentException();
    return;
  }
  try {
    throw;
  } catch (const EAbort&) {
  } catch (const std::exception& e) {
    try {
      Reporter()(e.what());
    } catch (...) {
    }
  } catch (...) {
    try {
      Reporter()("Unknown error");
    } catch (...) {
    }
  }
}

}  // namespace detail

}  // namespace lx
