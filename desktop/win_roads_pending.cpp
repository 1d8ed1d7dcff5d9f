// Stand-ins for the desktop units still being built: each does the least that lets the others
// run (no window, no word, nothing replaced). A unit that is built removes its entries here.
#include "desktop/win_desktop_roads.h"

namespace lx {

// The resident process (win_tray_*).
std::atomic<bool> LookupBusy{false};
std::atomic<bool> ClipboardChanged{false};
HWND TrayWnd() { return nullptr; }
ZIDoRa* TrayForm() { return nullptr; }
void EnsureMainForm() {}
void FinishLookup() { LookupBusy = false; }
HWND FindTopAppWindow() { return nullptr; }

}  // namespace lx
