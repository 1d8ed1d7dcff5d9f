// The main window in a real window: start-up from a portable settings.ini, from the user's and an
// administrator's registry keys, the first run's prompts, settings saved through both back ends,
// the first showing, the clipboard on opening, navigation keys and mouse buttons, copy modes,
// closing, child dialogs on activation and the edition's web link.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "common/errors.h"
#include "common/ini_settings.h"
#include "common/os_registry_settings.h"
#include "common/os_system.h"
#include "common/os_text.h"
#include "common/utf8.h"
#include "mainwindow/win_feature_units.h"
#include "mainwindow/win_free_di.h"
#include "mainwindow/setting_data.h"
#include "mainwindow/web_addresses.h"
#include "tests/common/win_message_box_answerer.h"
#include "tests/engine/fixture_db.h"
#include "tests/mainwindow/win_mainwindow_support.h"
#include "tests/mainwindow/win_mainwindow_fixture.h"
#include "tests/test_support.h"
#include "tests/ui/win_ui_support.h"
#include "ui/win_application.h"
#include "ui/win_list_box.h"
#include "ui/win_lx_combo_box.h"
#include "ui/win_panel.h"
#include "ui/win_scroll_box.h"
#include "ui/win_speed_button.h"
#include "ui/win_standard_classes.h"
#include "ui/win_tab_sheet.h"
#include "ui/win_url_label.h"
#include "window/win_lxform.h"

