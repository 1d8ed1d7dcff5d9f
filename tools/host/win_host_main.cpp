// host WORD [--ready FILE]: loads LexorinFree.dll as any host program would, opens the lookup
// window for WORD through ShowModalLexorinW (Replace hands the word back) and prints the word
// the user chose, or that none was chosen.
//
// With --ready FILE (./run lookup without a display) a watcher thread waits until the window
// shows, writes its place (WxH+X+Y) to FILE, and closes the window once FILE.done exists (the
// screenshot has been taken), or after two minutes. A message box the library shows instead (it
// could not open the window) is answered, its text printed, and the host exits with 1.
// The shell header needs windows.h before it.
// clang-format off
#include <windows.h>
#include <shellapi.h>
// clang-format on

#include <cstdio>
#include <mutex>
#include <string>

namespace {

using ShowModalLexorinW = WORD(WINAPI*)(const wchar_t* word, wchar_t* resultWord,
                                        WORD replaceMode, DWORD reserved);

// The room the library fills at most, terminator included.
constexpr size_t kResultWordSize = 256;

void Print(const std::wstring& text) {
  HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE);
  DWORD mode, written;
  if (GetConsoleMode(out, &mode)) {
    WriteConsoleW(out, text.c_str(), DWORD(text.size()), &written, nullptr);
    return;
  }
  int n = WideCharToMultiByte(CP_UTF8, 0, text.c_str(), int(text.size()), nullptr, 0, nullptr,
                              nullptr);
  std::string bytes(size_t(n), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text.c_str(), int(text.size()), bytes.data(), n, nullptr,
                      nullptr);
  WriteFile(out, bytes.data(), DWORD(bytes.size()), &written, nullptr);
}

struct TWatch {
  DWORD mainThread = 0;
  std::wstring readyFile;
  std::mutex mutex;
  // The texts of the message boxes the library showed.
  std::wstring boxes;
};

bool IsMessageBox(HWND window) {
  wchar_t name[16] = {};
  GetClassNameW(window, name, 16);
  return std::wstring(name) == L"#32770";
}

// The box's message: its static texts.
BOOL CALLBACK ReadStatic(HWND child, LPARAM text) {
  wchar_t name[16] = {};
  GetClassNameW(child, name, 16);
  if (_wcsicmp(name, L"Static") != 0) return TRUE;
  wchar_t line[1024] = {};
  if (GetWindowTextW(child, line, 1024) > 0) *reinterpret_cast<std::wstring*>(text) += line;
  return TRUE;
}

// Records a message box's caption and text once and answers it.
void AnswerBox(TWatch& watch, HWND box, HWND& answered) {
  if (box == answered) return;
  answered = box;
  wchar_t caption[256] = {};
  GetWindowTextW(box, caption, 256);
  std::wstring text;
  EnumChildWindows(box, ReadStatic, LPARAM(&text));
  {
    std::lock_guard lock(watch.mutex);
    watch.boxes += std::wstring(caption) + L": " + text + L"\n";
  }
  PostMessageW(box, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
}

BOOL CALLBACK PickVisible(HWND window, LPARAM found) {
  if (!IsWindowVisible(window)) return TRUE;
  *reinterpret_cast<HWND*>(found) = window;
  return FALSE;
}

// The window the library shows on the main thread (or a message box it shows instead).
HWND ShownWindow(DWORD thread) {
  HWND foreground = GetForegroundWindow();
  if (foreground && GetWindowThreadProcessId(foreground, nullptr) == thread &&
      IsWindowVisible(foreground))
    return foreground;
  HWND found = nullptr;
  EnumThreadWindows(thread, PickVisible, LPARAM(&found));
  return found;
}

DWORD WINAPI Watch(void* param) {
  TWatch& watch = *static_cast<TWatch*>(param);
  HWND window = nullptr, answered = nullptr;
  for (int i = 0; i < 600 && !window; ++i) {
    window = ShownWindow(watch.mainThread);
    if (window && IsMessageBox(window)) {
      // The library could not show its window; there is nothing to photograph.
      AnswerBox(watch, window, answered);
      window = nullptr;
    }
    if (!window) Sleep(100);
  }
  if (!window) return 0;
  // Once the window has handled what the showing queued, it has painted; the pause gives the
  // X server the time to draw it.
  SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_NORMAL, 10000, nullptr);
  Sleep(1000);
  window = ShownWindow(watch.mainThread);
  if (!window) return 0;
  RECT r;
  GetWindowRect(window, &r);
  if (FILE* f = _wfopen(watch.readyFile.c_str(), L"w")) {
    fprintf(f, "%ldx%ld+%ld+%ld\n", r.right - r.left, r.bottom - r.top, r.left, r.top);
    fclose(f);
  }
  const std::wstring done = watch.readyFile + L".done";
  for (int i = 0; i < 1200 && GetFileAttributesW(done.c_str()) == INVALID_FILE_ATTRIBUTES; ++i)
    Sleep(100);
  // Closing the window ends the modal call; a message box before it closes the same way.
  for (int i = 0; i < 300; ++i) {
    if (HWND shown = ShownWindow(watch.mainThread)) {
      if (IsMessageBox(shown))
        AnswerBox(watch, shown, answered);
      else
        PostMessageW(shown, WM_CLOSE, 0, 0);
    }
    Sleep(100);
  }
  return 0;
}

}  // namespace

int main() {
  int argc = 0;
  LPWSTR* argv = CommandLineToArgvW(GetCommandLineW(), &argc);
  std::wstring word;
  TWatch watch;
  watch.mainThread = GetCurrentThreadId();
  for (int i = 1; i < argc; ++i) {
    std::wstring arg = argv[i];
    if (arg == L"--ready" && i + 1 < argc)
      watch.readyFile = argv[++i];
    else
      word = arg;
  }
  LocalFree(argv);
  if (word.empty()) {
    Print(L"usage: host WORD [--ready FILE]\n");
    return 2;
  }

  HMODULE library = LoadLibraryW(L"LexorinFree.dll");
  if (!library) {
    Print(L"host: LexorinFree.dll could not be loaded (error " +
          std::to_wstring(GetLastError()) + L")\n");
    return 1;
  }
  auto show = reinterpret_cast<ShowModalLexorinW>(GetProcAddress(library, "ShowModalLexorinW"));
  if (!show) {
    Print(L"host: LexorinFree.dll has no ShowModalLexorinW\n");
    return 1;
  }
  if (!watch.readyFile.empty()) {
    HANDLE watcher = CreateThread(nullptr, 0, Watch, &watch, 0, nullptr);
    if (watcher) CloseHandle(watcher);
  }

  wchar_t chosen[kResultWordSize] = {};
  bool ok = show(word.c_str(), chosen, 0xFFFF, 0) != 0;
  std::wstring boxes;
  {
    std::lock_guard lock(watch.mutex);
    boxes = watch.boxes;
  }
  // The watcher may still be closing windows; the process ends without waiting for it.
  if (!boxes.empty()) {
    Print(L"host: the library reported a failure:\n" + boxes);
    ExitProcess(1);
  }
  if (ok)
    Print(L"Chosen word: " + std::wstring(chosen) + L"\n");
  else
    Print(L"No word was chosen.\n");
  ExitProcess(0);
}
