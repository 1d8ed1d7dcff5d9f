// Shows the pages dialog: themed tabs with marks and a link label. With --hover N the mouse
// rests on tab N; with --classic the tabs draw without the theme. --ready FILE is the screenshot
// script's handshake: FILE gets the dialog's place (WxH+X+Y) once the dialog is painted, and the
// dialog closes when FILE.done appears (or after two minutes).
// The shell header needs windows.h before it.
// clang-format off
#include <windows.h>
#include <shellapi.h>
// clang-format on

#include <cstdio>
#include <string>

#include "tests/ui/pages_form.h"
#include "tests/ui/wine_windows.h"
#include "ui/application.h"
#include "ui/standard_classes.h"
#include "ui/themes.h"
#include "ui/timer.h"
#include "ui/wnd_guard.h"

using namespace lx;

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  test::UseUnmanagedWindowsUnderWine();
  int argc = 0;
  LPWSTR* argv = CommandLineToArgvW(GetCommandLineW(), &argc);
  std::wstring ready;
  int hover = -1;
  for (int i = 1; i < argc; ++i) {
    std::wstring a = argv[i];
    if (a == L"--ready" && i + 1 < argc) ready = argv[++i];
    if (a == L"--hover" && i + 1 < argc) hover = _wtoi(argv[++i]);
    if (a == L"--classic") SetThemesEnabledOverride(false);
  }
  LocalFree(argv);
  return GuardedCall(
      [&] {
        TPagesForm::Register(ComponentClasses());
        auto form = CreateForm<TPagesForm>();
        TTimer handshake(nullptr);
        int ticks = 0;
        bool written = false;
        handshake.SetInterval(100);
        handshake.OnTimer = [&](TObject*) {
          ++ticks;
          if (ticks == 1 && hover >= 0) {
            TRect tab = form->Pages->TabRect(hover);
            POINT p{(tab.left + tab.right) / 2, (tab.top + tab.bottom) / 2};
            ClientToScreen(form->Pages->Handle(), &p);
            SetCursorPos(p.x, p.y);
            return;
          }
          if (!written) {
            // Painted by now: this tick comes after the paint messages of the show and the hover.
            RECT r;
            GetWindowRect(form->Handle(), &r);
            FILE* f = _wfopen(ready.c_str(), L"w");
            if (f) {
              fprintf(f, "%ldx%ld+%ld+%ld\n", r.right - r.left, r.bottom - r.top, r.left, r.top);
              fclose(f);
            }
            written = true;
          }
          std::wstring done = ready + L".done";
          if (GetFileAttributesW(done.c_str()) != INVALID_FILE_ATTRIBUTES || ticks > 1200) {
            form->SetModalResult(mrCancel);
          }
        };
        handshake.SetEnabled(!ready.empty());
        form->ShowModal();
        return 0;
      },
      1);
}
