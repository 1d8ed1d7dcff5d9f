// The boundary every Win32 callback, thread entry and export runs its body in: nothing may
// unwind into the system's frames. The silent abort (EAbort) ends the body quietly; any other
// failure is shown in a message box captioned "Lexorin".
//
//   LRESULT CALLBACK Proc(HWND w, UINT m, WPARAM wp, LPARAM lp) {
//     return Guarded(LRESULT(0), [&] { return Handle(w, m, wp, lp); });
//   }
#pragma once

#include <string>
#include <utility>

namespace lx {

// Shows a failure's message (UTF-8), owned by the thread's active window.
void ShowErrorBox(const std::string& message) noexcept;

// Call only inside a catch block: shows the exception in flight unless it is EAbort.
void ReportCurrentException() noexcept;

template <class Body>
void Guarded(Body&& body) noexcept {
  try {
    std::forward<Body>(body)();
  } catch (...) {
    ReportCurrentException();
  }
}

// As above, for bodies with a result; a failed body gives `failure`.
template <class Result, class Body>
Result Guarded(Result failure, Body&& body) noexcept {
  try {
    return std::forward<Body>(body)();
  } catch (...) {
    ReportCurrentException();
  }
  return failure;
}

}  // namespace lx
