// The main window's menus in a real window: what each menu shows when it opens, the shortcuts
// (which refresh their menu first), the keyword box's menu, the bookmarks with their editor and
// file, the random word, and Basic English with its settings in both stores.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/os_clipboard.h"
#include "common/os_system.h"
#include "common/stream.h"
#include "common/utf8.h"
#include "mainwindow/win_book_di.h"
#include "mainwindow/tip_rules.h"
#include "mainwindow/win_menu_prompts.h"
#include "tests/mainwindow/win_mainwindow_fixture.h"
#include "ui/win_button.h"
#include "ui/win_file_dialogs.h"
#include "ui/win_list_box.h"
#include "ui/win_lx_combo_box.h"
#include "ui/win_menu_item.h"
#include "ui/win_popup_menu.h"
#include "ui/win_speed_button.h"
#include "window/speaker.h"

namespace lx {
namespace {

using ::testing::ElementsAre;

// What a dialog was set up with, and what it answers.
struct TDialogAnswer {
  std::optional<std::u16string> FileName;
  std::u16string SeenFileName, SeenFilter, SeenExt;
  TOpenOptions SeenOptions = 0;
  int Asked = 0;
  bool Run(TOpenDialog& d) {
    ++Asked;
    SeenFileName = d.FileName;
    SeenFilter = d.Filter;
    SeenExt = d.DefaultExt;
    SeenOptions = d.Options;
    if (!FileName) return false;
    d.FileName = *FileName;
    return true;
  }
};

class TAnsweringOpenDialog : public TOpenDialog {
 public:
  explicit TAnsweringOpenDialog(TDialogAnswer& answer) : TOpenDialog(nullptr), answer_(answer) {}
  bool Execute(HWND) override { return answer_.Run(*this); }

 private:
  TDialogAnswer& answer_;
};

class TAnsweringSaveDialog : public TSaveDialog {
 public:
  explicit TAnsweringSaveDialog(TDialogAnswer& answer) : TSaveDialog(nullptr), answer_(answer) {}
  bool Execute(HWND) override { return answer_.Run(*this); }

 private:
  TDialogAnswer& answer_;
};

class TRecordingMenuPrompts : public IMenuPrompts {
 public:
  std::unique_ptr<TOpenDialog> MakeOpenDialog() override {
    return std::make_unique<TAnsweringOpenDialog>(open);
  }
  std::unique_ptr<TSaveDialog> MakeSaveDialog() override {
    return std::make_unique<TAnsweringSaveDialog>(save);
  }
  void ShellOpen(TForm*, const std::u16string& fileName) override { opened.push_back(fileName); }
  void ShowError(TForm*, const std::u16string& text) override { errors.push_back(text); }

  TDialogAnswer open, save;
  std::vector<std::u16string> opened, errors;
};

class TRecordingSpeaker : public ISpeaker {
 public:
  explicit TRecordingSpeaker(std::vector<std::u16string>& spoken) : spoken_(spoken) {}
  void Speak(const std::u16string& text) override { spoken_.push_back(text); }

