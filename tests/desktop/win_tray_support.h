// The resident process as a user meets it, for the end-to-end tests and the screenshot driver:
// a portable folder with the launcher, the library and a small dictionary; the launcher's and
// the test target program's processes; the keys and clicks of a user (the hot key, the icon in
// Wine's notification area, the menu); and the windows the resident process shows.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "tests/common/win_test_support.h"

namespace lx::test {

// A started program; ended (killed when it is still running) when the object goes.
class TProcess {
 public:
  TProcess() = default;
  // Starts the command line; Handle() is null when it could not start.
  explicit TProcess(const std::wstring& commandLine);
  ~TProcess();
  TProcess(TProcess&& other) noexcept;
  TProcess& operator=(TProcess&& other) noexcept;
  TProcess(const TProcess&) = delete;
  TProcess& operator=(const TProcess&) = delete;

  HANDLE Handle() const { return process_; }
  DWORD Id() const { return id_; }
  // Waits at most `ms` for the end; true when it ended, with its exit code.
  bool WaitForExit(DWORD ms, DWORD* exitCode = nullptr) const;
  bool Running() const;
  void Kill();

 private:
  HANDLE process_ = nullptr;
  DWORD id_ = 0;
};

// The folder the resident process runs from, made afresh: lexo32.exe, LexorinFree.dll,
// LXCNT.dll, a small dictionary (serendipity, happy, dog, café and a few more) and an empty
// settings.ini (portable mode).
struct TTrayFolder {
  TTrayFolder();
  std::wstring Folder;  // with its final backslash
  std::wstring Launcher() const { return Folder + L"lexo32.exe"; }
  std::wstring SettingsIni() const { return Folder + L"settings.ini"; }
};

// The launcher started with an option ("" for none).
TProcess StartLauncher(const TTrayFolder& folder, const std::wstring& option = L"");

// The test target program (tests/wine/tray_target) with its options.
TProcess StartTarget(const std::wstring& options);
// Its window, once it shows (null after `ms`).
HWND WaitForTargetWindow(DWORD ms = 20000);

// The resident process's window (class and title "Lexorin Tray Icon"), once it exists.
HWND WaitForTrayWindow(DWORD ms = 30000);
// Waits until no such window exists.
bool WaitForNoTrayWindow(DWORD ms = 20000);

// Wine's notification area (its own window: the X display has none) and the screen point of
// its first icon; null and false while it shows no icon.
HWND TrayArea();
bool FirstIconPoint(POINT& point);
// A click of the mouse at a screen point, by synthesised input.
enum class TButton { Left, Right, Middle };
void ClickAt(POINT point, TButton button);
// A click with keys held (Ctrl for the mouse hot key), by synthesised input.
void ClickWithKeysAt(POINT point, TButton button, const std::vector<WORD>& keys);
// Presses and releases keys in this order, then releases them in reverse.
void PressKeys(const std::vector<WORD>& keys);
void PressHotKey();  // Ctrl+Alt+W
// Whether some program holds Ctrl+Alt+W: this thread tries to register it and lets it go at
// once. Only while the resident process is not registering it itself.
bool HotKeyTaken();

// The visible popup menu (class "#32768"), once it shows.
HWND WaitForMenu(DWORD ms = 10000);

// The visible lookup window (class "LxForm" with a keyword box) of a process.
HWND FindLookupWindow(DWORD processId);
// The text of its keyword box.
std::wstring KeywordOf(HWND lookupWindow);
// Waits until the process's lookup window shows `word` in its keyword box (any word for an
// empty one); returns the window, or null after `ms`.
HWND WaitForLookupWindow(DWORD processId, const std::wstring& word, DWORD ms = 20000);
// Closes the lookup window as its close box would and waits until it is hidden.
bool CloseLookupWindow(HWND lookupWindow, DWORD ms = 10000);
// The screen point of the middle of the first item of a list box of the window that begins
// with `text`; false when no list box holds one.
bool ListItemPoint(HWND window, const std::wstring& text, POINT& point);
// A visible top-level window of a process with this class (a dialog: "#32770"), or null.
HWND FindProcessWindow(DWORD processId, const wchar_t* windowClass);

// The process's working set in bytes, 0 when the system does not say.
size_t WorkingSet(HANDLE process);

// Waits until `condition()` holds, checking every few milliseconds; false after `ms`. The
// thread's messages are served meanwhile: the resident process activates and sends to the
// test's own windows, and a thread that did not answer would hold it up.
template <class Condition>
bool WaitUntil(Condition condition, DWORD ms) {
  return PumpUntil(condition, ms);
}

// The bytes of a file ("" when it is missing).
std::string ReadFileBytes(const std::wstring& file);

}  // namespace lx::test