namespace lx {
namespace {

TEST_F(MainWindow, UserKeyStartsTheWindowWithItsSettingsAndSavesThemBack) {
  UserValues({{u"Database File", DictionaryFile()}, {u"Font Name", u"Tahoma"}},
             {{u"Font Size", 11}, {u"Match Speech Part", 1}, {u"Show Derived", 1},
              {u"Stay on Top", 0}, {u"DefHeight", 120}, {u"Height", 450}, {u"Width", 5000},
              {u"Top", 30}, {u"Left", 40}, {u"Hints", 4}, {u"Basic bold", 1}, {u"English", 2},
              {u"Show opt", 2}});
  auto w = Start();
  ASSERT_NE(w, nullptr);
  EXPECT_TRUE(prompts.errors.empty());
  EXPECT_FALSE(w->AdminInstall);
  EXPECT_EQ(w->Database->FileName(), DictionaryFile());
  EXPECT_EQ(w->Defs->Font().Name(), u"Tahoma");
  EXPECT_EQ(w->Defs->Font().Size(), 11);
  EXPECT_EQ(w->Usage.EnglishVariety, 2);
  EXPECT_EQ(HintsFlags.load(), 4);
  // The stored width is cut to the screen.
  EXPECT_EQ(w->StoredWidth, GetSystemMetrics(SM_CXSCREEN));
  EXPECT_EQ(w->StoredLeft, 0);
  EXPECT_EQ(ApplicationHelpFile(), *dictionaryFolder_ + u"lexorin.chm");

  // A full save writes every option; a new window reads them back.
  w->ShowExamples = false;
  w->SaveSettingsNow(true);
  w.reset();
  auto again = Start();
  ASSERT_NE(again, nullptr);
  EXPECT_FALSE(again->ShowExamples);
  EXPECT_EQ(again->Defs->Font().Name(), u"Tahoma");
  EXPECT_EQ(again->Usage.EnglishVariety, 2);
  auto store = TRegistrySettingFile::CreateReg(HKEY_CURRENT_USER);
  ASSERT_TRUE(store->OpenKey(kTestKey, false));
  EXPECT_EQ(store->ReadString(u"Database File"), DictionaryFile());
  EXPECT_GT(store->ReadFloat(u"Base6"), 40000.0);
  EXPECT_TRUE(store->KeyExists(u"Dicts"));
}

TEST_F(MainWindow, TheWordListHasTheStoredNumberOfColumns) {
  struct {
    int stored, columns;
  } cases[] = {{3, 3}, {1, 0}, {0, 0}, {-2, 0}, {40, 5}};
  for (const auto& c : cases) {
    UserValues({{u"Database File", DictionaryFile()}}, {{u"NumCols", c.stored}});
    auto w = Start();
    ASSERT_NE(w, nullptr);
    TListBox& list = *w->Synonyms;
    EXPECT_EQ(list.Columns(), c.columns) << c.stored;
    const bool multi = GetWindowLongW(list.Handle(), GWL_STYLE) & LBS_MULTICOLUMN;
    EXPECT_EQ(multi, c.columns > 1) << c.stored;
    EXPECT_EQ(w->NumCols, c.stored) << "kept as stored";
    if (c.columns != 3) continue;
    // Side by side, each a third of the list, also after the list was made wider.
    std::vector<std::u16string> words(200, u"word");
    for (int width : {300, 420}) {
      list.SetItems(words);
      list.SetBounds(list.Left(), list.Top(), width, list.Height());
      const TRect first = list.ItemRect(0);
      EXPECT_EQ(first.Width(), list.ClientWidth() / 3) << width;
      const int perColumn = list.ClientHeight() / list.ItemHeight();
      EXPECT_EQ(list.ItemRect(perColumn).left, first.right) << width;
    }
  }
}

TEST_F(MainWindow, AdministratorInstallReadsTheMachineKey) {
  std::u16string lx3 = DictionaryFile();
  lx3.replace(lx3.size() - 4, 4, u".lx3");
  auto machine = TRegistrySettingFile::CreateReg(HKEY_LOCAL_MACHINE);
  ASSERT_TRUE(machine->OpenKey(kTestKey, true));
  machine->WriteString(u"Ver", u"6");
  machine->WriteString(u"Database File", lx3);
  machine->WriteInteger(u"English", 3);
  machine->Close();
  auto w = Start();
  ASSERT_NE(w, nullptr);
  EXPECT_TRUE(w->AdminInstall);
  EXPECT_EQ(w->Database->FileName(), DictionaryFile());
  EXPECT_EQ(w->Usage.EnglishVariety, 3);
  EXPECT_EQ(int(w->Usage.RegionMode), 0);
  w.reset();

  // User settings that cannot be read stop an administrator install with its own message.
  UserValues({}, {{u"Basic English", 5}});
  EXPECT_EQ(Start(), nullptr);
  EXPECT_THAT(prompts.errors,
              ::testing::ElementsAre(u"Lexorin database not found, contact the administrator."));
  EXPECT_EQ(prompts.asked, 0);
}

TEST_F(MainWindow, FirstRunAsksForTheDatabaseAndSavesEverything) {
  prompts.choice = DictionaryFile();
  auto w = Start();
  ASSERT_NE(w, nullptr);
  ASSERT_EQ(prompts.errors.size(), 1u);
  EXPECT_EQ(prompts.errors[0],
            u"Lexorin couldn't find its database file.\r\nIf you have moved it please select it "
            u"in the next dialog box after this message");
  EXPECT_EQ(prompts.askedFolder, SettingData()->ProgramFolder());
  EXPECT_EQ(w->Database->FileName(), DictionaryFile());
  auto store = TRegistrySettingFile::CreateReg(HKEY_CURRENT_USER);
  ASSERT_TRUE(store->OpenKey(kTestKey, false));
  EXPECT_EQ(store->ReadString(u"Database File"), DictionaryFile());
  EXPECT_EQ(store->ReadInteger(u"Show usage"), 1);
  w.reset();

  // Cancelling the dialog discards the window.
  test::DeleteRegistryTree(HKEY_CURRENT_USER, kTestKey);
  prompts = TRecordingPrompts();
  EXPECT_EQ(Start(), nullptr);
  EXPECT_EQ(prompts.asked, 1);
}

TEST_F(MainWindow, PortableCopyUsesSettingsIniBesideTheProgram) {
  const std::u16string folder =
      MakePortable(u"mainwindow_portable", {{u"Font Name", u"Verdana"}, {u"Font Size", u"6"}});
  ASSERT_TRUE(SettingData()->Portable);
  TOwned<ZIDoRa> w(new ZIDoRa(nullptr));
  EXPECT_TRUE(w->Portable);
  EXPECT_EQ(w->Database->FileName(), folder + u"lexo.lx6");
  EXPECT_EQ(w->Defs->Font().Name(), u"Verdana");
  EXPECT_EQ(w->Defs->Font().Size(), 8);
  EXPECT_EQ(w->UrlLabel1->URL(), std::u16string(kDefaultServer) + u"/LX6");
  w->LookupWord(u"happy");
  EXPECT_GT(w->Synonyms->Count(), 0);
  EXPECT_EQ(w->CurrentWord, u"happy");
  ShowAndWait(*w);
  w->Hide();
  w.reset();
  // The destructor's save: window values, the new computer's identity, no database path.
  TIniSettingFile ini(folder + u"settings.ini");
  ini.OpenKey(u"\\Software\\Lexorin\\3", false);
  EXPECT_TRUE(ini.ValueExists(u"Max"));
  EXPECT_TRUE(ini.ValueExists(u"DefHeight"));
  EXPECT_TRUE(ini.ValueExists(u"ProdID"));
  EXPECT_FALSE(ini.ValueExists(u"Database File"));
  EXPECT_TRUE(ini.KeyExists(u"Dicts"));
  // The settings data outlives the window.
  EXPECT_NE(SettingData(), nullptr);
}

// The message boxes of the window's thread belong to the window while it exists; another
// thread's boxes never do.
TEST_F(MainWindow, MessageBoxesBelongToTheThreadsWindow) {
  UserValues({{u"Database File", DictionaryFile()}});
  auto w = Start();
  ASSERT_NE(w, nullptr);
  const HWND window = w->Handle();
  EXPECT_EQ(AppMainWindow(), window);
  HWND elsewhere = window;
  std::thread([&] { elsewhere = AppMainWindow(); }).join();
  EXPECT_EQ(elsewhere, nullptr);
  w.reset();
  EXPECT_EQ(AppMainWindow(), nullptr);
}

// A value that cannot be read in the middle of the list ends it; the lines before it stay.
TEST_F(MainWindow, WebListKeepsTheLinesBeforeADamagedOne) {
  UserValues({{u"Database File", DictionaryFile()}, {u"web0", u"first"}, {u"web1", u"second"},
              {u"web3", u"fourth"}},
             {{u"webs", 4}, {u"web2", 7}});
  auto w = Start();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->WebList, (std::vector<std::u16string>{u"first", u"second"}));
}

// A window that goes without having shown (its word failed before it could) has no placement,
// tips or dates of its own: the stored ones stay, in both stores.
TEST_F(MainWindow, AWindowThatNeverShowedSavesNothing) {
  UserValues({{u"Database File", DictionaryFile()}},
             {{u"Top", 30}, {u"Left", 40}, {u"DefHeight", 120}, {u"Hints", 4}});
  {
    auto w = Start();
    ASSERT_NE(w, nullptr);
    w->LookupWord(u"happy");
    HintsFlags = 9;
  }
  auto store = TRegistrySettingFile::CreateReg(HKEY_CURRENT_USER);
  ASSERT_TRUE(store->OpenKey(kTestKey, false));
  EXPECT_EQ(store->ReadInteger(u"Top"), 30);
  EXPECT_EQ(store->ReadInteger(u"DefHeight"), 120);
  EXPECT_EQ(store->ReadInteger(u"Hints"), 4);
  EXPECT_FALSE(store->ValueExists(u"Max"));
  EXPECT_FALSE(store->ValueExists(u"Usage6"));

  const std::u16string folder = MakePortable(u"mainwindow_never_shown", {{u"Top", u"30"}});
  WriteFileBytes(folder + u"settings.ini", IniBytes(folder) + "; kept by hand\r\n");
  std::string started;
  {
    TOwned<ZIDoRa> w(new ZIDoRa(nullptr));
    started = IniBytes(folder);
    w->LookupWord(u"happy");
  }
  EXPECT_NE(started.find("; kept by hand"), std::string::npos);
  EXPECT_EQ(IniBytes(folder), started);
}

// A save that cannot be written tells the user once per window, captioned "Lexorin", and
// changes nothing stored; a window's first failure at closing is told too.
TEST_F(MainWindow, AFailedSaveIsToldOncePerWindowAndChangesNothing) {
  UserValues({{u"Database File", DictionaryFile()}}, {{u"Show usage", 1}});
  // The key may only be read: every write of a save fails.
  ReplaceSettingData(std::make_unique<TSettingData>(
      test::ScratchFolder(u"mainwindow_program"), [](const std::u16string&) { return false; }, true,
      [] {
        auto store = TRegistrySettingFile::CreateReg(HKEY_CURRENT_USER);
        store->SetAccess(kKeyRead);
        return store;
      }));
  for (bool portable : {false, true}) {
    SCOPED_TRACE(portable ? "settings.ini" : "registry");
    std::u16string folder;
    std::string before;
    if (portable) {
      folder = MakePortable(u"mainwindow_unwritable", {{u"Show usage", u"1"}});
      // The first start keeps the computer's identity; the writes fail from here on.
      TOwned<ZIDoRa>(new ZIDoRa(nullptr)).reset();
      BlockIniWrites(folder);
      before = IniBytes(folder);
    }
    auto open = [&] {
      return portable ? TOwned<TLXDLLForm>(new ZIDoRa(nullptr))
                      : TOwned<TLXDLLForm>(Start().release());
    };
    test::TMessageBoxAnswerer answerer;
    HWND window = nullptr;
    {
      TOwned<TLXDLLForm> w = open();
      ASSERT_NE(w, nullptr);
      window = w->Handle();
      ShowAndWait(*w);
      w->ShowExamples = false;
      w->SaveSettingsNow(true);
      w->SaveSettingsNow(true);
      w->SetBounds(w->Left() + 20, w->Top() + 10, w->Width(), w->Height());
      w->Hide();
    }
    auto boxes = answerer.Boxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].caption, L"Lexorin");
    EXPECT_EQ(boxes[0].text.rfind(L"Lexorin could not save your settings.", 0), 0u);
    EXPECT_EQ(boxes[0].owner, window);
    {
      // Moved and closed, a second window finds out at closing.
      TOwned<TLXDLLForm> w = open();
      ASSERT_NE(w, nullptr);
      ShowAndWait(*w);
      w->SetBounds(w->Left() + 30, w->Top(), w->Width(), w->Height());
      w->Hide();
    }
    EXPECT_EQ(answerer.Boxes().size(), 2u);
    if (portable) {
      EXPECT_EQ(IniBytes(folder), before);
      AllowIniWrites(folder);
    } else {
      auto store = TRegistrySettingFile::CreateReg(HKEY_CURRENT_USER);
      ASSERT_TRUE(store->OpenKey(kTestKey, false));
      EXPECT_EQ(store->ReadInteger(u"Show usage"), 1);
      EXPECT_FALSE(store->ValueExists(u"Max"));
    }
  }
}

