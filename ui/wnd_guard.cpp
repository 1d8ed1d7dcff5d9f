/*
 * Reports the exception being handled through an installed reporter or else a message box, drops
 * EAbort, and swallows whatever the reporting itself throws.
 */
#include "ui/wnd_guard.h"

#include <windows.h>

#include <exception>

#include "common/errors.h"
#include "common/utf8.h"
#include "ui/win_text.h"

namespace lx {

namespace {

TErrorReporter& Reporter() {
  static TErrorReporter reporter;
  return reporter;
}

}  // namespace

void SetErrorReporter(TErrorReporter reporter) { Reporter() = std::move(reporter); }

void ReportError(const std::string& utf8Message) {
  if (Reporter()) {
    Reporter()(utf8Message);
    return;
  }
  std::u16string text = Utf8ToUtf16(utf8Message);
  MessageBoxW(GetActiveWindow(), WStr(text), L"Lexorin", MB_OK | MB_ICONERROR | MB_TASKMODAL);
}

namespace detail {

void ReportCurrentException() noexcept {
  try {
    // Rethrows to sort the exception by type; outside a catch block there is none, and this would
    // end in std::terminate.
    throw;
  } catch (const EAbort&) {
  } catch (const std::exception& e) {
    try {
      ReportError(e.what());
    } catch (...) {
    }
  } catch (...) {
    try {
      ReportError("Unexpected error");
    } catch (...) {
    }
  }
}

}  // namespace detail

}  // namespace lx
