/*
 * Drives a resident program from outside, as a user would: it lays out a folder to run from,
 * starts processes, sends synthesised keys and clicks, and finds the windows that appear. A test
 * makes the folder first, because the launcher's path comes from it, then starts the launcher and
 * waits for a window before sending input to it. The waits poll through WaitUntil, which serves
 * this thread's messages meanwhile. Window searches pass a small struct or handle through the
 * enumeration callback's LPARAM, and the callback returns FALSE to stop at the first match.
 */
#include "tests/desktop/win_tray_support.h"

#include <psapi.h>

#include <cstdio>
#include <string_view>
#include <utility>

#include "common/os_text.h"
#include "tools/lx6build/dictionary_writer.h"
#include "tools/lx6build/text_source.h"

namespace lx::test {

namespace {

constexpr char kDictionary[] = R"(# The words the resident process's tests look up.
synset n serendipity1: serendipity: good luck in making unexpected and fortunate discoveries
synset a happy1: happy: enjoying or showing or marked by joy or pleasure | a happy smile
synset n dog1: dog; domestic dog: a member of the genus Canis
synset n cafe1: café: a small restaurant where drinks and snacks are sold
synset n luck1: luck; fortune: an unknown and unpredictable phenomenon
synset v discover1: discover; find: make a discovery
)";

// Gives an empty string when the call fails, for instance because the window has just gone, so
// such a window matches no class. Names are cut at 63 characters.
std::wstring ClassOf(HWND window) {
  wchar_t name[64] = {};
  GetClassNameW(window, name, 64);
  return name;
}

DWORD ProcessOf(HWND window) {
  DWORD pid = 0;
  GetWindowThreadProcessId(window, &pid);
  return pid;
}

// Lives on the caller's stack, which is enough because EnumWindows returns only after its last
// callback.
struct TWindowSearch {
  DWORD Process;
  const wchar_t* Class;
  HWND Found = nullptr;
};

BOOL CALLBACK FindProcessWindowProc(HWND window, LPARAM param) {
  auto* search = reinterpret_cast<TWindowSearch*>(param);
  // TRUE means "go on to the next window". The class is compared with case, unlike the
  // child-window searches below.
  if (!IsWindowVisible(window) || ProcessOf(window) != search->Process ||
      ClassOf(window) != search->Class)
    return TRUE;
  search->Found = window;
  return FALSE;
}

BOOL CALLBACK FindComboProc(HWND child, LPARAM found) {
  if (_wcsicmp(ClassOf(child).c_str(), L"ComboBox") != 0) return TRUE;
  *reinterpret_cast<HWND*>(found) = child;
  return FALSE;
}

std::wstring TextOf(HWND window) {
  // Another process's window: the text is asked with a time-out, so a busy process cannot
  // hang the test.
  wchar_t text[512] = {};
  DWORD_PTR length = 0;
  // The count of 512 includes the terminator, so at most 511 characters arrive. A time-out and an
  // empty text both give an empty string.
  if (!SendMessageTimeoutW(window, WM_GETTEXT, 512, LPARAM(text), SMTO_ABORTIFHUNG, 2000,
                           &length))
    return {};
  return std::wstring(text, length);
}

void CopyOrFail(const std::wstring& from, const std::wstring& to) {
  if (!CopyFileW(from.c_str(), to.c_str(), FALSE))
    fwprintf(stderr, L"tray tests: cannot copy %ls (%lu)\n", from.c_str(), GetLastError());
}

INPUT KeyInput(WORD vk, bool up) {
  INPUT in{};
  in.type = INPUT_KEYBOARD;
  in.ki.wVk = vk;
  in.ki.wScan = WORD(MapVirtualKeyW(vk, MAPVK_VK_TO_VSC));
  in.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
  return in;
}

}  // namespace

