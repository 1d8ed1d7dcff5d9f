// Loads the DLL as a host program would and calls its window-opening exports by name and
// ordinal; a helper thread plays the user.
#include <gtest/gtest.h>
#include <windows.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "common/os_text.h"
#include "common/utf8.h"
#include "tests/common/win_test_support.h"
#include "tests/desktop/win_exports_support.h"

namespace lx::test {
namespace {

constexpr WORD kTrue = 0xFFFF;
constexpr char kUntouched = char(0xCC);

void ClearClipboard() {
  if (OpenClipboard(nullptr)) {
    EmptyClipboard();
    CloseClipboard();
  }
}

// The lookup window showed, no message box came before or with it, and the action closed it
// (not the driver's closing of what was left open).
testing::AssertionResult Showed(const TShownWindow& shown) {
  if (shown.Window && shown.Boxes.empty() && !shown.ClosedLeftOpen)
    return testing::AssertionSuccess();
  auto failure = testing::AssertionFailure();
  failure << (shown.Window ? "the window showed" : "no lookup window showed");
  if (shown.ClosedLeftOpen) failure << "; the action left it open";
  for (const std::wstring& box : shown.Boxes)
    failure << "; message box: " << Utf16ToUtf8(FromWide(box));
  return failure;
}

TEST(Exports, GetVersionByNameAndOrdinal) {
  ASSERT_NE(Lexorin(), nullptr) << GetLastError();
  using GetVersionFn = DWORD(WINAPI*)();
  auto byName = Export<GetVersionFn>("GetVersion");
  auto byOrdinal = reinterpret_cast<GetVersionFn>(GetProcAddress(Lexorin(), MAKEINTRESOURCEA(17)));
  ASSERT_NE(byName, nullptr);
  EXPECT_EQ(byName, byOrdinal);
  EXPECT_EQ(byName(), 651u);
  EXPECT_EQ(GetProcAddress(Lexorin(), "LxGetVersion"), nullptr);
}

// The run under another locale checks that it got the code page it asked for; elsewhere the
// system's code page is whatever it is.
TEST(SystemCodePage, IsTheOneTheRunAskedFor) {
  const char* expected = std::getenv("LX_EXPECT_ACP");
  if (!expected) GTEST_SKIP() << "no code page asked for";
  EXPECT_EQ(GetACP(), UINT(std::atoi(expected)));
}

struct ModalCase {
  const char* Name;
  const char* Word;
  WORD ReplaceMode;
  void (*Act)(HWND);
  WORD Result;
  // What the buffer holds afterwards, up to and with its terminator; empty: untouched.
  std::string Chosen;
};

void PrintTo(const ModalCase& c, std::ostream* os) { *os << c.Name; }

void PressReplace(HWND w) { PressMnemonic(w, L'r'); }

class ModalExport : public testing::TestWithParam<ModalCase> {};

// The 8-bit form hands the chosen word back in Windows-1252 (é is the byte E9), writes nothing
// else into the buffer, and leaves it alone when the window is not closed with OK.
TEST_P(ModalExport, ClosesAndHandsBack) {
  const ModalCase& c = GetParam();
  auto show = Export<ShowModalLexorinFn>("ShowModalLexorin");
  ASSERT_NE(show, nullptr);
  EXPECT_EQ(reinterpret_cast<FARPROC>(show), GetProcAddress(Lexorin(), MAKEINTRESOURCEA(2)));
  char buffer[300];
  std::memset(buffer, kUntouched, sizeof buffer);
  TWindowDriver driver(c.Act);
  WORD result = show(c.Word, buffer, c.ReplaceMode, 0);
  TShownWindow shown = driver.Finish();
  ASSERT_TRUE(Showed(shown));
  EXPECT_EQ(result, c.Result);
  EXPECT_EQ(std::string(buffer, c.Chosen.size()), c.Chosen);
  for (size_t i = c.Chosen.size(); i < sizeof buffer; ++i)
    ASSERT_EQ(buffer[i], kUntouched) << "byte " << i;
}

// In the test dictionary; longer than the 256 bytes of the documented buffer.
const std::string kLongWord(300, 'a');

INSTANTIATE_TEST_SUITE_P(
    Flows, ModalExport,
    testing::Values(ModalCase{"ReplaceCp1252", "caf\xE9", kTrue, PressReplace, kTrue,
                              std::string("caf\xE9\0", 5)},
                    ModalCase{"ReplaceAnyTrueFlag", "happy", 1, PressReplace, kTrue,
                              std::string("happy\0", 6)},
                    ModalCase{"CloseButton", "happy", kTrue, ClickCloseButton, 0, ""},
                    ModalCase{"CloseBox", "caf\xE9", kTrue, PressCloseBox, 0, ""},
                    ModalCase{"NoWord", nullptr, kTrue, PressReplace, kTrue, std::string("\0", 1)},
                    ModalCase{"LongWordCut", kLongWord.c_str(), kTrue, PressReplace, kTrue,
                              std::string(255, 'a') + '\0'}),
    [](const testing::TestParamInfo<ModalCase>& info) { return info.param.Name; });

TEST(ModalExport, WordOneOpensMinimizedWithoutWord) {
  auto show = Export<ShowModalLexorinFn>("ShowModalLexorin");
  char buffer[8];
  std::memset(buffer, kUntouched, sizeof buffer);
  TWindowDriver driver(PressReplace);
  WORD result = show(reinterpret_cast<const char*>(1), buffer, kTrue, 0);
  TShownWindow shown = driver.Finish();
  ASSERT_TRUE(Showed(shown));
  EXPECT_TRUE(shown.Iconic);
  EXPECT_EQ(result, kTrue);
  EXPECT_EQ(buffer[0], '\0');
  EXPECT_EQ(buffer[1], kUntouched);
}

// Without Replace mode the button copies and the window stays open until it is closed.
// Copy (Alt+C), then the close box.
void CopyAndClose(HWND w) {
  PressMnemonic(w, L'c');
  PressCloseBox(w);
}

TEST(ModalExport, CopyModeCopiesAndStaysOpen) {
  auto show = Export<ShowModalLexorinWFn>("ShowModalLexorinW");
  ClearClipboard();
  wchar_t buffer[8] = L"keep";
  TWindowDriver driver(CopyAndClose);
  WORD result = show(L"happy", buffer, 0, 0);
  ASSERT_TRUE(Showed(driver.Finish()));
  EXPECT_EQ(result, 0);
  EXPECT_STREQ(buffer, L"keep");
  EXPECT_EQ(ClipboardUnicode(), u"happy");
}

TEST(ModalExport, WideFormHandsBackUtf16) {
  auto show = Export<ShowModalLexorinWFn>("ShowModalLexorinW");
  ASSERT_EQ(reinterpret_cast<FARPROC>(show), GetProcAddress(Lexorin(), MAKEINTRESOURCEA(19)));
  wchar_t buffer[16];
  wmemset(buffer, 0xCCCC, 16);
  TWindowDriver driver(PressReplace);
  EXPECT_EQ(show(L"caf\u00E9", buffer, kTrue, 0), kTrue);
  ASSERT_TRUE(Showed(driver.Finish()));
  EXPECT_STREQ(buffer, L"caf\u00E9");
  EXPECT_EQ(buffer[5], 0xCCCC);
}

// The buffer's documented size is 256 units with the terminator; a longer word is cut.
TEST(ModalExport, LongWordIsCutToTheBuffer) {
  auto show = Export<ShowModalLexorinWFn>("ShowModalLexorinW");
  std::wstring word(300, L'a');
  wchar_t buffer[320];
  wmemset(buffer, 0xCCCC, 320);
  TWindowDriver driver(PressReplace);
  EXPECT_EQ(show(word.c_str(), buffer, kTrue, 0), kTrue);
  ASSERT_TRUE(Showed(driver.Finish()));
  EXPECT_EQ(std::wstring(buffer), std::wstring(255, L'a'));
  for (int i = 256; i < 320; ++i) ASSERT_EQ(buffer[i], 0xCCCC) << i;
}

// The modeless window returns at once, belongs to this thread, and is freed when closed.
TEST(ModelessExport, OpensAndIsFreedWhenClosed) {
  auto show = Export<ShowLexorinWFn>("ShowLexorinW");
  ASSERT_EQ(reinterpret_cast<FARPROC>(show), GetProcAddress(Lexorin(), MAKEINTRESOURCEA(18)));
  HWND window = nullptr;
  {
    TMessageBoxAnswerer answerer;
    window = show(L"happy", 0);
    for (const auto& box : answerer.Boxes())
      ADD_FAILURE() << "message box: " << Utf16ToUtf8(FromWide(box.text));
  }
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(IsWindowVisible(window));
  EXPECT_EQ(GetWindowThreadProcessId(window, nullptr), GetCurrentThreadId());
  PressCloseBox(window);
  PumpUntil([&] { return !IsWindow(window); }, 10000);
  EXPECT_FALSE(IsWindow(window));
}

// What a thread saw of a modeless window it opened and closed.
struct TModelessRun {
  HWND Window = nullptr;
  bool OnThisThread = false;
  bool ShowedVisible = false;
  bool GoneAfterClose = false;
};

TModelessRun OpenAndCloseModeless() {
  TModelessRun run;
  run.Window = Export<ShowLexorinWFn>("ShowLexorinW")(L"happy", 0);
  if (!run.Window) return run;
  run.OnThisThread = GetWindowThreadProcessId(run.Window, nullptr) == GetCurrentThreadId();
  run.ShowedVisible = IsWindowVisible(run.Window) != FALSE;
  PressCloseBox(run.Window);
  run.GoneAfterClose = PumpUntil([&] { return !IsWindow(run.Window); }, 10000);
  if (!run.GoneAfterClose) DestroyWindow(run.Window);
  return run;
}

void ExpectOpenedAndFreed(const TModelessRun& run, const char* which) {
  SCOPED_TRACE(which);
  ASSERT_NE(run.Window, nullptr);
  EXPECT_TRUE(run.OnThisThread);
  EXPECT_TRUE(run.ShowedVisible);
  EXPECT_TRUE(run.GoneAfterClose);
}

// A window opened on another thread is that thread's and is freed there, also after a first
// thread that opened one has ended.
TEST(ModelessExport, EachThreadsWindowIsFreedOnItsThread) {
  // Loaded before another thread starts: see ThreadsOpenLookUpAndCloseAtOnce.
  ASSERT_NE(Lexorin(), nullptr);
  TMessageBoxAnswerer answerer;
  for (const char* which : {"first thread", "second thread"}) {
    TModelessRun run;
    std::thread([&] { run = OpenAndCloseModeless(); }).join();
    ExpectOpenedAndFreed(run, which);
  }
  for (const auto& box : answerer.Boxes())
    ADD_FAILURE() << "message box: " << Utf16ToUtf8(FromWide(box.text));
}

// The gloss the window shows for "dog", with its first letter made capital.
constexpr wchar_t kDogGloss[] = L"A member of the genus Canis";

// One thread's rounds, each a modeless window opened, looked up in and closed, then a modal one
// looked up in and closed with Replace. Returns what went wrong, or nothing.
std::string OpenLookUpAndCloseRounds(int rounds) {
  auto showModeless = Export<ShowLexorinWFn>("ShowLexorinW");
  auto showModal = Export<ShowModalLexorinWFn>("ShowModalLexorinW");
  for (int round = 0; round < rounds; ++round) {
    const std::string at = " (round " + std::to_string(round) + ")";
    HWND window = showModeless(L"happy", 0);
    if (!window) return "no modeless window" + at;
    if (GetWindowThreadProcessId(window, nullptr) != GetCurrentThreadId())
      return "the modeless window is another thread's" + at;
    if (!TypeAndLookUp(window, L"dog")) return "no keyword box in the modeless window" + at;
    if (!PumpUntil([&] { return ShowsText(window, kDogGloss); }, 10000))
      return "the modeless window did not look up" + at;
    PressCloseBox(window);
    if (!PumpUntil([&] { return !IsWindow(window); }, 10000))
      return "the modeless window was not freed" + at;

    std::atomic<bool> lookedUp{false};
    TWindowDriver driver([&](HWND form) {
      if (!TypeAndLookUp(form, L"dog")) return;
      const ULONGLONG start = GetTickCount64();
      while (!(lookedUp = ShowsText(form, kDogGloss)) && GetTickCount64() - start < 10000)
        Sleep(10);
      PressMnemonic(form, L'r');
    });
    wchar_t chosen[16] = L"";
    const WORD result = showModal(L"happy", chosen, kTrue, 0);
    const TShownWindow shown = driver.Finish();
    if (!shown.Window || shown.ClosedLeftOpen) return "the modal window did not close" + at;
    if (!shown.Boxes.empty()) return "message box: " + Utf16ToUtf8(FromWide(shown.Boxes[0])) + at;
    if (!lookedUp) return "the modal window did not look up" + at;
    if (result != kTrue || std::wstring(chosen) != L"dog")
      return "the modal window handed back " + Utf16ToUtf8(FromWide(chosen)) + at;
  }
  return {};
}

// Host threads that open windows at the same moment: each window and what it caches is its
// thread's, and what the process shares (start-up, classes, settings) takes turns. Run alone, its
// first round also makes the library's first windows at once. The library is loaded before any
// other thread starts: under Wine, loading it (its system libraries' start-up runs under the
// loader's lock) while another thread makes its first window calls can deadlock.
TEST(ModelessExport, ThreadsOpenLookUpAndCloseAtOnce) {
  constexpr int kThreads = 4;
  constexpr int kRounds = 50;
  ASSERT_NE(Lexorin(), nullptr);
  TMessageBoxAnswerer answerer;
  std::atomic<bool> go{false};
  std::vector<std::string> failures(kThreads);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&, t] {
      while (!go) Sleep(0);
      failures[size_t(t)] = OpenLookUpAndCloseRounds(kRounds);
    });
  }
  go = true;
  for (std::thread& thread : threads) thread.join();
  for (int t = 0; t < kThreads; ++t)
    EXPECT_EQ(failures[size_t(t)], "") << "thread " << t;
  for (const auto& box : answerer.Boxes())
    ADD_FAILURE() << "message box: " << Utf16ToUtf8(FromWide(box.text));
}

