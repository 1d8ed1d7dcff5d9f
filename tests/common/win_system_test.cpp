#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

#include "common/errors.h"
#include "common/os_system.h"
#include "common/os_text.h"
#include "tests/common/win_test_support.h"
#include "tests/test_support.h"

namespace lx {
namespace {

using test::PumpUntil;
using test::TMessageBoxAnswerer;
using test::TRecordingWindow;

// Turns slashes into backslashes, as the result also goes into cmd.exe command lines, where a
// slash introduces a switch.
std::wstring WindowsPath(const std::u16string& path) {
  std::wstring result = ToWide(path);
  for (wchar_t& c : result)
    if (c == L'/') c = L'\\';
  return result;
}

bool IsFolder(const std::u16string& path) {
  DWORD attributes = GetFileAttributesW(ToWide(path).c_str());
  // INVALID_FILE_ATTRIBUTES has all bits set, the directory bit too, so without the first check a
  // missing path would pass as a folder.
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

std::string ReadFile(const std::wstring& path) {
  // Binary mode keeps the CR LF that the callers compare. A file that can't be opened reads as an
  // empty string, which lets a caller poll for it.
  std::ifstream in(std::filesystem::path(path), std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The handle values open in this process (a small test process stays far below the limit).
std::vector<HANDLE> OpenHandles() {
  std::vector<HANDLE> open;
  // Handle values are multiples of four, so this probes 4, 8 and so on up to 0x3FFC.
  // GetHandleInformation succeeds only for values that are open.
  for (UINT_PTR value = 4; value < 0x4000; value += 4) {
    DWORD flags;
    if (GetHandleInformation(reinterpret_cast<HANDLE>(value), &flags))
      open.push_back(reinterpret_cast<HANDLE>(value));
  }
  return open;
}

// Points HKEY_LOCAL_MACHINE of this process at an empty scratch key while alive. A volatile
// scratch key refuses the lasting subkeys a write test creates.
class TMachineKeyOverride {
 public:
  explicit TMachineKeyOverride(bool volatileKey) {
    RegCreateKeyExW(HKEY_CURRENT_USER, kPath, 0, nullptr,
                    volatileKey ? REG_OPTION_VOLATILE : REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS,
                    nullptr, &key_, nullptr);
    // The redirection holds for this process only. If the key could not be created, key_ is still
    // null and ok() reports false.
    ok_ = key_ && RegOverridePredefKey(HKEY_LOCAL_MACHINE, key_) == ERROR_SUCCESS;
  }
  ~TMachineKeyOverride() {
    // Null restores the real key. This comes before the delete, so that the process no longer
    // points at the tree being removed.
    RegOverridePredefKey(HKEY_LOCAL_MACHINE, nullptr);
    if (key_) RegCloseKey(key_);
    RegDeleteTreeW(HKEY_CURRENT_USER, kPath);
  }
  bool ok() const { return ok_; }

 private:
  static constexpr const wchar_t* kPath = L"Software\\LexorinTests\\FakeMachine";
  HKEY key_ = nullptr;
  bool ok_ = false;
};

// Looks below HKEY_CURRENT_USER, so it sees the scratch tree under its real path and does not
// depend on the override.
bool ScratchKeyExists(const wchar_t* path) {
  HKEY key = nullptr;
  if (RegOpenKeyExW(HKEY_CURRENT_USER, path, 0, KEY_READ, &key) != ERROR_SUCCESS) return false;
  RegCloseKey(key);
  return true;
}

// Both remembered answers are tested in one process, each by the only test that asks for it:
// the first answer comes from a machine key we control, later ones must repeat it.
TEST(CanWriteLocalMachine, AnswersOnceAndRemembers) {
  {
    TMachineKeyOverride writable(false);
    ASSERT_TRUE(writable.ok());
    EXPECT_TRUE(CanWriteLocalMachine());
    // The check may leave the Software key behind, but its own trial key must be gone again.
    EXPECT_TRUE(ScratchKeyExists(L"Software\\LexorinTests\\FakeMachine\\Software"));
    EXPECT_FALSE(
        ScratchKeyExists(L"Software\\LexorinTests\\FakeMachine\\Software\\Lexorin_testcreate"));
  }
  // Under a volatile key a fresh check would fail to create its key, so true here can only be the
  // remembered answer.
  TMachineKeyOverride unwritable(true);
  ASSERT_TRUE(unwritable.ok());
  EXPECT_TRUE(CanWriteLocalMachine());
}

TEST(GetIEMajorVersion, MissingValueGivesSixAndIsAskedAgain) {
  {
    TMachineKeyOverride empty(false);
    ASSERT_TRUE(empty.ok());
    // Six stands for a missing value and must not be remembered, or the next call could not find
    // the real version.
    EXPECT_EQ(GetIEMajorVersion(), 6);
  }
  EXPECT_EQ(GetIEMajorVersion(), 9);  // this prefix says "9.11.9600.18376"
  // Hides the value once more: nine can now come only from memory.
  TMachineKeyOverride empty(false);
  EXPECT_EQ(GetIEMajorVersion(), 9);  // remembered
}

TEST(GetSpecialFolder, EveryKindEndsInABackslash) {
  for (int kind = 0; kind <= int(TSpecialFolder::sfCommonAppData); ++kind) {
    SCOPED_TRACE(kind);
    // In this sweep a kind may also give an empty path or exactly this error. The five kinds in
    // the second loop must name real folders.
    try {
      std::u16string path = GetSpecialFolder(TSpecialFolder(kind));
      if (!path.empty()) {
        EXPECT_EQ(path.back(), u'\\');
      }
    } catch (const ELexorinError& e) {
      EXPECT_STREQ(e.what(), ".GetSpecialFolder: Error on ShGetSpecialFolderPath");
    }
  }
  for (TSpecialFolder kind :
       {TSpecialFolder::sfAppData, TSpecialFolder::sfTemp, TSpecialFolder::sfWindows,
        TSpecialFolder::sfSystem, TSpecialFolder::sfProgramFiles}) {
    SCOPED_TRACE(int(kind));
    std::u16string path = GetSpecialFolder(kind);
    // More than three characters means more than a drive root such as C:\, and it keeps the index
    // size() - 2 below in range.
    ASSERT_GT(path.size(), 3u);
    EXPECT_EQ(path.back(), u'\\');
    EXPECT_NE(path[path.size() - 2], u'\\');
    EXPECT_TRUE(IsFolder(path));
  }
}

TEST(RunProgram, PassesALongCommandLineWholeAndClosesItsHandles) {
  const std::wstring file = WindowsPath(TempPath(u"run_program_long.txt"));
  DeleteFileW(file.c_str());
  const std::string words(300, 'w');
  // There is no blank before the > because echo would write it into the file. The fixed parts make
  // 16 + 300 + 3 + 1 = 320 characters, and the file path takes the line past 330.
  const std::wstring command =
      L"cmd.exe /c echo " + std::wstring(words.begin(), words.end()) + L"> \"" + file + L"\"";
  ASSERT_GT(command.size(), 330u);
  // A process or thread handle left open by the call would show up as an extra entry in the second
  // list.
  const std::vector<HANDLE> before = OpenHandles();
  ASSERT_TRUE(RunProgram(FromWide(command), true, true));
  EXPECT_EQ(OpenHandles(), before);
  EXPECT_EQ(ReadFile(file), words + "\r\n");
  DeleteFileW(file.c_str());
}

TEST(RunProgram, StartsWithoutWaiting) {
  const std::wstring file = WindowsPath(TempPath(u"run_program_nowait.txt"));
  DeleteFileW(file.c_str());
  ASSERT_TRUE(RunProgram(FromWide(L"cmd.exe /c echo ran> \"" + file + L"\""), false, false));
  // The call may return before cmd.exe has written anything, so the file is polled for up to 20
  // seconds.
  EXPECT_TRUE(PumpUntil([&] { return ReadFile(file) == "ran\r\n"; }, 20000));
  DeleteFileW(file.c_str());
}

TEST(RunProgram, MissingProgramIsFalse) {
  EXPECT_FALSE(RunProgram(u"Z:\\no\\such\\program_lx.exe /x", true, true));
  EXPECT_FALSE(RunProgram(u"", true, false));
}

TEST(SafeFileExists, AsksOnlyDrivesThatMayBeTouched) {
  const std::u16string present = TempPath(u"safe_exists.txt");
  // The temporary stream is closed at the end of this statement, so the file is complete before it
  // is looked for.
  std::ofstream(std::filesystem::path(WindowsPath(present))) << "x";
  EXPECT_TRUE(SafeFileExists(FromWide(WindowsPath(present)), false));
  EXPECT_FALSE(SafeFileExists(u"Z:\\no\\such\\file_lx.txt", true));

  // A drive letter nobody uses: the assumption is the answer.
  DWORD drives = GetLogicalDrives();
  char16_t letter = 0;
  // Bit i stands for the letter 'A' + i. The search runs from Z (25) down to D (3) and stops at
  // the first clear bit.
  for (int i = 25; i >= 3 && !letter; --i)
    if (!(drives & (1u << i))) letter = char16_t(u'A' + i);
  ASSERT_NE(letter, 0);
  const std::u16string missing = std::u16string(1, letter) + u":\\file.txt";
  EXPECT_TRUE(SafeFileExists(missing, true));
  EXPECT_FALSE(SafeFileExists(missing, false));
  DeleteFileW(WindowsPath(present).c_str());
}

// A window on a thread of its own that the test can stall.
class TOtherThreadWindow {
 public:
  // The window is created on the new thread because the creating thread is the one that handles
  // its messages. The constructor waits up to 10 seconds until the handle has been published.
  explicit TOtherThreadWindow(bool ansi) {
    ready_ = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    stall_ = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    resume_ = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    thread_ = std::thread([this, ansi] {
      TRecordingWindow window(ansi);
      wnd_ = window.Handle();
      SetEvent(ready_);
      while (!stop_) {
        // Wakes for a stall request, for messages, or after 20 ms to look at stop_ again.
        MsgWaitForMultipleObjects(1, &stall_, FALSE, 20, QS_ALLINPUT);
        if (WaitForSingleObject(stall_, 0) == WAIT_OBJECT_0) {
          // No message is handled during this wait, so a sender gets no reply. resume_ is not
          // reset, so after the first Resume a later stall ends at once.
          WaitForSingleObject(resume_, 10000);
          ResetEvent(stall_);
        }
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
      }
    });
    WaitForSingleObject(ready_, 10000);
  }
  ~TOtherThreadWindow() {
    stop_ = true;
    // Frees a thread that is still stalled, so that it can see stop_ and be joined. The events are
    // closed only after the join because the thread waits on them.
    SetEvent(resume_);
    thread_.join();
    CloseHandle(ready_);
    CloseHandle(stall_);
    CloseHandle(resume_);
  }
  HWND Handle() const { return wnd_; }
  void Stall() { SetEvent(stall_); }
  void Resume() { SetEvent(resume_); }

 private:
  HANDLE ready_, stall_, resume_;
  std::atomic<bool> stop_{false};
  // Atomic because the window's thread writes it and the test's thread reads it.
  std::atomic<HWND> wnd_{nullptr};
  std::thread thread_;
};

TEST(SendMessageChecked, ReturnsTheResultOfUnicodeAndAnsiWindows) {
  for (bool ansi : {false, true}) {
    SCOPED_TRACE(ansi);
    TOtherThreadWindow window(ansi);
    ASSERT_EQ(IsWindowUnicode(window.Handle()) == 0, ansi);
    // The recording window answers with the message number plus one, so the reply proves that its
    // own procedure ran.
    EXPECT_EQ(SendMessageChecked(window.Handle(), WM_APP + 3, 0, 0), LRESULT(WM_APP + 4));
  }
}

TEST(SendMessageChecked, StalledReceiverOrNoWindowAborts) {
  TOtherThreadWindow window(false);
  window.Stall();
  EXPECT_THROW(SendMessageChecked(window.Handle(), WM_APP + 3, 0, 0), EAbort);
  window.Resume();
  HWND gone = window.Handle();
  TRecordingWindow temporary;
  gone = temporary.Handle();
  // Destroying a real window leaves a handle that once was valid but has no window behind it.
  DestroyWindow(gone);
  EXPECT_THROW(SendMessageChecked(gone, WM_APP + 3, 0, 0), EAbort);
}

TEST(KeepFormOnMonitor, MovesAWindowBackIntoTheWorkArea) {
  TRecordingWindow form;
  MONITORINFO info = {};
  info.cbSize = sizeof info;
  ASSERT_TRUE(GetMonitorInfoW(MonitorFromWindow(form.Handle(), MONITOR_DEFAULTTOPRIMARY), &info));
  const RECT work = info.rcWork;
  // Puts the form 200 pixels past the right edge and 30 above the top. With a work area ending at
  // 1920, left goes from 1820 back to 1620, and the size must stay 300 x 200.
  SetWindowPos(form.Handle(), nullptr, work.right - 100, work.top - 30, 300, 200, SWP_NOZORDER);
  KeepFormOnMonitor(form.Handle());
  RECT rect;
  GetWindowRect(form.Handle(), &rect);
  EXPECT_EQ(rect.left, work.right - 300);
  EXPECT_EQ(rect.top, work.top);
  EXPECT_EQ(rect.right - rect.left, 300);
  EXPECT_EQ(rect.bottom - rect.top, 200);
}

TEST(ForceForegroundWindow, TakesTheForegroundFromAnotherThread) {
  TRecordingWindow ours(false, WS_POPUP | WS_VISIBLE);
  HANDLE shown = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  HANDLE done = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  std::atomic<HWND> theirs{nullptr};
  std::thread other([&] {
    TRecordingWindow window(false, WS_POPUP | WS_VISIBLE);
    SetForegroundWindow(window.Handle());
    // Stored before the event is set, so the test finds the handle once its wait succeeds.
    theirs = window.Handle();
    SetEvent(shown);
    // Pumps until done is set; a message or the 10 second timeout just starts another round.
    while (MsgWaitForMultipleObjects(1, &done, FALSE, 10000, QS_ALLINPUT) != WAIT_OBJECT_0) {
      MSG msg;
      while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
    }
  });
  WaitForSingleObject(shown, 10000);
  EXPECT_TRUE(PumpUntil([&] { return GetForegroundWindow() == theirs.load(); }));
  ForceForegroundWindow(ours.Handle());
  EXPECT_TRUE(PumpUntil([&] { return GetForegroundWindow() == ours.Handle(); }));
  ForceForegroundWindow(ours.Handle());  // already in front: nothing changes
  EXPECT_EQ(GetForegroundWindow(), ours.Handle());
  SetEvent(done);
  other.join();
  CloseHandle(shown);
  CloseHandle(done);
}

TEST(MsgBox, ReturnsThePressedButtonAndUsesTheOwner) {
  TRecordingWindow main;
  TMessageBoxAnswerer answerer(IDNO);
  EXPECT_EQ(MsgBox(nullptr, u"Delete the word?", u"Caf\u00E9", MB_YESNO), IDNO);
  SetAppMainWindow(main.Handle());
  EXPECT_EQ(AppMsgBox(u"Second", u"Lexorin", MB_YESNO | MB_ICONQUESTION), IDNO);
  // Cleared before main is destroyed, so that later boxes don't get a dead owner.
  SetAppMainWindow(nullptr);
  auto boxes = answerer.Boxes();
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[0].caption, L"Caf\u00E9");
  EXPECT_EQ(boxes[0].text, L"Delete the word?");
  EXPECT_EQ(boxes[1].owner, main.Handle());
}

// Each thread's boxes belong to its own window; forgetting a window gives the owner back to the
// one set before it.
TEST(AppMainWindow, IsTheCallingThreadsNewestWindow) {
  TRecordingWindow first, second;
  SetAppMainWindow(first.Handle());
  SetAppMainWindow(second.Handle());
  EXPECT_EQ(AppMainWindow(), second.Handle());
  HWND seenElsewhere = first.Handle();
  std::thread([&] { seenElsewhere = AppMainWindow(); }).join();
  EXPECT_EQ(seenElsewhere, nullptr);
  ForgetAppMainWindow(second.Handle());
  EXPECT_EQ(AppMainWindow(), first.Handle());
  {
    // A destroyed window no longer owns anything.
    TRecordingWindow gone;
    SetAppMainWindow(gone.Handle());
  }
  EXPECT_EQ(AppMainWindow(), first.Handle());
  SetAppMainWindow(nullptr);
  EXPECT_EQ(AppMainWindow(), nullptr);
}

TEST(GetAvailPhysMem, ReportsSomeFreeMemory) { EXPECT_GT(GetAvailPhysMem(), 0); }

TEST(SystemErrorMessage, GivesTheSystemsText) {
  EXPECT_FALSE(SystemErrorMessage(ERROR_ACCESS_DENIED).empty());
  // The system's message texts end in a line break, which must have been cut off.
  EXPECT_NE(SystemErrorMessage(ERROR_ACCESS_DENIED).back(), '\n');
  try {
    // Must stand directly before the raise, since another system call between them could replace
    // the thread's last error.
    SetLastError(ERROR_FILE_NOT_FOUND);
    RaiseLastOSError();
  } catch (const EOSError& e) {
    EXPECT_EQ(e.code(), DWORD(ERROR_FILE_NOT_FOUND));
  }
}

}  // namespace
}  // namespace lx
