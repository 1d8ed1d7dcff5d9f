// Every lookup road end to end under Wine, against the stand-in dictionary program
// (tests/wine/fake_dict): typed keys arrive in its text box, a DDE macro reaches its server, a
// command line carries the word, a working folder reaches the program alone, {IFRUNNING} and
// {HOTKEY} do what they say.
#include "xref/win_dict_lookup.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "common/casing.h"
#include "common/errors.h"
#include "common/os_clipboard.h"
#include "common/os_text.h"
#include "common/text_helpers.h"
#include "common/utf8.h"
#include "tests/common/win_test_support.h"
#include "tests/test_support.h"
#include "xref/dict.h"

namespace lx {
namespace {

std::u16string Backslashes(std::u16string path) { return ReplaceAllChars(path, u'/', u'\\'); }

const std::u16string kFake = Backslashes(U(LX_FAKE_DICT));

class XRefLookup : public ::testing::Test {
 protected:
  void SetUp() override {
    log_ = Backslashes(
        TempPath(U(::testing::UnitTest::GetInstance()->current_test_info()->name()) + u".log"));
    // WaitForLine would take a line left by an earlier run for a new one.
    DeleteFileW(ToWide(log_).c_str());
    title_ = u"LxFake " + U(::testing::UnitTest::GetInstance()->current_test_info()->name());
  }
  void TearDown() override {
    // Every stand-in this test started ends with its window.
    for (int i = 0; i < 5; ++i) {
      HWND w = FindWindowByTitle(title_, false);
      if (!w) break;
      PostMessageW(w, WM_CLOSE, 0, 0);
      // WM_CLOSE is posted to another process, so the loop waits for the window to go; otherwise
      // the next search could find the same one again.
      test::PumpUntil([&] { return !IsWindow(w); }, 5000);
    }
    // The variable would be inherited by programs that later tests start.
    SetEnvironmentVariableW(L"LX_FAKE_DICT_OPTIONS", nullptr);
    FreeXRefConversations();
  }

  // The stand-in's command line with this test's log and title.
  std::u16string Options(const std::u16string& more = u"") const {
    return u"--log \"" + log_ + u"\" --title \"" + title_ + u"\"" + (more.empty() ? u"" : u" ") +
           more;
  }
  std::u16string Command(const std::u16string& more = u"") const {
    return u"\"" + kFake + u"\" " + Options(more);
  }
  // Starts the stand-in as the user would have, and waits for its window.
  HWND StartFake(const std::u16string& more = u"") {
    // CreateProcessW may write into the command line, so it needs a buffer of its own.
    std::wstring line = ToWide(Command(more));
    STARTUPINFOW si{};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi{};
    EXPECT_TRUE(CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                               &si, &pi));
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
    // The window is searched for once the log says "ready", and hidden ones count, for the sake of
    // --hidden.
    EXPECT_TRUE(WaitForLine(u"ready"));
    return FindWindowByTitle(title_, false);
  }
  // Reads the whole log afresh on each call. A log not made yet gives no lines, so waiting can
  // begin before the program has started.
  std::vector<std::u16string> LogLines() const {
    std::vector<std::u16string> lines;
    std::ifstream in(std::filesystem::path(ToWide(log_)), std::ios::binary);
    for (std::string line; std::getline(in, line);) lines.push_back(Utf8ToUtf16(line));
    return lines;
  }
  bool HasLine(const std::u16string& want) const {
    for (const auto& l : LogLines())
      if (l == want) return true;
    return false;
  }
  bool WaitForLine(const std::u16string& want, DWORD ms = 10000) {
    return test::PumpUntil([&] { return HasLine(want); }, ms);
  }
  std::u16string LineStarting(const std::u16string& prefix) const {
    for (const auto& l : LogLines())
      if (l.starts_with(prefix)) return l.substr(prefix.size());
    return {};
  }

