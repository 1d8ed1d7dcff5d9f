// The boundary every Win32 callback, thread entry and export runs its body in: nothing may
// unwind into the system's frames. The silent abort (EAbort) ends the body quietly; any other
// failure is shown in a message box captioned "Lexorin" (or given to the reporter a test set).
// A failed body gives `fallback`.
//
//   LRESULT CALLBACK Proc(HWND w, UINT m, WPARAM wp, LPARAM lp) {
//     return Guarded(LRESULT(0), [&] { return Handle(w, m, wp, lp); });
//   }
//
// A boundary that reports in its own way (the exports' box) passes its report, called inside
// the catch block, as a third argument.
#pragma once

#include <functional>
#include <string>
#include <utility>

namespace lx {

// Shows a failure's message (UTF-8), owned by the thread's active window.
void ShowErrorBox(const std::string& message) noexcept;

// Receives failures instead of the message box (null: the message box again), so that no box
// blocks a test. The process has one reporter.
using TErrorReporter = std::function<void(const std::string& utf8Message)>;
void SetErrorReporter(TErrorReporter reporter);

// Call only inside a catch block: reports the exception in flight unless it is EAbort.
void ReportCurrentException() noexcept;

template <class Result, class Body, class Report>
Result Guarded(Result fallback, Body&& body, Report&& report) noexcept {
  try {
    return std::forward<Body>(body)();
  } catch (...) {
    std::forward<Report>(report)();
  }
  return fallback;
}

template <class Result, class Body>
Result Guarded(Result fallback, Body&& body) noexcept {
  return Guarded(std::move(fallback), std::forward<Body>(body), &ReportCurrentException);
}

}  // namespace lx
