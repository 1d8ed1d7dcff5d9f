// Shows the resident process on the test display for a screenshot, one scene per run:
//   --shot balloon  the icon with the first run's balloon
//   --shot menu     the icon's menu, opened by a right click on the icon
//   --shot lookup   the lookup window over the test target program after the hot key
// With --ready FILE it writes the scene's place ("WxH+X+Y") there once the scene shows, waits
// for FILE.done (the screenshot), then ends the resident process through Exit.
// clang-format off
#include <windows.h>
#include <commctrl.h>
// clang-format on

#include <algorithm>
#include <cstdio>
#include <string>

#include "tests/desktop/win_tray_support.h"

using namespace lx::test;

namespace {

struct TOptions {
  std::wstring Shot = L"balloon";
  std::wstring Ready;
};

TOptions ReadOptions(int argc, wchar_t** argv) {
  TOptions o;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::wstring name = argv[i];
    if (name == L"--shot") o.Shot = argv[i + 1];
    if (name == L"--ready") o.Ready = argv[i + 1];
  }
  return o;
}

RECT Union(RECT a, const RECT& b) {
  a.left = std::min(a.left, b.left);
  a.top = std::min(a.top, b.top);
  a.right = std::max(a.right, b.right);
  a.bottom = std::max(a.bottom, b.bottom);
  return a;
}

RECT RectOf(HWND window) {
  RECT r{};
  GetWindowRect(window, &r);
  return r;
}

struct TBalloonSearch {
  HWND Found = nullptr;
};

BOOL CALLBACK FindBalloon(HWND window, LPARAM param) {
  wchar_t name[64] = {};
  GetClassNameW(window, name, 64);
  const LONG style = GetWindowLongW(window, GWL_STYLE);
  if (!IsWindowVisible(window) || _wcsicmp(name, L"tooltips_class32") != 0 ||
      !(style & TTS_BALLOON))
    return TRUE;
  reinterpret_cast<TBalloonSearch*>(param)->Found = window;
  return FALSE;
}

void WriteReady(const std::wstring& file, const RECT& r) {
  FILE* f = _wfopen(file.c_str(), L"wb");
  if (!f) return;
  fprintf(f, "%ldx%ld+%ld+%ld\n", r.right - r.left, r.bottom - r.top, r.left, r.top);
  fclose(f);
}

int Fail(const char* what) {
  fprintf(stderr, "tray demo: %s\n", what);
  return 1;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  const TOptions options = ReadOptions(argc, argv);
  TTrayFolder folder;
  TProcess target;
  HWND targetWindow = nullptr;
  if (options.Shot == L"lookup") {
    target = StartTarget(L"--text \"a moment of serendipity today\" --select serendipity");
    targetWindow = WaitForTargetWindow();
    if (!targetWindow) return Fail("the target program did not show");
  }
  TProcess launcher = StartLauncher(folder);
  HWND tray = WaitForTrayWindow();
  POINT icon{};
  if (!tray || !WaitUntil([&] { return FirstIconPoint(icon); }, 20000))
    return Fail("the icon did not show");
  RECT scene = RectOf(TrayArea());
  if (options.Shot == L"balloon") {
    TBalloonSearch search;
    if (!WaitUntil(
            [&] {
              EnumWindows(FindBalloon, LPARAM(&search));
              return search.Found != nullptr;
            },
            20000))
      return Fail("the balloon did not show");
    scene = Union(scene, RectOf(search.Found));
  } else if (options.Shot == L"menu") {
    HWND menu = nullptr;
    for (int attempt = 0; attempt < 3 && !menu; ++attempt) {
      ClickAt(icon, TButton::Right);
      menu = WaitForMenu(3000);
    }
    if (!menu) return Fail("the menu did not open");
    scene = Union(scene, RectOf(menu));
  } else {
    PostMessageW(targetWindow, WM_APP, 0, 0);
    WaitUntil([&] { return GetForegroundWindow() == targetWindow; }, 10000);
    PressHotKey();
    HWND lookup = WaitForLookupWindow(launcher.Id(), L"serendipity");
    if (!lookup) return Fail("the lookup window did not show the word");
    // The shot waits for the window to be drawn whole: its thread answers once it has filled
    // the window, and then paints what is still to be painted before this call returns.
    DWORD_PTR answer = 0;
    SendMessageTimeoutW(lookup, WM_NULL, 0, 0, SMTO_NORMAL, 10000, &answer);
    RedrawWindow(lookup, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    scene = Union(RectOf(targetWindow), RectOf(lookup));
  }
  if (!options.Ready.empty()) {
    WriteReady(options.Ready, scene);
    const std::wstring done = options.Ready + L".done";
    WaitUntil([&] { return GetFileAttributesW(done.c_str()) != INVALID_FILE_ATTRIBUTES; },
              60000);
  }
  if (options.Shot == L"menu") PressKeys({VK_ESCAPE});
  // Exit, as the menu's last item would: the lookup window closes with it.
  PostMessageW(tray, WM_CLOSE, 0, 0);
  if (!launcher.WaitForExit(20000)) return Fail("the resident process did not end");
  return 0;
}
