// The control layer's window procedures run their bodies through GuardedCall: nothing unwinds
// through a window procedure. Failures go to the library-wide boundary (common/os_guard.h), which
// shows them in the "Lexorin" message box; tests can install a reporter instead, so that no
// message box blocks them.
#pragma once

#include <functional>
#include <string>

namespace lx {

// Receives failures instead of the message box (null: the message box again).
using TErrorReporter = std::function<void(const std::string& utf8Message)>;
void SetErrorReporter(TErrorReporter reporter);

namespace detail {
// Call only inside a catch block.
void ReportCurrentUiException() noexcept;
}  // namespace detail

template <class F, class R>
R GuardedCall(F&& body, R fallback) noexcept {
  try {
    return body();
  } catch (...) {
    detail::ReportCurrentUiException();
    return fallback;
  }
}

}  // namespace lx
