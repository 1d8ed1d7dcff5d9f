// Shows one of the main window's dialogs for the screenshot script (tests/ui/demo/screenshot.sh):
// --dialog NAME with NAME one of prefs, prefs_locale, prefs_options, hotkey, font, tip,
// tip_yesno, about; --db FILE (the dictionary the window names) and --ready FILE (the script's
// handshake). The dialog closes, cancelled, once the screenshot is taken. Exit code 2 for an
// unknown dialog, 3 when the dialog did not show, 4 when a handler failed.
// The shell header needs windows.h before it.
// clang-format off
#include <windows.h>
#include <shellapi.h>
// clang-format on

#include <cstdio>
#include <functional>
#include <string>

#include "common/os_guard.h"
#include "common/os_mouse_hook.h"
#include "mainwindow/tip_rules.h"
#include "mainwindow/win_free_di.h"
#include "mainwindow/win_hot_key_di.h"
#include "mainwindow/win_lxdllform.h"
#include "mainwindow/win_pref_di.h"
#include "tests/ui/demo/win_screenshot_handshake.h"
#include "tests/ui/win_wine_windows.h"
#include "ui/win_application.h"
#include "ui/win_page_control.h"
#include "ui/win_standard_classes.h"
#include "ui/win_timer.h"

using namespace lx;

namespace {

std::u16string U16(const std::wstring& w) { return std::u16string(w.begin(), w.end()); }

BOOL CALLBACK FindSystemDialog(HWND h, LPARAM found) {
  wchar_t cls[16] = {};
  GetClassNameW(h, cls, 16);
  if (std::wstring(cls) != L"#32770" || !IsWindowVisible(h)) return TRUE;
  *reinterpret_cast<HWND*>(found) = h;
  return FALSE;
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  test::UseUnmanagedWindowsUnderWine();
  int argc = 0;
  LPWSTR* argv = CommandLineToArgvW(GetCommandLineW(), &argc);
  std::wstring ready, db, name;
  for (int i = 1; i + 1 < argc; ++i) {
    const std::wstring a = argv[i];
    if (a == L"--ready") ready = argv[i + 1];
    if (a == L"--db") db = argv[i + 1];
    if (a == L"--dialog") name = argv[i + 1];
  }
  LocalFree(argv);
  bool failed = false;
  SetErrorReporter([&](const std::string& message) {
    fprintf(stderr, "dialogs_demo: %s\n", message.c_str());
    failed = true;
  });
  const int code = Guarded(1, [&] {
    RegisterMainWindowClasses();
    TOwned<TLXDLLForm> window(CreateForm<TLXDLLForm>(nullptr));
    window->Database->SetFileName(U16(db));
    window->SetEnglishVariant(1);
    // A hidden window holds the hot keys, as the resident tray window would.
    HWND tray =
        CreateWindowW(L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);

    // The dialog to show, and how to find it once it is open.
    std::function<void()> show;
    std::function<HWND()> find = [&]() -> HWND {
      return window->OpenDialog ? window->OpenDialog->Handle() : nullptr;
    };
    int page = 0;
    if (name == L"prefs" || name == L"prefs_locale" || name == L"prefs_options") {
      page = name == L"prefs" ? 0 : name == L"prefs_locale" ? 1 : 2;
      show = [&] { RunPreferences(*window); };
    } else if (name == L"hotkey") {
      show = [&] { ShowHotKeyDialog(nullptr, tray); };
      find = []() -> HWND { return HotKeyDialog() ? HotKeyDialog()->Handle() : nullptr; };
    } else if (name == L"font") {
      show = [&] { window->Change1Click(nullptr); };
      find = []() -> HWND {
        HWND found = nullptr;
        EnumThreadWindows(GetCurrentThreadId(), FindSystemDialog, LPARAM(&found));
        return found;
      };
    } else if (name == L"tip" || name == L"tip_yesno") {
      const TTip tip = name == L"tip" ? SpeechTip() : UpdateTip();
      show = [&, tip] {
        window->ShowTip(tip.Title, tip.Text, tip.Bit, tip.HelpContext, tip.Buttons);
      };
    } else if (name == L"about") {
      show = [&] { window->About1Click(nullptr); };
    } else {
      return 2;
    }

    test::TScreenshotHandshake screenshot(ready);
    TTimer handshake(nullptr);
    handshake.SetInterval(100);
    bool pageChosen = page == 0, seen = false;
    handshake.OnTimer = [&](TObject*) {
      HWND dialog = find();
      if (!dialog) return;
      seen = true;
      if (!pageChosen) {
        pageChosen = true;
        static_cast<TPrefDi*>(window->OpenDialog)->PageControl1->SetActivePageIndex(page);
        return;
      }
      // Painted by now: this tick comes after the paint messages of the show.
      if (!screenshot.Tick(dialog)) return;
      if (window->OpenDialog) {
        window->OpenDialog->SetModalResult(mrCancel);
      } else if (HotKeyDialog()) {
        HotKeyDialog()->SetModalResult(mrCancel);
      } else {
        PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
      }
    };
    handshake.SetEnabled(screenshot.Enabled());
    show();
    RemoveMouseHook();
    DestroyWindow(tray);
    return seen || !screenshot.Enabled() ? 0 : 3;
  });
  return failed ? 4 : code;
}
