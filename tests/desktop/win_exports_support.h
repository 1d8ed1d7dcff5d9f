// The host side of the exports' tests: the library loaded once, as a host program loads it,
// with portable settings and a small dictionary beside the test program; a driver that acts on
// the lookup window an export shows on this thread; and a stand-in for the resident process's
// window.
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

namespace lx::test {

// LexorinFree.dll, loaded on first use after the dictionary and settings.ini were put beside the
// program (portable mode), and kept until the program ends.
HMODULE Lexorin();

template <class F>
F Export(const char* name) {
  return reinterpret_cast<F>(GetProcAddress(Lexorin(), name));
}

using ShowModalLexorinFn = WORD(WINAPI*)(const char*, char*, WORD, DWORD);
using ShowModalLexorinWFn = WORD(WINAPI*)(const wchar_t*, wchar_t*, WORD, DWORD);
using ShowLexorinWFn = HWND(WINAPI*)(const wchar_t*, DWORD);
using ShowLexorinTrayFn = HWND(WINAPI*)(const char*);
using ShowLexorinTrayWFn = HWND(WINAPI*)(const wchar_t*);
using ShowRunDLLFn = void(WINAPI*)(HWND, HINSTANCE, const char*, int);
using ShowRunDLLWFn = void(WINAPI*)(HWND, HINSTANCE, const wchar_t*, int);

// What the driver saw of the window before it acted.
struct TShownWindow {
  HWND Window = nullptr;
  bool Iconic = false;
  // The texts of the message boxes this thread showed meanwhile (each was answered with OK).
  std::vector<std::wstring> Boxes;
  std::vector<std::wstring> BoxCaptions;
  // The action left windows open, so the driver closed them after 20 seconds.
  bool ClosedLeftOpen = false;
};

// While alive, a helper thread waits for the lookup window that this thread shows (a window of
// this thread), records it and runs `act` on it once. Message boxes are recorded and answered
// with OK; windows still open after 20 seconds (one the action did not close) are closed, so
// that a failing test ends.
class TWindowDriver {
 public:
  explicit TWindowDriver(std::function<void(HWND)> act);
  ~TWindowDriver();
  TWindowDriver(const TWindowDriver&) = delete;
  TWindowDriver& operator=(const TWindowDriver&) = delete;

  // Stops the helper; call after the export returned.
  TShownWindow Finish();

 private:
  struct TState;
  TState* state_;
};

// The lookup windows (class LxForm) this thread has, shown or hidden.
size_t ThreadLookupWindows();

// While alive, the dictionary beside the program is damaged; the whole file comes back
// afterwards. CutShort: it holds only its first bytes, as a damaged copy would, so it cannot be
// opened. BadEntry: a small one whose index is sound but where one word's record points at no
// synset ("broken" fails with "Invalid database pointer"), beside the good word "happy".
class TDamagedDictionary {
 public:
  enum class TDamage { CutShort, BadEntry };
  explicit TDamagedDictionary(TDamage damage = TDamage::CutShort);
  ~TDamagedDictionary();
  TDamagedDictionary(const TDamagedDictionary&) = delete;
  TDamagedDictionary& operator=(const TDamagedDictionary&) = delete;

 private:
  std::string whole_;
};

// The bytes of settings.ini beside the program, and writing them ("" when it is missing).
std::string ReadSettingsIni();
void WriteSettingsIni(const std::string& bytes);

// The actions of a user, as messages to the lookup window. They run on the driver's thread:
// one that cannot act fails the test there.
void PressMnemonic(HWND window, wchar_t letter);  // Alt and the letter
void PressCloseBox(HWND window);
void ClickCloseButton(HWND window);
// Types `word` over the keyword box's text, as keys would, and asks for the window's deferred
// lookup, as a click in the box does; false when the window has no keyword box.
bool TypeAndLookUp(HWND window, const wchar_t* word);
// Whether one of the window's controls shows `text` (the definitions are read-only edits).
bool ShowsText(HWND window, const wchar_t* text);

// A window of class and title "Lexorin Tray Icon" on this thread that records the hand-overs
// it receives (the names of their atoms, which it deletes as the resident process does).
class TFakeTrayWindow {
 public:
  struct THandOver {
    UINT Message = 0;
    WPARAM Atom = 0;
    LPARAM LParam = 0;
    std::wstring Word;
  };

  TFakeTrayWindow();
  ~TFakeTrayWindow();
  TFakeTrayWindow(const TFakeTrayWindow&) = delete;
  TFakeTrayWindow& operator=(const TFakeTrayWindow&) = delete;

  HWND Handle() const { return window_; }
  // Pumps this thread's messages until a hand-over arrived (at most `timeoutMs`) and returns
  // those received so far, forgetting them.
  std::vector<THandOver> Take(DWORD timeoutMs = 5000);

 private:
  static LRESULT CALLBACK Proc(HWND window, UINT msg, WPARAM wp, LPARAM lp);
  HWND window_ = nullptr;
  std::vector<THandOver> received_;
};

}  // namespace lx::test
