// The resident process end to end, as a user meets it: the launcher started from a portable
// folder, the hot key over a program with a selection, the icon's menu by clicks on Wine's
// notification area, Exit from any state, a second launcher, the registered messages and the
// library's hand-over functions from another process.
// clang-format off
#include <windows.h>
#include <dbt.h>
#include <shellapi.h>
// clang-format on

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "tests/desktop/win_exports_support.h"
#include "tests/desktop/win_tray_support.h"

namespace lx::test {
namespace {

class ResidentProcess : public testing::Test {
 protected:
  void TearDown() override {
    // A resident process a test left (or restarted) ends, so the next test starts alone.
    if (HWND tray = FindWindowW(L"Lexorin Tray Icon", L"Lexorin Tray Icon")) {
      PostMessageW(tray, WM_CLOSE, 0, 0);
      if (!WaitForNoTrayWindow(20000)) {
        DWORD pid = 0;
        GetWindowThreadProcessId(tray, &pid);
        if (HANDLE p = OpenProcess(PROCESS_TERMINATE, FALSE, pid)) {
          TerminateProcess(p, 99);
          CloseHandle(p);
        }
      }
    }
    launcher_.Kill();
    target_.Kill();
  }

  // The resident process from a fresh folder, once its icon shows (its hot keys are
  // registered by then).
  HWND StartResident(const std::wstring& option = L"") {
    launcher_ = StartLauncher(folder_, option);
    if (!launcher_.Handle()) return nullptr;
    HWND tray = WaitForTrayWindow();
    POINT icon{};
    if (!tray || !WaitUntil([&] { return FirstIconPoint(icon); }, 20000)) return nullptr;
    return tray;
  }

  // The resident process after one lookup, its window kept hidden; null when that failed.
  HWND StartWithKeptWindow() {
    HWND tray = StartResident();
    if (!tray) return nullptr;
    Export<ShowLexorinTrayWFn>("ShowLexorinTrayW")(L"happy");
    HWND lookup = WaitForLookupWindow(launcher_.Id(), L"happy");
    return lookup && CloseLookupWindow(lookup) ? tray : nullptr;
  }

  // The target program with a sentence, `word` selected in its edit box, in front.
  HWND StartTargetWith(const std::wstring& word) {
    target_ = StartTarget(L"--text \"a moment of " + word + L" today\" --select " + word);
    return WaitForTargetWindow();
  }

  // The target in front with its word selected again, as the user leaves it before a hot key.
  static bool BringToFront(HWND target) {
    PostMessageW(target, WM_APP, 0, 0);
    return WaitUntil([&] { return GetForegroundWindow() == target; }, 10000);
  }

  // The menu of the icon, by a right click on it in Wine's notification area. A click while the
  // notification area is still placing the icon or its balloon may go unseen: up to three.
  static bool OpenIconMenu() {
    // The menu closed before must be gone, or its keys would reach it.
    if (!WaitUntil([] { return !WaitForMenu(0); }, 5000)) return false;
    for (int attempt = 0; attempt < 3; ++attempt) {
      POINT icon{};
      if (!WaitUntil([&] { return FirstIconPoint(icon); }, 20000)) return false;
      ClickAt(icon, TButton::Right);
      if (WaitForMenu(3000)) return true;
    }
    return false;
  }

  // Chooses the menu's item that many steps down (the separators are passed over), or up, and
  // waits for the menu to close.
  static void ChooseMenuItem(int down) {
    for (int i = 0; i < (down < 0 ? -down : down); ++i)
      PressKeys({WORD(down < 0 ? VK_UP : VK_DOWN)});
    PressKeys({VK_RETURN});
    WaitUntil([] { return !WaitForMenu(0); }, 5000);
  }