// A portable copy on a read-only medium cannot keep what its first start writes (the
// computer's identity): it opens all the same, says nothing of its own, and tells only of the
// user's changes that cannot be kept.
TEST_F(MainWindow, ACopyOnAReadOnlyMediumOpensAndTellsOnlyOfTheUsersChanges) {
  const std::u16string folder =
      MakePortable(u"mainwindow_readonly", {{u"Font Name", u"Verdana"}});
  BlockIniWrites(folder);
  const std::string before = IniBytes(folder);
  test::TMessageBoxAnswerer answerer;
  {
    TOwned<ZIDoRa> w(new ZIDoRa(nullptr));
    EXPECT_EQ(w->Defs->Font().Name(), u"Verdana");
    ShowAndWait(*w);
    w->SetBounds(w->Left() + 20, w->Top(), w->Width(), w->Height());
    w->Hide();
  }
  EXPECT_TRUE(answerer.Boxes().empty());
  {
    TOwned<ZIDoRa> w(new ZIDoRa(nullptr));
    ShowAndWait(*w);
    w->ShowExamples = false;
    w->SaveSettingsNow(true);
    w->Hide();
  }
  EXPECT_EQ(answerer.Boxes().size(), 1u);
  EXPECT_TRUE(prompts.errors.empty());
  EXPECT_EQ(IniBytes(folder), before);
  AllowIniWrites(folder);
}

