// The platform's conversions behind the code-page hooks (installed by default on Windows): the
// ANSI code page and text in code pages our own tables do not hold.
#include <windows.h>

#include <climits>
#include <string>
#include <string_view>

namespace lx {

static_assert(sizeof(wchar_t) == 2);

bool PlatformCanEncode(std::u16string_view text, int codePage) {
  if (text.empty()) return true;
  auto src = reinterpret_cast<const wchar_t*>(text.data());
  int len = int(text.size());
  if (codePage == CP_UTF8) {
    // The platform refuses a used-default flag for UTF-8; only unpaired surrogates fail.
    return WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, src, len, nullptr, 0, nullptr,
                               nullptr) > 0;
  }
  BOOL usedDefault = FALSE;
  int n = WideCharToMultiByte(UINT(codePage), WC_NO_BEST_FIT_CHARS, src, len, nullptr, 0, nullptr,
                              &usedDefault);
  return n > 0 && !usedDefault;
}

int PlatformAnsiCodePage() { return int(GetACP()); }

bool PlatformDecode(std::string_view bytes, int codePage, std::u16string& text) {
  if (bytes.empty()) {
    text.clear();
    return true;
  }
  if (bytes.size() > size_t(INT_MAX)) return false;
  const int n = MultiByteToWideChar(UINT(codePage), 0, bytes.data(), int(bytes.size()), nullptr, 0);
  if (n <= 0) return false;
  std::wstring wide(size_t(n), L'\0');
  if (MultiByteToWideChar(UINT(codePage), 0, bytes.data(), int(bytes.size()), wide.data(), n) != n)
    return false;
  text.assign(wide.begin(), wide.end());
  return true;
}

bool PlatformEncode(std::u16string_view text, int codePage, std::string& bytes,
                    bool& usedDefault) {
  bytes.clear();
  usedDefault = false;
  if (text.empty()) return true;
  if (text.size() > size_t(INT_MAX)) return false;
  auto src = reinterpret_cast<const wchar_t*>(text.data());
  const int len = int(text.size());
  // A system whose ANSI code page is UTF-8 refuses the flag and the used-default test; every
  // character has its bytes there.
  const bool utf8 = codePage == CP_UTF8;
  const DWORD flags = utf8 ? 0 : WC_NO_BEST_FIT_CHARS;
  BOOL used = FALSE;
  BOOL* usedOut = utf8 ? nullptr : &used;
  const int n = WideCharToMultiByte(UINT(codePage), flags, src, len, nullptr, 0, nullptr, usedOut);
  if (n <= 0) return false;
  bytes.resize(size_t(n));
  used = FALSE;
  if (WideCharToMultiByte(UINT(codePage), flags, src, len, bytes.data(), n, nullptr, usedOut) != n)
    return false;
  usedDefault = used != FALSE;
  return true;
}

}  // namespace lx
