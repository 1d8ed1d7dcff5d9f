// The functions host programs call. Each is stdcall and undecorated (see LexorinFree.def). The
// 8-bit forms take and give Windows-1252 text whatever the system's code page; the W forms
// UTF-16. No exception leaves an export.
#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <string>

#include "common/codepage.h"
#include "common/os_guard.h"
#include "common/os_text.h"
#include "common/text_helpers.h"
#include "desktop/win_export_error.h"
#include "desktop/win_tray_handover.h"
#include "desktop/win_tray_process.h"
#include "mainwindow/win_free_di.h"

using namespace lx;

namespace {

constexpr DWORD kProgramVersion = 651;
constexpr WORD kTrue = 0xFFFF;
constexpr WORD kFalse = 0;
// The room a caller's ResultWord buffer must have, in characters with the terminator (the size
// is never passed; the README documents it). A longer word is cut.
constexpr size_t kResultWordSize = 256;
// Passed as the word of a modal function: open the window minimized, look nothing up.
constexpr uintptr_t kMinimizedWord = 1;

// The first 64 KiB of the address space are never mapped, so a pointer below it carries no
// text; reading it would bring the host down.
bool IsText(const void* text) { return reinterpret_cast<uintptr_t>(text) >= 0x10000; }

// The 8-bit forms.
struct TAnsi {
  using Char = char;
  static std::u16string In(const char* text) {
    return IsText(text) ? Cp1252ToUtf16(text) : std::u16string();
  }
  static void Out(const std::u16string& word, char* buffer) {
    std::string bytes = Utf16ToCp1252(word);
    if (bytes.size() > kResultWordSize - 1) bytes.resize(kResultWordSize - 1);
    bytes.copy(buffer, bytes.size());
    buffer[bytes.size()] = '\0';
  }
};

// The UTF-16 forms.
struct TWide {
  using Char = wchar_t;
  static std::u16string In(const wchar_t* text) {
    return IsText(text) ? FromWide(text) : std::u16string();
  }
  static void Out(const std::u16string& word, wchar_t* buffer) {
    const std::u16string_view cut = CutUtf16(word, kResultWordSize - 1);
    std::copy(cut.begin(), cut.end(), buffer);
    buffer[cut.size()] = L'\0';
  }
};

TOwned<ZIDoRa> NewWindow() {
  RegisterMainWindowClasses();
  return TOwned<ZIDoRa>(new ZIDoRa(nullptr));
}

// The result is True only once the user closed the window with OK and the word is in the
// caller's buffer: a failure while the window shows or after it closed gives False, so a caller
// never reads a buffer that was not filled.
template <class Text>
WORD ShowModalWindow(const typename Text::Char* word, typename Text::Char* resultWord,
                     WORD replaceMode) noexcept {
  return Guarded(
      kFalse,
      [&] {
        TOwned<ZIDoRa> window = NewWindow();
        // Replace closes the window with OK; Copy copies to the clipboard and leaves it open.
        window->SetCopyMode(replaceMode != 0 ? 0 : 1);
        if (reinterpret_cast<uintptr_t>(word) == kMinimizedWord) {
          window->SetWindowState(TWindowState::wsMinimized);
        } else {
          std::u16string text = Text::In(word);
          if (!text.empty()) window->LookupGivenWord(text);
        }
        if (window->ShowModal() != mrOk) return kFalse;
        if (resultWord) Text::Out(window->GetCopyText(), resultWord);
        return kTrue;
      },
      &ShowExportError);
}

// Closing a window the host opened frees it: the library keeps no reference to it, and a
// hidden window would hold its database until the process ends. The window's own closing
// handler still runs first.
void FreeOnClose(ZIDoRa& window) {
  TCloseEvent own = window.OnClose;
  window.OnClose = [own](TObject* sender, TCloseAction& action) {
    if (own) own(sender, action);
    if (action == TCloseAction::caHide) action = TCloseAction::caFree;
  };
}

template <class Text>
HWND ShowModelessWindow(const typename Text::Char* word) noexcept {
  // A failure takes the window with it: its handle would name no window.
  return Guarded(
      HWND(nullptr),
      [&] {
        TOwned<ZIDoRa> window = NewWindow();
        const HWND result = window->Handle();
        std::u16string text = Text::In(word);
        if (!text.empty()) window->LookupGivenWord(text);
        FreeOnClose(*window);
        window->Show();
        // From here the window frees itself when it is closed.
        window.release();
        return result;
      },
      &ShowExportError);
}

template <class Text>
HWND HandToTray(const typename Text::Char* word) noexcept {
  HWND tray = nullptr;
  // The hand-over is best effort and silent; a failure still gives the window found.
  Guarded(
      false,
      [&] {
        tray = FindTrayWindow();
        if (!tray) return false;
        return IsText(word) ? PostTrayWord(tray, Text::In(word)) : PostTrayShow(tray);
      },
      [] {});
  return tray;
}

template <class Text>
void RunFromCommandLine(const typename Text::Char* cmdLine) noexcept {
  // Handed to the resident process, or silently failed: no window of our own either way.
  const bool handled = Guarded(
      true,
      [&] {
        std::u16string text = Text::In(cmdLine);
        HWND tray = FindTrayWindow();
        if (!tray) return false;
        SetForegroundWindow(tray);
        if (text.empty())
          PostTrayShow(tray);
        else
          PostTrayWord(tray, text);
        return true;
      },
      [] {});
  if (!handled) ShowModalWindow<Text>(IsText(cmdLine) ? cmdLine : nullptr, nullptr, kFalse);
}

}  // namespace

extern "C" {

HWND WINAPI ShowLexorin(const char* word, DWORD /*reserved*/) {
  return ShowModelessWindow<TAnsi>(word);
}

HWND WINAPI ShowLexorinW(const wchar_t* word, DWORD /*reserved*/) {
  return ShowModelessWindow<TWide>(word);
}

WORD WINAPI ShowModalLexorin(const char* word, char* resultWord, WORD replaceMode,
                             DWORD /*reserved*/) {
  return ShowModalWindow<TAnsi>(word, resultWord, replaceMode);
}

WORD WINAPI ShowModalLexorinW(const wchar_t* word, wchar_t* resultWord, WORD replaceMode,
                              DWORD /*reserved*/) {
  return ShowModalWindow<TWide>(word, resultWord, replaceMode);
}

HWND WINAPI ShowLexorinTray(const char* word) { return HandToTray<TAnsi>(word); }

HWND WINAPI ShowLexorinTrayW(const wchar_t* word) { return HandToTray<TWide>(word); }

void WINAPI ShowRunDLL(HWND /*wnd*/, HINSTANCE /*inst*/, const char* cmdLine, int /*cmdShow*/) {
  RunFromCommandLine<TAnsi>(cmdLine);
}

void WINAPI ShowRunDLLW(HWND /*wnd*/, HINSTANCE /*inst*/, const wchar_t* cmdLine,
                        int /*cmdShow*/) {
  RunFromCommandLine<TWide>(cmdLine);
}

// Turns the calling process into the resident tray process.
void WINAPI Show() { RunTrayProcess(); }

// Exported as "GetVersion"; the internal name avoids kernel32's declaration.
DWORD WINAPI LxGetVersion() { return kProgramVersion; }

}  // extern "C"