// A settings.ini that cannot be read is not used and never written; the user is told why.
TEST_F(MainWindow, UnreadableSettingsIniGivesTheDefaultsAndStaysAsItIs) {
  for (bool locked : {false, true}) {
    SCOPED_TRACE(locked ? "locked" : "too large");
    prompts = TRecordingPrompts();
    const std::u16string folder =
        MakePortable(u"mainwindow_unreadable", {{u"Font Name", u"Verdana"}});
    const std::u16string ini = folder + u"settings.ini";
    if (!locked)
      WriteFileBytes(ini, IniBytes(folder) + std::string(TIniSettingFile::kMaxFileSize, ';'));
    const std::string before = IniBytes(folder);
    HANDLE lock = locked ? CreateFileW(ToWide(ini).c_str(), GENERIC_READ, 0, nullptr,
                                       OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr)
                         : INVALID_HANDLE_VALUE;
    test::TMessageBoxAnswerer answerer;
    {
      TOwned<ZIDoRa> w(new ZIDoRa(nullptr));
      EXPECT_EQ(w->Defs->Font().Name(), u"Arial");
      ShowAndWait(*w);
      w->ShowExamples = false;
      w->SaveSettingsNow(true);
      w->Hide();
    }
    if (lock != INVALID_HANDLE_VALUE) CloseHandle(lock);
    ASSERT_EQ(prompts.errors.size(), 1u);
    EXPECT_EQ(prompts.errors[0].rfind(u"Lexorin could not read its settings", 0), 0u);
    if (!locked) {
      EXPECT_NE(prompts.errors[0].find(u"larger than 4 MiB"), std::u16string::npos);
    }
    EXPECT_TRUE(answerer.Boxes().empty());
    EXPECT_EQ(IniBytes(folder), before);
  }
}

