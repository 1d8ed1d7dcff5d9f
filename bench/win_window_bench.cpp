// window_bench [--runs N] [WORD...]: the lookup window's own speed, as a host program sees it.
// Loads LexorinFree.dll from its own folder (portable settings and the dictionary beside it, as
// ./run bench puts them), and for each word opens the modeless window through ShowLexorinW,
// pumps this thread's messages and notes three moments after the call began: the call's return
// (the word looked up, the window shown), the first paint of the window, and the window filled
// (every paint done, nothing left in the queue). The first window of the process is reported on
// its own (the library starts, the index loads); then, after one more window as a warm-up, the
// median of N windows per word (10 unless given). The same words are then searched in a window
// open on the first word (the click of Search to the window filled again), and one wheel notch
// is timed on the first word's entry. Prints milliseconds; never fails. Under Wine every window
// call goes through its server: on a busy machine the figures grow several times over.
// The shell header needs windows.h before it.
// clang-format off
#include <windows.h>
#include <shellapi.h>
// clang-format on

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cwchar>
#include <string>
#include <vector>

namespace {

using ShowLexorinW = HWND(WINAPI*)(const wchar_t* word, DWORD reserved);

struct TTiming {
  double Call = 0, FirstPaint = 0, Filled = 0;
  bool Ok = false;
};

double Milliseconds(LARGE_INTEGER from, LARGE_INTEGER to) {
  static const double frequency = [] {
    LARGE_INTEGER f;
    QueryPerformanceFrequency(&f);
    return double(f.QuadPart);
  }();
  return double(to.QuadPart - from.QuadPart) * 1000.0 / frequency;
}

LARGE_INTEGER Now() {
  LARGE_INTEGER t;
  QueryPerformanceCounter(&t);
  return t;
}

bool OfWindow(HWND target, HWND window) { return window == target || IsChild(target, window); }

// Dispatches until nothing is queued; false when the wait ran out.
template <class OnMessage>
bool PumpUntilIdle(DWORD timeoutMs, OnMessage onMessage) {
  const DWORD start = GetTickCount();
  MSG msg;
  while (GetTickCount() - start < timeoutMs) {
    if (!PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) return true;
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
    onMessage(msg);
  }
  return false;
}

// Waits for the window's first paint after `start` and then for the queue to run dry.
void WaitFilled(HWND window, LARGE_INTEGER start, TTiming& t) {
  bool painted = false;
  // The queue may run dry before the window's first paint is due; wait for it a while.
  for (int i = 0; i < 200 && !painted; ++i) {
    PumpUntilIdle(10000, [&](const MSG& msg) {
      if (!painted && msg.message == WM_PAINT && OfWindow(window, msg.hwnd)) {
        painted = true;
        t.FirstPaint = Milliseconds(start, Now());
      }
    });
    if (!painted) MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
  }
  t.Filled = Milliseconds(start, Now());
  t.Ok = painted;
}

struct TFind {
  const wchar_t* Class;
  const wchar_t* Text;
  HWND Found = nullptr;
};

BOOL CALLBACK FindChild(HWND child, LPARAM param) {
  auto& find = *reinterpret_cast<TFind*>(param);
  wchar_t name[64] = {}, text[64] = {};
  GetClassNameW(child, name, 64);
  GetWindowTextW(child, text, 64);
  if (_wcsicmp(name, find.Class) != 0 || (find.Text && wcscmp(text, find.Text) != 0)) return TRUE;
  find.Found = child;
  return FALSE;
}

HWND Child(HWND window, const wchar_t* windowClass, const wchar_t* text = nullptr) {
  TFind find{windowClass, text};
  EnumChildWindows(window, FindChild, LPARAM(&find));
  return find.Found;
}

// A word typed into the keyword box of the open window and searched, as a user does.
TTiming SearchInWindow(HWND window, const std::wstring& word) {
  TTiming t;
  HWND combo = Child(window, L"ComboBox");
  HWND edit = combo ? Child(combo, L"Edit") : nullptr;
  HWND search = Child(window, L"Button", L"&Search");
  if (!edit || !search) return t;
  SetWindowTextW(edit, word.c_str());
  PumpUntilIdle(5000, [](const MSG&) {});
  const LARGE_INTEGER start = Now();
  SendMessageW(search, BM_CLICK, 0, 0);
  t.Call = Milliseconds(start, Now());
  WaitFilled(window, start, t);
  return t;
}

// One notch of the mouse wheel down over the definitions, until the window is drawn again.
TTiming WheelNotch(HWND window) {
  TTiming t;
  const LARGE_INTEGER start = Now();
  SendMessageW(window, WM_MOUSEWHEEL, MAKEWPARAM(0, WORD(-WHEEL_DELTA)), 0);
  t.Call = Milliseconds(start, Now());
  t.Ok = PumpUntilIdle(10000, [](const MSG&) {});
  t.FirstPaint = t.Filled = Milliseconds(start, Now());
  return t;
}

void Close(HWND window) {
  // The window frees itself when closed.
  PostMessageW(window, WM_CLOSE, 0, 0);
  for (int i = 0; i < 500 && IsWindow(window); ++i) {
    PumpUntilIdle(1000, [](const MSG&) {});
    if (IsWindow(window)) MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
  }
}

// Opens a window for the word; then, unless `then` is empty, looks that word up in it.
TTiming OpenOnce(ShowLexorinW show, const std::wstring& word, const std::wstring& then = {},
                 TTiming* searched = nullptr) {
  TTiming t;
  const LARGE_INTEGER start = Now();
  HWND window = show(word.c_str(), 0);
  t.Call = Milliseconds(start, Now());
  if (!window) return t;
  WaitFilled(window, start, t);
  if (!then.empty() && searched)
    *searched = then == L"--wheel" ? WheelNotch(window) : SearchInWindow(window, then);
  Close(window);
  return t;
}

double Median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  const size_t n = v.size();
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// The medians of `runs` measurements; Ok when every one saw its paint.
template <class Measure>
TTiming MedianOf(int runs, Measure measure) {
  std::vector<double> call, paint, filled;
  TTiming m;
  m.Ok = true;
  for (int i = 0; i < runs; ++i) {
    const TTiming t = measure();
    m.Ok = m.Ok && t.Ok;
    call.push_back(t.Call);
    paint.push_back(t.FirstPaint);
    filled.push_back(t.Filled);
  }
  m.Call = Median(call);
  m.FirstPaint = Median(paint);
  m.Filled = Median(filled);
  return m;
}

void Print(const char* format, ...) {
  va_list args;
  va_start(args, format);
  vprintf(format, args);
  va_end(args);
  fflush(stdout);
}

}  // namespace

