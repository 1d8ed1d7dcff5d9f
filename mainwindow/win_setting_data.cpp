// The settings data of this process on Windows: the folder of the process's program file (not
// of the library), the files in it and the registry of the user.
#include <windows.h>

#include "common/os_registry_settings.h"
#include "common/os_system.h"
#include "common/stream.h"
#include "common/text_helpers.h"
#include "mainwindow/setting_data.h"

namespace lx {

namespace {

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
  return EnsureSettingData([] { return MakeSystemSettingData(FolderOf(ModuleFileName(nullptr))); });
}

}  // namespace lx