 private:
  std::vector<std::u16string>& spoken_;
};

// One item of a menu as the platform shows it.
struct TShown {
  std::u16string Caption;
  std::u16string ShortCut;
  bool Enabled = true;
  bool Checked = false;
};

std::vector<TShown> Items(HMENU menu) {
  std::vector<TShown> items;
  for (int i = 0; i < GetMenuItemCount(menu); ++i) {
    wchar_t text[256] = {};
    GetMenuStringW(menu, UINT(i), text, 256, MF_BYPOSITION);
    MENUITEMINFOW info{};
    info.cbSize = sizeof(info);
    info.fMask = MIIM_FTYPE | MIIM_STATE;
    GetMenuItemInfoW(menu, UINT(i), TRUE, &info);
    const UINT state = info.fState;
    std::u16string caption(text, text + wcslen(text));
    TShown shown;
    if (info.fType & MFT_SEPARATOR) caption = u"-";
    const size_t tab = caption.find(u'\t');
    shown.Caption = caption.substr(0, tab);
    if (tab != std::u16string::npos) shown.ShortCut = caption.substr(tab + 1);
    shown.Enabled = !(state & (MFS_DISABLED | MFS_GRAYED));
    shown.Checked = (state & MFS_CHECKED) != 0;
    items.push_back(shown);
  }
  return items;
}

std::vector<std::u16string> Captions(const std::vector<TShown>& items) {
  std::vector<std::u16string> captions;
  for (const TShown& s : items) captions.push_back(s.ShortCut.empty() ? s.Caption : s.Caption + u" " + s.ShortCut);
  return captions;
}

const TShown& Find(const std::vector<TShown>& items, const std::u16string& caption) {
  for (const TShown& s : items)
    if (s.Caption == caption) return s;
  static const TShown none{u"(none)", u"", false, false};
  ADD_FAILURE() << "no item " << Utf16ToUtf8(caption);
  return none;
}

std::string FileBytes(const std::u16string& path) {
  TFileStream in(path, TFileStream::Mode::Read);
  std::string bytes(size_t(in.Size()), '\0');
  bytes.resize(in.Read(bytes.data(), bytes.size()));
  return bytes;
}

void PutFile(const std::u16string& path, const std::string& bytes) {
  WriteFileReplacing(path, bytes.data(), bytes.size());
}

class Menus : public MainWindow {
 protected:
  void SetUp() override {
    MainWindow::SetUp();
    SetMenuPrompts(&menuPrompts);
  }
  void TearDown() override {
    SetMenuPrompts(nullptr);
    MainWindow::TearDown();
  }
  // A started window whose settings and bookmarks live in a portable folder of its own.
  TOwned<TTestWindow> StartPortable(const std::u16string& name) {
    folder = MakePortable(name, {});
    DeleteFileW(ToWide(folder + u"bookmarks.txt").c_str());
    return Start();
  }
  // Opens the menu bar's submenu at `position` as a click would: its opening handler runs and
  // the platform menu is filled with the visible items.
  static std::vector<TShown> Open(TLXDLLForm& w, int position) {
    HMENU sub = GetSubMenu(GetMenu(w.Handle()), position);
    SendMessageW(w.Handle(), WM_INITMENUPOPUP, WPARAM(sub), position);
    return Items(sub);
  }
  static std::vector<TShown> OpenSub(TLXDLLForm& w, HMENU parent, int position) {
    HMENU sub = GetSubMenu(parent, position);
    SendMessageW(w.Handle(), WM_INITMENUPOPUP, WPARAM(sub), position);
    return Items(sub);
  }

