// The one boundary between the system's callbacks and our code: nothing unwinds through a window
// procedure. The silent abort ends the message quietly; any other error is shown in a message
// box captioned "Lexorin" and the message gets the fallback result.
//
// Kept local to the control layer until the library-wide guard helper replaces it; callers only
// use GuardedCall, so the switch touches this file alone.
#pragma once

#include <functional>
#include <string>

namespace lx {

// How errors are reported; tests install a recorder so that no message box blocks them.
using TErrorReporter = std::function<void(const std::string& utf8Message)>;
void SetErrorReporter(TErrorReporter reporter);
void ReportError(const std::string& utf8Message);

template <class F, class R>
R GuardedCall(F&& body, R fallback) noexcept;

namespace detail {
void ReportCurrentException() noexcept;
}

template <class F, class R>
R GuardedCall(F&& body, R fallback) noexcept {
  try {
    return body();
  } catch (...) {
    detail::ReportCurrentException();
    return fallback;
  }
}

}  // namespace lx
