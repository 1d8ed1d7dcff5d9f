#include "desktop/win_export_error.h"

#include <windows.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <string_view>

#include "common/errors.h"
#include "common/string_list.h"
#include "common/text_helpers.h"

namespace lx {

namespace {

// Appends as much of the text as fits before the terminator, never half a surrogate pair.
size_t Append(wchar_t (&buffer)[kExportErrorBufferSize], size_t at, std::u16string_view text) {
  const std::u16string_view cut = CutUtf16(text, kExportErrorBufferSize - 1 - at);
  std::copy(cut.begin(), cut.end(), buffer + at);
  buffer[at + cut.size()] = L'\0';
  return at + cut.size();
}

// A list index out of range means the library's start-up left it without its lists.
bool CurrentExceptionIsListError() noexcept {
  try {
    throw;
  } catch (const EStringListError&) {
    return true;
  } catch (const std::out_of_range&) {
    return true;
  } catch (...) {
    return false;
  }
}

}  // namespace

size_t FormatExportError(wchar_t (&buffer)[kExportErrorBufferSize]) noexcept {
  size_t n = Append(buffer, 0, u"Error: ");
  try {
    n = Append(buffer, n,
               CurrentExceptionIsListError() ? u"DLL not successfully initialized"
                                             : MessageText(CurrentExceptionMessage()));
  } catch (...) {
    // Out of memory while converting the message: the prefix alone still tells the user.
  }
  return n;
}

void ShowExportError() noexcept {
  wchar_t text[kExportErrorBufferSize];
  FormatExportError(text);
  MessageBoxW(nullptr, text, L"Could not show Lexorin", MB_TASKMODAL | MB_ICONWARNING);
}

}  // namespace lx
