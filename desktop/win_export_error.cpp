#include "desktop/win_export_error.h"

#include <windows.h>

#include <exception>
#include <stdexcept>
#include <string>
#include <string_view>

#include "common/utf8.h"
#include "engine/string_list.h"

namespace lx {

namespace {

// Appends as much of the text as fits before the terminator, never half a surrogate pair.
size_t Append(wchar_t (&buffer)[kExportErrorBufferSize], size_t at, std::u16string_view text) {
  const size_t room = kExportErrorBufferSize - 1 - at;
  size_t n = text.size() < room ? text.size() : room;
  if (n < text.size() && n > 0 && text[n - 1] >= 0xD800 && text[n - 1] < 0xDC00) --n;
  for (size_t i = 0; i < n; ++i) buffer[at + i] = wchar_t(text[i]);
  buffer[at + n] = L'\0';
  return at + n;
}

// The message of the exception in flight, or empty for a list-index error.
std::u16string CurrentMessage(bool& listError) {
  listError = false;
  try {
    throw;
  } catch (const EStringListError&) {
    listError = true;
  } catch (const std::out_of_range&) {
    listError = true;
  } catch (const std::exception& e) {
    std::string_view bytes = e.what();
    std::u16string text = Utf8ToUtf16(bytes);
    // A message that is not UTF-8 is still better shown byte for byte than not at all.
    if (text.empty())
      for (unsigned char c : bytes) text.push_back(c);
    return text;
  } catch (...) {
    return u"Unknown error";
  }
  return {};
}

}  // namespace

size_t FormatExportError(wchar_t (&buffer)[kExportErrorBufferSize]) noexcept {
  size_t n = Append(buffer, 0, u"Error: ");
  try {
    bool listError = false;
    std::u16string message = CurrentMessage(listError);
    n = Append(buffer, n, listError ? u"DLL not successfully initialized" : message);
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
