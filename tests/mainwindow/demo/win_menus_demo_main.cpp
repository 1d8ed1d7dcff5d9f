// Opens the edition's main window on a dictionary in a portable folder of its own, looks a word
// up with the Globish list in bold and a few bookmarks kept, then opens one of its menus or the
// bookmark editor for the screenshot script (tests/ui/demo/screenshot.sh):
//   --folder DIR --db FILE --globish FILE --word WORD and one of
//   --menu PATH   the menu bar's menu at a position, and on through submenus ("3/5/1": Options,
//                 its sixth item's submenu, that one's second item's submenu), opened by keys
//   --popup       the keyword box's menu
//   --bookmarks   the bookmark editor
// and --ready FILE (the script's handshake). The place reported covers the window and its open
// menus. Exit code 2 when the window cannot start, 4 when a handler failed.
// The shell header needs windows.h before it.
// clang-format off
#include <windows.h>
#include <shellapi.h>
// clang-format on

#include <cstdio>
#include <string>
#include <vector>

#include "common/ini_settings.h"
#include "common/os_guard.h"
#include "common/os_text.h"
#include "mainwindow/setting_data.h"
#include "mainwindow/win_free_di.h"
#include "tests/ui/demo/win_screenshot_handshake.h"
#include "tests/ui/win_wine_windows.h"
#include "ui/win_application.h"
#include "ui/win_lx_combo_box.h"
#include "ui/win_menu_item.h"
#include "ui/win_popup_menu.h"
#include "ui/win_standard_classes.h"
#include "ui/win_timer.h"

using namespace lx;