// A window that cannot start (its dictionary is damaged) reports it in one box and leaves no
// window behind: the modal form returns False with the buffer untouched, the modeless null.
TEST(ExportFailure, DamagedDictionaryShowsOneBoxAndNoWindow) {
  TDamagedDictionary damaged;
  {
    auto show = Export<ShowModalLexorinWFn>("ShowModalLexorinW");
    wchar_t buffer[8] = L"keep";
    TWindowDriver driver(PressReplace);
    WORD result = show(L"happy", buffer, kTrue, 0);
    TShownWindow shown = driver.Finish();
    EXPECT_EQ(result, 0);
    EXPECT_STREQ(buffer, L"keep");
    EXPECT_EQ(shown.Window, nullptr);
    EXPECT_FALSE(shown.ClosedLeftOpen);
    ASSERT_EQ(shown.BoxCaptions.size(), 1u);
    EXPECT_EQ(shown.BoxCaptions[0], L"Could not show Lexorin");
    EXPECT_EQ(shown.Boxes[0].rfind(L"Error: ", 0), 0u) << Utf16ToUtf8(FromWide(shown.Boxes[0]));
  }
  {
    TMessageBoxAnswerer answerer;
    HWND window = Export<ShowLexorinWFn>("ShowLexorinW")(L"happy", 0);
    EXPECT_EQ(window, nullptr);
    auto boxes = answerer.Boxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].caption, L"Could not show Lexorin");
  }
  PumpUntil([] { return false; }, 200);
  EXPECT_EQ(ThreadLookupWindows(), 0u);
}

