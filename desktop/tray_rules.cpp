#include "desktop/tray_rules.h"

#include "common/mouse_hook_record.h"
#include "common/settings_file.h"
#include "common/text_helpers.h"

namespace lx {

TLauncherOption LauncherOption(std::u16string_view firstArgument) {
  if (firstArgument == u"-restart") return TLauncherOption::Restart;
  if (firstArgument == u"-startup") return TLauncherOption::Startup;
  if (firstArgument == u"-shownow") return TLauncherOption::ShowNow;
  return TLauncherOption::None;
}

namespace {

// The reads of the resident process's values, each on its own: one that fails keeps the value
// it was given.
void ReadHotKeyValues(TSettingFile& store, TTraySettings& s) {
  s.MainHotKey = uint16_t(store.ReadIntegerDef(u"HotKey", s.MainHotKey));
  s.MouseHotKey = uint8_t(store.ReadIntegerDef(u"MHotKey", s.MouseHotKey));
  s.DisableCOM = store.ReadBoolDef(u"Disable COM", s.DisableCOM);
}

}  // namespace

void ReadTraySettings(TSettingFile* machine, TSettingFile& user, bool win2000OrLater,
                      TTraySettings& settings) {
  if (machine) ReadHotKeyValues(*machine, settings);
  if (!user.OpenKey(kTraySettingsKey, true)) return;
  if (win2000OrLater && !user.ValueExists(u"Balloon")) {
    settings.ShowBalloon = true;
    try {
      user.WriteInteger(u"Balloon", 1);
    } catch (const std::exception&) {
      // A store that cannot be written shows the balloon again next time; nothing else is lost.
    }
  }
  ReadHotKeyValues(user, settings);
  settings.LookupClipboardOnStart =
      user.ReadBoolDef(u"Lookup clipboard", settings.LookupClipboardOnStart);
  settings.GetSelTextOnClick = user.ReadBoolDef(u"Get sel text", true);
  try {
    if (user.ValueExists(u"Server")) settings.Server = user.ReadString(u"Server");
  } catch (const std::exception&) {
  }
}

std::u16string GetBalloonText(uint8_t mouseHotKey, bool windows7OrLater) {
  std::u16string text;
  if (mouseHotKey & kMouseShift) {
    text = u"Shift";
  } else if (mouseHotKey & kMouseCtrl) {
    text = u"Ctrl";
  } else if (mouseHotKey & kMouseAlt) {
    text = u"Alt";
  }
  // The texts name the default keys: the balloon comes once, on the first run.
  text += windows7OrLater ? u"+right mouse button to look up a word,\nor press Ctrl+Alt+W"
                          : u"+right mouse button to look up a word,\nclick here, or press "
                            u"Ctrl+Alt+W";
  return text;
}

std::vector<TTrayMenuItem> TrayMenuItems(bool hotKeysEnabled, bool disableCOM) {
  return {
      {u'S', u"Show Lexorin..."},
      {u'W', u"Look on the Web..."},
      {0, {}},
      {u'K', u"Change hot key..."},
      {u'X', hotKeysEnabled ? u"Disable hot keys" : u"Enable hot keys"},
      {u'L', disableCOM ? u"Enable direct program links" : u"Disable direct program links"},
      {0, {}},
      {u'H', u"Help..."},
      {u'A', u"About Lexorin..."},
      {0, {}},
      {u'E', u"Exit"},
  };
}

TFinishRoute FinishRoute(std::u16string_view word, bool lookOnWebRequested,
                         std::u16string_view lastLookupWord) {
  if (!IsURL(word) && !lookOnWebRequested) return TFinishRoute::Window;
  // A link handed over twice in a row (a second hand-over of the same page) opens once.
  if (!lookOnWebRequested && word == lastLookupWord) return TFinishRoute::Nothing;
  return TFinishRoute::Web;
}

bool IsEmacsTitle(std::u16string_view title) {
  return title.size() > 5 && title.find(u"emacs") != std::u16string_view::npos;
}

int CopyWaitSteps(int32_t availablePhysicalMemory) {
  return availablePhysicalMemory < kLowMemoryBytes ? 17 : 10;
}

std::optional<char16_t> DriveLetterFromMask(uint32_t mask) {
  for (int bit = 0; bit < 26; ++bit)
    if (mask & (uint32_t(1) << bit)) return char16_t(u'A' + bit);
  return std::nullopt;
}

TDriveRemovalAction DriveRemovalAction(uint32_t event, uint32_t deviceType, uint32_t unitMask,
                                       std::u16string_view launcherPath,
                                       const std::function<bool()>& launcherExists,
                                       bool noSaveSettings) {
  TDriveRemovalAction action;
  if (event != kDeviceQueryRemove && event != kDeviceRemovePending &&
      event != kDeviceRemoveComplete)
    return action;
  if (deviceType != kDeviceTypeVolume) return action;
  const std::optional<char16_t> letter = DriveLetterFromMask(unitMask);
  char16_t own = launcherPath.empty() ? 0 : launcherPath[0];
  if (own >= u'a' && own <= u'z') own = char16_t(own - u'a' + u'A');
  if (letter && *letter == own) {
    // The drive is let go at once; once it is gone nothing can be saved there.
    action.SetNoSaveSettings = event == kDeviceRemoveComplete;
    action.Close = true;
    return action;
  }
  if (!noSaveSettings && launcherExists && !launcherExists()) {
    action.SetNoSaveSettings = true;
    action.RemoveMouseHook = true;
    action.Close = true;
  }
  return action;
}

}  // namespace lx
