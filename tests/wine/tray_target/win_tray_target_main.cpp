// A program for the resident process's tests to look words up in, as a user's editor would be:
// a window with an edit box (class EDIT) above a rich-edit box (RICHEDIT50W, else RichEdit20W).
// Options: --title TEXT (default "Lexorin test target"), --text TEXT (both boxes' text),
// --select WORD (that word is selected, in the edit box unless --rich; that box has the focus),
// --rich, --log FILE (the text of the box in use, UTF-8, rewritten whole after each change), --ready
// FILE (written with the window's place "WxH+X+Y" once it shows).
// Posting it WM_APP (WParam and LParam 0) selects the word again and brings it to the front with
// the focus in its box, as a user would before pressing the hot key.
// It ends when its window is closed, or after five minutes.
// clang-format off
#include <windows.h>
#include <shellapi.h>
#include <richedit.h>
// clang-format on

#include <cstdio>
#include <string>

namespace {

std::wstring g_title = L"Lexorin test target";
std::wstring g_text;
std::wstring g_select;
std::wstring g_log;
std::wstring g_ready;
bool g_rich = false;
HWND g_edit = nullptr;
HWND g_richEdit = nullptr;

void WriteUtf8File(const std::wstring& file, const std::wstring& text) {
  FILE* f = _wfopen(file.c_str(), L"wb");
  if (!f) return;
  const int n =
      WideCharToMultiByte(CP_UTF8, 0, text.c_str(), int(text.size()), nullptr, 0, nullptr, nullptr);
  std::string bytes(size_t(n), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text.c_str(), int(text.size()), bytes.data(), n, nullptr,
                      nullptr);
  fwrite(bytes.data(), 1, bytes.size(), f);
  fclose(f);
}

std::wstring TextOf(HWND box) {
  std::wstring text(size_t(GetWindowTextLengthW(box)) + 1, L'\0');
  text.resize(size_t(GetWindowTextW(box, text.data(), int(text.size()))));
  return text;
}

HWND Box() { return g_rich && g_richEdit ? g_richEdit : g_edit; }

void LogEdit() {
  if (!g_log.empty()) WriteUtf8File(g_log, TextOf(Box()));
}

void SelectWord(HWND window) {
  HWND box = Box();
  const size_t at = g_select.empty() ? std::wstring::npos : TextOf(box).find(g_select);
  if (at != std::wstring::npos) SendMessageW(box, EM_SETSEL, at, at + g_select.size());
  SetForegroundWindow(window);
  SetFocus(box);
}

LRESULT CALLBACK Proc(HWND window, UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_CREATE: {
      const HINSTANCE instance = GetModuleHandleW(nullptr);
      g_edit = CreateWindowExW(WS_EX_CLIENTEDGE, L"EDIT", g_text.c_str(),
                               WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL | WS_TABSTOP, 10, 10, 560,
                               28, window, HMENU(1), instance, nullptr);
      const wchar_t* richClass = LoadLibraryW(L"Msftedit.dll") ? L"RICHEDIT50W" : nullptr;
      if (!richClass && LoadLibraryW(L"riched20.dll")) richClass = L"RichEdit20W";
      if (richClass)
        g_richEdit = CreateWindowExW(WS_EX_CLIENTEDGE, richClass, g_text.c_str(),
                                     WS_CHILD | WS_VISIBLE | ES_MULTILINE | WS_TABSTOP, 10, 50,
                                     560, 120, window, HMENU(2), instance, nullptr);
      // A rich-edit box tells of changes only when asked to.
      if (g_richEdit) SendMessageW(g_richEdit, EM_SETEVENTMASK, 0, ENM_CHANGE);
      return 0;
    }
    case WM_COMMAND:
      if (HIWORD(wp) == EN_CHANGE && HWND(lp) == Box()) LogEdit();
      return 0;
    case WM_APP:
      SelectWord(window);
      return 0;
    case WM_SETFOCUS:
      // As an editor does: coming to the front again, the box has the focus back.
      SetFocus(Box());
      return 0;
    case WM_TIMER:
      DestroyWindow(window);
      return 0;
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
    default:
      return DefWindowProcW(window, msg, wp, lp);
  }
}

void ReadOptions() {
  int count = 0;
  wchar_t** args = CommandLineToArgvW(GetCommandLineW(), &count);
  for (int i = 1; i < count; ++i) {
    const std::wstring name = args[i];
    if (name == L"--rich") {
      g_rich = true;
      continue;
    }
    if (i + 1 >= count) break;
    const std::wstring value = args[++i];
    if (name == L"--title") g_title = value;
    if (name == L"--text") g_text = value;
    if (name == L"--select") g_select = value;
    if (name == L"--log") g_log = value;
    if (name == L"--ready") g_ready = value;
  }
  LocalFree(args);
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
  ReadOptions();
  WNDCLASSW wc{};
  wc.lpfnWndProc = Proc;
  wc.hInstance = instance;
  wc.hbrBackground = HBRUSH(COLOR_BTNFACE + 1);
  wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  wc.lpszClassName = L"LexorinTrayTarget";
  RegisterClassW(&wc);
  HWND window = CreateWindowExW(0, wc.lpszClassName, g_title.c_str(), WS_OVERLAPPEDWINDOW, 300,
                                400, 600, 220, nullptr, nullptr, instance, nullptr);
  if (!window) return 1;
  ShowWindow(window, SW_SHOWNORMAL);
  UpdateWindow(window);
  SetTimer(window, 1, 5 * 60 * 1000, nullptr);
  LogEdit();
  SelectWord(window);
  if (!g_ready.empty()) {
    RECT r{};
    GetWindowRect(window, &r);
    WriteUtf8File(g_ready, std::to_wstring(r.right - r.left) + L"x" +
                               std::to_wstring(r.bottom - r.top) + L"+" +
                               std::to_wstring(r.left) + L"+" + std::to_wstring(r.top) + L"\n");
  }
  MSG msg;
  while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  return 0;
}