TEST_F(MainWindow, NotFoundWordGetsTheWebSearchLink) {
  MakePortable(u"mainwindow_portable2", {{u"Server", u"http://127.0.0.1:9"}});
  TOwned<ZIDoRa> w(new ZIDoRa(nullptr));
  w->LookupWord(u"caf\u00E9s");
  ASSERT_NE(w->WebSearchLink, nullptr);
  EXPECT_EQ(w->WebSearchLink->Caption(), u"Look on the web");
  EXPECT_EQ(w->WebSearchLink->URL(), u"http://127.0.0.1:9/search.pl?lx=6&w=caf%C3%A9s");
  EXPECT_EQ(w->WebSearchLink->Left(), 5);
  EXPECT_EQ(w->WebSearchLink->Top(), w->WebSearchLink->Height() + 10);
  // The next lookup clears the definitions, and the link with them.
  w->LookupWord(u"happy");
  EXPECT_EQ(w->WebSearchLink, nullptr);
}

TEST_F(MainWindow, FirstShowingSizesTheWindowAndLooksUpTheClipboard) {
  UserValues({{u"Database File", DictionaryFile()}});
  auto w = Start();
  ASSERT_NE(w, nullptr);
  LookupClipboardOnStart = true;
  CopyTextToClipboard(u"  glad  ");
  w->Show();
  ASSERT_TRUE(test::PumpUntil([&] { return w->FirstShowDone; }));
  EXPECT_EQ(w->Constraints().minWidth, 5 * w->CopyButton->Width());
  EXPECT_EQ(w->Constraints().minHeight, 13 * w->CopyButton->Height());
  EXPECT_EQ(w->DefPanel->Constraints().minHeight, 3 * w->CopyButton->Height());
  EXPECT_EQ(w->CurrentWord, u"glad");
  // The after-show message comes after the first paint.
  EXPECT_TRUE(test::PumpUntil([&] { return !w->AfterShowPending; }));

  // In resident mode with selections taken on click, showing never reads the clipboard.
  w->Hide();
  ResidentMode = w->Handle();
  w->SetKeyWordText(u"");
  CopyTextToClipboard(u"sad");
  w->Show();
  test::PumpPending();
  EXPECT_EQ(w->CurrentWord, u"glad");
  ResidentMode = nullptr;
  w->Hide();
}

