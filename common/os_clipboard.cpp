#include "common/os_clipboard.h"

#include <windows.h>

#include <algorithm>
#include <cstring>

#include "common/cf_html.h"
#include "common/errors.h"
#include "common/os_handles.h"
#include "common/os_system.h"
#include "common/os_text.h"

namespace lx {

namespace {

// How a failing step is raised: with the step's own message, or with the system's.
using TRaiseStep = void (*)(const char* step);

[[noreturn]] void RaiseNamedStep(const char* step) {
  const DWORD code = GetLastError();
  throw EOSError(step, code);
}
[[noreturn]] void RaiseSystemStep(const char*) { RaiseLastOSError(); }

// Puts a copy of the bytes on the open clipboard. The block belongs to the clipboard only once
// SetClipboardData took it; until then it is ours to free.
void PutBlock(UINT format, const void* data, size_t size, TRaiseStep raise) {
  TGlobalMemory block(GlobalAlloc(GMEM_MOVEABLE | GMEM_SHARE, size));
  if (!block) raise("Out of memory for the clipboard");
  {
    TGlobalLock<void> target(block.Get());
    if (!target) raise("Out of memory for the clipboard");
    std::memcpy(target.Get(), data, size);
  }
  if (!SetClipboardData(format, block.Get())) raise("Cannot put the text on the clipboard");
  block.Release();
}

}  // namespace

std::u16string ClipboardText() {
  TClipboardOpening clipboard;
  if (!clipboard) RaiseNamedStep("Cannot open the clipboard");
  HANDLE data = GetClipboardData(CF_UNICODETEXT);
  if (!data) return {};
  TGlobalLock<const wchar_t> text(data);
  if (!text) return {};
  // The block may lack its terminator; never read beyond it.
  const wchar_t* begin = text.Get();
  const wchar_t* end = std::find(begin, begin + GlobalSize(data) / sizeof(wchar_t), L'\0');
  return FromWide(std::wstring_view(begin, size_t(end - begin)));
}

void SetClipboardText(std::u16string_view text) {
  const std::u16string unicode(text);
  TClipboardOpening clipboard;
  if (!clipboard) RaiseNamedStep("Cannot open the clipboard");
  if (!EmptyClipboard()) RaiseNamedStep("Cannot empty the clipboard");
  PutBlock(CF_UNICODETEXT, unicode.c_str(), (unicode.size() + 1) * sizeof(char16_t),
           &RaiseNamedStep);
}

void CopyHTMLToClipboard(std::u16string_view text, std::string_view htmlFragment) {
  const std::string html = MakeCFHTML(htmlFragment);
  const std::u16string unicode(text);
  const UINT htmlFormat = RegisterClipboardFormatW(L"HTML Format");
  if (htmlFormat == 0) RaiseLastOSError();

  TClipboardOpening clipboard;
  if (!clipboard) RaiseLastOSError();
  if (!EmptyClipboard()) RaiseLastOSError();
  // Both strings carry their terminating zero: c_str() bytes up to and including it.
  PutBlock(htmlFormat, html.c_str(), html.size() + 1, &RaiseSystemStep);
  PutBlock(CF_UNICODETEXT, unicode.c_str(), (unicode.size() + 1) * sizeof(char16_t),
           &RaiseSystemStep);
  if (!clipboard.Close()) RaiseLastOSError();
}

}  // namespace lx
