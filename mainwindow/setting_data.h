// Where the settings live, decided once per process: the user's registry key, or settings.ini
// beside the program when the program folder holds both it and the dictionary (portable mode).
// The one TSettingData lives until the library unloads, so every window of the process, and the
// resident process, share one decision and, in portable mode, one settings document.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "common/ini_settings.h"
#include "common/settings_file.h"

namespace lx {

// Process-wide values of the main window and the resident process. Every window's start-up
// reads and writes them, on whichever thread it runs, hence atomic.
// The resident tray window (an HWND); null when a host program opened the window.
extern std::atomic<void*> ResidentMode;
// While set, nothing is saved (the program's drive has gone).
extern std::atomic<bool> NoSaveSettings;
extern std::atomic<bool> LookupClipboardOnStart;
extern std::atomic<bool> GetSelTextOnClick;
extern std::atomic<int32_t> HintsFlags;
// When the web references were last downloaded (days since 30 Dec 1899).
extern std::atomic<double> WebRefsDate;

using TFileExists = std::function<bool(const std::u16string& path)>;
using TStoreFactory = std::function<std::unique_ptr<TSettingFile>()>;

class TSettingData {
 public:
  // `programFolder` ends with its separator. `userRegistry` makes a store on the user's
  // registry hive; it is not needed in portable mode.
  TSettingData(std::u16string programFolder, const TFileExists& fileExists, bool win2000OrLater,
               TStoreFactory userRegistry);

  const std::u16string& ProgramFolder() const { return programFolder_; }
  std::u16string IniPath;
  bool Portable = false;
  bool Win2000OrLater = false;

  // A new store owned by the caller. In portable mode every store open at the same time shares
  // one document of settings.ini, and each store's Close writes all of it, so no store's save
  // can be overwritten by another that was opened earlier and closed later.
  // May be called from any thread.
  std::unique_ptr<TSettingFile> CreateSettingFile();

  // The shared settings.ini document with its lock.
  struct TSharedIni;

 private:
  std::u16string programFolder_;
  TStoreFactory userRegistry_;
  std::mutex sharedIniMutex_;
  std::weak_ptr<TSharedIni> sharedIni_;
};

// The operating-system versions the resident process treats as Windows 2000 or later.
bool IsWin2000OrLater(uint32_t major, uint32_t minor);

// The process's settings data; null until made. Made once by the first window of any thread and
// kept until the library unloads (or a test replaces it).
TSettingData* SettingData();
// Makes the settings data when there is none (the system's program folder and registry) and
// returns it. Windows only.
TSettingData& InitSettingData();
// The settings data, made by `make` when there is none; one thread makes it, the others wait.
TSettingData& EnsureSettingData(const std::function<std::unique_ptr<TSettingData>()>& make);
// The settings data of a program in `programFolder` (with its final separator) on this system,
// with the user's registry hive. Windows only.
std::unique_ptr<TSettingData> MakeSystemSettingData(const std::u16string& programFolder);
// Puts `data` in place of the process's settings data (tests; null removes it).
void ReplaceSettingData(std::unique_ptr<TSettingData> data);

// The current date-time in days since 30 Dec 1899, as the dates of the settings count.
double DateTimeNow();

}  // namespace lx
