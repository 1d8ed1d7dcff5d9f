// The main window's test harness: a window class with the tests' own settings key, a small
// dictionary, settings in the registry or in a portable folder, and prompts that answer without
// a screen. The tests of the window's units share it.
#pragma once

#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/errors.h"
#include "common/ini_settings.h"
#include "common/os_registry_settings.h"
#include "common/os_text.h"
#include "mainwindow/setting_data.h"
#include "mainwindow/win_free_di.h"
#include "tests/engine/fixture_db.h"
#include "tests/mainwindow/win_mainwindow_support.h"
#include "tests/test_support.h"
#include "tests/ui/win_ui_support.h"
#include "ui/win_standard_classes.h"

namespace lx {

// A key of its own, so the tests never meet the edition's real settings.
inline const std::u16string kTestKey = u"\\Software\\LexorinTest\\MainWindow";

class TRecordingPrompts : public IStartupPrompts {
 public:
  void ShowError(TForm*, const std::u16string& text) override { errors.push_back(text); }
  bool ChooseDatabaseFile(TForm*, const std::u16string& folder, std::u16string& file) override {
    askedFolder = folder;
    ++asked;
    if (choice.empty()) return false;
    file = choice;
    return true;
  }
  std::vector<std::u16string> errors;
  std::u16string askedFolder;
  std::u16string choice;
  int asked = 0;
};

// The main window with the test key; its construction only loads the form.
class TTestWindow : public TLXDLLForm {
 public:
  using TLXDLLForm::TLXDLLForm;
  bool DoLookup() override {
    ++lookups;
    return TLXDLLForm::DoLookup();
  }
  int lookups = 0;
};

inline fixture::TFile WriteDictionary(const std::u16string& path) {
  fixture::TOptions options;
  options.Synsets = {
      {wtAdjective, u"happy;glad:enjoying well-being"},
      {wtAdjective, u"sad:feeling sorrow"},
      {wtNoun, u"walk:the act of walking"},
  };
  std::vector<fixture::TWord> words;
  auto add = [&](const char16_t* w, TWordType t, int sense) {
    fixture::TWord word(w, WordTypeBit(t));
    word.Senses = {sense};
    words.push_back(word);
  };
  add(u"glad", wtAdjective, 0);
  add(u"happy", wtAdjective, 0);
  add(u"sad", wtAdjective, 1);
  add(u"walk", wtNoun, 2);
  return fixture::Write(path, words, options);
}

class MainWindow : public test::UiTest {
 protected:
  static void SetUpTestSuite() {
    RegisterMainWindowClasses();
    if (!ComponentClasses().Find(u"TTestWindow"))
      ComponentClasses().Register<TTestWindow>(u"TTestWindow", u"TLXDLLForm");
    dictionaryFolder_ = new std::u16string(test::ScratchFolder(u"mainwindow_dict"));
    file_ = new fixture::TFile(WriteDictionary(*dictionaryFolder_ + u"lexo.lx6"));
  }
  static void TearDownTestSuite() {
    delete file_;
    delete dictionaryFolder_;
  }
  void SetUp() override {
    test::UiTest::SetUp();
    SetStartupPrompts(&prompts);
    test::DeleteRegistryTree(HKEY_CURRENT_USER, kTestKey);
    test::DeleteRegistryTree(HKEY_LOCAL_MACHINE, kTestKey);
    // Settings live in the registry unless a test makes a portable folder.
    ReplaceSettingData(MakeSystemSettingData(test::ScratchFolder(u"mainwindow_program")));
    ResidentMode = nullptr;
    GetSelTextOnClick = true;
    LookupClipboardOnStart = false;
    HintsFlags = 0;
  }
  void TearDown() override {
    SetStartupPrompts(nullptr);
    ReplaceSettingData(nullptr);
    ResidentMode = nullptr;
    test::DeleteRegistryTree(HKEY_CURRENT_USER, kTestKey);
    test::DeleteRegistryTree(HKEY_LOCAL_MACHINE, kTestKey);
    test::PumpPending();
    test::UiTest::TearDown();
  }

  // A window started with the test key; null when start-up aborted.
  TOwned<TTestWindow> Start() {
    TOwned<TTestWindow> w(CreateForm<TTestWindow>(nullptr));
    try {
      w->Initialize(kTestKey);
    } catch (const EAbort&) {
      // Discarded without saving, as the exports do.
      return nullptr;
    }
    return w;
  }
  // The user's key holding these values.
  void UserValues(std::initializer_list<std::pair<const char16_t*, std::u16string>> strings,
                  std::initializer_list<std::pair<const char16_t*, int>> numbers = {}) {
    auto store = TRegistrySettingFile::CreateReg(HKEY_CURRENT_USER);
    ASSERT_TRUE(store->OpenKey(kTestKey, true));
    for (auto& [n, v] : strings) store->WriteString(n, v);
    for (auto& [n, v] : numbers) store->WriteInteger(n, v);
  }
  static std::u16string DictionaryFile() { return file_->Path; }
  // A program folder of a portable copy: the dictionary and settings.ini with these values under
  // the edition's key. The process's settings data becomes that folder's.
  std::u16string MakePortable(
      const std::u16string& name,
      std::initializer_list<std::pair<const char16_t*, const char16_t*>> values) {
    const std::u16string folder = test::ScratchFolder(name);
    CopyFileW(ToWide(DictionaryFile()).c_str(), ToWide(folder + u"lexo.lx6").c_str(), FALSE);
    DeleteFileW(ToWide(folder + u"settings.ini").c_str());
    AllowIniWrites(folder);
    TIniSettingFile ini(folder + u"settings.ini");
    ini.OpenKey(u"\\Software\\Lexorin\\3", true);
    for (auto& [n, v] : values) ini.WriteString(n, v);
    ini.Close();
    ReplaceSettingData(MakeSystemSettingData(folder));
    return folder;
  }

  // A folder that is not empty in place of the replacement file keeps settings.ini from being
  // written, as a read-only medium does (file attributes do not stop the tests, which run as
  // root).
  static void BlockIniWrites(const std::u16string& folder) {
    CreateDirectoryW(ToWide(folder + u"settings.ini.tmp").c_str(), nullptr);
    WriteFileBytes(folder + u"settings.ini.tmp\\block", "");
  }
  static void AllowIniWrites(const std::u16string& folder) {
    DeleteFileW(ToWide(folder + u"settings.ini.tmp\\block").c_str());
    RemoveDirectoryW(ToWide(folder + u"settings.ini.tmp").c_str());
  }
  static std::string IniBytes(const std::u16string& folder) {
    return ReadFileBytes(folder + u"settings.ini");
  }
  static void ShowAndWait(TLXDLLForm& w) {
    w.Show();
    ASSERT_TRUE(test::PumpUntil([&] { return w.FirstShowDone; }, 5000));
  }

  TRecordingPrompts prompts;
  static inline std::u16string* dictionaryFolder_ = nullptr;
  static inline fixture::TFile* file_ = nullptr;
};

}  // namespace lx