  TTrayFolder folder_;
  TProcess launcher_;
  TProcess target_;
};

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

TEST_F(ResidentProcess, HotKeyLooksUpTheSelectionOfTheProgramInFront) {
  HWND target = StartTargetWith(L"serendipity");
  ASSERT_NE(target, nullptr);
  ASSERT_NE(StartResident(), nullptr);
  ASSERT_TRUE(BringToFront(target));
  PressHotKey();
  HWND lookup = WaitForLookupWindow(launcher_.Id(), L"serendipity");
  ASSERT_NE(lookup, nullptr) << "the lookup window did not show the selected word";
  EXPECT_EQ(GetForegroundWindow(), lookup);
  ASSERT_TRUE(CloseLookupWindow(lookup));
  // The hot key again, now with the kept window: the same word, the same window.
  ASSERT_TRUE(BringToFront(target));
  PressHotKey();
  EXPECT_EQ(WaitForLookupWindow(launcher_.Id(), L"serendipity"), lookup);
}

// Measured, never asserted: the time from the hot key to the window showing the word (median
// of 10), and the working set after 100 lookups against after 1 (a leak would show here).
TEST_F(ResidentProcess, HotKeySpeedAndMemory) {
  HWND target = StartTargetWith(L"serendipity");
  ASSERT_NE(target, nullptr);
  ASSERT_NE(StartResident(), nullptr);
  LARGE_INTEGER frequency;
  QueryPerformanceFrequency(&frequency);
  std::vector<double> times;
  size_t afterOne = 0;
  for (int i = 0; i < 100; ++i) {
    ASSERT_TRUE(BringToFront(target));
    LARGE_INTEGER start, end;
    QueryPerformanceCounter(&start);
    PressHotKey();
    HWND lookup = WaitForLookupWindow(launcher_.Id(), L"serendipity");
    QueryPerformanceCounter(&end);
    HWND shown = FindLookupWindow(launcher_.Id());
    ASSERT_NE(lookup, nullptr) << "lookup " << i << ": "
                               << (shown ? L"the window shows: " + KeywordOf(shown) : L"no window");
    if (i < 10) times.push_back(1000.0 * double(end.QuadPart - start.QuadPart) /
                                double(frequency.QuadPart));
    ASSERT_TRUE(CloseLookupWindow(lookup));
    if (i == 0) afterOne = WorkingSet(launcher_.Handle());
  }
  const size_t afterHundred = WorkingSet(launcher_.Handle());
  const double mb = 1024.0 * 1024.0;
  printf("[ tray ] hot key to the word shown: median %.0f ms of 10 (first %.0f ms)\n",
         Median(times), times[0]);
  printf("[ tray ] working set: %.1f MB after 1 lookup, %.1f MB after 100\n", afterOne / mb,
         afterHundred / mb);
  RecordProperty("hot_key_median_ms", int(Median(times)));
  RecordProperty("working_set_after_1_kb", int(afterOne / 1024));
  RecordProperty("working_set_after_100_kb", int(afterHundred / 1024));
}

// Replace hands the word chosen in the window back into the program the word came from, in
// place of the selected word. (A rich-edit box of another process is not used here: Wine gives
// no other process its text object model, and its Ctrl+Insert did not copy for the copy road;
// the rich-edit paths are tested in-process.)
TEST_F(ResidentProcess, ReplaceWritesTheChosenSynonymOverTheSelectedWord) {
  const std::wstring log = folder_.Folder + L"target.txt";
  DeleteFileW(log.c_str());
  target_ = StartTarget(L"--text \"a moment of luck today\" --select luck --log \"" + log + L"\"");
  HWND target = WaitForTargetWindow();
  ASSERT_NE(target, nullptr);
  ASSERT_NE(StartResident(), nullptr);
  ASSERT_TRUE(BringToFront(target));
  PressHotKey();
  HWND lookup = WaitForLookupWindow(launcher_.Id(), L"luck");
  HWND shown = FindLookupWindow(launcher_.Id());
  ASSERT_NE(lookup, nullptr) << (shown ? L"the window shows: " + KeywordOf(shown) : L"no window");
  // "fortune" in the list of synonyms, then Replace by its key.
  POINT item{};
  ASSERT_TRUE(WaitUntil([&] { return ListItemPoint(lookup, L"fortune", item); }, 10000));
  ClickAt(item, TButton::Left);
  PressKeys({VK_MENU, 'R'});
  EXPECT_TRUE(WaitUntil([&] { return ReadFileBytes(log) == "a moment of fortune today"; }, 20000))
      << "the target holds: " << ReadFileBytes(log);
  EXPECT_FALSE(IsWindowVisible(lookup));
}

// The mouse hot key: Ctrl with a right click over a word of another program. The word under the
// pointer comes from the outside capture library beside the launcher (here its stand-in, with
// the reply in a file beside it).
TEST_F(ResidentProcess, MouseHotKeyLooksUpTheWordUnderThePointer) {
  wchar_t own[MAX_PATH] = {};
  GetModuleFileNameW(nullptr, own, MAX_PATH);
  std::wstring ownFolder = own;
  ownFolder.resize(ownFolder.find_last_of(L'\\') + 1);
  const std::wstring library = folder_.Folder + L"GCaptDll.dll";
  const std::wstring reply = folder_.Folder + L"GCaptDll.reply";
  struct TRemove {
    std::wstring a, b;
    ~TRemove() {
      DeleteFileW(a.c_str());
      DeleteFileW(b.c_str());
    }
  } remove{library, reply};
  ASSERT_TRUE(CopyFileW((ownFolder + L"GCaptDll.dll").c_str(), library.c_str(), FALSE));
  const std::wstring lines = L"serendipity\na moment of \n today";
  HANDLE file = CreateFileW(reply.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  DWORD written = 0;
  WriteFile(file, lines.data(), DWORD(lines.size() * sizeof(wchar_t)), &written, nullptr);
  CloseHandle(file);

  target_ = StartTarget(L"--text \"a moment of serendipity today\"");
  HWND target = WaitForTargetWindow();
  ASSERT_NE(target, nullptr);
  ASSERT_NE(StartResident(), nullptr);
  ASSERT_TRUE(BringToFront(target));
  HWND edit = FindWindowExW(target, nullptr, L"Edit", nullptr);
  ASSERT_NE(edit, nullptr);
  RECT box{};
  GetWindowRect(edit, &box);
  ClickWithKeysAt({box.left + 120, (box.top + box.bottom) / 2}, TButton::Right, {VK_CONTROL});
  HWND lookup = WaitForLookupWindow(launcher_.Id(), L"serendipity");
  ASSERT_NE(lookup, nullptr) << "the word under the pointer was not looked up";
  ASSERT_TRUE(CloseLookupWindow(lookup));
  // A right click without Ctrl is the program's own.
  ClickAt({box.left + 120, (box.top + box.bottom) / 2}, TButton::Right);
  EXPECT_FALSE(WaitUntil([&] { return FindLookupWindow(launcher_.Id()) != nullptr; }, 2000));
  PressKeys({VK_ESCAPE});
}

TEST_F(ResidentProcess, MenuByClicksShowsTheWindowAndExitEndsEverything) {
  HWND target = StartTargetWith(L"happy");
  ASSERT_NE(target, nullptr);
  ASSERT_NE(StartResident(), nullptr);
  // "Show Lexorin..." looks up the selection of the program that was in front.
  ASSERT_TRUE(BringToFront(target));
  ASSERT_TRUE(OpenIconMenu());
  ChooseMenuItem(1);
  HWND lookup = WaitForLookupWindow(launcher_.Id(), L"happy");
  ASSERT_NE(lookup, nullptr);
  ASSERT_TRUE(CloseLookupWindow(lookup));
  // "Exit", the menu's last item.
  ASSERT_TRUE(OpenIconMenu());
  ChooseMenuItem(-1);
  DWORD code = 1;
  ASSERT_TRUE(launcher_.WaitForExit(20000, &code));
  EXPECT_EQ(code, 0u);
  EXPECT_EQ(FindWindowW(L"Lexorin Tray Icon", nullptr), nullptr);
  // The icon and the hot key are gone with it.
  POINT icon{};
  EXPECT_FALSE(FirstIconPoint(icon));
  EXPECT_FALSE(HotKeyTaken());
}

TEST_F(ResidentProcess, ExitWhileTheLookupWindowShows) {
  ASSERT_NE(StartResident(), nullptr);
  ASSERT_NE(Export<ShowLexorinTrayWFn>("ShowLexorinTrayW")(L"dog"), nullptr);
  HWND lookup = WaitForLookupWindow(launcher_.Id(), L"dog");
  ASSERT_NE(lookup, nullptr);
  ASSERT_TRUE(OpenIconMenu());
  ChooseMenuItem(-1);
  ASSERT_TRUE(launcher_.WaitForExit(20000));
  EXPECT_FALSE(IsWindow(lookup));
}

TEST_F(ResidentProcess, HotKeysCanBeDisabledAndEnabledFromTheMenu) {
  HWND target = StartTargetWith(L"serendipity");
  ASSERT_NE(target, nullptr);
  ASSERT_NE(StartResident(), nullptr);
  EXPECT_TRUE(HotKeyTaken());
  // "Disable hot keys", four steps down.
  ASSERT_TRUE(OpenIconMenu());
  ChooseMenuItem(4);
  EXPECT_TRUE(WaitUntil([] { return !HotKeyTaken(); }, 10000));
  // "Enable hot keys" in its place: the hot key looks the selection up again. (No probe here:
  // one at the moment the resident process registers the key would push it to a fallback.)
  ASSERT_TRUE(OpenIconMenu());
  ChooseMenuItem(4);
  HWND lookup = nullptr;
  for (int attempt = 0; attempt < 3 && !lookup; ++attempt) {
    ASSERT_TRUE(BringToFront(target));
    PressHotKey();
    lookup = WaitForLookupWindow(launcher_.Id(), L"serendipity", 3000);
  }
  HWND any = FindLookupWindow(launcher_.Id());
  EXPECT_NE(lookup, nullptr) << (any ? "the window shows another word" : "no window")
                             << "; hot key taken: " << HotKeyTaken();
}

TEST_F(ResidentProcess, SecondLauncherHandsOverToTheFirst) {
  ASSERT_NE(StartResident(), nullptr);
  TProcess second = StartLauncher(folder_);
  DWORD code = 1;
  ASSERT_TRUE(second.WaitForExit(20000, &code));
  EXPECT_EQ(code, 0u);
  // The first one shows its lookup window.
  HWND lookup = WaitForLookupWindow(launcher_.Id(), L"");
  ASSERT_NE(lookup, nullptr);
  ASSERT_TRUE(CloseLookupWindow(lookup));
  // Started with Windows, a second launcher ends silently.
  TProcess silent = StartLauncher(folder_, L"-startup");
  ASSERT_TRUE(silent.WaitForExit(20000));
  EXPECT_FALSE(WaitUntil([&] { return FindLookupWindow(launcher_.Id()) != nullptr; }, 1000));
  EXPECT_TRUE(launcher_.Running());
}

TEST_F(ResidentProcess, TwoLaunchersAtOnceMakeOneResidentProcess) {
  TProcess a = StartLauncher(folder_, L"-startup");
  TProcess b = StartLauncher(folder_, L"-startup");
  HWND tray = WaitForTrayWindow();
  ASSERT_NE(tray, nullptr);
  // One of them ends; the other stays resident.
  ASSERT_TRUE(WaitUntil([&] { return !a.Running() || !b.Running(); }, 30000));
  EXPECT_NE(a.Running(), b.Running());
  // The loser never registered the hot key, so it never moved the user's key elsewhere.
  EXPECT_EQ(ReadFileBytes(folder_.SettingsIni()).find("HotKey="), std::string::npos);
  PostMessageW(tray, WM_CLOSE, 0, 0);
  EXPECT_TRUE(WaitForNoTrayWindow());
}

TEST_F(ResidentProcess, ShowNowOptionShowsTheWindowAtOnce) {
  ASSERT_NE(StartResident(L"-shownow"), nullptr);
  EXPECT_NE(WaitForLookupWindow(launcher_.Id(), L""), nullptr);
}

TEST_F(ResidentProcess, TaskbarCreatedAddsTheIconAgain) {
  HWND tray = StartResident();
  ASSERT_NE(tray, nullptr);
  POINT icon{};
  ASSERT_TRUE(WaitUntil([&] { return FirstIconPoint(icon); }, 20000));
  // The notification area forgets the icon, as a restarted taskbar does.
  NOTIFYICONDATAW data{};
  data.cbSize = NOTIFYICONDATAW_V1_SIZE;
  data.hWnd = tray;
  data.uID = 1;
  ASSERT_TRUE(Shell_NotifyIconW(NIM_DELETE, &data));
  ASSERT_TRUE(WaitUntil([&] { return !FirstIconPoint(icon); }, 10000));
  PostMessageW(tray, RegisterWindowMessageW(L"TaskbarCreated"), 0, 0);
  ASSERT_TRUE(WaitUntil([&] { return FirstIconPoint(icon); }, 10000));
  // It is the resident process's icon: its menu opens.
  EXPECT_TRUE(OpenIconMenu());
  PressKeys({VK_ESCAPE});
}

TEST_F(ResidentProcess, LibraryFunctionsReachTheRunningProcess) {
  HWND tray = StartResident();
  ASSERT_NE(tray, nullptr);
  EXPECT_EQ(Export<ShowLexorinTrayFn>("ShowLexorinTray")("caf\xE9"), tray);
  HWND lookup = WaitForLookupWindow(launcher_.Id(), L"caf\u00E9");
  ASSERT_NE(lookup, nullptr);
  ASSERT_TRUE(CloseLookupWindow(lookup));
  Export<ShowRunDLLWFn>("ShowRunDLLW")(nullptr, nullptr, L"happy", SW_SHOWNORMAL);
  EXPECT_EQ(WaitForLookupWindow(launcher_.Id(), L"happy"), lookup);
  ASSERT_TRUE(CloseLookupWindow(lookup));
  // "LexorinShowAtom" from another program.
  PostMessageW(tray, RegisterWindowMessageW(L"LexorinShowAtom"), GlobalAddAtomW(L"dog"), 0);
  EXPECT_EQ(WaitForLookupWindow(launcher_.Id(), L"dog"), lookup);
}

// "LexorinShow" carries the address of a text: read from the process whose window comes with
// it, with a checked copy; an address that cannot be read is no text, never a crash.
TEST_F(ResidentProcess, LexorinShowReadsTheTextOfTheSendersProcess) {
  HWND tray = StartResident();
  ASSERT_NE(tray, nullptr);
  struct TOwnWindow {
    HWND handle = CreateWindowExW(0, L"STATIC", L"sender", WS_POPUP | WS_VISIBLE, 0, 600, 50,
                                  20, nullptr, nullptr, nullptr, nullptr);
    ~TOwnWindow() { DestroyWindow(handle); }
  } window;
  HWND own = window.handle;
  ASSERT_NE(own, nullptr);
  const UINT show = RegisterWindowMessageW(L"LexorinShow");
  static const wchar_t text[] = L"  luck, ";
  PostMessageW(tray, show, WPARAM(text), LPARAM(own));
  HWND lookup = WaitForLookupWindow(launcher_.Id(), L"luck");
  ASSERT_NE(lookup, nullptr);
  ASSERT_TRUE(CloseLookupWindow(lookup));
  for (WPARAM bad : {WPARAM(0x10), WPARAM(0x7FFF0000)}) {
    PostMessageW(tray, show, bad, LPARAM(own));
    EXPECT_NE(WaitForLookupWindow(launcher_.Id(), L""), nullptr);
    ASSERT_TRUE(CloseLookupWindow(lookup));
    EXPECT_TRUE(launcher_.Running());
  }
}

DEV_BROADCAST_VOLUME VolumeNotice(wchar_t drive) {
  DEV_BROADCAST_VOLUME notice{};
  notice.dbcv_size = sizeof notice;
  notice.dbcv_devicetype = DBT_DEVTYP_VOLUME;
  notice.dbcv_unitmask = 1u << (drive - L'A');
  return notice;
}

TEST_F(ResidentProcess, RemovingItsDriveEndsItWithoutSaving) {
  HWND tray = StartWithKeptWindow();
  ASSERT_NE(tray, nullptr);
  // Another drive goes: nothing happens.
  DEV_BROADCAST_VOLUME other = VolumeNotice(L'Q');
  DWORD_PTR result = 0;
  SendMessageTimeoutW(tray, WM_DEVICECHANGE, DBT_DEVICEREMOVECOMPLETE, LPARAM(&other),
                      SMTO_ABORTIFHUNG, 5000, &result);
  EXPECT_FALSE(launcher_.WaitForExit(500));
  // Its own drive (the folder lies on Z:): it ends, and the kept window saves nothing.
  const std::string before = ReadFileBytes(folder_.SettingsIni());
  DEV_BROADCAST_VOLUME own = VolumeNotice(L'Z');
  SendMessageTimeoutW(tray, WM_DEVICECHANGE, DBT_DEVICEREMOVECOMPLETE, LPARAM(&own),
                      SMTO_ABORTIFHUNG, 5000, &result);
  ASSERT_TRUE(launcher_.WaitForExit(20000));
  EXPECT_EQ(ReadFileBytes(folder_.SettingsIni()), before);
}

TEST_F(ResidentProcess, UserChangeRestartsTheLauncher) {
  HWND tray = StartWithKeptWindow();
  ASSERT_NE(tray, nullptr);
  // With the kept window hidden, a change of user restarts the process ("-restart").
  PostMessageW(tray, WM_USERCHANGED, 0, 0);
  ASSERT_TRUE(launcher_.WaitForExit(20000));
  HWND again = WaitForTrayWindow();
  ASSERT_NE(again, nullptr);
  DWORD pid = 0;
  GetWindowThreadProcessId(again, &pid);
  EXPECT_NE(pid, launcher_.Id());
}

}  // namespace
}  // namespace lx::test
