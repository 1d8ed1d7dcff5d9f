#include "common/os_system.h"

#include <shellapi.h>
#include <shlobj.h>

#include <atomic>
#include <iterator>
#include <vector>

#include "common/errors.h"
#include "common/os_handles.h"
#include "common/os_registry_settings.h"
#include "common/os_text.h"
#include "common/stream.h"
#include "common/system_rules.h"
#include "common/text_helpers.h"
#include "common/utf8.h"

namespace lx {

namespace {

// For the Get*Directory family: a zero result is a failure, a result larger than the buffer the
// size it needs.
template <class Call>
std::u16string SystemPath(Call call) {
  std::vector<wchar_t> buffer(MAX_PATH);
  for (;;) {
    UINT length = call(buffer.data(), static_cast<UINT>(buffer.size()));
    if (length == 0) return {};
    // On success the length leaves out the terminator, so it is strictly below the buffer size.
    if (length < buffer.size()) return FromWide(std::wstring_view(buffer.data(), length));
    buffer.resize(length + 1);
  }
}

constexpr int kNoCsidl = -1;
// Indexed by the numeric value of TSpecialFolder, so the entries must follow the enum's order.
// Folders marked kNoCsidl are found by their own cases in GetSpecialFolder.
constexpr int kCsidl[] = {
    CSIDL_DESKTOP,
    CSIDL_APPDATA,
    CSIDL_TEMPLATES,
    CSIDL_PROGRAMS,
    CSIDL_PERSONAL,
    CSIDL_FAVORITES,
    CSIDL_STARTUP,
    CSIDL_RECENT,
    CSIDL_SENDTO,
    CSIDL_STARTMENU,
    CSIDL_FONTS,
    CSIDL_HISTORY,
    CSIDL_COOKIES,
    CSIDL_INTERNET_CACHE,
    CSIDL_COMMON_FAVORITES,
    CSIDL_COMMON_DESKTOPDIRECTORY,
    CSIDL_COMMON_STARTUP,
    CSIDL_COMMON_PROGRAMS,
    CSIDL_COMMON_STARTMENU,
    kNoCsidl,  // sfProgramFiles
    kNoCsidl,  // sfTemp
    kNoCsidl,  // sfWindows
    kNoCsidl,  // sfSystem
    CSIDL_MYMUSIC,
    CSIDL_COMMON_APPDATA,
};
// Catches a missing or extra entry, but not two entries in the wrong order; sfCommonAppData has to
// remain the last enumerator.
static_assert(std::size(kCsidl) == static_cast<size_t>(TSpecialFolder::sfCommonAppData) + 1);

// The main windows of this thread, the newest last: a message box belongs to the window of the
// thread that shows it, never to another thread's.
thread_local std::vector<HWND> appMainWindows;

}  // namespace

std::string SystemErrorMessage(DWORD code) {
  wchar_t* text = nullptr;
  DWORD length = FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, code, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
  const TLocalMemory block(text);
  std::u16string message;
  if (length != 0 && text) message = FromWide(std::wstring_view(text, length));
  while (!message.empty() &&
         (message.back() == u'\r' || message.back() == u'\n' || message.back() == u' '))
    message.pop_back();
  if (message.empty()) return "System error " + std::to_string(code);
  return Utf16ToUtf8(message);
}

void RaiseOSError(DWORD code) { throw EOSError(SystemErrorMessage(code), code); }

// Call it directly after the failing function; another API call in between may overwrite the error
// code.
void RaiseLastOSError() { RaiseOSError(GetLastError()); }

bool CanWriteLocalMachine() noexcept {
  // -1 until tested; racing first calls store the same answer.
  static std::atomic<int> answer{-1};
  int known = answer.load();
  if (known >= 0) return known != 0;
  constexpr wchar_t kKey[] = L"Software\\Lexorin_testcreate";
  TRegKey key;
  const bool writable = RegCreateKeyExW(HKEY_LOCAL_MACHINE, kKey, 0, nullptr,
                                        REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr,
                                        key.Out(), nullptr) == ERROR_SUCCESS;
  if (writable) {
    key.Reset();
    RegDeleteKeyW(HKEY_LOCAL_MACHINE, kKey);
  }
  answer.store(writable ? 1 : 0);
  return writable;
}

std::u16string GetSpecialFolder(TSpecialFolder kind) {
  std::u16string path;
  switch (kind) {
    case TSpecialFolder::sfProgramFiles:
      if (!ReadRegistryString(HKEY_LOCAL_MACHINE, L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion",
                              L"ProgramFilesDir", path))
        path.clear();
      break;
    case TSpecialFolder::sfTemp:
      path = SystemPath([](wchar_t* b, UINT n) { return UINT(GetTempPathW(n, b)); });
      break;
    case TSpecialFolder::sfWindows:
      path = SystemPath([](wchar_t* b, UINT n) { return GetWindowsDirectoryW(b, n); });
      break;
    case TSpecialFolder::sfSystem:
      path = SystemPath([](wchar_t* b, UINT n) { return GetSystemDirectoryW(b, n); });
      break;
    default: {
      const size_t index = static_cast<size_t>(kind);
      if (index >= std::size(kCsidl) || kCsidl[index] == kNoCsidl)
        throw ELexorinError(".GetSpecialFolder: Error on ShGetSpecialFolderPath");
      wchar_t buffer[MAX_PATH] = {};
      if (!SHGetSpecialFolderPathW(nullptr, buffer, kCsidl[index], FALSE))
        throw ELexorinError(".GetSpecialFolder: Error on ShGetSpecialFolderPath");
      path = FromWide(buffer);
    }
  }
  return AddBackslash(path);
}

bool RunProgram(std::u16string_view commandLine, bool hidden, bool wait,
                std::u16string_view folder) {
  // CreateProcessW may write into the command line, so it gets its own full-length copy.
  std::wstring buffer = ToWide(commandLine);
  const std::wstring directory = ToWide(folder);
  STARTUPINFOW startup = {};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESHOWWINDOW | STARTF_FORCEONFEEDBACK;
  startup.wShowWindow = hidden ? SW_HIDE : SW_SHOWNORMAL;
  PROCESS_INFORMATION process = {};
  if (!CreateProcessW(nullptr, buffer.data(), nullptr, nullptr, FALSE, NORMAL_PRIORITY_CLASS,
                      nullptr, directory.empty() ? nullptr : directory.c_str(), &startup,
                      &process))
    return false;
  const TKernelHandle thread(process.hThread), program(process.hProcess);
  if (wait) {
    WaitForInputIdle(program.Get(), INFINITE);
    WaitForSingleObject(program.Get(), INFINITE);
  }
  return true;
}

std::u16string ModuleFileName(HMODULE module) {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = GetModuleFileNameW(module, path.data(), static_cast<DWORD>(path.size()));
    if (length == 0) return {};
    // A name that filled the buffer may have been cut.
    if (length < path.size()) return FromWide(std::wstring_view(path.data(), length));
    path.resize(path.size() * 2);
  }
}

