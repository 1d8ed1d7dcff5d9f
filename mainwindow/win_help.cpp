#include "mainwindow/win_help.h"

#include <htmlhelp.h>

#include <atomic>
#include <mutex>

#include "common/os_text.h"
#include "mainwindow/win_lxdllform.h"

namespace lx {

namespace {

using HtmlHelpFn = HWND(WINAPI*)(HWND, LPCWSTR, UINT, DWORD_PTR);

// The viewer's library, loaded once for the process and kept: its windows may outlive any one of
// ours, and they run on the threads that asked for them.
HtmlHelpFn LoadHtmlHelp() {
  static HtmlHelpFn function = nullptr;
  static std::once_flag once;
  std::call_once(once, [] {
    // Only the system folder's copy: a file of that name in the host program's folder or the
    // current folder must never be loaded in its place.
    HMODULE module = LoadLibraryExW(L"hhctrl.ocx", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
    if (!module && GetLastError() == ERROR_INVALID_PARAMETER) {
      // A system without the search flags: the same file by its full path.
      wchar_t folder[MAX_PATH];
      const UINT n = GetSystemDirectoryW(folder, MAX_PATH);
      if (n > 0 && n < MAX_PATH)
        module = LoadLibraryW((std::wstring(folder, n) + L"\\hhctrl.ocx").c_str());
    }
    if (module) function = reinterpret_cast<HtmlHelpFn>(GetProcAddress(module, "HtmlHelpW"));
  });
  return function;
}

class THtmlHelp : public IHelp {
 public:
  bool ShowContext(HWND owner, const std::u16string& file, int context) override {
    return Call(owner, file, HH_HELP_CONTEXT, DWORD_PTR(context));
  }
  bool ShowContents(HWND owner, const std::u16string& file) override {
    return Call(owner, file, HH_DISPLAY_TOC, 0);
  }
  void ShutDown() override {
    // Nothing to close before anything was shown.
    if (!used_.load()) return;
    if (HtmlHelpFn help = LoadHtmlHelp()) help(nullptr, nullptr, HH_CLOSE_ALL, 0);
  }

 private:
  bool Call(HWND owner, const std::u16string& file, UINT command, DWORD_PTR data) {
    if (file.empty()) return false;
    HtmlHelpFn help = LoadHtmlHelp();
    if (!help) return false;
    used_ = true;
    return help(owner, ToWide(file).c_str(), command, data) != nullptr;
  }
  std::atomic<bool> used_{false};
};

std::atomic<IHelp*> g_viewer{nullptr};

}  // namespace

IHelp& SystemHelp() {
  static THtmlHelp help;
  return help;
}

IHelp& HelpViewer() {
  IHelp* viewer = g_viewer.load();
  return viewer ? *viewer : SystemHelp();
}

void SetHelpViewer(IHelp* viewer) { g_viewer = viewer; }

bool AppHelp(int context) {
  return HelpViewer().ShowContext(GetActiveWindow(), ApplicationHelpFile(), context);
}

}  // namespace lx
