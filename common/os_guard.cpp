#include "common/os_guard.h"

#include <windows.h>

#include <exception>

#include "common/errors.h"
#include "common/os_text.h"
#include "common/utf8.h"

namespace lx {

void ShowErrorBox(const std::string& message) noexcept {
  try {
    std::u16string text = Utf8ToUtf16(message);
    // A message that is not UTF-8 is still better shown byte for byte than not at all.
    if (text.empty())
      for (unsigned char c : message) text.push_back(c);
    MessageBoxW(GetActiveWindow(), ToWide(text).c_str(), L"Lexorin", MB_OK | MB_ICONERROR);
  } catch (...) {
    // Out of memory while reporting: there is nothing left to tell the user with.
  }
}

void ReportCurrentException() noexcept {
  std::string message;
  try {
    throw;
  } catch (const EAbort&) {
    return;
  } catch (const std::exception& e) {
    try {
      message = e.what();
    } catch (...) {
    }
  } catch (...) {
    message = "Unknown error";
  }
  ShowErrorBox(message);
}

}  // namespace lx
