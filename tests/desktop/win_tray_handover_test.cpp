// The hand-over of a word to the resident process: a window of its class and title in this
// process receives the messages and the atoms, as the resident process would.
#include <windows.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "desktop/win_tray_handover.h"
#include "tests/desktop/win_exports_support.h"

namespace lx::test {
namespace {

// The first message carries no word and has both parameters 0; the second carries a global atom in
// its WPARAM, which the receiver deletes after reading the name.
constexpr UINT kTrayShow = WM_USER + 21;
constexpr UINT kTrayLookupAtom = WM_USER + 26;

// The letter changes exactly at the limit of 100, so a cut one unit too late would let a y
// through.
const std::wstring kLongWord = std::wstring(100, L'x') + std::wstring(50, L'y');

struct HandOverCase {
  const char* Name;
  // Calls one export and returns what it returned (null for the run-a-library forms).
  std::function<HWND()> Call;
  UINT Message;
  // The atom's name; empty with a message of kTrayLookupAtom: atom 0.
  std::wstring Word;
  // False for the run-a-library forms: they return void, so their wrappers give null and the
  // result is not compared.
  bool ReturnsWindow;
};

void PrintTo(const HandOverCase& c, std::ostream* os) { *os << c.Name; }

HWND Tray(const char* word) { return Export<ShowLexorinTrayFn>("ShowLexorinTray")(word); }
HWND TrayW(const wchar_t* word) { return Export<ShowLexorinTrayWFn>("ShowLexorinTrayW")(word); }
// The two leading nulls are the owner window and the instance that the run-a-library signature
// asks for.
HWND RunDll(const char* cmdLine) {
  Export<ShowRunDLLFn>("ShowRunDLL")(nullptr, nullptr, cmdLine, SW_SHOWNORMAL);
  return nullptr;
}
HWND RunDllW(const wchar_t* cmdLine) {
  Export<ShowRunDLLWFn>("ShowRunDLLW")(nullptr, nullptr, cmdLine, SW_SHOWNORMAL);
  return nullptr;
}

class TrayHandOver : public testing::TestWithParam<HandOverCase> {};

TEST_P(TrayHandOver, ReachesTheResidentWindow) {
  const HandOverCase& c = GetParam();
  TFakeTrayWindow tray;
  ASSERT_NE(tray.Handle(), nullptr);
  HWND returned = c.Call();
  auto received = tray.Take();
  ASSERT_EQ(received.size(), 1u);
  EXPECT_EQ(received[0].Message, c.Message);
  EXPECT_EQ(received[0].LParam, 0);
  if (c.Message == kTrayShow) {
    EXPECT_EQ(received[0].Atom, 0u);
  } else {
    // An atom is expected exactly when there is a word: "happy" needs a nonzero one, the empty
    // word needs atom 0.
    EXPECT_EQ(received[0].Atom != 0, !c.Word.empty());
    EXPECT_EQ(received[0].Word, c.Word);
  }
  if (c.ReturnsWindow) {
    EXPECT_EQ(returned, tray.Handle());
  }
}

// Null and empty differ for the tray forms: null asks only to show the window, while "" is a
// lookup with atom 0. The run-a-library forms treat an empty command line as a plain request to
// show.
INSTANTIATE_TEST_SUITE_P(
    Exports, TrayHandOver,
    testing::Values(
        HandOverCase{"TrayNoWord", [] { return Tray(nullptr); }, kTrayShow, L"", true},
        HandOverCase{"TrayCp1252", [] { return Tray("caf\xE9"); }, kTrayLookupAtom,
                     L"caf\u00E9", true},
        HandOverCase{"TrayEmptyWordAtomZero", [] { return Tray(""); }, kTrayLookupAtom, L"",
                     true},
        HandOverCase{"TrayWide", [] { return TrayW(L"happy"); }, kTrayLookupAtom, L"happy",
                     true},
        HandOverCase{"TrayCutTo100", [] { return TrayW(kLongWord.c_str()); }, kTrayLookupAtom,
                     kLongWord.substr(0, 100), true},
        HandOverCase{"TrayWideNoWord", [] { return TrayW(nullptr); }, kTrayShow, L"", true},
        HandOverCase{"RunDllCp1252", [] { return RunDll("caf\xE9"); }, kTrayLookupAtom,
                     L"caf\u00E9", false},
        HandOverCase{"RunDllEmpty", [] { return RunDll(""); }, kTrayShow, L"", false},
        HandOverCase{"RunDllWideCutTo100", [] { return RunDllW(kLongWord.c_str()); },
                     kTrayLookupAtom, kLongWord.substr(0, 100), false}),
    [](const testing::TestParamInfo<HandOverCase>& info) { return info.param.Name; });

TEST(TrayHandOverAlone, WithoutResidentProcessReturnsZeroAndLeavesNoAtom) {
  // Precondition: a resident process running on this machine would take the words, and the checks
  // below would mean nothing.
  ASSERT_EQ(FindWindowW(L"Lexorin Tray Icon", nullptr), nullptr);
  EXPECT_EQ(Tray("nobody listens here"), nullptr);
  EXPECT_EQ(TrayW(L"nobody listens here either"), nullptr);
  // Global atoms are shared by all processes of the session and are not freed when their creator
  // ends, so a leftover would still be found by its name.
  EXPECT_EQ(GlobalFindAtomW(L"nobody listens here"), 0);
  EXPECT_EQ(GlobalFindAtomW(L"nobody listens here either"), 0);
}

// A post that fails leaves no atom behind: no receiver would ever delete it.
TEST(TrayHandOverAlone, FailedPostDeletesTheAtom) {
  TFakeTrayWindow tray;
  HWND window = tray.Handle();
  // The handle is kept but its window is gone, which makes the post fail after a valid window had
  // been found.
  DestroyWindow(window);
  EXPECT_FALSE(PostTrayWord(window, u"a word nobody received"));
  EXPECT_EQ(GlobalFindAtomW(L"a word nobody received"), 0);
}

// The form the platform's run-a-library command calls, through that command.
TEST(TrayHandOverAlone, RunDll32HandsTheCommandLineOver) {
  TFakeTrayWindow tray;
  wchar_t dll[MAX_PATH];
  GetModuleFileNameW(Lexorin(), dll, MAX_PATH);
  // The path is quoted because it may hold spaces. What follows the entry point's name is passed
  // on as one command line, so both words arrive together.
  std::wstring command = L"rundll32.exe \"" + std::wstring(dll) + L"\",ShowRunDLL happy days";
  STARTUPINFOW si = {};
  si.cb = sizeof si;
  PROCESS_INFORMATION pi = {};
  // CreateProcessW may write into the command line, so it gets the string's own modifiable buffer.
  ASSERT_TRUE(CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr,
                             nullptr, &si, &pi))
      << GetLastError();
  // The wait is longer than the default 5 seconds because a new process must first start and load
  // the library.
  auto received = tray.Take(20000);
  WaitForSingleObject(pi.hProcess, 20000);
  // Preset to a failure, so that an exit code that could not be read does not pass as 0. A process
  // still running after the wait gives a nonzero code too.
  DWORD code = 1;
  GetExitCodeProcess(pi.hProcess, &code);
  CloseHandle(pi.hThread);
  CloseHandle(pi.hProcess);
  ASSERT_EQ(received.size(), 1u);
  EXPECT_EQ(received[0].Message, kTrayLookupAtom);
  EXPECT_EQ(received[0].Word, L"happy days");
  EXPECT_EQ(code, 0u);
}

}  // namespace
}  // namespace lx::test
