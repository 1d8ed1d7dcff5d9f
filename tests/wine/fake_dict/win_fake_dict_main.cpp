// A stand-in for another maker's dictionary program, for the cross-reference tests. It shows a
// window with a text box and writes what reaches it to a log, one line each:
//   "start: <command line>", "folder: <current folder>", "ready" once its window exists,
//   "edit: <text>" whenever the box's text changes, "dde: <macro>" for a DDE execute,
//   "hotkey: <wParam> <lParam>" for WM_HOTKEY.
// Options: --log FILE (required), --title TEXT (default "Fake Dictionary"), --late MS (the
// window comes that much later), --text TEXT (the box's first text), --thunder (the box is of class
// "ThunderTextBox"), --button (a button beside the box has the focus), --hidden (the window is
// never shown),
// --dde SERVICE TOPIC (a DDE server for that service and topic). It ends when its window is
// closed, or after two minutes. Without options on its command line it reads them from the
// environment variable LX_FAKE_DICT_OPTIONS.
// clang-format off
#include <windows.h>
#include <ddeml.h>
#include <shellapi.h>
// clang-format on

#include <cstdio>
#include <string>

#include "tests/ui/win_wine_windows.h"

namespace {

std::wstring g_log;
std::wstring g_title = L"Fake Dictionary";
std::string g_topic;
DWORD g_dde = 0;
HSZ g_service = nullptr;
HWND g_box = nullptr;
std::wstring g_text;

void Log(const std::wstring& line) {
  FILE* f = _wfopen(g_log.c_str(), L"ab");
  if (!f) return;
  const int n =
      WideCharToMultiByte(CP_UTF8, 0, line.c_str(), int(line.size()), nullptr, 0, nullptr, nullptr);
  std::string bytes(size_t(n), '\0');
  WideCharToMultiByte(CP_UTF8, 0, line.c_str(), int(line.size()), bytes.data(), n, nullptr,
                      nullptr);
  bytes += "\n";
  fwrite(bytes.data(), 1, bytes.size(), f);
  fclose(f);
}

HDDEDATA CALLBACK DdeCallback(UINT type, UINT, HCONV, HSZ topic, HSZ, HDDEDATA data, ULONG_PTR,
                              ULONG_PTR) {
  switch (type) {
    case XTYP_CONNECT: {
      char name[256] = {};
      DdeQueryStringA(g_dde, topic, name, sizeof name, CP_WINANSI);
      return reinterpret_cast<HDDEDATA>(UINT_PTR(lstrcmpiA(name, g_topic.c_str()) == 0));
    }
    case XTYP_EXECUTE: {
      const DWORD size = DdeGetData(data, nullptr, 0, 0);
      std::string text(size, '\0');
      DdeGetData(data, reinterpret_cast<BYTE*>(text.data()), size, 0);
      text.resize(strlen(text.c_str()));
      // ANSI in, logged as UTF-16 through the system code page.
      std::wstring wide(text.size(), L'\0');
      wide.resize(size_t(MultiByteToWideChar(CP_ACP, 0, text.data(), int(text.size()), wide.data(),
                                             int(wide.size()))));
      Log(L"dde: " + wide);
      return reinterpret_cast<HDDEDATA>(UINT_PTR(DDE_FACK));
    }
    default:
      return nullptr;
  }
}

bool g_thunder = false, g_button = false, g_hidden = false;

void CreateMainWindow();

LRESULT CALLBACK WndProc(HWND wnd, UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_COMMAND:
      if (HWND(lp) == g_box && HIWORD(wp) == EN_CHANGE) {
        wchar_t text[512] = {};
        GetWindowTextW(g_box, text, 512);
        Log(std::wstring(L"edit: ") + text);
      }
      return 0;
    case WM_HOTKEY:
      Log(L"hotkey: " + std::to_wstring(wp) + L" " + std::to_wstring(lp));
      return 0;
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
    default:
      return DefWindowProcW(wnd, msg, wp, lp);
  }
}

UINT_PTR g_lateTimer = 0;

void CALLBACK OnTimer(HWND, UINT, UINT_PTR id, DWORD) {
  KillTimer(nullptr, id);
  if (id == g_lateTimer)
    CreateMainWindow();
  else
    PostQuitMessage(0);
}

