// The main window's dialogs in real windows: Preferences with the start-with-Windows value and
// the settings in the registry and in a portable settings.ini, the hot-key dialog and the hot
// key's registration with its fallback letters, the font dialog, the tips, the About box, the
// speech button's order, the recordings folder, and the help viewer behind F1 and Contents.
#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/errors.h"
#include "common/ini_settings.h"
#include "common/os_mouse_hook.h"
#include "common/os_registry_settings.h"
#include "common/os_text.h"
#include "mainwindow/hot_key_rules.h"
#include "mainwindow/preference_rules.h"
#include "mainwindow/setting_data.h"
#include "mainwindow/tip_rules.h"
#include "mainwindow/win_about.h"
#include "mainwindow/win_free_di.h"
#include "mainwindow/win_help.h"
#include "mainwindow/win_hint_form.h"
#include "mainwindow/win_hot_key_di.h"
#include "mainwindow/win_pref_di.h"
#include "tests/common/win_test_support.h"
#include "tests/engine/fixture_db.h"
#include "tests/mainwindow/win_mainwindow_support.h"
#include "tests/test_support.h"
#include "tests/ui/win_ui_support.h"
#include "ui/win_application.h"
#include "ui/win_button.h"
#include "ui/win_check_box.h"
#include "ui/win_combo_box.h"
#include "ui/win_hot_key.h"
#include "ui/win_label.h"
#include "ui/win_list_box.h"
#include "ui/win_lx_combo_box.h"
#include "ui/win_radio_button.h"
#include "ui/win_radio_group.h"
#include "ui/win_scroll_box.h"
#include "ui/win_tab_control.h"
#include "ui/win_timer.h"
#include "ui/win_url_label.h"
#include "window/win_def_controls.h"
#include "window/win_sound_player.h"

namespace lx {
namespace {

// The settings key the tests use in place of the program's own. SetUp and TearDown delete it under
// both roots, and a portable settings.ini is read under the same name.
const std::u16string kTestKey = u"\\Software\\LexorinTest\\Dialogs";
// Without a leading backslash, unlike kTestKey, because this path goes straight to the Win32
// registry functions, which take subkeys relative to a root.
const std::wstring kRunKeyW = L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Run";

// Writes into a list owned by the test, because the window owns the speaker that its factory
// returns and the record has to outlive it.
class TRecordingSpeaker : public ISpeaker {
 public:
  explicit TRecordingSpeaker(std::vector<std::u16string>& spoken, bool fail)
      : spoken_(spoken), fail_(fail) {}
  void Speak(const std::u16string& text) override {
    // Throws before recording, so a failing speaker leaves the list empty.
    if (fail_) throw ELexorinError("no voice here");
    spoken_.push_back(text);
  }

 private:
  std::vector<std::u16string>& spoken_;
  bool fail_;
};

// Keeps sound data and file names apart, so a test can tell a clip from the dictionary's sound
// file from a single recording on disk. Both methods report success, which keeps the window from
// falling back to another source.
class TRecordingPlayer : public ISoundPlayer {
 public:
  bool PlayData(const std::vector<uint8_t>& image) override {
    images.push_back(image);
    return true;
  }
  bool PlayFile(const std::u16string& fileName) override {
    files.push_back(fileName);
    return true;
  }
  std::vector<std::vector<uint8_t>> images;
  std::vector<std::u16string> files;
};

// An external-dictionary page that answers whether it played the keyword's sound.
class TSoundPage : public TNoExtraPages {
 public:
  explicit TSoundPage(bool hasSound, std::vector<std::u16string>& asked)
      : hasSound_(hasSound), asked_(asked) {}
  bool PlayWordSound(const std::u16string& keyWord) override {
    // The question is recorded before the answer, so a test sees that the page was asked whatever
    // it replied.
    asked_.push_back(keyWord);
    return hasSound_;
  }

 private:
  bool hasSound_;
  std::vector<std::u16string>& asked_;
};

// While alive, runs `answer` on each modal form that `find` gives and that nothing has answered
// yet, from a timer of the message loop (so also inside the modal loops of the dialogs).
class TDialogDriver {
 public:
  // Create it before the call that opens the dialog, since that call returns only once the dialog
  // is closed. The timer's handler captures this, so the driver has to stay where it was built.
  TDialogDriver(std::function<TForm*()> find, std::function<void(TForm&)> answer)
      : find_(std::move(find)), answer_(std::move(answer)), timer_(nullptr) {
    timer_.SetInterval(20);
    timer_.OnTimer = [this](TObject*) {
      TForm* form = find_();
      // A form may already be found before its modal loop has begun, and one with a result is just
      // waiting for that loop to end. The running_ test stops a second entry when the answer
      // itself pumps messages, since the timer goes on ticking there.
      if (!form || !form->IsModal() || form->ModalResult() != mrNone || running_) return;
      running_ = true;
      // Counted before the answer runs, so it is the number of answers begun. A dialog left
      // unanswered by its callback would be counted again at the next tick.
      ++answered;
      answer_(*form);
      running_ = false;
    };
  }
  int answered = 0;

