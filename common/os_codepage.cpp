// The platform's conversions behind the code-page hooks (installed by default on Windows).
#include <windows.h>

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

}  // namespace lx
