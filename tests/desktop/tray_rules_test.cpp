// The resident process's decisions: its start-up settings over the INI store, the balloon, the
// menu, the end of a lookup, the copy wait and the drive-removal exit.
#include "desktop/tray_rules.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "common/ini_settings.h"
#include "common/utf8.h"
#include "tests/test_support.h"

namespace lx {
namespace {

struct TValue {
  const char16_t* name;
  const char16_t* text;
};

std::unique_ptr<TIniSettingFile> Store(const char16_t* file, const std::vector<TValue>& values) {
  const std::u16string path = TempPath(file);
  std::remove(Utf16ToUtf8(path).c_str());
  auto store = std::make_unique<TIniSettingFile>(path);
  store->OpenKey(kTraySettingsKey, true);
  for (const TValue& v : values) store->WriteString(v.name, v.text);
  return store;
}

TEST(TraySettings, UserValuesOverMachineValuesOverDefaults) {
  struct Case {
    const char* name;
    std::vector<TValue> machine;  // empty: no machine key
    std::vector<TValue> user;
    uint16_t hotKey;
    uint8_t mouse;
    bool disableCOM;
  } cases[] = {
      {"defaults", {}, {}, 0xC057, 20, false},
      {"machine", {{u"HotKey", u"49218"}, {u"MHotKey", u"18"}, {u"Disable COM", u"1"}}, {},
       0xC042, 18, true},
      {"user over machine",
       {{u"HotKey", u"49218"}, {u"MHotKey", u"18"}},
       {{u"HotKey", u"49219"}, {u"Disable COM", u"0"}},
       0xC043, 18, false},
      // A machine value that cannot be read gives the default; a bad user value keeps it.
      {"unreadable", {{u"HotKey", u"W"}}, {{u"MHotKey", u"many"}}, 0xC057, 20, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto machine = Store(u"tray_machine.ini", c.machine);
    auto user = Store(u"tray_user.ini", c.user);
    TTraySettings s;
    ReadTraySettings(c.machine.empty() ? nullptr : machine.get(), *user, true, s);
    EXPECT_EQ(s.MainHotKey, c.hotKey);
    EXPECT_EQ(s.MouseHotKey, c.mouse);
    EXPECT_EQ(s.DisableCOM, c.disableCOM);
  }
}

TEST(TraySettings, TheOtherUserValues) {
  auto user = Store(u"tray_user.ini", {{u"Lookup clipboard", u"1"},
                                       {u"Get sel text", u"0"},
                                       {u"Server", u"http://127.0.0.1:8080"}});
  TTraySettings s;
  s.GetSelTextOnClick = false;
  ReadTraySettings(nullptr, *user, true, s);
  EXPECT_TRUE(s.LookupClipboardOnStart);
  EXPECT_FALSE(s.GetSelTextOnClick);
  EXPECT_EQ(s.Server, u"http://127.0.0.1:8080");
  // "Get sel text" is on unless the user turned it off.
  auto fresh = Store(u"tray_user.ini", {});
  ReadTraySettings(nullptr, *fresh, true, s);
  EXPECT_TRUE(s.GetSelTextOnClick);
}

TEST(TraySettings, TheBalloonComesOnceFromWindows2000On) {
  auto user = Store(u"tray_user.ini", {});
  TTraySettings first;
  ReadTraySettings(nullptr, *user, true, first);
  EXPECT_TRUE(first.ShowBalloon);
  EXPECT_EQ(user->ReadInteger(u"Balloon"), 1);
  TTraySettings second;
  ReadTraySettings(nullptr, *user, true, second);
  EXPECT_FALSE(second.ShowBalloon);

  auto old = Store(u"tray_user_old.ini", {});
  TTraySettings older;
  ReadTraySettings(nullptr, *old, false, older);
  EXPECT_FALSE(older.ShowBalloon);
  EXPECT_FALSE(old->ValueExists(u"Balloon"));
}

TEST(TrayRules, LauncherOptionsMatchExactly) {
  EXPECT_EQ(LauncherOption(u"-restart"), TLauncherOption::Restart);
  EXPECT_EQ(LauncherOption(u"-startup"), TLauncherOption::Startup);
  EXPECT_EQ(LauncherOption(u"-shownow"), TLauncherOption::ShowNow);
  for (const char16_t* other : {u"", u"-Restart", u"restart", u"-startup ", u"/shownow"})
    EXPECT_EQ(LauncherOption(other), TLauncherOption::None) << Utf16ToUtf8(other);
}

TEST(TrayRules, BalloonTextNamesTheMouseModifier) {
  const std::u16string tail = u"+right mouse button to look up a word,\nor press Ctrl+Alt+W";
  EXPECT_EQ(GetBalloonText(20, true), u"Ctrl" + tail);
  EXPECT_EQ(GetBalloonText(18, true), u"Alt" + tail);
  EXPECT_EQ(GetBalloonText(16, true), tail);
  // Shift wins over the others, Ctrl over Alt.
  EXPECT_EQ(GetBalloonText(1 | 2 | 4 | 16, true), u"Shift" + tail);
  EXPECT_EQ(GetBalloonText(2 | 4 | 16, true), u"Ctrl" + tail);
  EXPECT_EQ(GetBalloonText(20, false),
            u"Ctrl+right mouse button to look up a word,\nclick here, or press Ctrl+Alt+W");
}

TEST(TrayRules, MenuCaptionsFollowTheSwitches) {
  auto captions = [](bool hotKeys, bool disableCOM) {
    std::vector<std::u16string> out;
    for (const TTrayMenuItem& item : TrayMenuItems(hotKeys, disableCOM))
      out.push_back(item.Id ? std::u16string(1, item.Id) + u":" + item.Caption : u"-");
    return out;
  };
  EXPECT_EQ(captions(true, false),
            (std::vector<std::u16string>{
                u"S:Show Lexorin...", u"W:Look on the Web...", u"-", u"K:Change hot key...",
                u"X:Disable hot keys", u"L:Disable direct program links", u"-", u"H:Help...",
                u"A:About Lexorin...", u"-", u"E:Exit"}));
  const auto off = captions(false, true);
  EXPECT_EQ(off[4], u"X:Enable hot keys");
  EXPECT_EQ(off[5], u"L:Enable direct program links");
}

TEST(TrayRules, HowALookupEnds) {
  struct Case {
    const char16_t* word;
    bool web;
    const char16_t* last;
    TFinishRoute route;
  } cases[] = {
      {u"happy", false, u"", TFinishRoute::Window},
      {u"happy", false, u"happy", TFinishRoute::Window},
      {u"happy", true, u"happy", TFinishRoute::Web},
      {u"", true, u"", TFinishRoute::Web},
      {u"http://example.invalid/a", false, u"", TFinishRoute::Web},
      // The same link twice in a row opens once; asked for the web, it opens again.
      {u"http://example.invalid/a", false, u"http://example.invalid/a", TFinishRoute::Nothing},
      {u"http://example.invalid/a", true, u"http://example.invalid/a", TFinishRoute::Web},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Utf16ToUtf8(c.word));
    EXPECT_EQ(FinishRoute(c.word, c.web, c.last), c.route);
  }
}

TEST(TrayRules, TheEmacsRule) {
  EXPECT_TRUE(IsEmacsTitle(u"notes - emacs"));
  EXPECT_TRUE(IsEmacsTitle(u"xemacs"));
  EXPECT_FALSE(IsEmacsTitle(u"GNU Emacs"));
  EXPECT_FALSE(IsEmacsTitle(u"emacs"));
  EXPECT_FALSE(IsEmacsTitle(u""));
}

TEST(TrayRules, CopyWaitIsLongerShortOfMemory) {
  EXPECT_EQ(CopyWaitSteps(kLowMemoryBytes), 10);
  EXPECT_EQ(CopyWaitSteps(kLowMemoryBytes - 1), 17);
  EXPECT_EQ(CopyWaitSteps(0), 17);
}

TEST(TrayRules, DriveLetters) {
  EXPECT_EQ(DriveLetterFromMask(0), std::nullopt);
  EXPECT_EQ(DriveLetterFromMask(1), u'A');
  EXPECT_EQ(DriveLetterFromMask(0x8 | 0x10), u'D');
  EXPECT_EQ(DriveLetterFromMask(1u << 25), u'Z');
  EXPECT_EQ(DriveLetterFromMask(1u << 26), std::nullopt);
}

TEST(TrayRules, DriveRemoval) {
  auto exists = [](bool answer) { return [answer] { return answer; }; };
  const uint32_t e = 1u << 4;  // drive E:
  struct Case {
    const char* name;
    uint32_t event, type, mask;
    const char16_t* path;
    bool launcherExists, noSave;
    bool setNoSave, removeHook, close;
  } cases[] = {
      {"own drive, query", kDeviceQueryRemove, kDeviceTypeVolume, e, u"E:\\lx\\lexo32.exe",
       true, false, false, false, true},
      {"own drive, pending", kDeviceRemovePending, kDeviceTypeVolume, e, u"e:\\lexo32.exe",
       true, false, false, false, true},
      {"own drive, gone", kDeviceRemoveComplete, kDeviceTypeVolume, e, u"E:\\lexo32.exe", true,
       false, true, false, true},
      {"other drive", kDeviceRemoveComplete, kDeviceTypeVolume, 1u << 5, u"E:\\lexo32.exe",
       true, false, false, false, false},
      {"program file gone", kDeviceRemoveComplete, kDeviceTypeVolume, 1u << 5,
       u"E:\\lexo32.exe", false, false, true, true, true},
      {"saving already off", kDeviceRemoveComplete, kDeviceTypeVolume, 1u << 5,
       u"E:\\lexo32.exe", false, true, false, false, false},
      {"not a volume", kDeviceRemoveComplete, 5, e, u"E:\\lexo32.exe", false, false, false,
       false, false},
      {"arrival", 0x8000, kDeviceTypeVolume, e, u"E:\\lexo32.exe", false, false, false, false,
       false},
      {"empty mask", kDeviceRemoveComplete, kDeviceTypeVolume, 0, u"E:\\lexo32.exe", true,
       false, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const TDriveRemovalAction a = DriveRemovalAction(c.event, c.type, c.mask, c.path,
                                                     exists(c.launcherExists), c.noSave);
    EXPECT_EQ(a.SetNoSaveSettings, c.setNoSave);
    EXPECT_EQ(a.RemoveMouseHook, c.removeHook);
    EXPECT_EQ(a.Close, c.close);
  }
}

}  // namespace
}  // namespace lx