 private:
  std::function<TForm*()> find_;
  std::function<void(TForm&)> answer_;
  // Declared after the two callbacks, so it is destroyed before them and no tick can reach a
  // callback that is gone.
  TTimer timer_;
  bool running_ = false;
};

// The "Lexorin" Run value under a root, or nothing.
std::optional<std::wstring> RunValue(HKEY root) {
  wchar_t buffer[600] = {};
  // RegGetValueW takes the size in bytes, not characters, so the 600 characters count as 1200
  // bytes. A missing value, another type or a longer text gives nothing.
  DWORD size = sizeof(buffer);
  if (RegGetValueW(root, kRunKeyW.c_str(), L"Lexorin", RRF_RT_REG_SZ, nullptr, buffer, &size) !=
      ERROR_SUCCESS)
    return std::nullopt;
  return std::wstring(buffer);
}

void DeleteRunValues() {
  // Both roots, because an administrator install writes to the machine key. A key that is missing
  // or may not be written is passed over, and deleting an absent value does no harm.
  for (HKEY root : {HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE}) {
    HKEY key;
    if (RegOpenKeyExW(root, kRunKeyW.c_str(), 0, KEY_SET_VALUE, &key) == ERROR_SUCCESS) {
      RegDeleteValueW(key, L"Lexorin");
      RegCloseKey(key);
    }
  }
}

// The callback returns TRUE to go on to the next window and FALSE to stop at the first match,
// whose handle it stores through the pointer in the parameter.
BOOL CALLBACK FindVisibleDialog(HWND h, LPARAM found) {
  wchar_t cls[16] = {};
  GetClassNameW(h, cls, 16);
  // #32770 is the window class Windows gives its own dialogs. A longer class name is cut to 15
  // characters by the buffer and so cannot match.
  if (std::wstring(cls) != L"#32770" || !IsWindowVisible(h)) return TRUE;
  *reinterpret_cast<HWND*>(found) = h;
  return FALSE;
}

// A system dialog (font, message box) this thread shows, or null.
HWND VisibleDialogOfThisThread() {
  HWND found = nullptr;
  // Lists the windows of this thread alone, so a dialog of another program is not taken for ours.
  // The result stays null when nothing matches.
  EnumThreadWindows(GetCurrentThreadId(), FindVisibleDialog, LPARAM(&found));
  return found;
}

fixture::TFile WriteDictionary(const std::u16string& path) {
  fixture::TOptions options;
  options.Synsets = {{wtNoun, u"walk:the act of walking"}, {wtNoun, u"walker:a person who walks"}};
  std::vector<fixture::TWord> words;
  // The second number is the index into Synsets above: walk gets sense 0 and walker sense 1.
  // Adding a synset in front would shift both.
  for (auto [w, sense] : {std::pair{u"walk", 0}, std::pair{u"walker", 1}}) {
    fixture::TWord word(w, WordTypeBit(wtNoun));
    word.Senses = {sense};
    words.push_back(word);
  }
  return fixture::Write(path, words, options);
}

// Writes the dictionary once per suite, while each test gets clean registry keys, reset globals
// and its own window. HotKeys and Speech build on it, and their SetUp and TearDown have to call
// these.
class Dialogs : public test::UiTest {
 protected:
  // Runs again for each suite derived from this fixture, so the static pointers are filled anew
  // after TearDownTestSuite has deleted what they held.
  static void SetUpTestSuite() {
    RegisterMainWindowClasses();
    folder_ = new std::u16string(test::ScratchFolder(u"dialogs_dict"));
    file_ = new fixture::TFile(WriteDictionary(*folder_ + u"lexo.lx6"));
  }
  static void TearDownTestSuite() {
    delete file_;
    delete folder_;
  }
  void SetUp() override {
    test::UiTest::SetUp();
    // Cleared here as well as in TearDown, so that keys left by a run that was broken off do not
    // change the result.
    test::DeleteRegistryTree(HKEY_CURRENT_USER, kTestKey);
    test::DeleteRegistryTree(HKEY_LOCAL_MACHINE, kTestKey);
    // The Run key exists on any installed system; a fresh prefix may lack it.
    HKEY run;
    // Opens the key if it exists and creates it if not. The handle is not needed, so it is closed
    // at once.
    if (RegCreateKeyExW(HKEY_CURRENT_USER, kRunKeyW.c_str(), 0, nullptr, 0, KEY_READ, nullptr, &run,
                        nullptr) == ERROR_SUCCESS)
      RegCloseKey(run);
    DeleteRunValues();
    // A program folder apart from the portable one, so settings go to the registry unless a test
    // calls MakePortable.
    ReplaceSettingData(MakeSystemSettingData(test::ScratchFolder(u"dialogs_program")));
    // These are globals of the process, not members of the window, so a value left by an earlier
    // test would otherwise reach this one.
    ResidentMode = nullptr;
    HintsFlags = 0;
    LookupClipboardOnStart = false;
    GetSelTextOnClick = true;
    MainHotKey = kDefaultMainHotKey;
    MouseHotKey = 0;
    // The viewer is a member of the fixture, so TearDown has to unset this pointer before the
    // fixture is destroyed.
    SetHelpViewer(&help);
  }
  void TearDown() override {
    // The window goes first, while the help viewer and the setting data it may use on its way out
    // are still in place.
    window.reset();
    SetHelpViewer(nullptr);
    ReplaceSettingData(nullptr);
    ResidentMode = nullptr;
    RemoveMouseHook();
    test::DeleteRegistryTree(HKEY_CURRENT_USER, kTestKey);
    test::DeleteRegistryTree(HKEY_LOCAL_MACHINE, kTestKey);
    // The hot keys are saved under a key of their own, outside kTestKey, so the deletions above do
    // not cover them.
    test::DeleteRegistryTree(HKEY_CURRENT_USER, kHotKeySettingsKey);
    DeleteRunValues();
    test::PumpPending();
    test::UiTest::TearDown();
  }

  // A started main window on the fixture dictionary; the user's key holds its file.
  TLXDLLForm& Start() {
    auto store = TRegistrySettingFile::CreateReg(HKEY_CURRENT_USER);
    EXPECT_TRUE(store->OpenKey(kTestKey, true));
    store->WriteString(u"Database File", file_->Path);
    // Closes the key before the window opens it to read its settings.
    store.reset();
    return StartWindow();
  }
  // Writes no settings first, for tests that put them in the machine key or beside the program.
  // The fixture owns the window, and TearDown destroys it.
  TLXDLLForm& StartWindow() {
    window.reset(CreateForm<TLXDLLForm>(nullptr));
    window->Initialize(kTestKey);
    return *window;
  }
  // The program folder of a portable copy: the dictionary and an empty settings.ini.
  std::u16string MakePortable() {
    const std::u16string folder = test::ScratchFolder(u"dialogs_portable");
    CopyFileW(ToWide(file_->Path).c_str(), ToWide(folder + u"lexo.lx6").c_str(), FALSE);
    DeleteFileW(ToWide(folder + u"settings.ini").c_str());
    // Opened with no sharing, so the handle has to be closed at once or the settings code could
    // not open the file. CREATE_ALWAYS leaves it empty.
    CloseHandle(CreateFileW(ToWide(folder + u"settings.ini").c_str(), GENERIC_WRITE, 0, nullptr,
                            CREATE_ALWAYS, 0, nullptr));
    // Comes after the file exists, so the new setting data finds settings.ini whenever it looks
    // for it.
    ReplaceSettingData(MakeSystemSettingData(folder));
    return folder;
  }
  // The window's open child dialog as a T, or null.
  template <class T>
  std::function<TForm*()> Child() {
    // OpenDialog is read at each call, not when the finder is made, so one driver can serve
    // several dialogs in turn. A dialog of another type gives null and is left unanswered.
    return [this]() -> TForm* { return window ? dynamic_cast<T*>(window->OpenDialog) : nullptr; };
  }

