// The decisions of the resident tray process as plain values: the launcher's command-line
// option, the settings it starts with, the balloon text, the tray menu, the end of a lookup,
// the copy road's wait and the exit on drive removal. The Windows side (win_tray_*) acts on them.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lx {

class TSettingFile;

// The settings key of the resident process, on the machine and for the user.
inline constexpr char16_t kTraySettingsKey[] = u"\\Software\\Lexorin\\3";
// Below this much free physical memory the lookup window is not kept between lookups, and the
// copy road waits longer for the clipboard.
inline constexpr int32_t kLowMemoryBytes = 50'000'000;

// What the launcher's first command-line argument asks for; only exact matches count.
enum class TLauncherOption { None, Restart, Startup, ShowNow };
TLauncherOption LauncherOption(std::u16string_view firstArgument);

// The settings the resident process starts with.
struct TTraySettings {
  uint16_t MainHotKey = 0xC057;  // Ctrl+Alt+W
  uint8_t MouseHotKey = 20;      // Ctrl + right button
  bool DisableCOM = false;
  bool LookupClipboardOnStart = false;
  bool GetSelTextOnClick = true;
  // The dictionary's web server ("Server"); empty for the default.
  std::u16string Server;
  // The first run: the icon comes with its balloon once.
  bool ShowBalloon = false;
};

// Reads the administrator's defaults from `machine` (null when there are none or in portable
// mode; its settings key is open), then the user's values from `user`, whose settings key is
// opened (and created). A value that is missing or cannot be read keeps what stood before it;
// a machine value that cannot be read gives the default. On Windows 2000 and later the first
// run writes "Balloon" = 1 and asks for the balloon.
void ReadTraySettings(TSettingFile* machine, TSettingFile& user, bool win2000OrLater,
                      TTraySettings& settings);

// The balloon of the first run: the mouse hot key's modifier word and the default keys.
std::u16string GetBalloonText(uint8_t mouseHotKey, bool windows7OrLater);

// One item of the tray menu; Id 0 is a separator. The ids are the letters the commands go by.
struct TTrayMenuItem {
  char16_t Id = 0;
  std::u16string Caption;
};
std::vector<TTrayMenuItem> TrayMenuItems(bool hotKeysEnabled, bool disableCOM);

// How a lookup ends: a web page, nothing (the same link twice in a row), or the lookup window.
enum class TFinishRoute { Web, Nothing, Window };
TFinishRoute FinishRoute(std::u16string_view word, bool lookOnWebRequested,
                         std::u16string_view lastLookupWord);

// A window title for which the clipboard's text is taken as it stands (the editor keeps its
// own selection there): more than five characters, holding "emacs" exactly.
bool IsEmacsTitle(std::u16string_view title);

// How many 50 ms steps the copy road waits for the clipboard to change.
int CopyWaitSteps(int32_t availablePhysicalMemory);

// The drive letter of the lowest bit of a volume notice's unit mask; none for an empty mask.
std::optional<char16_t> DriveLetterFromMask(uint32_t mask);

// What a device notice asks of the resident process.
struct TDriveRemovalAction {
  bool SetNoSaveSettings = false;
  bool RemoveMouseHook = false;
  bool Close = false;
};
inline constexpr uint32_t kDeviceQueryRemove = 0x8001;
inline constexpr uint32_t kDeviceRemovePending = 0x8003;
inline constexpr uint32_t kDeviceRemoveComplete = 0x8004;
inline constexpr uint32_t kDeviceTypeVolume = 2;
// `event` and the notice's device type and unit mask; the launcher's program path, whether
// that file still exists (asked only when another drive went), and whether saving is already
// off.
TDriveRemovalAction DriveRemovalAction(uint32_t event, uint32_t deviceType, uint32_t unitMask,
                                       std::u16string_view launcherPath,
                                       const std::function<bool()>& launcherExists,
                                       bool noSaveSettings);

}  // namespace lx
