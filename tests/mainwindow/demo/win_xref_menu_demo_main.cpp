// Opens the main window on a dictionary with two dictionary programs of other makers "installed"
// (their registry entries seeded, pointing at this program's own file), looks a word up and
// opens the X-Ref button's menu for the screenshot script (tests/ui/demo/screenshot.sh):
// --db FILE --word WORD --ready FILE. The seeded entries and the window's settings are removed
// again at the end. Exit code 2 when detection did not find both programs, 4 when a handler
// failed (the failure goes to stderr).
// The shell header needs windows.h before it.
// clang-format off
#include <windows.h>
#include <shellapi.h>
// clang-format on

#include <cstdio>
#include <string>

#include "common/os_guard.h"
#include "common/os_text.h"
#include "common/text_helpers.h"
#include "mainwindow/setting_data.h"
#include "mainwindow/win_free_di.h"
#include "mainwindow/win_lxdllform.h"
#include "tests/ui/demo/win_screenshot_handshake.h"
#include "tests/ui/win_wine_windows.h"
#include "ui/win_application.h"
#include "ui/win_speed_button.h"
#include "ui/win_timer.h"

using namespace lx;

namespace {

const wchar_t kKey[] = L"Software\\LexorinTest\\XRefMenuDemo";
const wchar_t kCollins[] = L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Collins_is1";
const wchar_t kMoby[] = L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\MSThesaurus.exe";

void SetValue(HKEY root, const wchar_t* key, const wchar_t* name, const std::wstring& value) {
  RegSetKeyValueW(root, key, name, REG_SZ, value.c_str(), DWORD((value.size() + 1) * 2));
}

void Clean() {
  RegDeleteTreeW(HKEY_CURRENT_USER, kKey);
  RegDeleteTreeW(HKEY_LOCAL_MACHINE, kCollins);
  RegDeleteTreeW(HKEY_LOCAL_MACHINE, kMoby);
}

bool MenuShowing() {
  HWND menu = FindWindowW(L"#32768", nullptr);
  return menu && IsWindowVisible(menu);
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  test::UseUnmanagedWindowsUnderWine();
  int argc = 0;
  LPWSTR* argv = CommandLineToArgvW(GetCommandLineW(), &argc);
  std::wstring ready, db, word;
  for (int i = 1; i + 1 < argc; ++i) {
    const std::wstring a = argv[i];
    if (a == L"--ready") ready = argv[i + 1];
    if (a == L"--db") db = argv[i + 1];
    if (a == L"--word") word = argv[i + 1];
  }
  LocalFree(argv);
  bool failed = false;
  SetErrorReporter([&](const std::string& message) {
    fprintf(stderr, "xref_menu_demo: %s\n", message.c_str());
    failed = true;
  });
  wchar_t self[MAX_PATH];
  const DWORD n = GetModuleFileNameW(nullptr, self, MAX_PATH);
  const std::wstring program(self, n);
  Clean();
  SetValue(HKEY_LOCAL_MACHINE, kCollins, L"DisplayIcon", program);
  SetValue(HKEY_LOCAL_MACHINE, kMoby, nullptr, program);
  SetValue(HKEY_CURRENT_USER, kKey, L"Database File", db);
  const int code = Guarded(1, [&] {
    RegisterMainWindowClasses();
    ReplaceSettingData(MakeSystemSettingData(FolderOf(FromWide(program))));
    TOwned<TLXDLLForm> form(CreateForm<TLXDLLForm>(nullptr));
    form->Initialize(u"\\" + FromWide(kKey));
    if (form->XRefList.Count() != 2) return 2;
    form->LookupWord(FromWide(word));
    test::TScreenshotHandshake screenshot(ready);
    TTimer handshake(nullptr);
    handshake.SetInterval(100);
    int ticks = 0;
    bool menuOpened = false;
    handshake.OnTimer = [&](TObject*) {
      if (failed) {
        EndMenu();
        form->SetModalResult(mrCancel);
        return;
      }
      ++ticks;
      if (!menuOpened) {
        // Painted by now; the menu's own loop runs the later ticks.
        if (ticks < 3) return;
        menuOpened = true;
        form->XRefClick(form->XRefBut);
        form->SetModalResult(mrCancel);
        return;
      }
      if (!MenuShowing()) return;
      if (screenshot.Tick(form->Handle())) EndMenu();
    };
    handshake.SetEnabled(screenshot.Enabled());
    form->ShowModal();
    return 0;
  });
  Clean();
  return code == 0 && failed ? 4 : code;
}
