// Opens the lookup window on a dictionary, looks one word up and shows the window for the
// screenshot script (tests/ui/demo/screenshot.sh): --db FILE --word WORD, optionally --size WxH
// (the client size the user drags the shown window to), --tab CAPTION (the relation tab chosen
// as by a click), --end (the definitions scrolled to their end) and --ready FILE (the script's
// handshake). Exit code 2 when the dictionary cannot be opened or the word has no
// senses, 3 when the tab is not there, 4 when a handler failed (the failure goes to stderr).
// The shell header needs windows.h before it.
// clang-format off
#include <windows.h>
#include <shellapi.h>
// clang-format on

#include <cstdio>
#include <string>
#include <vector>

#include "common/os_guard.h"
#include "engine/database.h"
#include "tests/ui/demo/win_screenshot_handshake.h"
#include "tests/ui/win_wine_windows.h"
#include "ui/win_application.h"
#include "ui/win_list_box.h"
#include "ui/win_panel.h"
#include "ui/win_scroll_box.h"
#include "ui/win_speed_button.h"
#include "ui/win_standard_classes.h"
#include "ui/win_tab_control.h"
#include "ui/win_timer.h"
#include "window/win_lxform.h"

using namespace lx;

namespace {

std::u16string U16(const std::wstring& w) { return std::u16string(w.begin(), w.end()); }

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  test::UseUnmanagedWindowsUnderWine();
  int argc = 0;
  LPWSTR* argv = CommandLineToArgvW(GetCommandLineW(), &argc);
  std::wstring ready, db, word, tab;
  int width = 0, height = 0;
  bool end = false;
  for (int i = 1; i < argc; ++i) {
    const std::wstring a = argv[i];
    if (a == L"--end") end = true;
    if (i + 1 == argc) break;
    if (a == L"--ready") ready = argv[i + 1];
    if (a == L"--db") db = argv[i + 1];
    if (a == L"--word") word = argv[i + 1];
    if (a == L"--tab") tab = argv[i + 1];
    if (a == L"--size") swscanf(argv[i + 1], L"%dx%d", &width, &height);
  }
  LocalFree(argv);
  // No message box may wait for a click that never comes.
  bool failed = false;
  SetErrorReporter([&](const std::string& message) {
    fprintf(stderr, "lookup_demo: %s\n", message.c_str());
    failed = true;
  });
  const int code = Guarded(1, [&] {
    TLXForm::DeclareClass(ComponentClasses());
    TLXDatabase database;
    database.SetFileName(U16(db));
    auto form = CreateForm<TLXForm>();
    form->Database = &database;
    // Basic words in bold, as the main window's option can set it.
    form->BoldBasic = true;
    // As a host program does: the word first, then the window.
    form->LookupWord(U16(word));
    if (database.WordLookup().Senses().Empty()) return 2;
    if (!tab.empty()) {
      const std::vector<std::u16string> tabs = form->ViewTabs->Tabs();
      int index = -1;
      for (size_t i = 0; i < tabs.size(); ++i)
        if (tabs[i] == U16(tab)) index = int(i);
      if (index < 0) return 3;
      form->ViewTabs->SetTabIndex(index);
      form->ViewTabsChange(form->ViewTabs);
    }
    test::TScreenshotHandshake screenshot(ready);
    TTimer handshake(nullptr);
    handshake.SetInterval(100);
    int ticks = 0;
    handshake.OnTimer = [&](TObject*) {
      // A failed paint gets no screenshot: the script reports that the window was not ready.
      if (failed) {
        form->SetModalResult(mrCancel);
        return;
      }
      if (ticks++ == 0) {
        // Sized and scrolled as a user would, once the window shows; the next tick comes
        // after the paint messages of that.
        if (width > 0 && height > 0) form->SetClientSize(width, height);
        if (end) form->Defs->Perform(WM_VSCROLL, SB_BOTTOM, 0);
        return;
      }
      // Painted by now: the first tick comes after the show's paint messages.
      else if (screenshot.Tick(form->Handle())) form->SetModalResult(mrCancel);
    };
    handshake.SetEnabled(screenshot.Enabled());
    form->ShowModal();
    return 0;
  });
  return code == 0 && failed ? 4 : code;
}