void CreateMainWindow() {
  HWND wnd = CreateWindowExW(0, L"FakeDictWindow", g_title.c_str(), WS_OVERLAPPEDWINDOW, 300, 200,
                             360, 140, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
  g_box = CreateWindowExW(WS_EX_CLIENTEDGE, g_thunder ? L"ThunderTextBox" : L"EDIT", g_text.c_str(),
                          WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_AUTOHSCROLL, 10, 10, 220, 24, wnd,
                          nullptr, GetModuleHandleW(nullptr), nullptr);
  HWND button = CreateWindowExW(0, L"BUTTON", L"Find", WS_CHILD | WS_VISIBLE | WS_TABSTOP, 240, 10,
                                80, 24, wnd, nullptr, GetModuleHandleW(nullptr), nullptr);
  if (!g_hidden) {
    ShowWindow(wnd, SW_SHOWNORMAL);
    SetForegroundWindow(wnd);
  }
  SetFocus(g_button ? button : g_box);
  Log(L"ready");
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
  // Closed at the end of each test, its window goes at once.
  lx::test::UseUnmanagedWindowsUnderWine();
  // Started without options (as a DDE client starts a service's program), it takes them from
  // the environment its starter left.
  std::wstring commandLine = GetCommandLineW();
  wchar_t inherited[2048] = {};
  if (commandLine.find(L"--log") == std::wstring::npos &&
      GetEnvironmentVariableW(L"LX_FAKE_DICT_OPTIONS", inherited, 2048) > 0)
    commandLine = L"fake_dict " + std::wstring(inherited);
  int argc = 0;
  LPWSTR* argv = CommandLineToArgvW(commandLine.c_str(), &argc);
  int late = 0;
  std::wstring service;
  for (int i = 1; i < argc; ++i) {
    const std::wstring a = argv[i];
    if (a == L"--log" && i + 1 < argc) g_log = argv[++i];
    if (a == L"--title" && i + 1 < argc) g_title = argv[++i];
    if (a == L"--late" && i + 1 < argc) late = _wtoi(argv[++i]);
    if (a == L"--text" && i + 1 < argc) g_text = argv[++i];
    if (a == L"--thunder") g_thunder = true;
    if (a == L"--button") g_button = true;
    if (a == L"--hidden") g_hidden = true;
    if (a == L"--dde" && i + 2 < argc) {
      service = argv[++i];
      const std::wstring topic = argv[++i];
      g_topic.assign(topic.begin(), topic.end());
    }
  }
  LocalFree(argv);
  if (g_log.empty()) return 2;
  Log(std::wstring(L"start: ") + GetCommandLineW());
  wchar_t folder[MAX_PATH] = {};
  GetCurrentDirectoryW(MAX_PATH, folder);
  Log(std::wstring(L"folder: ") + folder);

  WNDCLASSW wc = {};
  wc.lpfnWndProc = WndProc;
  wc.hInstance = instance;
  wc.hbrBackground = HBRUSH(COLOR_BTNFACE + 1);
  wc.hCursor = LoadCursorW(nullptr, LPCWSTR(IDC_ARROW));
  wc.lpszClassName = L"FakeDictWindow";
  RegisterClassW(&wc);
  // The text box of programs of another kind: an EDIT under another class name.
  WNDCLASSW edit = {};
  GetClassInfoW(nullptr, L"EDIT", &edit);
  edit.hInstance = instance;
  edit.lpszClassName = L"ThunderTextBox";
  RegisterClassW(&edit);

  if (!service.empty()) {
    DdeInitializeA(&g_dde, DdeCallback, APPCLASS_STANDARD | CBF_SKIP_ALLNOTIFICATIONS, 0);
    const std::string name(service.begin(), service.end());
    g_service = DdeCreateStringHandleA(g_dde, name.c_str(), CP_WINANSI);
    DdeNameService(g_dde, g_service, nullptr, DNS_REGISTER);
  }
  if (late > 0)
    g_lateTimer = SetTimer(nullptr, 0, UINT(late), OnTimer);
  else
    CreateMainWindow();
  SetTimer(nullptr, 0, 120000, OnTimer);

  MSG msg;
  while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  if (g_dde) {
    DdeNameService(g_dde, g_service, nullptr, DNS_UNREGISTER);
    DdeFreeStringHandle(g_dde, g_service);
    DdeUninitialize(g_dde);
  }
  return 0;
}