  TRecordingMenuPrompts menuPrompts;
  std::u16string folder;
};

TEST_F(Menus, EachMenuShowsItsItemsAsTheWindowStands) {
  auto w = StartPortable(u"menus_items");
  ASSERT_NE(w, nullptr);
  EXPECT_THAT(Captions(Items(GetMenu(w->Handle()))),
              ElementsAre(u"Bookmarks", u"Copy", u"View", u"Options", u"&Help"));

  // Nothing bookmarked, nothing typed.
  std::vector<TShown> bookmarks = Open(*w, 0);
  EXPECT_THAT(Captions(bookmarks), ElementsAre(u"Add", u"Random Ctrl+B", u"View", u"-"));
  EXPECT_FALSE(Find(bookmarks, u"Add").Enabled);
  EXPECT_FALSE(Find(bookmarks, u"Random").Enabled);
  EXPECT_FALSE(Find(bookmarks, u"View").Enabled);
  EXPECT_FALSE(Open(*w, 1)[0].Enabled);  // Copy > Selected word

  // Twelve bookmarks, the fourth blank: nine slots and "  ...".
  PutFile(folder + u"bookmarks.txt",
          "\xEF\xBB\xBFhappy\r\nsad\r\nwalk\r\n\r\nglad\r\nR&D\r\n6\r\n7\r\n8\r\n9\r\n10\r\n11");
  w->BookmarkList.reset();
  w->LookupWord(u"happy");
  bookmarks = Open(*w, 0);
  EXPECT_THAT(Captions(bookmarks),
              ElementsAre(u"Add", u"Random Ctrl+B", u"View", u"-", u"happy", u"sad", u"walk",
                          u"glad", u"R&&D", u"6", u"7", u"8", u"9", u"  ..."));
  EXPECT_TRUE(Find(bookmarks, u"Add").Enabled);
  EXPECT_TRUE(Find(bookmarks, u"Random").Enabled);
  EXPECT_EQ(w->BookmarkItems[3]->Visible(), false);
  EXPECT_EQ(w->BookmarkItems[4]->Tag(), 4);
  w->BookmarkItemClick(w->BookmarkItems[2]);
  EXPECT_EQ(w->CurrentWord, u"walk");

  const std::vector<TShown> copy = Open(*w, 1);
  EXPECT_THAT(Captions(copy), ElementsAre(u"Selected word"));
  EXPECT_TRUE(copy[0].Enabled);
  // The index list belongs to external-dictionary pages, of which there are none.
  EXPECT_THAT(Captions(Open(*w, 2)), ElementsAre(u"Random word Ctrl+R"));

  // Options: the hidden items that carry shortcuts are not shown; HotKey... is the resident
  // process's. The web references, still to come, are disabled in the X-References submenu.
  std::vector<TShown> options = Open(*w, 3);
  EXPECT_THAT(Captions(options), ElementsAre(u"X-References", u"-", u"Font...",
                                             u"Lexorin Basic English", u"-", u"Preferences..."));
  for (const char16_t* ready : {u"X-References", u"Font...", u"Preferences..."})
    EXPECT_TRUE(Find(options, ready).Enabled) << Utf16ToUtf8(ready);
  const HMENU optionsMenu = GetSubMenu(GetMenu(w->Handle()), 3);
  const std::vector<TShown> xref = OpenSub(*w, optionsMenu, 0);
  EXPECT_THAT(Captions(xref),
              ElementsAre(u"Detect installed dictionaries", u"Set default web references"));
  EXPECT_TRUE(xref[0].Enabled);
  EXPECT_FALSE(xref[1].Enabled);
  const std::vector<TShown> basic = OpenSub(*w, optionsMenu, 3);
  EXPECT_THAT(Captions(basic), ElementsAre(u"Show words in bold", u"Basic word list"));
  EXPECT_TRUE(basic[0].Checked);
  const std::vector<TShown> list = OpenSub(*w, GetSubMenu(optionsMenu, 3), 1);
  EXPECT_THAT(Captions(list), ElementsAre(u"Lexorin default", u"Globish", u"Custom list", u"-",
                                          u"Custom file...", u"Edit list..."));
  EXPECT_TRUE(list[0].Checked);
  EXPECT_FALSE(list[1].Checked);
  EXPECT_FALSE(Find(list, u"Edit list...").Enabled);
  int tray = 0;
  ResidentMode = &tray;
  options = Open(*w, 3);
  EXPECT_TRUE(Find(options, u"HotKey...").Enabled);
  ResidentMode = nullptr;

  const std::vector<TShown> help = Open(*w, 4);
  EXPECT_THAT(Captions(help), ElementsAre(u"Contents F1", u"-", u"About..."));
  EXPECT_TRUE(help[0].Enabled);
  EXPECT_TRUE(help[2].Enabled);
}

TEST_F(Menus, ShortcutsRefreshTheirMenuFirst) {
  auto w = StartPortable(u"menus_keys");
  ASSERT_NE(w, nullptr);
  PutFile(folder + u"bookmarks.txt", "\xEF\xBB\xBFhappy\r\nsad");
  std::vector<std::u16string> spoken;
  w->CreateSpeaker = [&] { return std::make_unique<TRecordingSpeaker>(spoken); };
  // The speech tip would stop Ctrl+S in its modal box.
  HintsFlags = kSpeechTipBit;
  w->Show();
  w->BringToFront();
  ASSERT_TRUE(test::PumpUntil([&] { return w->FirstShowDone; }));
  HWND edit = w->KeyWord->EditHandle();

  // Ctrl+B reads the bookmarks though the menu never opened, and never repeats the word.
  w->LookupWord(u"happy");
  test::PressKey(edit, 'B', ssCtrl);
  EXPECT_EQ(w->CurrentWord, u"sad");
  test::PressKey(edit, 'B', ssCtrl);
  EXPECT_EQ(w->CurrentWord, u"happy");

  // Ctrl+R: a random word of the dictionary.
  const int before = w->lookups;
  w->SetKeyWordText(u"");
  test::PressKey(edit, 'R', ssCtrl);
  EXPECT_EQ(w->lookups, before + 1);
  EXPECT_THAT(w->CurrentWord, ::testing::AnyOf(u"glad", u"happy", u"sad", u"walk"));

  // Ctrl+S speaks only where the speech button would.
  w->LookupWord(u"walk");
  ASSERT_TRUE(w->SpeechBut->Enabled());
  test::PressKey(edit, 'S', ssCtrl);
  EXPECT_THAT(spoken, ElementsAre(u"walk"));
  w->SetKeyWordText(u"");
  w->KeyWordChange(w->KeyWord);
  test::PressKey(edit, 'S', ssCtrl);
  EXPECT_EQ(spoken.size(), 1u);

  // Alt+L: back to the keyword box; F1 asks the help viewer for one topic there.
  w->Synonyms->SetFocus();
  ASSERT_TRUE(test::PumpUntil([&] { return w->Synonyms->Focused(); }));
  test::PressKey(w->Synonyms->Handle(), 'L', ssAlt);
  EXPECT_TRUE(test::PumpUntil([&] { return GetFocus() == edit; }));
  test::TRecordingHelp help;
  SetHelpViewer(&help);
  test::PressKey(edit, VK_F1);
  SetHelpViewer(nullptr);
  EXPECT_EQ(help.contexts.size() + size_t(help.contents), 1u);

  // Esc closes the open suggestions, and only them; the next Esc closes the window.
  w->SetKeyWordText(u"ha");
  w->KeyWord->Suggestions().Add(u"happy");
  w->KeyWord->ShowSuggestions();
  ASSERT_TRUE(w->KeyWord->SuggestionsShowing());
  test::PressKey(edit, VK_ESCAPE);
  EXPECT_FALSE(w->KeyWord->SuggestionsShowing());
  EXPECT_TRUE(w->Visible());
  test::PressKey(edit, VK_ESCAPE);
  EXPECT_TRUE(test::PumpUntil([&] { return !w->Visible(); }));
}

TEST_F(Menus, KeyWordMenuCopiesAndPastes) {
  auto w = StartPortable(u"menus_keyword");
  ASSERT_NE(w, nullptr);
  w->KeyWord->SetPopupMenu(w->KeyWordMen);
  w->Show();
  ASSERT_TRUE(test::PumpUntil([&] { return w->FirstShowDone; }));

  SetClipboardText(u"");
  w->KeyWordMenPopup(w->KeyWordMen);
  EXPECT_FALSE(w->Paste1->Enabled());
  // 80 characters: the first 50, trimmed, are looked up.
  const std::u16string eighty = u"  happy" + std::u16string(43, u' ') + std::u16string(30, u'x');
  ASSERT_EQ(eighty.size(), 80u);
  SetClipboardText(eighty);
  // A right click on the box opens its menu (closed here as soon as it shows).
  Application().Post([] { EndMenu(); });
  SendMessageW(w->KeyWord->EditHandle(), WM_CONTEXTMENU, WPARAM(w->KeyWord->EditHandle()),
               MAKELPARAM(10, 10));
  EXPECT_TRUE(w->Paste1->Enabled());
  w->Paste1Click(w->Paste1);
  EXPECT_EQ(w->KeyWord->Text(), u"happy");
  EXPECT_EQ(w->CurrentWord, u"happy");

  w->SetKeyWordText(u"walk on");
  w->C1Click(w->C1);
  EXPECT_EQ(ClipboardText(), u"walk on");
  // Copy > Selected word copies what Copy copies.
  w->SelWordMenClick(w->SelWordMen);
  EXPECT_EQ(ClipboardText(), u"happy");
  w->Hide();
}

TEST_F(Menus, BookmarksAreAddedEditedAndSavedToAFile) {
  auto w = StartPortable(u"menus_bookmarks");
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->GetDataFolder(), folder);
  const std::u16string file = folder + u"bookmarks.txt";
  w->SetKeyWordText(u" sad ");
  w->AddBookMenClick(w->AddBookMen);
  w->SetKeyWordText(u"happy");
  w->AddBookMenClick(w->AddBookMen);
  w->AddBookMenClick(w->AddBookMen);
  EXPECT_EQ(FileBytes(file), "\xEF\xBB\xBFhappy\r\nhappy\r\nsad");