// The computer's identity, which a portable copy stores to notice that it has moved.
std::string ProductId() {
  char id[256] = {};
  DWORD size = sizeof id;
  RegGetValueA(HKEY_LOCAL_MACHINE, "SOFTWARE\\Microsoft\\Windows\\CurrentVersion", "ProductID",
               RRF_RT_REG_SZ, nullptr, id, &size);
  return id;
}

// A window that never showed keeps its hands off the user's settings, comments and all.
TEST(ExportFailure, FailedStartLeavesTheSettingsAsTheyWere) {
  const std::string before = ReadSettingsIni();
  const std::string stored =
      "; Kept by hand\r\n[\\Software\\Lexorin\\3]\r\nExist=1\r\n; the window's place\r\n"
      "Max=0\r\nHeight=500\r\nWidth=600\r\nTop=40\r\nLeft=30\r\nDefHeight=150\r\nHints=4\r\n"
      "ProdID=" + ProductId() + "\r\n\r\n[\\Software\\Lexorin\\3\\Dicts]\r\nExist=1\r\n";
  WriteSettingsIni(stored);
  {
    TDamagedDictionary damaged;
    TWindowDriver driver(PressReplace);
    EXPECT_EQ(Export<ShowModalLexorinWFn>("ShowModalLexorinW")(L"happy", nullptr, kTrue, 0), 0);
    EXPECT_EQ(driver.Finish().Window, nullptr);
  }
  EXPECT_EQ(ReadSettingsIni(), stored);
  WriteSettingsIni(before);
}