// On failure the handle stays null and the id 0, which the other methods take as "no process".
TProcess::TProcess(const std::wstring& commandLine) {
  STARTUPINFOW si{};
  si.cb = sizeof si;
  PROCESS_INFORMATION pi{};
  // CreateProcessW may write into its command line, so it needs a modifiable copy.
  std::wstring line = commandLine;
  if (!CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si,
                      &pi))
    return;
  // The thread handle is not needed. The process handle stays open, which also keeps the system
  // from giving the id to another process.
  CloseHandle(pi.hThread);
  process_ = pi.hProcess;
  id_ = pi.dwProcessId;
}

TProcess::~TProcess() { Kill(); }

TProcess::TProcess(TProcess&& other) noexcept
    : process_(std::exchange(other.process_, nullptr)), id_(std::exchange(other.id_, 0)) {}

TProcess& TProcess::operator=(TProcess&& other) noexcept {
  if (this != &other) {
    // The process held so far is ended before the new one is taken over, so assigning to a running
    // TProcess kills it.
    Kill();
    process_ = std::exchange(other.process_, nullptr);
    id_ = std::exchange(other.id_, 0);
  }
  return *this;
}

bool TProcess::WaitForExit(DWORD ms, DWORD* exitCode) const {
  if (!process_ || WaitForSingleObject(process_, ms) != WAIT_OBJECT_0) return false;
  if (exitCode) GetExitCodeProcess(process_, exitCode);
  return true;
}

bool TProcess::Running() const { return process_ && !WaitForExit(0); }

void TProcess::Kill() {
  if (!process_) return;
  if (Running()) {
    TerminateProcess(process_, 99);
    // TerminateProcess only starts the ending. The wait lets the process really go, so that files
    // it held, such as its own exe, can be overwritten by a later TTrayFolder.
    WaitForSingleObject(process_, 10000);
  }
  CloseHandle(process_);
  process_ = nullptr;
}