  // The editor: Delete the selected entry, Sort, then Close keeps the changes.
  auto edit = [&](std::function<void(TBookDi&)> steps) {
    Application().Post([&] {
      auto* dialog = dynamic_cast<TBookDi*>(w->OpenDialog);
      ASSERT_NE(dialog, nullptr);
      steps(*dialog);
    });
    w->View1Click(w->View1);
    EXPECT_EQ(w->OpenDialog, nullptr);
  };
  edit([&](TBookDi& d) {
    EXPECT_EQ(d.Caption(), u"Bookmarks");
    EXPECT_FALSE(d.Delbut->Enabled());
    EXPECT_TRUE(d.PopMenu->AutoPopup());
    d.BookCombo->SetItemIndex(0);
    d.BookComboClick(d.BookCombo);
    EXPECT_TRUE(d.Delbut->Enabled());
    d.DelbutClick(d.Delbut);
    EXPECT_FALSE(d.Delbut->Enabled());
    d.Button1Click(d.Button1);
    EXPECT_THAT(d.List(), ElementsAre(u"happy", u"sad"));
    PostMessageW(d.Button2->Handle(), BM_CLICK, 0, 0);
  });
  EXPECT_EQ(FileBytes(file), "\xEF\xBB\xBFhappy\r\nsad");