  test::TRecordingHelp help;
  TOwned<TLXDLLForm> window;
  static inline std::u16string* folder_ = nullptr;
  static inline fixture::TFile* file_ = nullptr;
};

// ---- Preferences ----

TEST_F(Dialogs, PreferencesShowTheOptionsAndOkAppliesAndSavesThem) {
  TLXDLLForm& w = Start();
  // The stored number is not the position in the list: variety 2 is item 1 here, and Britain, item
  // 3 below, is stored as 1.
  w.SetEnglishVariant(2);
  w.Usage.RegionMode = TRegionMode(2);
  w.NumCols = 2;
  w.ShowExamples = true;
  w.LookupWord(u"walk");
  bool checked = false;
  {
    // The block ends this driver before the second one is made further down. Otherwise both would
    // find the next dialog, and this one's expectations would run on changed settings.
    TDialogDriver driver(Child<TPrefDi>(), [&](TForm& form) {
      auto& d = static_cast<TPrefDi&>(form);
      // America, and the locale option as stored.
      EXPECT_EQ(d.EngType->ItemIndex(), 1);
      EXPECT_EQ(d.ShowOpts->ItemIndex(), 2);
      // The list counts from 0, so 2 columns are item 1, and item 2 chosen below is saved as 3.
      EXPECT_EQ(d.NumCols->ItemIndex(), 1);
      // The box and the field are opposites: checked means that vulgar words are not hidden.
      EXPECT_TRUE(d.ShowVulgarBox->Checked() == !w.Usage.HideVulgar);
      EXPECT_TRUE(d.StartupRun->Enabled());
      EXPECT_FALSE(d.StartupRun->Checked());
      EXPECT_EQ(d.StartupLab->Caption(),
                u"(allows one-click lookup in any program - check hotkey settings)");
      EXPECT_EQ(d.HelpContext(), 10);
      // International flags the other locales; then Britain, chosen as a click would.
      d.EngType->Button(0)->SetChecked(true);
      // Picking International moved this from 2 to 1. Britain, picked next, leaves it there, which
      // is why RegionMode is expected to be 1 after OK.
      EXPECT_EQ(d.ShowOpts->ItemIndex(), 1);
      d.EngType->Button(3)->SetChecked(true);
      d.ShowExamples->SetChecked(false);
      d.NumCols->SetItemIndex(2);
      d.StartupRun->SetChecked(true);
      d.LookupClipBox->SetChecked(true);
      checked = true;
      d.OKBut->Click();
    });
    // Returns when the dialog has closed, so all that the driver checks and changes has happened
    // by the next line.
    w.Preferences1Click(nullptr);
  }
  // Expectations inside the callback prove nothing if it did not run, so this makes a dialog that
  // failed to open a failure.
  ASSERT_TRUE(checked);
  EXPECT_EQ(w.OpenDialog, nullptr);
  EXPECT_EQ(w.Usage.EnglishVariety, 1);
  EXPECT_EQ(int(w.Usage.RegionMode), 1);
  EXPECT_FALSE(w.ShowExamples);
  EXPECT_EQ(w.NumCols, 3);
  EXPECT_TRUE(LookupClipboardOnStart);
  // The Run value starts the launcher from the dictionary's folder.
  EXPECT_EQ(RunValue(HKEY_CURRENT_USER), L"\"" + ToWide(*folder_) + L"lexo32.exe\" -startup");
  EXPECT_FALSE(RunValue(HKEY_LOCAL_MACHINE));
  // Saved at once, in the registry.
  auto store = TRegistrySettingFile::CreateReg(HKEY_CURRENT_USER);
  // Read through a fresh store while the window is still open, so the values must have been
  // written by OK and not at closing.
  ASSERT_TRUE(store->OpenKeyReadOnly(kTestKey));
  EXPECT_EQ(store->ReadInteger(u"English"), 1);
  EXPECT_EQ(store->ReadInteger(u"Show opt"), 1);
  EXPECT_EQ(store->ReadInteger(u"Show usage"), 0);
  EXPECT_EQ(store->ReadInteger(u"NumCols"), 3);
  EXPECT_EQ(store->ReadInteger(u"Lookup clipboard"), 1);

  // Clearing the box deletes the value; Cancel changes nothing.
  TDialogDriver clear(Child<TPrefDi>(), [&](TForm& form) {
    auto& d = static_cast<TPrefDi&>(form);
    EXPECT_TRUE(d.StartupRun->Checked());
    d.StartupRun->SetChecked(false);
    d.OKBut->Click();
  });
  w.Preferences1Click(nullptr);
  EXPECT_FALSE(RunValue(HKEY_CURRENT_USER));
}

TEST_F(Dialogs, CancelKeepsEverythingAndTheUKVarietySurvivesOk) {
  TLXDLLForm& w = Start();
  w.SetEnglishVariant(4);
  int opened = 0;
  TDialogDriver cancel(Child<TPrefDi>(), [&](TForm& form) {
    auto& d = static_cast<TPrefDi&>(form);
    ++opened;
    // The UK has no item: none is chosen.
    EXPECT_EQ(d.EngType->ItemIndex(), -1);
    // Flipped in both rounds: Escape has to drop the change the first time and OK has to keep it
    // the second.
    d.ShowExamples->SetChecked(!d.ShowExamples->Checked());
    d.StartupRun->SetChecked(true);
    if (opened == 1) {
      // The key goes to the control with the focus, as a typed Escape would, so the dialog's own
      // key handling is tested rather than its Cancel button.
      test::PressKey(GetFocus(), VK_ESCAPE);
    } else {
      d.OKBut->Click();
    }
  });
  const bool examples = w.ShowExamples;
  w.Preferences1Click(nullptr);
  EXPECT_EQ(w.ShowExamples, examples);
  EXPECT_FALSE(RunValue(HKEY_CURRENT_USER));
  w.Preferences1Click(nullptr);
  EXPECT_EQ(opened, 2);
  // With no item chosen, OK must leave the stored variety at 4 and not write a value made from
  // item -1.
  EXPECT_EQ(w.Usage.EnglishVariety, 4);
  EXPECT_NE(w.ShowExamples, examples);
}

TEST_F(Dialogs, AnAdministratorInstallKeepsItsStartupValueInTheMachineKey) {
  {
    auto machine = TRegistrySettingFile::CreateReg(HKEY_LOCAL_MACHINE);
    ASSERT_TRUE(machine->OpenKey(kTestKey, true));
    // The window takes these values in the machine key as an administrator install, as the check
    // of AdminInstall below confirms. The block closes the key before the window starts.
    machine->WriteString(u"Ver", u"6");
    machine->WriteString(u"Database File", file_->Path);
  }
  // Not Start, which would also write the database path to the user's key.
  TLXDLLForm& w = StartWindow();
  ASSERT_TRUE(w.AdminInstall);
  TDialogDriver driver(Child<TPrefDi>(), [&](TForm& form) {
    auto& d = static_cast<TPrefDi&>(form);
    // This prefix lets the program write the machine's keys.
    EXPECT_TRUE(d.StartupRun->Enabled());
    d.StartupRun->SetChecked(true);
    d.OKBut->Click();
  });
  w.Preferences1Click(nullptr);
  EXPECT_TRUE(RunValue(HKEY_LOCAL_MACHINE));
  EXPECT_FALSE(RunValue(HKEY_CURRENT_USER));
}

TEST_F(Dialogs, APortableCopyCannotStartWithWindowsAndSavesToItsSettingsFile) {
  const std::u16string folder = MakePortable();
  TLXDLLForm& w = StartWindow();
  ASSERT_TRUE(w.Portable);
  TDialogDriver driver(Child<TPrefDi>(), [&](TForm& form) {
    auto& d = static_cast<TPrefDi&>(form);
    EXPECT_FALSE(d.StartupRun->Enabled());
    EXPECT_FALSE(d.StartupLab->Enabled());
    EXPECT_EQ(d.StartupLab->Caption(), u"(Re-install to change this option)");
    // Code can still check a disabled box. OK must ignore it here, so the test looks for a Run
    // value afterwards and expects none.
    d.StartupRun->SetChecked(true);
    // Item 4 is stored as variety 3, the number expected in the file below.
    d.EngType->Button(4)->SetChecked(true);
    d.OKBut->Click();
  });
  w.Preferences1Click(nullptr);
  EXPECT_FALSE(RunValue(HKEY_CURRENT_USER));
  TIniSettingFile ini(folder + u"settings.ini");
  ASSERT_TRUE(ini.OpenKeyReadOnly(kTestKey));
  EXPECT_EQ(ini.ReadInteger(u"English"), 3);
}

// ---- Hot keys ----

class HotKeys : public Dialogs {
 protected:
  // Another program's window holding a hot key.
  test::TRecordingWindow other;
  // Stands for the window that receives the hot key in resident mode. Registrations are made on
  // its handle, and the dialog is given the same handle.
  test::TRecordingWindow tray;
  std::vector<std::u16string> told;
  std::function<void(const std::u16string&)> tell = [this](const std::u16string& t) {
    told.push_back(t);
  };
  void TearDown() override {
    // Hot keys are held system-wide, so one left registered would look taken to the next test.
    // Unregistering one that is not held merely fails.
    UnregisterHotKey(tray.Handle(), kMainHotKeyId);
    UnregisterHotKey(other.Handle(), 1);
    Dialogs::TearDown();
  }
  // Whether the combination is free now (taken, it fails with 1409).
  bool Free(UINT modifiers, UINT key) {
    // The test is to take the key and give it back at once. Id 2 keeps it apart from id 1, with
    // which the tests occupy a key on the same window.
    if (!RegisterHotKey(other.Handle(), 2, modifiers, key)) {
      // 1409 is the system's code for a hot key already registered. Another error fails the test
      // instead of passing for a taken key.
      EXPECT_EQ(GetLastError(), 1409u);
      return false;
    }
    UnregisterHotKey(other.Handle(), 2);
    return true;
  }
  // Gives -1 both when the key is missing and when the value is. The store comes from the current
  // setting data, so it follows a portable copy too.
  int SavedHotKey() {
    auto store = SettingData()->CreateSettingFile();
    if (!store->OpenKeyReadOnly(kHotKeySettingsKey)) return -1;
    return store->ReadIntegerDef(u"HotKey", -1);
  }
};

TEST_F(HotKeys, TheHotKeyRegistersOnTheGivenWindowAndATakenOneFallsBackToALetter) {
  ASSERT_TRUE(RegisterMainHotKey(tray.Handle(), tell));
  EXPECT_EQ(MainHotKey, kDefaultMainHotKey);
  EXPECT_FALSE(Free(MOD_CONTROL | MOD_ALT, 'W'));
  // Registering again keeps the key: the window's own registration does not count as taken.
  ASSERT_TRUE(RegisterMainHotKey(tray.Handle(), tell));
  EXPECT_EQ(MainHotKey, kDefaultMainHotKey);
  EXPECT_TRUE(told.empty());
  UnregisterHotKey(tray.Handle(), kMainHotKeyId);

  // Another program holds Ctrl+Alt+W: Ctrl+Alt+B, saved and told.
  ASSERT_TRUE(RegisterHotKey(other.Handle(), 1, MOD_CONTROL | MOD_ALT, 'W'));
  ASSERT_TRUE(RegisterMainHotKey(tray.Handle(), tell));
  // 0x42 is the letter B and 0xC000 the Ctrl and Alt bits together, so just the letter differs
  // from the default.
  EXPECT_EQ(MainHotKey, 0xC042);
  EXPECT_FALSE(Free(MOD_CONTROL | MOD_ALT, 'B'));
  // Exactly one message: the two registrations that succeeded before told nothing.
  ASSERT_EQ(told.size(), 1u);
  EXPECT_EQ(told[0], HotKeyFallbackMessage(u'B'));
  EXPECT_EQ(SavedHotKey(), 0xC042);
}

TEST_F(HotKeys, TheFallbackIsSavedInAPortableSettingsFile) {
  const std::u16string folder = MakePortable();
  ASSERT_TRUE(RegisterHotKey(other.Handle(), 1, MOD_CONTROL | MOD_ALT, 'W'));
  ASSERT_TRUE(RegisterMainHotKey(tray.Handle(), tell));
  TIniSettingFile ini(folder + u"settings.ini");
  ASSERT_TRUE(ini.OpenKeyReadOnly(kHotKeySettingsKey));
  EXPECT_EQ(ini.ReadInteger(u"HotKey"), 0xC042);
  // The fallback saves the whole group of hot-key settings, not just the changed one, so the mouse
  // hot key appears with the 0 that SetUp gave it.
  EXPECT_EQ(ini.ReadInteger(u"MHotKey"), 0);
  EXPECT_EQ(ini.ReadInteger(u"Disable COM"), 0);
}

TEST_F(HotKeys, TheDialogEditsBothHotKeysAndRegistersThemAgainWhenItCloses) {
  // The right button with no modifier, a combination the dialog refuses, so OK starts out
  // disabled.
  MouseHotKey = kMouseRight;
  ASSERT_TRUE(RegisterMainHotKey(tray.Handle(), tell));
  bool checked = false;
  // Found through HotKeyDialog and not through the window's OpenDialog, because no main window
  // exists in this test.
  TDialogDriver driver([] { return HotKeyDialog(); },
                       [&](TForm& form) {
                         auto& d = static_cast<THotKeyDi&>(form);
                         // Open: the hot key is free for the keys being chosen.
                         EXPECT_TRUE(Free(MOD_CONTROL | MOD_ALT, 'W'));
                         EXPECT_EQ(d.HotKey->HotKey(), kDefaultMainHotKey);
                         EXPECT_TRUE(d.EnableHook->Checked());
                         EXPECT_TRUE(d.RB->Checked());
                         // A plain right click is refused; Ctrl allows it; Middle alone too.
                         EXPECT_FALSE(d.Button1->Enabled());
                         d.CtrlB->SetChecked(true);
                         EXPECT_TRUE(d.Button1->Enabled());
                         d.CtrlB->SetChecked(false);
                         d.MB->SetChecked(true);
                         EXPECT_TRUE(d.Button1->Enabled());
                         d.AltB->SetChecked(true);
                         // A second request only brings the open dialog forward.
                         ShowHotKeyDialog(nullptr, tray.Handle(), tell);
                         EXPECT_EQ(HotKeyDialog(), &d);
                         d.HotKey->SetHotKey(TShortCut(scCtrl | scShift | 'Q'));
                         checked = true;
                         d.Button1->Click();
                       });
  ShowHotKeyDialog(nullptr, tray.Handle(), tell);
  ASSERT_TRUE(checked);
  // The request made while the dialog was open did not lead to a second one that needed an answer.
  EXPECT_EQ(driver.answered, 1);
  EXPECT_EQ(HotKeyDialog(), nullptr);
  EXPECT_EQ(MainHotKey, scCtrl | scShift | 'Q');
  EXPECT_EQ(MouseHotKey, kMouseMiddle | kMouseAlt);
  EXPECT_FALSE(Free(MOD_CONTROL | MOD_SHIFT, 'Q'));
  // The old combination is given up once the new one is registered; holding both would keep
  // Ctrl+Alt+W from other programs.
  EXPECT_TRUE(Free(MOD_CONTROL | MOD_ALT, 'W'));
  auto store = SettingData()->CreateSettingFile();
  ASSERT_TRUE(store->OpenKeyReadOnly(kHotKeySettingsKey));
  EXPECT_EQ(store->ReadInteger(u"HotKey"), scCtrl | scShift | 'Q');
  EXPECT_EQ(store->ReadInteger(u"MHotKey"), kMouseMiddle | kMouseAlt);
}

TEST_F(HotKeys, CancelKeepsTheValuesAndOffStoresNoMouseHotKey) {
  MouseHotKey = kDefaultMouseHotKey;
  int round = 0;
  TDialogDriver driver([] { return HotKeyDialog(); },
                       [&](TForm& form) {
                         auto& d = static_cast<THotKeyDi&>(form);
                         d.HotKey->SetHotKey(TShortCut(scCtrl | scAlt | 'J'));
                         // The first round cancels and the second confirms. Both set the same new
                         // key, so the difference in the results comes from the button alone.
                         if (++round == 1) {
                           d.Button2->Click();
                           return;
                         }
                         // Off: every control of the group is disabled and OK is allowed whatever
                         // they show.
                         d.CtrlB->SetChecked(false);
                         d.EnableHook->SetChecked(false);
                         EXPECT_FALSE(d.RB->Enabled());
                         EXPECT_TRUE(d.Button1->Enabled());
                         d.Button1->Click();
                       });
  ShowHotKeyDialog(nullptr, tray.Handle(), tell);
  EXPECT_EQ(MainHotKey, kDefaultMainHotKey);
  EXPECT_EQ(MouseHotKey, kDefaultMouseHotKey);
  // Cancelled or not, the hot key is back.
  EXPECT_FALSE(Free(MOD_CONTROL | MOD_ALT, 'W'));
  ShowHotKeyDialog(nullptr, tray.Handle(), tell);
  // Switching the hook off is stored as 0, whichever buttons the disabled group still shows.
  EXPECT_EQ(MouseHotKey, 0);
  EXPECT_EQ(MainHotKey, scCtrl | scAlt | 'J');
}

TEST_F(HotKeys, TheMainWindowOpensItOnlyInResidentMode) {
  TLXDLLForm& w = Start();
  int shown = 0;
  TDialogDriver driver([] { return HotKeyDialog(); },
                       [&](TForm& form) {
                         ++shown;
                         // The window remembers its child dialog while it is open.
                         EXPECT_EQ(w.OpenDialog, &form);
                         static_cast<THotKeyDi&>(form).Button2->Click();
                       });
  // Without a resident window the command must return with no dialog. Setting ResidentMode to a
  // window's handle is all that changes before the second call.
  w.DoSetHotKey(nullptr);
  EXPECT_EQ(shown, 0);
  ResidentMode = tray.Handle();
  w.DoSetHotKey(nullptr);
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(w.OpenDialog, nullptr);
}

// ---- Font ----

TEST_F(Dialogs, TheFontDialogSetsTheDefinitionsFontAndWhatFollowsIt) {
  TLXDLLForm& w = Start();
  w.SetFormStyle(TFormStyle::fsStayOnTop);
  w.Show();
  w.LookupWord(u"walk");
  bool seen = false;
  // A plain timer instead of TDialogDriver, because the font dialog belongs to Windows and is not
  // a TForm.
  TTimer timer(nullptr);
  timer.SetInterval(20);
  timer.OnTimer = [&](TObject*) {
    HWND dialog = VisibleDialogOfThisThread();
    // The dialog may still be visible at a later tick, after OK was posted, so it is handled once.
    if (!dialog || seen) return;
    seen = true;
    // Shown over a window that no longer stays on top; the script choice is hidden.
    EXPECT_EQ(w.FormStyle(), TFormStyle::fsNormal);
    EXPECT_FALSE(IsWindowVisible(GetDlgItem(dialog, 1094)));
    EXPECT_FALSE(IsWindowVisible(GetDlgItem(dialog, 1140)));
    // The size as chosen from its list (the dialog reads the list's choice).
    HWND sizes = GetDlgItem(dialog, 1138);
    // The -1 makes the search start at the top of the list. Selecting this way sends no
    // notification, so the next line sends CBN_SELCHANGE by hand.
    SendMessageW(sizes, CB_SELECTSTRING, WPARAM(-1), LPARAM(L"20"));
    SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(1138, CBN_SELCHANGE), LPARAM(sizes));
    // Posted, not sent, so this handler returns before the dialog starts to close.
    PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
  };
  w.Change1Click(nullptr);
  ASSERT_TRUE(seen);
  EXPECT_EQ(w.FormStyle(), TFormStyle::fsStayOnTop);
  // The other sizes follow from this one: 20 gives the keyword 15 and the pronunciation hint 22.
  // At size 8, in the test below, both are 10.
  EXPECT_EQ(w.Defs->Font().Size(), 20);
  EXPECT_EQ(w.KeyWord->Font().Size(), 15);
  EXPECT_EQ(PronHintFontSize, 22);
  // The row height is measured on capitals with an accent and a cedilla, which reach further up
  // and down than plain letters.
  EXPECT_EQ(w.Synonyms->ItemHeight(), w.Synonyms->Canvas().TextHeight(u"\u00C7\u00C9"));
  auto store = TRegistrySettingFile::CreateReg(HKEY_CURRENT_USER);
  ASSERT_TRUE(store->OpenKeyReadOnly(kTestKey));
  EXPECT_EQ(store->ReadInteger(u"Font Size"), 20);
  // The looked-up word is shown again.
  EXPECT_EQ(w.CurrentWord, u"walk");
  w.Hide();
}

TEST_F(Dialogs, AStoredFontIsAppliedAtStartUp) {
  auto store = TRegistrySettingFile::CreateReg(HKEY_CURRENT_USER);
  ASSERT_TRUE(store->OpenKey(kTestKey, true));
  store->WriteString(u"Font Name", u"Tahoma");
  store->WriteInteger(u"Font Size", 8);
  // Closes the key so that Start can open it again and add the database path beside the font.
  store.reset();
  TLXDLLForm& w = Start();
  EXPECT_EQ(w.KeyWord->Font().Name(), u"Tahoma");
  EXPECT_EQ(w.KeyWord->Font().Size(), 10);
  EXPECT_EQ(w.Synonyms->Font().Size(), 8);
  EXPECT_EQ(PronHintFontSize, 10);
}

// ---- Tips ----

TEST_F(Dialogs, ATipIsLaidOutForItsTextAndItsButtonsAnswer) {
  TLXDLLForm& w = Start();
  const TTip tip = SpeechTip();
  std::vector<TModalResult> answers;
  int round = 0;
  TDialogDriver driver(Child<THintForm>(), [&](TForm& form) {
    auto& d = static_cast<THintForm&>(form);
    ++round;
    EXPECT_EQ(d.Caption(), u"Sound");
    EXPECT_EQ(d.Label1->Caption(), tip.Text);
    // The tip takes the definitions' font size up to 13, so size 20 would still give 13.
    EXPECT_EQ(d.Label1->Font().Size(), std::min(w.Defs->Font().Size(), 13));
    // The buttons sit half a button below the text; the window ends a button and a half below
    // them.
    const int h = d.Button2->Height();
    EXPECT_GT(d.Label1->Height(), 13);
    EXPECT_EQ(d.Button2->Top(), d.Label1->Top() + d.Label1->Height() + h / 2);
    EXPECT_EQ(d.OK->Top(), d.Button2->Top());
    // With buttons 24 high, the row begins 12 below the text and the client area is 60 higher than
    // the text.
    EXPECT_EQ(d.ClientHeight(), d.Label1->Height() + 5 * h / 2);
    EXPECT_FALSE(d.Cancel->Visible());
    EXPECT_EQ(d.OK->Caption(), u"&OK");
    if (round == 1) {
      // F1 asks for the tip's help topic; Esc is OK's.
      test::PressKey(d.OK->Handle(), VK_F1);
      test::PressKey(d.OK->Handle(), VK_ESCAPE);
    } else {
      // This button answers mrOk and turns the tip off by setting its bit in HintsFlags. OK, which
      // Escape pressed in the first round, answers mrYes and leaves the bit clear.
      d.Button2->Click();
    }
  });
  answers.push_back(w.ShowTip(tip.Title, tip.Text, tip.Bit, tip.HelpContext, tip.Buttons));
  EXPECT_EQ(help.contexts, std::vector<int>{kSoundHelpContext});
  EXPECT_EQ(HintsFlags, 0);
  answers.push_back(w.ShowTip(tip.Title, tip.Text, tip.Bit, tip.HelpContext, tip.Buttons));
  EXPECT_EQ(HintsFlags, kSpeechTipBit);
  // Turned off: OK at once, nothing shown.
  answers.push_back(w.ShowTip(tip.Title, tip.Text, tip.Bit, tip.HelpContext, tip.Buttons));
  EXPECT_EQ(answers, (std::vector<TModalResult>{mrYes, mrOk, mrOk}));
  // Three calls but two dialogs: the third returned mrOk because the bit was already set.
  EXPECT_EQ(round, 2);
  EXPECT_EQ(w.OpenDialog, nullptr);
}

TEST_F(Dialogs, AYesNoTipWidensForItsCancelButton) {
  TLXDLLForm& w = Start();
  const TTip tip = UpdateTip();
  int width = 0;
  TDialogDriver driver(Child<THintForm>(), [&](TForm& form) {
    auto& d = static_cast<THintForm&>(form);
    // Copied out while the dialog is open, since ShowTip gives back just the button's answer.
    width = d.ClientWidth();
    EXPECT_EQ(d.OK->Caption(), u"Yes");
    EXPECT_EQ(d.Button2->Caption(), u"No");
    EXPECT_TRUE(d.Cancel->Visible());
    EXPECT_EQ(d.Cancel->Top(), d.OK->Top());
    // The text is widened along with the window, so its right edge meets that of the Cancel
    // button.
    EXPECT_EQ(d.Label1->Left() + d.Label1->Width(), d.Cancel->Left() + d.Cancel->Width());
    // With a Cancel button showing, Escape belongs to it and gives mrCancel, unlike in the tip
    // above, where it pressed OK.
    test::PressKey(d.OK->Handle(), VK_ESCAPE);
  });
  EXPECT_EQ(w.ShowTip(tip.Title, tip.Text, tip.Bit, tip.HelpContext, tip.Buttons), mrCancel);
  EXPECT_EQ(width, 265 + 81);
  // Cancelling does not turn the tip off, so it can come again.
  EXPECT_EQ(HintsFlags, 0);
}

TEST_F(Dialogs, ThePowerTipShowsOnlyInALongRunningResidentProcess) {
  TLXDLLForm& w = Start();
  std::vector<std::u16string> shown;
  TDialogDriver driver(Child<THintForm>(), [&](TForm& form) {
    shown.push_back(form.Caption());
    static_cast<THintForm&>(form).OK->Click();
  });
  // Three calls, one tip: the first has the age but no resident window, the second has both, and
  // the third is resident but too young. The limit lies between 1.0 and 3.0.
  TrayStartTime = DateTimeNow() - 3.0;
  w.PowerTipCheck();
  EXPECT_TRUE(shown.empty());
  test::TRecordingWindow tray;
  ResidentMode = tray.Handle();
  w.PowerTipCheck();
  TrayStartTime = DateTimeNow() - 1.0;
  w.PowerTipCheck();
  EXPECT_EQ(shown, std::vector<std::u16string>{u"Lexorin power tip"});
  // Cleared while the tray window still exists, so no global is left holding a dead handle. The
  // fixture does not reset TrayStartTime, so the test does.
  ResidentMode = nullptr;
  TrayStartTime = 0.0;
}

// ---- About ----

TEST_F(Dialogs, TheAboutBoxShowsTheLicenceNoticeAndClosesOnDeactivationWhenAsked) {
  TLXDLLForm& w = Start();
  bool checked = false;
  TDialogDriver driver(Child<TAbout>(), [&](TForm& form) {
    auto& about = static_cast<TAbout&>(form);
    EXPECT_EQ(about.Label6->Caption(), kDatabaseLicenceNotice);
    EXPECT_NE(about.HomeLink->URL().find(u"/LX6"), std::u16string::npos);
    checked = true;
    test::PressKey(about.OKButton->Handle(), VK_RETURN);
  });
  w.About1Click(nullptr);
  EXPECT_TRUE(checked);
  EXPECT_EQ(w.OpenDialog, nullptr);

  // Created directly and not opened by the main window, so the driver above, still alive, does not
  // find it and press its button.
  TOwned<TAbout> about(CreateForm<TAbout>(nullptr));
  about->CloseOnDeactivate = true;
  // Posted before ShowModal, so it runs inside the modal loop, when the box is open and has no
  // result yet.
  Application().Post([&] {
    // Activation leaves it open; leaving the program closes it.
    SendMessageW(about->Handle(), WM_ACTIVATEAPP, 1, 0);
    EXPECT_EQ(about->ModalResult(), mrNone);
    SendMessageW(about->Handle(), WM_ACTIVATEAPP, 0, 0);
  });
  // Leaving the program counts as cancelling. If the message did not close the box, this call
  // would not return.
  EXPECT_EQ(about->ShowModal(), mrCancel);
}

// ---- Speech and recordings ----

class Speech : public Dialogs {
 protected:
  void SetUp() override {
    Dialogs::SetUp();
    TLXDLLForm& w = Start();
    w.SoundPlayer = &player;
    // The flag is read each time a speaker is made, so a test can still set it after SetUp, as
    // long as nothing has been spoken yet.
    w.CreateSpeaker = [this] { return std::make_unique<TRecordingSpeaker>(spoken, speakerFails); };
    // Drops any speaker the window already holds, so the next one comes from the factory above.
    w.Voice.reset();
  }
  void TearDown() override {
    // The label and the player belong to the fixture, so they are taken out of the window before
    // the base class destroys it. The window is null if SetUp did not get that far.
    if (window) {
      window->FirstPronLabel = nullptr;
      window->SoundPlayer = &SystemSoundPlayer();
    }
    // The suite shares this folder, so a file left behind would give the test of a missing
    // recording something to play.
    DeleteFileW(ToWide(*folder_ + u"sounds_free.bin").c_str());
    Dialogs::TearDown();
  }
  // The sound file beside the dictionary with one clip at offset 44.
  void WriteSoundFile() {
    // 44 zero bytes are the length of a plain WAV header. Just the marks at 0, 8, 12 and 36 are
    // filled in, and the size fields stay zero.
    std::vector<uint8_t> sound(44);
    std::copy_n("RIFF", 4, sound.begin());
    std::copy_n("WAVEfmt ", 8, sound.begin() + 8);
    std::copy_n("data", 4, sound.begin() + 36);
    // The first of these bytes lands at index 44, the offset that GiveClip(44) hands to the label.
    for (uint8_t b : {47, 0, 1, 2, 3}) sound.push_back(b);
    fixture::WriteBytes(*folder_ + u"sounds_free.bin", sound);
  }
  // The first sound label of the layout, with its clip.
  void GiveClip(int32_t offset) {
    clip = std::make_unique<TPronLabel>(nullptr);
    clip->Clip = offset;
    // The window gets a bare pointer, so the fixture has to keep the label alive while the window
    // may use it.
    window->FirstPronLabel = clip.get();
  }
  // Runs the action and closes each tip it opens with OK, which leaves the tip turned on. The
  // texts come back in the order shown.
  std::vector<std::u16string> TipsShownDuring(const std::function<void()>& act) {
    std::vector<std::u16string> tips;
    TDialogDriver driver(Child<THintForm>(), [&](TForm& form) {
      tips.push_back(static_cast<THintForm&>(form).Label1->Caption());
      static_cast<THintForm&>(form).OK->Click();
    });
    act();
    return tips;
  }

