#include "mainwindow/win_platform_services.h"

#include <windows.h>

#include <mutex>

#include "common/string_list.h"
#include "engine/locale_compare.h"
#include "engine/morpher.h"

namespace lx {

int CompareUserLocaleText(std::u16string_view a, std::u16string_view b) {
  const int r = CompareStringW(LOCALE_USER_DEFAULT, NORM_IGNORECASE,
                               reinterpret_cast<const wchar_t*>(a.data()), int(a.size()),
                               reinterpret_cast<const wchar_t*>(b.data()), int(b.size()));
  // The locale ignores some characters altogether (a soft hyphen); a list would drop the word.
  if (r == CSTR_EQUAL || r == 0) return CompareOrdinalIgnoreCase(a, b);
  return r - CSTR_EQUAL;
}

void InstallPlatformServices() {
  static std::once_flag once;
  std::call_once(once, [] {
    SetUserDefaultLangIdSource([] { return uint16_t(GetUserDefaultLangID()); });
    SetLocaleCompare(&CompareUserLocaleText);
  });
}

}  // namespace lx