namespace {

std::u16string U16(const std::wstring& w) { return std::u16string(w.begin(), w.end()); }

BOOL CALLBACK AddMenuWindow(HWND w, LPARAM place) {
  wchar_t cls[16] = {};
  GetClassNameW(w, cls, 16);
  if (std::wstring(cls) == L"#32768" && IsWindowVisible(w)) {
    RECT r;
    GetWindowRect(w, &r);
    UnionRect(reinterpret_cast<RECT*>(place), reinterpret_cast<RECT*>(place), &r);
  }
  return TRUE;
}

// The window and every menu window shown over it.
RECT PlaceWithMenus(HWND window) {
  RECT place;
  GetWindowRect(window, &place);
  EnumWindows(AddMenuWindow, reinterpret_cast<LPARAM>(&place));
  return place;
}

// The keys that open the submenus of `path` once its first menu is open on its first item: Down
// onto each item (separators are skipped), then Right into the item's submenu.
std::vector<WORD> KeysFor(HMENU menu, const std::vector<int>& path) {
  std::vector<WORD> keys;
  for (size_t level = 1; level < path.size(); ++level) {
    int rank = 0;
    for (int i = 0; i < path[level]; ++i) {
      MENUITEMINFOW info{};
      info.cbSize = sizeof(info);
      info.fMask = MIIM_FTYPE;
      GetMenuItemInfoW(menu, UINT(i), TRUE, &info);
      if (!(info.fType & MFT_SEPARATOR)) ++rank;
    }
    keys.insert(keys.end(), size_t(rank), WORD(VK_DOWN));
    keys.push_back(VK_RIGHT);
    menu = GetSubMenu(menu, path[level]);
  }
  return keys;
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  test::UseUnmanagedWindowsUnderWine();
  int argc = 0;
  LPWSTR* argv = CommandLineToArgvW(GetCommandLineW(), &argc);
  std::wstring ready, folder, db, globish, word, menuPath;
  bool popup = false, bookmarks = false;
  for (int i = 1; i < argc; ++i) {
    const std::wstring a = argv[i];
    if (a == L"--popup") popup = true;
    if (a == L"--bookmarks") bookmarks = true;
    if (i + 1 == argc) break;
    if (a == L"--ready") ready = argv[i + 1];
    if (a == L"--folder") folder = argv[i + 1];
    if (a == L"--db") db = argv[i + 1];
    if (a == L"--globish") globish = argv[i + 1];
    if (a == L"--word") word = argv[i + 1];
    if (a == L"--menu") menuPath = argv[i + 1];
  }
  LocalFree(argv);
  std::vector<int> path;
  for (size_t at = 0; at < menuPath.size();) {
    size_t slash = menuPath.find(L'/', at);
    if (slash == std::wstring::npos) slash = menuPath.size();
    path.push_back(_wtoi(menuPath.substr(at, slash - at).c_str()));
    at = slash + 1;
  }
  bool failed = false;
  SetErrorReporter([&](const std::string& message) {
    fprintf(stderr, "menus_demo: %s\n", message.c_str());
    failed = true;
  });
  const int code = Guarded(1, [&] {
    // A portable copy: the dictionary, its Basic English list, the settings and the bookmarks.
    const std::wstring dir = folder + L"\\";
    CreateDirectoryW(folder.c_str(), nullptr);
    CopyFileW(db.c_str(), (dir + L"lexo.lx6").c_str(), FALSE);
    CopyFileW(globish.c_str(), (dir + L"Globish.txt").c_str(), FALSE);
    DeleteFileW((dir + L"settings.ini").c_str());
    {
      TIniSettingFile ini(U16(dir) + u"settings.ini");
      ini.OpenKey(u"\\Software\\Lexorin\\3", true);
      ini.WriteString(u"Basic English", u"Globish");
      ini.WriteInteger(u"Height", 560);
      ini.WriteInteger(u"Width", 600);
      ini.WriteInteger(u"Top", 40);
      ini.WriteInteger(u"Left", 60);
      ini.WriteInteger(u"DefHeight", 230);
    }
    const char bookmarkText[] = "\xEF\xBB\xBFhappy\r\nrun\r\nbook\r\nmice\r\nwalks\r\nR&D";
    HANDLE f = CreateFileW((dir + L"bookmarks.txt").c_str(), GENERIC_WRITE, 0, nullptr,
                           CREATE_ALWAYS, 0, nullptr);
    DWORD written = 0;
    WriteFile(f, bookmarkText, sizeof(bookmarkText) - 1, &written, nullptr);
    CloseHandle(f);
    ReplaceSettingData(MakeSystemSettingData(U16(dir)));

    RegisterMainWindowClasses();
    TOwned<ZIDoRa> form;
    try {
      form.reset(new ZIDoRa(nullptr));
    } catch (const EAbort&) {
      return 2;
    }
    form->SetCopyMode(1);
    form->LookupWord(U16(word));

    test::TScreenshotHandshake screenshot(ready);
    TTimer handshake(nullptr);
    handshake.SetInterval(100);
    int ticks = 0;
    bool opened = false;
    std::vector<WORD> keys;
    size_t nextKey = 0;
    int settleTicks = 0;
    handshake.OnTimer = [&](TObject*) {
      if (failed) {
        EndMenu();
        if (form->OpenDialog) form->OpenDialog->SetModalResult(mrCancel);
        form->SetModalResult(mrCancel);
        return;
      }
      // The first tick comes after the show's paint messages.
      if (ticks++ == 0) {
        Application().Post([&] {
          opened = true;
          HWND w = form->Handle();
          if (bookmarks) {
            form->View1Click(form->View1);
          } else if (popup) {
            RECT r;
            GetWindowRect(form->KeyWord->Handle(), &r);
            // As a right click on the box opens it.
            PostMessageW(form->KeyWord->EditHandle(), WM_CONTEXTMENU,
                         WPARAM(form->KeyWord->EditHandle()), MAKELPARAM(r.left + 20, r.bottom));
          } else if (!path.empty()) {
            // As the keyboard opens menus: F10's menu mode, Right to the menu, Down into it.
            keys.assign(size_t(path[0]), WORD(VK_RIGHT));
            keys.push_back(VK_DOWN);
            const std::vector<WORD> more = KeysFor(GetSubMenu(GetMenu(w), path[0]), path);
            keys.insert(keys.end(), more.begin(), more.end());
            SendMessageW(w, WM_SYSCOMMAND, SC_KEYMENU, 0);
          }
        });
        return;
      }
      if (!opened) return;
      // One key a tick, each after the menu it concerns has shown.
      if (nextKey < keys.size()) {
        PostMessageW(form->Handle(), WM_KEYDOWN, keys[nextKey++], 1);
        return;
      }
      // A few ticks more for the last menu or the dialog to paint.
      if (settleTicks++ < 5) return;
      RECT place;
      if (form->OpenDialog)
        GetWindowRect(form->OpenDialog->Handle(), &place);
      else
        place = PlaceWithMenus(form->Handle());
      if (screenshot.Tick(place)) {
        EndMenu();
        if (form->OpenDialog) form->OpenDialog->SetModalResult(mrCancel);
        form->SetModalResult(mrCancel);
      }
    };
    handshake.SetEnabled(screenshot.Enabled());
    form->ShowModal();
    return 0;
  });
  return code == 0 && failed ? 4 : code;
}