  TRecordingPlayer player;
  std::vector<std::u16string> spoken;
  bool speakerFails = false;
  std::unique_ptr<TPronLabel> clip;
};

TEST_F(Speech, TheHeadWordsRecordingComesBeforeTheEngine) {
  TLXDLLForm& w = *window;
  WriteSoundFile();
  w.LookupWord(u"walk");
  // Set after the lookup, so that laying out the new word cannot replace the label.
  GiveClip(44);
  // Turns the speech tip off. No driver runs in this test, so a tip that opened would wait for an
  // answer that does not come.
  HintsFlags = kSpeechTipBit;
  w.SpeechButClick(nullptr);
  EXPECT_EQ(player.images.size(), 1u);
  EXPECT_TRUE(spoken.empty());

  // A keyword that is not the head word (chosen elsewhere before its lookup) is spoken.
  w.KeyWord->SetText(u"walker");
  w.SpeechButClick(nullptr);
  // Still one image from the first press: the label keeps its clip, but the clip belongs to walk
  // and the box now says walker.
  EXPECT_EQ(player.images.size(), 1u);
  EXPECT_EQ(spoken, std::vector<std::u16string>{u"walker"});
}

TEST_F(Speech, TheSpeechTipComesAtEveryPressUntilItIsTurnedOff) {
  TLXDLLForm& w = *window;
  w.LookupWord(u"walk");
  auto tips = TipsShownDuring([&] {
    w.SpeechButClick(nullptr);
    w.SpeechButClick(nullptr);
  });
  EXPECT_EQ(tips, (std::vector<std::u16string>{SpeechTip().Text, SpeechTip().Text}));
  // Each press still speaks after its tip is closed, so the tip does not replace the speech.
  EXPECT_EQ(spoken.size(), 2u);
}

TEST_F(Speech, AMissingRecordingTellsOfTheSoundFileThenSpeaks) {
  TLXDLLForm& w = *window;
  w.LookupWord(u"walk");
  GiveClip(44);
  // Turns off the speech tip alone. The sound-file tip is governed separately and has to appear.
  HintsFlags = kSpeechTipBit;
  auto tips = TipsShownDuring([&] { w.SpeechButClick(nullptr); });
  EXPECT_EQ(tips, std::vector<std::u16string>{SoundFileTip().Text});
  EXPECT_EQ(spoken, std::vector<std::u16string>{u"walk"});
}

TEST_F(Speech, AnExternalDictionarysSoundComesFirst) {
  TLXDLLForm& w = *window;
  std::vector<std::u16string> asked;
  w.SetExtraPages(std::make_unique<TSoundPage>(true, asked));
  // Both other sources are made ready as well, the clip here and the speaker from SetUp, so their
  // silence shows that the page took precedence.
  WriteSoundFile();
  w.LookupWord(u"walk");
  GiveClip(44);
  HintsFlags = kSpeechTipBit;
  w.SpeechButClick(nullptr);
  EXPECT_EQ(asked, std::vector<std::u16string>{u"walk"});
  EXPECT_TRUE(player.images.empty());
  EXPECT_TRUE(spoken.empty());
  // The page keeps a reference to the local list, so it has to go before the list does at the end
  // of the test.
  w.SetExtraPages(nullptr);
}

TEST_F(Speech, AFailingEngineIsReportedAndTheWindowGoesOn) {
  TLXDLLForm& w = *window;
  w.LookupWord(u"walk");
  HintsFlags = kSpeechTipBit;
  speakerFails = true;
  // Has to exist before the click, because the message box holds up the call until it is closed.
  test::TMessageBoxAnswerer answerer;
  w.SpeechButClick(nullptr);
  auto boxes = answerer.Boxes();
  ASSERT_EQ(boxes.size(), 1u);
  // Searching backwards from position 0 tests whether the text starts with this sentence. The
  // exception's own message follows somewhere after it.
  EXPECT_EQ(boxes[0].text.rfind(L"Lexorin failed to use Windows' text-to-speech engine.", 0), 0u);
  EXPECT_NE(boxes[0].text.find(L"no voice here"), std::wstring::npos);
}

TEST_F(Speech, APronunciationPlaysItsRecordingOrShowsTheSoundsTopic) {
  TLXDLLForm& w = *window;
  w.SoundFolder = test::ScratchFolder(u"dialogs_recordings");
  // Recordings are filed by first letter, so walk is looked for in the folder w.
  std::filesystem::create_directories(std::filesystem::path(ToWide(w.SoundFolder + u"w")));
  fixture::WriteBytes(w.SoundFolder + u"w\\walk.wav", {1, 2, 3});
  TPronLabel label(nullptr);
  // The first word plays once its space is trimmed and its capital lowered. One without a
  // recording, one containing a path and an empty one each show the topic, which makes the three
  // contexts expected below.
  for (const char16_t* word : {u" Walk", u"run", u"..\\w\\walk", u""}) {
    label.Text = word;
    w.OnPronClick(&label);
  }
  EXPECT_EQ(player.files, std::vector<std::u16string>{w.SoundFolder + u"w\\walk.wav"});
  EXPECT_EQ(help.contexts,
            (std::vector<int>{kSoundHelpContext, kSoundHelpContext, kSoundHelpContext}));
}

// ---- Help ----

TEST_F(Dialogs, F1AsksForTheHelpContextOfTheFocusedControlAndContentsForTheFile) {
  TLXDLLForm& w = Start();
  w.Show();
  w.LookupWord(u"walk");
  // The word list lies on the relation tabs, whose topic it shares.
  w.Synonyms->SetFocus();
  test::PressKey(w.Synonyms->Handle(), VK_F1);
  EXPECT_EQ(help.contexts, std::vector<int>{109});
  EXPECT_EQ(help.file, *folder_ + u"lexorin.chm");
  // The keyword box has no topic of its own: F1 is left to the menu's Contents.
  test::PressKey(w.KeyWord->Handle(), VK_F1);
  // Still the one request from the word list, so this F1 did not ask for a topic by number.
  EXPECT_EQ(help.contexts.size(), 1u);
  EXPECT_EQ(help.contents, 1);
  w.Contents1Click(nullptr);
  EXPECT_EQ(help.contents, 2);
  // Closing shuts the viewer down.
  bool canClose = false;
  // Called directly instead of closing the window, which is therefore still there to be hidden
  // below.
  w.FormCloseQuery(nullptr, canClose);
  EXPECT_EQ(help.shutDowns, 1);
  w.Hide();
}

TEST_F(Dialogs, TheHelpFileAnswersEveryHelpContextUnderWine) {
  // The help file the native tree compiles beside the dictionary.
  const std::u16string chm = U(LX_BUILD_DIR "/../native/data/lexorin.chm");
  if (GetFileAttributesW(ToWide(chm).c_str()) == INVALID_FILE_ATTRIBUTES)
    GTEST_SKIP() << "no help file in the native tree";
  // The system's viewer, not the recording one that SetUp installed, so the contexts are looked up
  // in a real file.
  IHelp& system = SystemHelp();
  for (int context : {2, 5, 10, 11, 14, 109, 200, 317, 4522})
    EXPECT_TRUE(system.ShowContext(nullptr, chm, context)) << context;
  // A number with no topic must be reported as a failure, otherwise the successes above would say
  // nothing about the file.
  EXPECT_FALSE(system.ShowContext(nullptr, chm, 999));
  EXPECT_TRUE(system.ShowContents(nullptr, chm));
  EXPECT_FALSE(system.ShowContents(nullptr, chm + u".missing"));
  // Closes the viewer that the successful calls opened, so it does not stay open past the test.
  system.ShutDown();
}

}  // namespace
}  // namespace lx