int32_t GetAvailPhysMem() {
  MEMORYSTATUSEX status = {};
  // The call fails unless the structure's size is filled in first.
  status.dwLength = sizeof status;
  if (!GlobalMemoryStatusEx(&status)) return 0;
  return CapAvailPhysMem(status.ullAvailPhys);
}

HMODULE OwnModule(DWORD extraFlags) {
  HMODULE module = nullptr;
  GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | extraFlags,
                     reinterpret_cast<LPCWSTR>(&OwnModule), &module);
  return module;
}

std::u16string WindowClassName(HWND wnd) {
  // Class names are at most 256 characters long.
  wchar_t name[257] = {};
  const int n = wnd ? GetClassNameW(wnd, name, int(std::size(name))) : 0;
  return FromWide(std::wstring_view(name, n > 0 ? size_t(n) : 0));
}

// Windows may refuse a foreground change from a thread that does not own the foreground. Joining
// the input state of the current foreground thread for a moment lifts that restriction.
void ForceForegroundWindow(HWND wnd) {
  HWND foreground = GetForegroundWindow();
  if (foreground == wnd) return;
  const DWORD self = GetCurrentThreadId();
  const DWORD other = foreground ? GetWindowThreadProcessId(foreground, nullptr) : 0;
  // A thread cannot be attached to itself, and with no foreground window there is nothing to
  // attach to; both cases go straight to the plain request.
  if (other != 0 && other != self && AttachThreadInput(self, other, TRUE)) {
    SetForegroundWindow(wnd);
    // Left attached, the two threads would go on sharing focus and input state, and a hang in one
    // could stall the other.
    AttachThreadInput(self, other, FALSE);
    // Some systems drop the foreground again on detaching; a plain request then holds.
    if (GetForegroundWindow() == wnd) return;
  }
  SetForegroundWindow(wnd);
}

bool WaitForForegroundProcess(HWND target, DWORD timeoutMs,
                              const std::function<void(DWORD ms)>& wait) {
  auto processOf = [](HWND wnd) {
    DWORD pid = 0;
    if (wnd) GetWindowThreadProcessId(wnd, &pid);
    return pid;
  };
  const DWORD pid = processOf(target);
  const DWORD start = GetTickCount();
  bool asked = false;
  for (;;) {
    if (!IsWindow(target)) return false;
    if (processOf(GetForegroundWindow()) == pid) return true;
    if (GetTickCount() - start >= timeoutMs) return false;
    if (!asked) {
      ForceForegroundWindow(target);
      asked = true;
    }
    wait(20);
  }
}

int MsgBox(HWND owner, std::u16string_view text, std::u16string_view caption, UINT flags) {
  return MessageBoxW(owner, ToWide(text).c_str(), ToWide(caption).c_str(), flags);
}