TTrayFolder::TTrayFolder() {
  Folder = std::wstring(L"" LX_BUILD_DIR) + L"\\test-scratch\\tray_tests\\";
  // CreateDirectoryW makes one level at a time, so the parent comes first. A folder left by an
  // earlier run makes the call fail harmlessly, hence the ignored result.
  CreateDirectoryW((std::wstring(L"" LX_BUILD_DIR) + L"\\test-scratch").c_str(), nullptr);
  CreateDirectoryW(Folder.c_str(), nullptr);
  const std::wstring from = L"" LX_LAUNCHER_DIR "\\";
  for (const wchar_t* file : {L"lexo32.exe", L"LexorinFree.dll", L"LXCNT.dll"})
    CopyOrFail(from + file, Folder + file);
  wordnet::SaveDictionary(FromWide(Folder + L"lexo.lx6"),
                          wordnet::ParseTextSource("tray dictionary", kDictionary));
  // CREATE_ALWAYS empties a file left by an earlier run, so settings do not pass from one test to
  // the next.
  HANDLE ini = CreateFileW(SettingsIni().c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
  if (ini != INVALID_HANDLE_VALUE) CloseHandle(ini);
}

TProcess StartLauncher(const TTrayFolder& folder, const std::wstring& option) {
  // The quotes keep a path with spaces together as the program's name.
  std::wstring line = L"\"" + folder.Launcher() + L"\"";
  if (!option.empty()) line += L" " + option;
  return TProcess(line);
}

TProcess StartTarget(const std::wstring& options) {
  return TProcess(L"\"" LX_TRAY_TARGET "\" " + options);
}

HWND WaitForTargetWindow(DWORD ms) {
  HWND found = nullptr;
  WaitUntil(
      [&] {
        found = FindWindowW(L"LexorinTrayTarget", nullptr);
        return found && IsWindowVisible(found);
      },
      ms);
  return found;
}

HWND WaitForTrayWindow(DWORD ms) {
  HWND found = nullptr;
  WaitUntil([&] { return (found = FindWindowW(L"Lexorin Tray Icon", L"Lexorin Tray Icon")); },
            ms);
  return found;
}

bool WaitForNoTrayWindow(DWORD ms) {
  return WaitUntil([] { return !FindWindowW(L"Lexorin Tray Icon", L"Lexorin Tray Icon"); }, ms);
}

HWND TrayArea() {
  // Without a notification area on the X display, Wine shows the icons in a window of its own.
  return FindWindowW(L"__winex11_standalone_tray", L"Wine System Tray");
}

bool FirstIconPoint(POINT& point) {
  HWND area = TrayArea();
  RECT client{};
  if (!area || !IsWindowVisible(area) || !GetClientRect(area, &client)) return false;
  // The icons stand in a row from the left, each a small-icon square with a small margin.
  const int side = client.bottom - client.top;
  // The middle of the first square: a client area 24 pixels high gives the point (12, 12).
  point = {side / 2, side / 2};
  return ClientToScreen(area, &point) != FALSE;
}

void ClickAt(POINT point, TButton button) { ClickWithKeysAt(point, button, {}); }

void ClickWithKeysAt(POINT point, TButton button, const std::vector<WORD>& keys) {
  // Absolute mouse input runs from 0 to 65535 across the primary screen, whatever its size. On a
  // screen 1024 pixels wide, x = 1023 gives 65535 and x = 512 gives 32799.
  const int width = GetSystemMetrics(SM_CXSCREEN) - 1;
  const int height = GetSystemMetrics(SM_CYSCREEN) - 1;
  INPUT in[3] = {};
  in[0].type = INPUT_MOUSE;
  in[0].mi.dx = point.x * 65535 / width;
  in[0].mi.dy = point.y * 65535 / height;
  in[0].mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
  const DWORD down = button == TButton::Left    ? MOUSEEVENTF_LEFTDOWN
                     : button == TButton::Right ? MOUSEEVENTF_RIGHTDOWN
                                                : MOUSEEVENTF_MIDDLEDOWN;
  in[1] = in[0];
  in[1].mi.dwFlags = down | MOUSEEVENTF_ABSOLUTE;
  in[2] = in[0];
  // Each button's "up" flag is its "down" flag shifted by one bit: left 2 and 4, right 8 and 16,
  // middle 32 and 64.
  in[2].mi.dwFlags = (down << 1) | MOUSEEVENTF_ABSOLUTE;
  std::vector<INPUT> inputs;
  for (WORD vk : keys) inputs.push_back(KeyInput(vk, false));
  inputs.insert(inputs.end(), in, in + 3);
  for (auto it = keys.rbegin(); it != keys.rend(); ++it) inputs.push_back(KeyInput(*it, true));
  // One call for the whole sequence keeps other input from slipping in between. With Ctrl held it
  // is five events: Ctrl down, move, button down, button up, Ctrl up.
  SendInput(UINT(inputs.size()), inputs.data(), sizeof(INPUT));
}

void PressKeys(const std::vector<WORD>& keys) {
  std::vector<INPUT> inputs;
  for (WORD vk : keys) inputs.push_back(KeyInput(vk, false));
  for (auto it = keys.rbegin(); it != keys.rend(); ++it) inputs.push_back(KeyInput(*it, true));
  SendInput(UINT(inputs.size()), inputs.data(), sizeof(INPUT));
}

void PressHotKey() { PressKeys({VK_CONTROL, VK_MENU, 'W'}); }

bool HotKeyTaken() {
  constexpr int kProbeId = 0xBFFF;
  // With a null window the hot key belongs to this thread. While it is held here, another
  // program's attempt to register it would fail.
  if (!RegisterHotKey(nullptr, kProbeId, MOD_CONTROL | MOD_ALT, 'W')) return true;
  UnregisterHotKey(nullptr, kProbeId);
  return false;
}

HWND WaitForMenu(DWORD ms) {
  HWND found = nullptr;
  WaitUntil(
      [&] {
        found = FindWindowW(L"#32768", nullptr);
        return found && IsWindowVisible(found);
      },
      ms);
  return found;
}

HWND FindProcessWindow(DWORD processId, const wchar_t* windowClass) {
  TWindowSearch search{processId, windowClass};
  EnumWindows(FindProcessWindowProc, LPARAM(&search));
  return search.Found;
}

namespace {

struct TItemSearch {
  const std::wstring& Text;
  POINT Point{};
  bool Found = false;
};

// Visits child windows until a visible list box yields a matching item; a list box without one
// passes the search on to the next.
BOOL CALLBACK FindListItemProc(HWND child, LPARAM param) {
  auto* search = reinterpret_cast<TItemSearch*>(param);
  if (_wcsicmp(ClassOf(child).c_str(), L"ListBox") != 0 || !IsWindowVisible(child)) return TRUE;
  const LRESULT count = SendMessageW(child, LB_GETCOUNT, 0, 0);
  for (LRESULT i = 0; i < count && i < 500; ++i) {
    wchar_t item[256] = {};
    // Longer items are skipped, since LB_GETTEXT takes no buffer size and would write past the end
    // of item.
    if (SendMessageW(child, LB_GETTEXTLEN, i, 0) >= 255) continue;
    SendMessageW(child, LB_GETTEXT, i, LPARAM(item));
    // Compares the beginning only: "dog" finds "dog; domestic dog". An empty text matches the
    // first item read.
    if (std::wstring_view(item).substr(0, search->Text.size()) != search->Text) continue;
    RECT r{};
    if (SendMessageW(child, LB_GETITEMRECT, i, LPARAM(&r)) == LB_ERR) return TRUE;
    // The rectangle is in the list box's client coordinates: left 0, right 100, top 16, bottom 32
    // gives (50, 24), which is then turned into a screen point.
    search->Point = {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    search->Found = ClientToScreen(child, &search->Point) != FALSE;
    return FALSE;
  }
  return TRUE;
}

}  // namespace

bool ListItemPoint(HWND window, const std::wstring& text, POINT& point) {
  TItemSearch search{text};
  EnumChildWindows(window, FindListItemProc, LPARAM(&search));
  // Overwritten even when nothing was found, so callers must look at the result first.
  point = search.Point;
  return search.Found;
}

HWND FindLookupWindow(DWORD processId) { return FindProcessWindow(processId, L"LxForm"); }

std::wstring KeywordOf(HWND lookupWindow) {
  HWND combo = nullptr;
  EnumChildWindows(lookupWindow, FindComboProc, LPARAM(&combo));
  return combo ? TextOf(combo) : std::wstring();
}

HWND WaitForLookupWindow(DWORD processId, const std::wstring& word, DWORD ms) {
  HWND found = nullptr;
  const bool shown = WaitUntil(
      [&] {
        found = FindLookupWindow(processId);
        return found && (word.empty() || KeywordOf(found) == word);
      },
      ms);
  // When time runs out, found may still hold a window showing another word, so the outcome of the
  // wait decides.
  return shown ? found : nullptr;
}

bool CloseLookupWindow(HWND lookupWindow, DWORD ms) {
  // Posted rather than sent, so this thread goes straight on to the wait and keeps serving
  // messages while the window closes.
  PostMessageW(lookupWindow, WM_CLOSE, 0, 0);
  if (!WaitUntil([&] { return !IsWindowVisible(lookupWindow); }, ms)) return false;
  // The process has done with the lookup (it returns the user to the program in front) once
  // the window's thread answers again.
  DWORD_PTR result = 0;
  return SendMessageTimeoutW(lookupWindow, WM_NULL, 0, 0, SMTO_NORMAL, ms, &result) != 0;
}

size_t WorkingSet(HANDLE process) {
  PROCESS_MEMORY_COUNTERS counters{};
  counters.cb = sizeof counters;
  if (!GetProcessMemoryInfo(process, &counters, sizeof counters)) return 0;
  return counters.WorkingSetSize;
}

std::string ReadFileBytes(const std::wstring& file) {
  std::string bytes;
  // Binary mode keeps line ends and any Ctrl+Z byte as they are in the file.
  FILE* f = _wfopen(file.c_str(), L"rb");
  if (!f) return bytes;
  char buffer[4096];
  size_t n;
  while ((n = fread(buffer, 1, sizeof buffer, f)) > 0) bytes.append(buffer, n);
  fclose(f);
  return bytes;
}

}  // namespace lx::test