TEST_F(MainWindow, StoredPlacementIsRestoredAndKeptWhenMinimized) {
  UserValues({{u"Database File", DictionaryFile()}},
             {{u"Match Speech Part", 1}, {u"Stay on Top", 0}, {u"DefHeight", 140},
              {u"Height", 520}, {u"Width", 480}, {u"Top", 60}, {u"Left", 70}});
  auto w = Start();
  ASSERT_NE(w, nullptr);
  w->Show();
  ASSERT_TRUE(test::PumpUntil([&] { return w->FirstShowDone; }));
  EXPECT_EQ(w->Left(), 70);
  EXPECT_EQ(w->Top(), 60);
  EXPECT_EQ(w->Width(), 480);
  EXPECT_EQ(w->Height(), 520);
  EXPECT_EQ(w->DefPanel->Height(), 140);

  // A window closed while minimized keeps the placement it had before, not the icon's.
  auto stored = [&](const char16_t* name) {
    auto store = TRegistrySettingFile::CreateReg(HKEY_CURRENT_USER);
    EXPECT_TRUE(store->OpenKey(kTestKey, false));
    return store->ReadInteger(name);
  };
  for (bool maximized : {false, true}) {
    SCOPED_TRACE(maximized ? "maximized" : "normal");
    ShowWindow(w->Handle(), maximized ? SW_MAXIMIZE : SW_RESTORE);
    test::PumpPending();
    ShowWindow(w->Handle(), SW_MINIMIZE);
    test::PumpPending();
    ASSERT_TRUE(IsIconic(w->Handle()));
    w->SaveSettingsNow(false);
    EXPECT_EQ(stored(u"Max"), maximized ? 1 : 0);
    EXPECT_EQ(stored(u"Left"), 70);
    EXPECT_EQ(stored(u"Top"), 60);
    EXPECT_EQ(stored(u"Width"), 480);
    EXPECT_EQ(stored(u"Height"), 520);
    if (!maximized) {
      EXPECT_EQ(stored(u"DefHeight"), 140);
    }
  }
  w->Hide();
}

TEST_F(MainWindow, NavigationKeysAndMouseButtonsFollowTheHistory) {
  UserValues({{u"Database File", DictionaryFile()}});
  auto w = Start();
  ASSERT_NE(w, nullptr);
  w->Show();
  w->BringToFront();
  ASSERT_TRUE(test::PumpUntil([&] { return w->FirstShowDone; }));
  HWND edit = w->KeyWord->EditHandle();
  // At the start of the history Alt+Left does nothing.
  test::PressKey(edit, VK_LEFT, ssAlt);
  EXPECT_EQ(w->lookups, 0);
  w->LookupWord(u"happy");
  w->LookupWord(u"sad");
  ASSERT_TRUE(w->PreviousBut->Enabled());
  test::PressKey(edit, VK_LEFT, ssAlt);
  EXPECT_EQ(w->CurrentWord, u"happy");
  EXPECT_TRUE(w->ForwardBut->Enabled());
  test::PressKey(edit, VK_RIGHT, ssAlt);
  EXPECT_EQ(w->CurrentWord, u"sad");

  // The first extra button steps back, the second forward; held with Shift, neither acts.
  auto button = [&](WPARAM flags) {
    PostMessageW(w->Handle(), WM_XBUTTONDOWN, flags, 0);
    test::PumpPending();
  };
  button(MK_XBUTTON1);
  EXPECT_EQ(w->CurrentWord, u"happy");
  button(MK_XBUTTON2 | MK_SHIFT);
  EXPECT_EQ(w->CurrentWord, u"happy");
  button(MK_XBUTTON2);
  EXPECT_EQ(w->CurrentWord, u"sad");
  const int before = w->lookups;
  button(MK_XBUTTON2);  // Forward is disabled at the newest entry
  EXPECT_EQ(w->lookups, before);
  w->Hide();
}