int AppMsgBox(std::u16string_view text, std::u16string_view caption, UINT flags) {
  HWND owner = AppMainWindow();
  // The stored window may have been destroyed since, and MessageBoxW fails on an invalid owner;
  // without an owner the box still appears.
  return MsgBox(IsWindow(owner) ? owner : nullptr, text, caption, flags);
}

void SetAppMainWindow(HWND wnd) {
  if (!wnd) {
    appMainWindows.clear();
    return;
  }
  std::erase(appMainWindows, wnd);
  appMainWindows.push_back(wnd);
}

void ForgetAppMainWindow(HWND wnd) { std::erase(appMainWindows, wnd); }

HWND AppMainWindow() {
  // A window destroyed without being forgotten no longer counts; its handle may be reused.
  std::erase_if(appMainWindows, [](HWND wnd) { return !IsWindow(wnd); });
  return appMainWindows.empty() ? nullptr : appMainWindows.back();
}

void OpenURL(std::u16string_view url) {
  const std::u16string target = MakeOpenURLTarget(url);
  if (target.empty()) return;
  ShellExecuteW(nullptr, L"open", ToWide(target).c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}

// Waits at most about 100 ms for the answer, less if the window's thread is already known to hang.
// The window's own result is kept apart from the success flag, so an answer of 0 is returned
// normally and only a failed or timed-out send throws.
LRESULT SendMessageChecked(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  constexpr UINT kFlags = SMTO_ABORTIFHUNG;
  constexpr UINT kTimeoutMs = 100;
  DWORD_PTR result = 0;
  // Matching the window's character set keeps the system from converting text parameters, so the
  // caller must pass text in the form that window expects.
  LRESULT sent = IsWindowUnicode(wnd)
                     ? SendMessageTimeoutW(wnd, msg, wParam, lParam, kFlags, kTimeoutMs, &result)
                     : SendMessageTimeoutA(wnd, msg, wParam, lParam, kFlags, kTimeoutMs, &result);
  if (sent == 0) throw EAbort();
  return static_cast<LRESULT>(result);
}

void KeepFormOnMonitor(HWND form, HMONITOR monitor) {
  if (!monitor) monitor = MonitorFromWindow(form, MONITOR_DEFAULTTONEAREST);
  MONITORINFO info = {};
  info.cbSize = sizeof info;
  RECT rect;
  if (!monitor || !GetMonitorInfoW(monitor, &info) || !GetWindowRect(form, &rect)) return;
  // Turns edges into position and size: a rectangle from (100, 50) to (500, 350) becomes 100, 50,
  // 400, 300.
  const TFormBounds now{rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top};
  const TWorkArea work{info.rcWork.left, info.rcWork.top, info.rcWork.right, info.rcWork.bottom};
  const TFormBounds moved = KeepBoundsInWorkArea(now, work);
  // Only the position is compared and applied; SWP_NOSIZE below keeps the window's size even if
  // the calculated bounds differ in it.
  if (moved.Left == now.Left && moved.Top == now.Top) return;
  POINT place{moved.Left, moved.Top};
  // A child window is placed in its parent's client coordinates.
  if (GetWindowLongPtrW(form, GWL_STYLE) & WS_CHILD) ScreenToClient(GetParent(form), &place);
  SetWindowPos(form, nullptr, place.x, place.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// Returns `assume` without touching the file when MayTouchDrive rejects the drive's type, so the
// result is then the caller's guess and not a finding.
bool SafeFileExists(std::u16string_view fileName, bool assume) {
  const std::wstring root = ToWide(FileDriveRoot(fileName));
  // A path without a drive is on the current drive, which a null root asks about.
  const UINT type = GetDriveTypeW(root.empty() ? nullptr : root.c_str());
  if (!MayTouchDrive(type)) return assume;
  return FileExists(std::u16string(fileName));
}

int GetIEMajorVersion() noexcept {
  // -1 until found; a missing version is asked again next time.
  static std::atomic<int> known{-1};
  if (int major = known.load(); major >= 0) return major;
  try {
    std::u16string version;
    if (ReadRegistryString(HKEY_LOCAL_MACHINE, L"Software\\Microsoft\\Internet Explorer",
                           L"Version", version)) {
      if (std::optional<int> major = ParseIEMajorVersion(version)) {
        known.store(*major);
        return *major;
      }
    }
  } catch (...) {
  }
  return 6;
}

// Leaves both outputs unchanged on failure. From Windows 8.1 on, the system reports the version
// the program's manifest declares support for, which can be lower than the real one.
bool GetSystemVersion(uint32_t& major, uint32_t& minor) noexcept {
  OSVERSIONINFOW v{};
  v.dwOSVersionInfoSize = sizeof(v);
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
  if (!GetVersionExW(&v)) return false;
#pragma GCC diagnostic pop
  major = v.dwMajorVersion;
  minor = v.dwMinorVersion;
  return true;
}

}  // namespace lx