  // Esc discards; so does the close box.
  edit([&](TBookDi& d) {
    d.DelbutClick(d.Delbut);
    d.BookCombo->SetItems({});
    test::PressKey(d.BookCombo->EditHandle(), VK_ESCAPE);
  });
  edit([&](TBookDi& d) {
    d.BookCombo->SetItems({});
    PostMessageW(d.Handle(), WM_CLOSE, 0, 0);
  });
  EXPECT_EQ(FileBytes(file), "\xEF\xBB\xBFhappy\r\nsad");

  // Enter on an entry closes the editor and looks the entry up; Delete deletes the selected one.
  edit([&](TBookDi& d) {
    d.BookCombo->SetItemIndex(0);
    test::PressKey(d.BookCombo->EditHandle(), VK_DELETE);
    EXPECT_THAT(d.List(), ElementsAre(u"sad"));
    d.BookCombo->SetItemIndex(0);
    test::PressKey(d.BookCombo->EditHandle(), VK_RETURN);
  });
  EXPECT_EQ(w->CurrentWord, u"sad");
  EXPECT_THAT(w->BookmarkList->List(), ElementsAre(u"sad"));

  // Save to file.. writes the entries as a UTF-8 text file.
  menuPrompts.save.FileName = folder + u"exported.txt";
  edit([&](TBookDi& d) {
    d.Savetofile1Click(d.Savetofile1);
    d.SetModalResult(mrCancel);
  });
  EXPECT_EQ(menuPrompts.save.SeenFilter, u"Text file|*.txt");
  EXPECT_EQ(FileBytes(folder + u"exported.txt"), "\xEF\xBB\xBFsad\r\n");
}

TEST_F(Menus, TwoWindowsKeepEachOthersBookmarksAndAFailedWriteIsReported) {
  auto first = StartPortable(u"menus_two");
  auto second = Start();
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  first->BookmarkMenClick(first->BookmarkMen);
  second->BookmarkMenClick(second->BookmarkMen);
  first->SetKeyWordText(u"happy");
  first->AddBookMenClick(first->AddBookMen);
  second->SetKeyWordText(u"sad");
  second->AddBookMenClick(second->AddBookMen);
  EXPECT_EQ(FileBytes(folder + u"bookmarks.txt"), "\xEF\xBB\xBFsad\r\nhappy");

  // The file cannot be replaced: the window says so and keeps the bookmark for the next save.
  const std::filesystem::path blocker(ToWide(folder + u"bookmarks.txt.tmp"));
  std::filesystem::create_directories(blocker);
  first->SetKeyWordText(u"walk");
  first->AddBookMenClick(first->AddBookMen);
  ASSERT_EQ(menuPrompts.errors.size(), 1u);
  EXPECT_THAT(Utf16ToUtf8(menuPrompts.errors[0]),
              ::testing::StartsWith("The bookmarks could not be saved in " +
                                    Utf16ToUtf8(folder) + "bookmarks.txt."));
  EXPECT_EQ(FileBytes(folder + u"bookmarks.txt"), "\xEF\xBB\xBFsad\r\nhappy");
  std::filesystem::remove(blocker);
  first->SetKeyWordText(u"glad");
  first->AddBookMenClick(first->AddBookMen);
  EXPECT_EQ(FileBytes(folder + u"bookmarks.txt"), "\xEF\xBB\xBFglad\r\nwalk\r\nsad\r\nhappy");
}

TEST_F(Menus, BasicEnglishChoicesAreSavedInBothStores) {
  for (bool portable : {false, true}) {
    SCOPED_TRACE(portable ? "settings.ini" : "registry");
    menuPrompts = TRecordingMenuPrompts();
    TOwned<TTestWindow> w;
    std::u16string dbFolder;
    if (portable) {
      w = StartPortable(u"menus_basic");
      dbFolder = folder;
    } else {
      UserValues({{u"Database File", DictionaryFile()}});
      w = Start();
      dbFolder = *dictionaryFolder_;
      EXPECT_EQ(w->GetDataFolder(), GetSpecialFolder(TSpecialFolder::sfAppData) + u"Lexorin\\");
    }
    ASSERT_NE(w, nullptr);
    auto stored = [&](const char16_t* name) {
      std::unique_ptr<TSettingFile> store = SettingData()->CreateSettingFile();
      EXPECT_TRUE(store->OpenKey(kTestKey, false));
      return store->ValueExists(name) ? store->ReadString(name) : u"(missing)";
    };
    auto storedNumber = [&](const char16_t* name) {
      std::unique_ptr<TSettingFile> store = SettingData()->CreateSettingFile();
      EXPECT_TRUE(store->OpenKey(kTestKey, false));
      return store->ReadInteger(name);
    };
    PutFile(dbFolder + u"Globish.txt", "\xEF\xBB\xBFwalk\r\nhappy\r\n");
    w->LookupWord(u"happy");

    w->BasicCustomMenClick(w->BasicGlobishMen);
    EXPECT_EQ(w->BasicEnglish, u"Globish");
    ASSERT_NE(w->BasicList, nullptr);
    EXPECT_TRUE(w->IsBoldListWord(u"happy", 0));
    EXPECT_FALSE(w->IsBoldListWord(u"glad", ufBasic));
    EXPECT_EQ(w->CurrentWord, u"happy");
    EXPECT_EQ(stored(u"Basic English"), u"Globish");
    w->EditWdsClick(w->BasicEditMen);
    EXPECT_TRUE(menuPrompts.opened.empty());

    // A custom list: cancelled, nothing changes; chosen, it is the list and can be edited.
    const std::u16string custom = dbFolder + u"my basic words.txt";
    PutFile(custom, "glad\r\n");
    w->BasicCustomMenClick(w->BasicCustomMen);
    EXPECT_EQ(menuPrompts.open.Asked, 1);
    EXPECT_EQ(w->BasicEnglish, u"Globish");
    EXPECT_EQ(menuPrompts.open.SeenFilter, u"Text file|*.txt");
    EXPECT_EQ(menuPrompts.open.SeenExt, u"txt");
    EXPECT_TRUE(menuPrompts.open.SeenOptions & ofFileMustExist);
    menuPrompts.open.FileName = custom;
    w->BasicCustomFileMenClick(w->BasicCustomFileMen);
    EXPECT_EQ(w->BasicEnglish, custom);
    EXPECT_EQ(stored(u"Basic English"), custom);
    EXPECT_TRUE(w->IsBoldListWord(u"glad", 0));
    w->BasicCustomFileMenClick(w->BasicCustomFileMen);
    EXPECT_EQ(menuPrompts.open.SeenFileName, custom);
    w->EditWdsClick(w->BasicEditMen);
    EXPECT_THAT(menuPrompts.opened, ElementsAre(custom));

    // Bold off: no list, the option saved.
    w->BoldBasicMenClick(w->BoldBasicMen);
    EXPECT_FALSE(w->BoldBasic);
    EXPECT_EQ(w->BasicList, nullptr);
    EXPECT_EQ(storedNumber(u"Basic bold"), 0);
    w->BoldBasicMenClick(w->BoldBasicMen);
    w->BasicCustomMenClick(w->BasicLexorinMen);
    EXPECT_EQ(w->BasicEnglish, u"");
    EXPECT_EQ(w->BasicList, nullptr);
    EXPECT_EQ(stored(u"Basic English"), u"");
    EXPECT_EQ(storedNumber(u"Basic bold"), 1);
  }
}

}  // namespace
}  // namespace lx