TEST_F(MainWindow, CopyModesClosingAndChildDialogs) {
  UserValues({{u"Database File", DictionaryFile()}});
  auto w = Start();
  ASSERT_NE(w, nullptr);
  w->SetCopyMode(0);
  EXPECT_EQ(w->CopyButton->Caption(), u"&Replace");
  w->SetCopyMode(1);
  EXPECT_EQ(w->CopyButton->Caption(), u"&Copy");
  w->Show();
  ASSERT_TRUE(test::PumpUntil([&] { return w->FirstShowDone; }));

  // A dialog open over the window comes to the front when the program is activated again.
  TOwned<TForm> dialog(new TForm(nullptr));
  w->AdoptChildDialog(dialog.get());
  EXPECT_EQ(w->OpenDialog, dialog.get());
  SendMessageW(w->Handle(), WM_ACTIVATEAPP, TRUE, 0);
  EXPECT_TRUE(dialog->Visible());
  w->EndChildDialog();
  dialog.reset();
  EXPECT_EQ(w->OpenDialog, nullptr);

  // The resident process hands a new window the history of the one it replaces.
  w->SetHistoryText(u" happy\r\nsad \r\n");
  EXPECT_THAT(w->KeyWord->Items(), ::testing::ElementsAre(u"happy", u"sad"));
  EXPECT_TRUE(w->PreviousBut->Enabled());
  EXPECT_EQ(w->History().Index(), 2);

  // A closing window looks nothing up any more.
  w->SetKeyWordText(u"walk");
  w->PostLookup();
  bool canClose = false;
  w->FormCloseQuery(w.get(), canClose);
  EXPECT_TRUE(canClose);
  const int before = w->lookups;
  test::PumpPending();
  EXPECT_EQ(w->lookups, before);
  EXPECT_EQ(w->Caption(), u"Lexorin");
  w->Hide();

  // The resident process shows the same window again: it looks words up as before.
  w->Show();
  test::PumpPending();
  w->SetKeyWordText(u"glad");
  w->PostLookup();
  test::PumpPending();
  EXPECT_EQ(w->lookups, before + 1);
  EXPECT_EQ(w->CurrentWord, u"glad");
  w->Hide();
}

// What the installed feature units were asked, in order.
struct TUnitCalls {
  std::vector<std::string> calls;
  void Add(std::string call) { calls.push_back(std::move(call)); }
};

class TRecordingSpelling : public TNoSpellingHelp {
 public:
  explicit TRecordingSpelling(TUnitCalls& calls) : calls_(calls) {}
  void GetSuggestions(const std::u16string& text, TSuggestionList& suggestions) override {
    calls_.Add("suggest " + Utf16ToUtf8(text));
    suggestions.Add(text + u"py");
  }
  void GetExtraSpellings(const std::u16string& word, TStringList<>& results) override {
    calls_.Add("spellings " + Utf16ToUtf8(word));
  }

 private:
  TUnitCalls& calls_;
};

class TRecordingPages : public TNoExtraPages {
 public:
  explicit TRecordingPages(TUnitCalls& calls) : calls_(calls) {}
  void Build(TSettingFile&) override { calls_.Add("build"); }
  void Free() override { calls_.Add("free pages"); }
  void ClearMarks() override { calls_.Add("clear marks"); }
  void LoadPendingHtml(WPARAM browser) override {
    calls_.Add("pending html " + std::to_string(browser));
  }
  void ClosePronPanel(WPARAM dictionary) override {
    calls_.Add("close panel " + std::to_string(dictionary));
  }

 private:
  TUnitCalls& calls_;
};

class TRecordingChecker : public IBackgroundChecker {
 public:
  explicit TRecordingChecker(TUnitCalls& calls) : calls_(calls) {}
  void Stop() override { calls_.Add("stop"); }
  void Start(const std::u16string& word) override { calls_.Add("start " + Utf16ToUtf8(word)); }
  void PreloadWebPage(int index) override { calls_.Add("preload " + std::to_string(index)); }

 private:
  TUnitCalls& calls_;
};

class TRecordingCallerData : public ICallerData {
 public:
  explicit TRecordingCallerData(TUnitCalls& calls) : calls_(calls) {}
  void SyncCallerState() override { calls_.Add("sync caller"); }
  bool CanReplace() override { return true; }
  void SetReplacement(std::optional<std::u16string> replacement) override {
    calls_.Add(replacement ? "replace with " + Utf16ToUtf8(*replacement) : "no replacement");
  }
  void RestoreDocumentView() override { calls_.Add("restore document"); }
  HWND TargetWindow() override { return target; }
  HWND target = nullptr;