  std::u16string log_, title_;
};

TEST_F(XRefLookup, StartedProgramIsWaitedForAndGetsTheKeys) {
  TDict d(title_, Command(u"--late 1500 --text Old"), kFake);
  d.Keys = u"{CLEAREDIT}^v";
  // Nothing runs yet, so this lookup starts the command, waits for the late window and then types
  // into it. ^v pastes, which is why the word must be on the clipboard.
  EXPECT_TRUE(d.Lookup(u"walk", false));
  EXPECT_TRUE(d.Linked);
  EXPECT_FALSE(d.WasRunning);
  EXPECT_NE(d.TargetWnd, nullptr);
  EXPECT_EQ(ClipboardText(), u"walk");
  // The box was emptied, then the clipboard pasted into it.
  EXPECT_TRUE(WaitForLine(u"edit: walk"));
  // The emptied box was logged before the pasted word, so this line needs no wait.
  EXPECT_TRUE(HasLine(u"edit: "));
}

TEST_F(XRefLookup, RunningProgramGetsTheWordTypedAsCharacters) {
  // A box of the other class, and the focus elsewhere: clearing finds the box and focuses it.
  HWND running = StartFake(u"--thunder --button --text Old");
  ASSERT_NE(running, nullptr);
  TDict d(title_, Command(), kFake);
  d.Keys = u"{CLEAREDIT}%s";
  // Sent raw, "+", "^", "{x}" and "~" would be read as key syntax; the log must show the word
  // unchanged.
  const std::u16string word = u"a+b^c{x}~";
  EXPECT_TRUE(d.Lookup(word, false));
  EXPECT_TRUE(d.WasRunning);
  EXPECT_EQ(d.TargetWnd, running);
  EXPECT_TRUE(WaitForLine(u"edit: " + word));
}

TEST_F(XRefLookup, DdeMacroReachesTheServer) {
  StartFake(u"--dde LXFAKEDDE BOOK");
  TDict d(title_, kFake, kFake);
  d.DDEService = u"LXFAKEDDE";
  d.DDETopic = u"BOOK";
  // Only %s is filled; the lone "%" at the end must come through.
  d.DDECommand = u"LOOKUP %s 100%";
  EXPECT_TRUE(d.Lookup(u"caf\u00e9", false));
  EXPECT_TRUE(WaitForLine(u"dde: LOOKUP caf\u00e9 100%"));
  // The conversation is made anew for the next lookup.
  d.DDECommand.clear();
  EXPECT_TRUE(d.Lookup(u"run", false));
  EXPECT_TRUE(WaitForLine(u"dde: run"));
}

TEST_F(XRefLookup, DdeServiceThatDoesNotAnswerStartsItsProgram) {
  // Started as a bare program file, the stand-in takes its options from the environment.
  SetEnvironmentVariableW(L"LX_FAKE_DICT_OPTIONS",
                          ToWide(Options(u"--dde LXFAKESTART BOOK")).c_str());
  TDict d(title_, kFake, kFake);
  d.DDEService = u"LXFAKESTART";
  d.DDETopic = u"BOOK";
  EXPECT_TRUE(d.Lookup(u"walk", false));
  EXPECT_TRUE(WaitForLine(u"dde: walk"));

  TDict none(u"LxFake nobody", kFake, u"");
  none.DDEService = u"LXFAKENONE";
  none.DDETopic = u"BOOK";
  // Must exist before the lookup, whose message box would otherwise wait for a user.
  test::TMessageBoxAnswerer answerer;
  // The lookup still returns true when the link can't be opened; only the box tells.
  EXPECT_TRUE(none.Lookup(u"walk", false));
  ASSERT_EQ(answerer.Boxes().size(), 1u);
  EXPECT_EQ(answerer.Boxes()[0].caption, L"Error");
  EXPECT_EQ(answerer.Boxes()[0].text, L"Could't open link with LxFake nobody");
}

TEST_F(XRefLookup, CommandLineCarriesTheWordWithoutItsQuotes) {
  TDict d(title_, Command(u"--text \"%s\""), kFake);
  // Left in, the word's quotes would close the argument and make --hidden an option of its own;
  // the visible window below shows that it did not.
  EXPECT_TRUE(d.Lookup(u"a\" --hidden \"b", false));
  ASSERT_TRUE(WaitForLine(u"ready"));
  EXPECT_NE(LineStarting(u"start: ").find(u"--text \"a --hidden b\""), std::u16string::npos);
  EXPECT_TRUE(IsWindowVisible(FindWindowByTitle(title_, false)));
}

TEST_F(XRefLookup, WorkingFolderGoesToTheProgramOnly) {
  const std::u16string dir = Backslashes(TempPath(u"xref folder"));
  std::filesystem::create_directories(std::filesystem::path(ToWide(dir)));
  wchar_t before[MAX_PATH];
  GetCurrentDirectoryW(MAX_PATH, before);
  TDict d(title_, dir + u"||" + Command(), kFake);
  EXPECT_TRUE(d.Lookup(u"walk", false));
  ASSERT_TRUE(WaitForLine(u"ready"));
  EXPECT_EQ(UpperCase(Backslashes(LineStarting(u"folder: "))), UpperCase(dir));
  wchar_t after[MAX_PATH];
  GetCurrentDirectoryW(MAX_PATH, after);
  // The folder is given to the new process; changing this process's own would shift the meaning of
  // its relative paths.
  EXPECT_STREQ(after, before);
}

TEST_F(XRefLookup, IfRunningTypesOnlyIntoARunningProgram) {
  TDict d(title_, Command(), kFake);
  d.Keys = u"{IFRUNNING}^v";
  // Not running: the program is started, not waited for, and nothing is typed.
  EXPECT_TRUE(d.Lookup(u"walk", false));
  EXPECT_EQ(d.TargetWnd, nullptr);
  ASSERT_TRUE(WaitForLine(u"ready"));
  EXPECT_EQ(LineStarting(u"edit: "), u"");
  // Running: it gets the keys.
  EXPECT_TRUE(d.Lookup(u"walk", false));
  EXPECT_TRUE(WaitForLine(u"edit: walk"));
}

TEST_F(XRefLookup, OnlyIfRunningStartsNothing) {
  TDict d(title_, Command(), kFake);
  d.Keys = u"^v";
  // With the second argument true, a program that isn't running makes the lookup return false
  // instead of starting it.
  EXPECT_FALSE(d.Lookup(u"walk", true));
  EXPECT_TRUE(d.Linked);
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(ToWide(log_))));
}