// One damaged entry is reported as when the user types it, and the window opens all the same;
// the other words of the dictionary show as ever.
TEST(ExportFailure, DamagedEntryShowsTheMessageThenTheWindow) {
  TDamagedDictionary damaged(TDamagedDictionary::TDamage::BadEntry);
  {
    wchar_t buffer[16] = L"keep";
    TWindowDriver driver(PressReplace);
    WORD result = Export<ShowModalLexorinWFn>("ShowModalLexorinW")(L"broken", buffer, kTrue, 0);
    TShownWindow shown = driver.Finish();
    EXPECT_NE(shown.Window, nullptr);
    EXPECT_FALSE(shown.ClosedLeftOpen);
    ASSERT_EQ(shown.Boxes.size(), 1u);
    EXPECT_EQ(shown.BoxCaptions[0], L"Lexorin");
    EXPECT_EQ(shown.Boxes[0], L"Invalid database pointer");
    EXPECT_EQ(result, kTrue);
    EXPECT_STREQ(buffer, L"broken");
  }
  {
    TMessageBoxAnswerer answerer;
    HWND window = Export<ShowLexorinWFn>("ShowLexorinW")(L"broken", 0);
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(IsWindowVisible(window));
    auto boxes = answerer.Boxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].caption, L"Lexorin");
    PressCloseBox(window);
    EXPECT_TRUE(PumpUntil([&] { return !IsWindow(window); }, 10000));
  }
  TWindowDriver driver(PressReplace);
  wchar_t buffer[16] = {};
  EXPECT_EQ(Export<ShowModalLexorinWFn>("ShowModalLexorinW")(L"happy", buffer, kTrue, 0), kTrue);
  ASSERT_TRUE(Showed(driver.Finish()));
  EXPECT_STREQ(buffer, L"happy");
}

// Without a resident process the command line is shown in a modal window in Copy mode.
TEST(RunDllExport, WithoutTrayShowsTheWordInCopyMode) {
  auto run = Export<ShowRunDLLFn>("ShowRunDLL");
  ClearClipboard();
  TWindowDriver driver(CopyAndClose);
  run(nullptr, nullptr, "caf\xE9", SW_SHOWNORMAL);
  ASSERT_TRUE(Showed(driver.Finish()));
  EXPECT_EQ(ClipboardUnicode(), u"caf\u00E9");
}

TEST(RunDllExport, WithoutTrayAndWordOpensAnEmptyWindow) {
  auto run = Export<ShowRunDLLWFn>("ShowRunDLLW");
  ClearClipboard();
  TWindowDriver driver(CopyAndClose);
  run(nullptr, nullptr, L"", SW_SHOWNORMAL);
  TShownWindow shown = driver.Finish();
  ASSERT_TRUE(Showed(shown));
  EXPECT_FALSE(shown.Iconic);
  EXPECT_EQ(ClipboardUnicode(), u"");
}

}  // namespace
}  // namespace lx::test