 private:
  TUnitCalls& calls_;
};

// In resident mode the window stays on top while the program the lookup came from does, and
// only then.
TEST_F(MainWindow, ResidentWindowStaysOnTopOverATopmostCaller) {
  UserValues({{u"Database File", DictionaryFile()}});
  auto w = Start();
  ASSERT_NE(w, nullptr);
  TUnitCalls units;
  TRecordingCallerData callerData(units);
  w->SetCallerData(&callerData);
  HWND target = CreateWindowExW(WS_EX_TOPMOST, L"STATIC", L"caller", WS_POPUP, 0, 0, 10, 10,
                                nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(target, nullptr);
  callerData.target = target;
  w->SyncStayOnTop();
  EXPECT_EQ(w->FormStyle(), TFormStyle::fsNormal) << "a host program's window";
  int tray = 0;
  ResidentMode = &tray;
  w->SyncStayOnTop();
  EXPECT_EQ(w->FormStyle(), TFormStyle::fsStayOnTop);
  SetWindowPos(target, HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  w->SyncStayOnTop();
  EXPECT_EQ(w->FormStyle(), TFormStyle::fsNormal);
  ResidentMode = nullptr;
  w->SetCallerData(nullptr);
  DestroyWindow(target);
}

// The window reaches its feature units through their interfaces at the points the units
// answer; without them it behaves as the other tests show.
TEST_F(MainWindow, InstalledFeatureUnitsAreAskedAtTheirCallSites) {
  UserValues({{u"Database File", DictionaryFile()}});
  auto w = Start();
  ASSERT_NE(w, nullptr);
  TUnitCalls units;
  TRecordingCallerData callerData(units);
  w->SetSpellingHelp(std::make_unique<TRecordingSpelling>(units));
  w->SetExtraPages(std::make_unique<TRecordingPages>(units));
  w->SetBackgroundChecker(std::make_unique<TRecordingChecker>(units));
  w->SetCallerData(&callerData);

  w->LoadSettings(*w->OpenSettings());
  w->LookupWord(u"happy");
  TSuggestionList suggestions;
  static_cast<TLXForm&>(*w).GetSuggestions(u"hap", suggestions);
  EXPECT_EQ(suggestions.Items(), std::vector<std::u16string>{u"happy"});
  TStringList<> spellings;
  static_cast<TLXForm&>(*w).GetExtraSpellings(u"happy", spellings);
  SendMessageW(w->Handle(), WM_PRELOADWEBTAB, 3, 0);
  SendMessageW(w->Handle(), WM_LOADPENDINGHTML, 7, 0);
  SendMessageW(w->Handle(), WM_CLOSEPRONPANEL, 9, 0);
  SendMessageW(w->Handle(), WM_SYNCCALLER, 0, 0);
  // Only a resident window hands the word back and restores the calling document.
  w->SetCopyMode(2);
  w->CopyButtonClick(w->CopyButton);
  int tray = 0;
  ResidentMode = &tray;
  w->CopyButtonClick(w->CopyButton);
  SendMessageW(w->Handle(), WM_ACTIVATEAPP, FALSE, 0);
  ResidentMode = nullptr;
  bool canClose = false;
  w->FormCloseQuery(w.get(), canClose);
  EXPECT_THAT(units.calls,
              ::testing::ElementsAre("build", "stop", "clear marks", "stop", "start happy",
                                     "suggest hap", "spellings happy", "preload 3",
                                     "pending html 7", "close panel 9", "sync caller",
                                     "no replacement", "restore document", "stop",
                                     "free pages"));
  // Back to the absent units: nothing more is recorded.
  w->SetSpellingHelp(nullptr);
  w->SetExtraPages(nullptr);
  w->SetBackgroundChecker(nullptr);
  w->SetCallerData(nullptr);
  w->LookupWord(u"sad");
  EXPECT_EQ(units.calls.size(), 15u);
}

}  // namespace
}  // namespace lx