int main() {
  int argc = 0;
  LPWSTR* argv = CommandLineToArgvW(GetCommandLineW(), &argc);
  int runs = 10;
  std::vector<std::wstring> words;
  for (int i = 1; i < argc; ++i) {
    if (std::wstring(argv[i]) == L"--runs" && i + 1 < argc)
      runs = std::max(1, _wtoi(argv[++i]));
    else
      words.push_back(argv[i]);
  }
  LocalFree(argv);
  if (words.empty()) words = {L"run", L"color", L"happyness"};

  // The library beside this program, by its full path.
  wchar_t path[MAX_PATH] = {};
  std::wstring file(path, GetModuleFileNameW(nullptr, path, MAX_PATH));
  file = file.substr(0, file.find_last_of(L"\\/") + 1) + L"LexorinFree.dll";
  HMODULE library = LoadLibraryW(file.c_str());
  auto show =
      library ? reinterpret_cast<ShowLexorinW>(GetProcAddress(library, "ShowLexorinW")) : nullptr;
  if (!show) {
    Print("window_bench: LexorinFree.dll or its ShowLexorinW could not be loaded\n");
    return 0;
  }
  Print(
      "Lookup window, ms from the call of ShowLexorinW: its return, the first paint, the window "
      "filled\n");
  const TTiming first = OpenOnce(show, words[0]);
  Print("%-12ls first window of the process %8.1f %8.1f %8.1f%s\n", words[0].c_str(), first.Call,
        first.FirstPaint, first.Filled, first.Ok ? "" : "  (no paint seen)");
  OpenOnce(show, words[0]);
  for (const std::wstring& word : words) {
    const TTiming m = MedianOf(runs, [&] { return OpenOnce(show, word); });
    Print("%-12ls median of %2d windows       %8.1f %8.1f %8.1f%s\n", word.c_str(), runs, m.Call,
          m.FirstPaint, m.Filled, m.Ok ? "" : "  (a paint was not seen)");
  }
  // The same words searched in a window already open on the first word: the definitions and
  // the lists are replaced while the user watches.
  Print(
      "Searched in the open window, ms from the click of Search: its return, the first "
      "paint, the window filled\n");
  auto thenInWindow = [&](const std::wstring& then) {
    TTiming t;
    OpenOnce(show, words[0], then, &t);
    return t;
  };
  for (const std::wstring& word : words) {
    const TTiming m = MedianOf(runs, [&] { return thenInWindow(word); });
    Print("%-12ls median of %2d searches      %8.1f %8.1f %8.1f%s\n", word.c_str(), runs, m.Call,
          m.FirstPaint, m.Filled, m.Ok ? "" : "  (a paint was not seen)");
  }
  const TTiming wheel = MedianOf(runs, [&] { return thenInWindow(L"--wheel"); });
  Print("%-12ls median of %2d wheel notches, ms until drawn again: %8.1f\n", words[0].c_str(), runs,
        wheel.Filled);
  return 0;
}
