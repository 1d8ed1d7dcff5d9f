// Shows the pages dialog: themed tabs with marks and a link label. With --hover N the mouse
// rests on tab N; with --classic the tabs draw without the theme. --ready FILE is the screenshot
// script's handshake: FILE gets the dialog's place (WxH+X+Y) once the dialog is painted, and the
// dialog closes when FILE.done appears (or after two minutes).
// The shell header needs windows.h before it.
// clang-format off
#include <windows.h>
#include <shellapi.h>
// clang-format on

#include <string>

#include "common/os_guard.h"
#include "tests/ui/demo/win_screenshot_handshake.h"
#include "tests/ui/win_pages_form.h"
#include "tests/ui/win_wine_windows.h"
#include "ui/win_application.h"
#include "ui/win_standard_classes.h"
#include "ui/win_themes.h"
#include "ui/win_timer.h"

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
  return Guarded(1, [&] {
    TPagesForm::Register(ComponentClasses());
    auto form = CreateForm<TPagesForm>();
    test::TScreenshotHandshake screenshot(ready);
    TTimer handshake(nullptr);
    bool hovered = false;
    handshake.SetInterval(100);
    handshake.OnTimer = [&](TObject*) {
      if (hover >= 0 && !hovered) {
        hovered = true;
        TRect tab = form->Pages->TabRect(hover);
        POINT p{(tab.left + tab.right) / 2, (tab.top + tab.bottom) / 2};
        ClientToScreen(form->Pages->Handle(), &p);
        SetCursorPos(p.x, p.y);
        return;
      }
      // Painted by now: this tick comes after the paint messages of the show and the hover.
      if (screenshot.Tick(form->Handle())) form->SetModalResult(mrCancel);
    };
    handshake.SetEnabled(screenshot.Enabled());
    form->ShowModal();
    return 0;
  });
}
