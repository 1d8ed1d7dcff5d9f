// Opens the main window on a dictionary for the screenshot script (tests/ui/demo/screenshot.sh)
// with its spelling help in view: --db FILE, then --word WORD (looked up, as a host program
// does before the window shows) or --type TEXT (letters typed into the keyword box once it
// shows; ready when its suggestions are open), and --ready FILE (the script's handshake). The
// window runs as a portable copy in the folder "spelling_demo" beside the program. Exit code 2
// when the suggestions never opened, 4 when a handler failed (the failure goes to stderr).
// The shell header needs windows.h before it.
// clang-format off
#include <windows.h>
#include <shellapi.h>
// clang-format on

#include <cstdio>
#include <string>

#include "common/os_guard.h"
#include "mainwindow/setting_data.h"
#include "mainwindow/win_free_di.h"
#include "tests/ui/demo/win_demo_typing.h"
#include "tests/ui/demo/win_screenshot_handshake.h"
#include "tests/ui/win_wine_windows.h"
#include "ui/win_application.h"
#include "ui/win_lx_combo_box.h"
#include "ui/win_timer.h"

using namespace lx;

namespace {

std::u16string U16(const std::wstring& w) { return std::u16string(w.begin(), w.end()); }

// The program's folder with a backslash.
std::wstring ProgramFolder() {
  wchar_t path[MAX_PATH] = {};
  GetModuleFileNameW(nullptr, path, MAX_PATH);
  std::wstring p = path;
  return p.substr(0, p.find_last_of(L'\\') + 1);
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  test::UseUnmanagedWindowsUnderWine();
  int argc = 0;
  LPWSTR* argv = CommandLineToArgvW(GetCommandLineW(), &argc);
  std::wstring ready, db, word, typed;
  for (int i = 1; i + 1 < argc; ++i) {
    const std::wstring a = argv[i];
    if (a == L"--ready") ready = argv[i + 1];
    if (a == L"--db") db = argv[i + 1];
    if (a == L"--word") word = argv[i + 1];
    if (a == L"--type") typed = argv[i + 1];
  }
  LocalFree(argv);
  bool failed = false;
  SetErrorReporter([&](const std::string& message) {
    fprintf(stderr, "spelling_demo: %s\n", message.c_str());
    failed = true;
  });
  bool gaveUp = false;
  const int code = Guarded(1, [&] {
    // A portable copy: the dictionary and settings.ini side by side.
    const std::wstring folder = ProgramFolder() + L"spelling_demo\\";
    CreateDirectoryW(folder.c_str(), nullptr);
    CopyFileW(db.c_str(), (folder + L"lexo.lx6").c_str(), FALSE);
    HANDLE ini = CreateFileW((folder + L"settings.ini").c_str(), GENERIC_WRITE, 0, nullptr,
                             CREATE_ALWAYS, 0, nullptr);
    if (ini != INVALID_HANDLE_VALUE) CloseHandle(ini);
    RegisterMainWindowClasses();
    ReplaceSettingData(MakeSystemSettingData(U16(folder)));
    TOwned<ZIDoRa> window(new ZIDoRa(nullptr));
    if (!word.empty()) window->LookupWord(U16(word));
    test::TScreenshotHandshake screenshot(ready);
    TTimer handshake(nullptr);
    handshake.SetInterval(100);
    int ticks = 0;
    bool suggestionsPainted = false;
    handshake.OnTimer = [&](TObject*) {
      if (failed) {
        window->SetModalResult(mrCancel);
        return;
      }
      if (!typed.empty() && !screenshot.Written()) {
        TLXComboBox* box = window->KeyWord;
        if (ticks++ == 0) {
          test::PostTyping(*box, typed);
          return;
        }
        if (!test::SuggestionsOnScreen(*box)) {
          if (ticks > 50) {
            gaveUp = true;
            window->SetModalResult(mrCancel);
          }
          return;
        }
        // One more tick, so that the popup has painted.
        if (!suggestionsPainted) {
          suggestionsPainted = true;
          return;
        }
      } else if (ticks++ == 0) {
        // The first tick comes after the show's paint messages; the next one is safe.
        return;
      }
      if (screenshot.Tick(window->Handle())) window->SetModalResult(mrCancel);
    };
    handshake.SetEnabled(screenshot.Enabled());
    window->ShowModal();
    return 0;
  });
  if (gaveUp) return 2;
  return code == 0 && failed ? 4 : code;
}
