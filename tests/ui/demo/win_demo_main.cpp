// Shows the demo dialog of the control layer. With --ready FILE it writes FILE (the dialog's
// place as WxH+X+Y) once the dialog is painted, and closes itself when FILE.done appears (the
// screenshot script's handshake), or after two minutes. --page N opens another page. --type
// TEXT types TEXT (letters) into the word box first, and the dialog is ready once the box's
// suggestions show; it gives up (exit code 2) when they do not within five seconds.
// The shell header needs windows.h before it.
// clang-format off
#include <windows.h>
#include <shellapi.h>
// clang-format on

#include <string>

#include "common/os_guard.h"
#include "tests/ui/demo/win_demo_typing.h"
#include "tests/ui/demo/win_screenshot_handshake.h"
#include "tests/ui/win_demo_form.h"
#include "tests/ui/win_wine_windows.h"
#include "ui/win_application.h"
#include "ui/win_lx_combo_box.h"
#include "ui/win_standard_classes.h"
#include "ui/win_timer.h"

using namespace lx;

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  test::UseUnmanagedWindowsUnderWine();
  int argc = 0;
  LPWSTR* argv = CommandLineToArgvW(GetCommandLineW(), &argc);
  std::wstring ready;
  std::wstring typed;
  int page = 0;
  for (int i = 1; i + 1 < argc; ++i) {
    if (std::wstring(argv[i]) == L"--ready") ready = argv[i + 1];
    if (std::wstring(argv[i]) == L"--page") page = _wtoi(argv[i + 1]);
    if (std::wstring(argv[i]) == L"--type") typed = argv[i + 1];
  }
  LocalFree(argv);
  return Guarded(1, [&] {
    TDemoForm::Register(ComponentClasses());
    auto form = CreateForm<TDemoForm>();
    form->Pages->SetActivePageIndex(page);
    test::TScreenshotHandshake screenshot(ready);
    TTimer handshake(nullptr);
    int typingTicks = 0;
    bool suggestionsPainted = false;
    bool gaveUp = false;
    handshake.SetInterval(100);
    handshake.OnTimer = [&](TObject*) {
      if (!typed.empty() && !screenshot.Written()) {
        TLXComboBox* box = form->WordCombo;
        if (typingTicks++ == 0) {
          test::PostTyping(*box, typed);
          return;
        }
        if (!test::SuggestionsOnScreen(*box)) {
          if (typingTicks > 50) {
            gaveUp = true;
            form->SetModalResult(mrCancel);
          }
          return;
        }
        // One more tick, so that the popup has painted.
        if (!suggestionsPainted) {
          suggestionsPainted = true;
          return;
        }
      }
      // Painted by now: the first tick comes after the show's paint messages.
      if (screenshot.Tick(form->Handle())) form->SetModalResult(mrCancel);
    };
    handshake.SetEnabled(screenshot.Enabled());
    form->ShowModal();
    return gaveUp ? 2 : 0;
  });
}
