// The settings data of this process on Windows: the folder of the process's program file (not
// of the library), the files in it and the registry of the user.
#include <windows.h>

#include "common/os_registry_settings.h"
#include "common/os_system.h"
#include "common/os_text.h"
#include "common/stream.h"
#include "mainwindow/setting_data.h"

namespace lx {

namespace {

std::u16string ProgramFolder() {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    DWORD n = GetModuleFileNameW(nullptr, path.data(), DWORD(path.size()));
    if (n == 0) return {};
    if (n < path.size()) {
      path.resize(n);
      break;
    }
    path.resize(path.size() * 2);
  }
  const size_t slash = path.find_last_of(L"\\/");
  return FromWide(slash == std::wstring::npos ? std::wstring() : path.substr(0, slash + 1));
}

bool SystemIsWin2000OrLater() {
  uint32_t major = 0, minor = 0;
  if (!GetSystemVersion(major, minor)) return true;
  return IsWin2000OrLater(major, minor);
}

}  // namespace

std::unique_ptr<TSettingData> MakeSystemSettingData(const std::u16string& programFolder) {
  return std::make_unique<TSettingData>(
      programFolder, [](const std::u16string& path) { return FileExists(path); },
      SystemIsWin2000OrLater(), [] { return TRegistrySettingFile::CreateReg(HKEY_CURRENT_USER); });
}

TSettingData& InitSettingData() {
  return EnsureSettingData([] { return MakeSystemSettingData(ProgramFolder()); });
}

}  // namespace lx
