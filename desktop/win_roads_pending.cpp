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

// The document roads and the hand-back (win_document_*, win_hand_back*).
bool GetSelectionDirect(TStartLookupData&) { return false; }
bool GetDocumentTextAtPoint(TStartLookupData&, TScreenPoint) { return false; }
bool ReplaceInDocument(TStartLookupData&, bool, const std::u16string&) { return true; }
void RestoreDocumentView(TStartLookupData& data) { data.ViewRestored = true; }
void CheckReplaceable(TStartLookupData&) {}
void ReplaceInCaller(TStartLookupData&) {}

}  // namespace lx
