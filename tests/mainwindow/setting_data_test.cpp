// Portable mode and the one settings document a process shares in it.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "common/ini_settings.h"
#include "common/utf8.h"
#include "mainwindow/main_settings.h"
#include "mainwindow/setting_data.h"
#include "tests/test_support.h"

namespace lx {
namespace {

TEST(SettingData, PortableOnlyWithBothFilesBesideTheProgram) {
  struct Case {
    std::set<std::u16string> files;
    bool portable;
  } cases[] = {
      {{u"P:\\app\\settings.ini", u"P:\\app\\lexo.lx6"}, true},
      {{u"P:\\app\\settings.ini"}, false},
      {{u"P:\\app\\lexo.lx6"}, false},
      {{u"P:\\other\\settings.ini", u"P:\\app\\lexo.lx6"}, false},
      {{}, false},
  };
  for (const Case& c : cases) {
    // The lambda answers from the row's set instead of the disk, so these paths need not exist.
    TSettingData data(u"P:\\app\\", [&](const std::u16string& p) { return c.files.count(p) > 0; },
                      true, nullptr);
    EXPECT_EQ(data.Portable, c.portable) << c.files.size();
    // IniPath is filled in whether or not the mode turns out portable.
    EXPECT_EQ(data.IniPath, u"P:\\app\\settings.ini");
  }
  // The major number decides first and the minor one matters within major 4: 4.10 is too old and
  // 4.90 is enough, while 5.0 passes although its minor number is smaller.
  EXPECT_FALSE(IsWin2000OrLater(4, 10));
  EXPECT_TRUE(IsWin2000OrLater(4, 90));
  EXPECT_TRUE(IsWin2000OrLater(5, 0));
  EXPECT_TRUE(IsWin2000OrLater(6, 1));
}

TEST(SettingData, StoresOpenTogetherShareOneDocumentSoNoSaveIsLost) {
  const std::u16string folder = TempPath(u"portable_app/");
  const std::u16string ini = folder + u"settings.ini";
  std::filesystem::create_directories(std::filesystem::path(folder));
  // A file left by an earlier run would bring its old values into the checks below.
  std::remove(Utf16ToUtf8(ini).c_str());
  // The lambda claims that both files exist, which makes the data portable without a dictionary in
  // the folder.
  TSettingData data(folder, [](const std::u16string&) { return true; }, true, nullptr);
  ASSERT_TRUE(data.Portable);
  {
    auto first = data.CreateSettingFile();
    auto second = data.CreateSettingFile();
    first->OpenKey(u"\\Software\\Lexorin\\3", true);
    second->OpenKey(u"\\Software\\Lexorin\\3\\Dicts", true);
    first->WriteInteger(u"Hints", 4);
    second->WriteString(u"Prog", u"x");
    // Each keeps its own open key.
    EXPECT_EQ(first->ReadInteger(u"Hints"), 4);
    // Prog went into the Dicts key through the second store, so it must not show up under the
    // first store's key.
    EXPECT_FALSE(first->ValueExists(u"Prog"));
    // The path comes back without the leading backslash given to OpenKey.
    EXPECT_EQ(second->GetCurrentPath(), u"Software\\Lexorin\\3\\Dicts");
    // The later store closes first; the earlier one's close must not undo its save.
    second->Close();
    second.reset();
    // Max is written after the second store has saved and gone. No Close follows, so it reaches
    // the disk only if destroying the first store at the end of the block saves it.
    first->WriteInteger(u"Max", 1);
  }
  // This store is built directly on the path, not through TSettingData, so it shows what was
  // really written to the file.
  TIniSettingFile check(ini);
  check.OpenKey(u"\\Software\\Lexorin\\3", false);
  EXPECT_EQ(check.ReadInteger(u"Hints"), 4);
  EXPECT_EQ(check.ReadInteger(u"Max"), 1);
  check.OpenKey(u"\\Software\\Lexorin\\3\\Dicts", false);
  EXPECT_EQ(check.ReadString(u"Prog"), u"x");

  // Once every store is gone, the next reads the file afresh.
  {
    // This change from 4 to 9 bypasses the shared document. Had data kept that document alive, the
    // store created next would still read 4.
    TIniSettingFile other(ini);
    other.OpenKey(u"\\Software\\Lexorin\\3", false);
    other.WriteInteger(u"Hints", 9);
  }
  auto fresh = data.CreateSettingFile();
  fresh->OpenKey(u"\\Software\\Lexorin\\3", false);
  EXPECT_EQ(fresh->ReadInteger(u"Hints"), 9);
}

// Windows on several threads start and close at once, each with its own store on the document.
TEST(SettingData, StoresOnSeveralThreadsAtOnceLoseNoSave) {
  const std::u16string folder = TempPath(u"portable_threads/");
  const std::u16string ini = folder + u"settings.ini";
  std::filesystem::create_directories(std::filesystem::path(folder));
  std::remove(Utf16ToUtf8(ini).c_str());
  TSettingData data(folder, [](const std::u16string&) { return true; }, true, nullptr);
  constexpr int kThreads = 4;
  constexpr int kRounds = 50;
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    // t is copied because the loop changes it while the thread runs; the rest is captured by
    // reference and stays valid until the joins below.
    threads.emplace_back([&, t] {
      // Each thread has a key of its own, so its last values are predictable whatever the
      // interleaving; a lost save would show up as an older round.
      const std::u16string key = u"\\Software\\Lexorin\\" + Utf8ToUtf16(std::to_string(t));
      for (int round = 0; round < kRounds; ++round) {
        // Opening and closing a store in each round makes threads join, save and drop the shared
        // document at constantly changing moments.
        auto store = data.CreateSettingFile();
        store->OpenKey(key, true);
        store->WriteInteger(u"Round", round);
        store->WriteInteger(u"Seen", store->ReadInteger(u"Round"));
        store->Close();
      }
    });
  }
  // All threads must finish before the file is read back, and a thread object destroyed while
  // still joinable would end the program.
  for (std::thread& thread : threads) thread.join();
  TIniSettingFile check(ini);
  for (int t = 0; t < kThreads; ++t) {
    ASSERT_TRUE(check.OpenKey(u"\\Software\\Lexorin\\" + Utf8ToUtf16(std::to_string(t)), false));
    EXPECT_EQ(check.ReadInteger(u"Round"), kRounds - 1) << t;
    EXPECT_EQ(check.ReadInteger(u"Seen"), kRounds - 1) << t;
  }
}

// The window must open over a settings.ini it cannot read, with the defaults, and leave the
// file as it is: loading, a full save and closing the store as the window does.
TEST(SettingData, ASettingsFileTooLargeToReadGivesTheDefaultsAndStaysAsItIs) {
  const std::u16string folder = TempPath(u"portable_large/");
  const std::u16string ini = folder + u"settings.ini";
  std::filesystem::create_directories(std::filesystem::path(folder));
  // The start of the file is valid and holds a font size of 20, followed by one long comment line.
  // A reader that took only the first part would load 20, and the check for 10 below would catch
  // it.
  std::string large = "[\\Software\\Lexorin\\3]\r\nFont Size=20\r\n;";
  large.resize(size_t(TIniSettingFile::kMaxFileSize) + 100, '-');
  WriteFileBytes(ini, large);
  TSettingData data(folder, [](const std::u16string&) { return true; }, true, nullptr);
  ASSERT_TRUE(data.Portable);
  std::unique_ptr<TSettingFile> store;
  // The store is declared outside the macro so that it can be used after the assignment.
  ASSERT_NO_THROW(store = data.CreateSettingFile());
  store->OpenKey(u"\\Software\\Lexorin\\3", true);
  TMainSettings s;
  TLoadContextValues context;
  context.Portable = true;
  context.Screen = {1024, 768};
  const TLoadOutcome outcome = ReadMainSettings(*store, context, s);
  EXPECT_TRUE(outcome.CentreWindow);
  EXPECT_EQ(s.FontSize, 10);
  WriteMainSettings(*store, TSaveContextValues{}, true, s);
  EXPECT_NO_THROW(store->Close());
  // The store is destroyed before the file is compared, so anything its destructor might write is
  // covered too.
  store.reset();
  // Comparing inside EXPECT_TRUE keeps a failure from printing both oversized texts.
  EXPECT_TRUE(ReadFileBytes(ini) == large);
}

TEST(SettingData, NotPortableAsksTheRegistryFactory) {
  int made = 0;
  // With no files found the data is not portable, and CreateSettingFile takes its store from this
  // factory. The count of 1 below also shows that the constructor does not call it.
  TSettingData data(u"P:\\", [](const std::u16string&) { return false; }, true, [&] {
    ++made;
    return TSettingFile::CreateIni(TempPath(u"registry_stand_in.ini"));
  });
  EXPECT_NE(data.CreateSettingFile(), nullptr);
  EXPECT_EQ(made, 1);
  // A null factory is accepted at construction; the error comes only when a store is asked for.
  TSettingData none(u"P:\\", [](const std::u16string&) { return false; }, true, nullptr);
  EXPECT_THROW(none.CreateSettingFile(), ESettingError);
}

TEST(SettingData, DateTimeCountsDaysFrom1899) {
  // 2020-01-01 is day 43831; anything this program runs on is later.
  EXPECT_GT(DateTimeNow(), 43831.0);
  // The upper limit is day 116831, which a clock value in Unix seconds, well over a billion, would
  // exceed.
  EXPECT_LT(DateTimeNow(), 43831.0 + 365 * 200);
}

}  // namespace
}  // namespace lx