TEST_F(XRefLookup, HotKeyIsPostedToAHiddenWindow) {
  HWND hidden = StartFake(u"--hidden");
  ASSERT_NE(hidden, nullptr);
  ASSERT_FALSE(IsWindowVisible(hidden));
  TDict d(title_, Command(), kFake);
  d.Keys = u"{HOTKEY}";
  EXPECT_TRUE(d.Lookup(u"walk", false));
  EXPECT_EQ(d.TargetWnd, hidden);
  EXPECT_TRUE(WaitForLine(u"hotkey: 0 0"));
  EXPECT_EQ(LineStarting(u"edit: "), u"");
}

TEST_F(XRefLookup, ProgramThatCannotStartIsReported) {
  TDict d(title_, u"Z:\\no such folder\\none.exe", u"");
  d.Keys = u"^v";
  test::TMessageBoxAnswerer answerer;
  EXPECT_THROW(d.Lookup(u"walk", false), EAbort);
  ASSERT_EQ(answerer.Boxes().size(), 1u);
  EXPECT_EQ(answerer.Boxes()[0].caption, L"Error");
  EXPECT_EQ(answerer.Boxes()[0].text, L"Couldn't run program");
  // The mark of a running lookup must be dropped on the exception's way out too, or later lookups
  // would be refused.
  EXPECT_FALSE(XRefLookupRunning());
}

// The second lookup of the refusal test, started by a timer while the first one waits.
TDict* g_second = nullptr;
// -1 until the timer has fired, then 1 if the second lookup was refused while the first still ran,
// else 0.
int g_refused = -1;
void CALLBACK LookUpAgain(HWND, UINT, UINT_PTR id, DWORD) {
  // A timer repeats until it is killed, and one attempt is wanted.
  KillTimer(nullptr, id);
  g_refused = XRefLookupRunning() && !g_second->Lookup(u"walk", false) ? 1 : 0;
}

TEST_F(XRefLookup, ASecondLookupWhileOneWaitsIsRefused) {
  TDict d(title_, Command(u"--late 1500"), kFake);
  d.Keys = u"^v";
  TDict other(u"LxFake other", Command(), kFake);
  g_second = &other;
  g_refused = -1;
  // With no window given, the timer calls LookUpAgain from the message loop, so it can fire during
  // the lookup only because the waiting lookup pumps messages. It falls due after 300 ms, while
  // the first lookup still waits for the late window.
  const UINT_PTR timer = SetTimer(nullptr, 0, 300, &LookUpAgain);
  EXPECT_TRUE(d.Lookup(u"walk", false));
  KillTimer(nullptr, timer);
  EXPECT_EQ(g_refused, 1);
  EXPECT_FALSE(other.Linked);
}

TEST(XRefWindows, ExactTitleWinsElsePartialLastOne) {
  auto make = [](const wchar_t* title) {
    return CreateWindowExW(0, L"STATIC", title, WS_POPUP | WS_VISIBLE, 0, 0, 50, 20, nullptr,
                           nullptr, nullptr, nullptr);
  };
  HWND longer = make(L"LxTitle Collins Dictionary");
  HWND exact = make(L"LxTitle Collins");
  HWND invisible = CreateWindowExW(0, L"STATIC", L"LxTitle Hidden", WS_POPUP, 0, 0, 50, 20, nullptr,
                                   nullptr, nullptr, nullptr);
  // Both visible titles contain the searched text, so only the preference for an exact match
  // decides between them.
  EXPECT_EQ(FindWindowByTitle(u"LxTitle Collins", true), exact);
  DestroyWindow(exact);
  EXPECT_EQ(FindWindowByTitle(u"LxTitle Collins", true), longer);
  // True searches visible windows only; false takes in the hidden one.
  EXPECT_EQ(FindWindowByTitle(u"LxTitle Hidden", true), nullptr);
  EXPECT_EQ(FindWindowByTitle(u"LxTitle Hidden", false), invisible);
  EXPECT_EQ(FindWindowByTitle(u"LxTitle Nobody", false), nullptr);
  DestroyWindow(longer);
  DestroyWindow(invisible);
}

}  // namespace
}  // namespace lx
