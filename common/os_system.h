// Thin layers over the Windows API: registry access test, special folders, starting programs,
// links, message boxes, foreground, guarded sends, window placement, file tests, the browser
// control's version, free memory and system errors.
#pragma once

#include <windows.h>

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace lx {

// Raises EOSError with the system's message for the code (the thread's last error).
[[noreturn]] void RaiseOSError(DWORD code);
[[noreturn]] void RaiseLastOSError();
// The system's text for an error code, UTF-8, without the trailing line end.
std::string SystemErrorMessage(DWORD code);

// Whether this process may create keys under HKEY_LOCAL_MACHINE. Tested once (by creating and
// deleting a scratch key) and remembered for the life of the process; never raises.
bool CanWriteLocalMachine() noexcept;

// The operating system's major and minor version; false when the system does not say.
bool GetSystemVersion(uint32_t& major, uint32_t& minor) noexcept;

enum class TSpecialFolder {
  sfDesktop,
  sfAppData,
  sfTemplates,
  sfPrograms,
  sfPersonal,
  sfFavorites,
  sfStartup,
  sfRecent,
  sfSendTo,
  sfStartMenu,
  sfFonts,
  sfHistory,
  sfCookies,
  sfInternetCache,
  sfCommonFavorites,
  sfCommonDesktop,
  sfCommonStartup,
  sfCommonPrograms,
  sfCommonStartMenu,
  sfProgramFiles,
  sfTemp,
  sfWindows,
  sfSystem,
  sfMyMusic,
  sfCommonAppData,
};

// The folder with a trailing "\", or empty when the system knows none. Raises ELexorinError
// ".GetSpecialFolder: Error on ShGetSpecialFolderPath" when the shell refuses a folder.
std::u16string GetSpecialFolder(TSpecialFolder kind);

// Starts the command line as it is (shown normally or hidden; busy cursor while it starts),
// in `folder` when one is given, else in the caller's current folder. The folder goes to the
// new process alone: the caller's own current folder, which all its threads share, never
// changes. With `wait`, returns once the program has ended. Returns whether the process was
// created.
bool RunProgram(std::u16string_view commandLine, bool hidden, bool wait,
                std::u16string_view folder = {});

// The full file name of a loaded module (of the process's program for null); empty when the
// system does not say.
std::u16string ModuleFileName(HMODULE module);

// The module this code is linked into (LexorinFree.dll, or a test program); `extraFlags` are
// added to GetModuleHandleExW's (GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT, or 0 to hold a
// reference the caller frees).
HMODULE OwnModule(DWORD extraFlags);

// Free physical memory in bytes, at most 2,147,483,647.
int32_t GetAvailPhysMem();

// The window's class name ("" for no window).
std::u16string WindowClassName(HWND wnd);

// Brings the window to the foreground, borrowing the input state of the thread that owns the
// current foreground window, which the system otherwise may refuse.
void ForceForegroundWindow(HWND wnd);

// Keys go only to the program they are meant for: asks the window to come to the foreground
// (once) and waits, at most `timeoutMs`, until the foreground window belongs to its process.
// `wait` spends each pause between two looks (it may process messages). False when the window
// went or the time ran out.
bool WaitForForegroundProcess(HWND target, DWORD timeoutMs,
                              const std::function<void(DWORD ms)>& wait);

int MsgBox(HWND owner, std::u16string_view text, std::u16string_view caption, UINT flags);
// The same, owned by the calling thread's main window (see SetAppMainWindow).
int AppMsgBox(std::u16string_view text, std::u16string_view caption, UINT flags);
// The window that owns the AppMsgBox boxes of the calling thread: each thread has its own, none
// until one is set. Setting a window makes it the owner; null forgets every window of the
// thread. Forgetting the owner makes the window set before it the owner again.
void SetAppMainWindow(HWND wnd);
void ForgetAppMainWindow(HWND wnd);
HWND AppMainWindow();

// Opens a link in the default browser (see MakeOpenURLTarget); a failure is not reported.
void OpenURL(std::u16string_view url);

// Sends to a window that may belong to another, possibly hung, program: 100 ms at most.
// Raises EAbort when the send fails or times out; otherwise returns the message's result.
LRESULT SendMessageChecked(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam);

// Moves a window, keeping its size, into the work area of `monitor` (its own when null).
void KeepFormOnMonitor(HWND form, HMONITOR monitor = nullptr);

// Whether a file exists, without touching removable, CD or missing drives: for those the answer
// is `assume`.
bool SafeFileExists(std::u16string_view fileName, bool assume);

// The installed browser control's major version; 6 when the registry does not say (that answer
// is not remembered, a found one is). Never raises.
int GetIEMajorVersion() noexcept;

}  // namespace lx
