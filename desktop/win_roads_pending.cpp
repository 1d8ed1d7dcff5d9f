// Stand-ins for the desktop units still being built: each does the least that lets the others
// run (no window, no word, nothing replaced). A unit that is built removes its entries here.
#include "desktop/win_desktop_roads.h"

namespace lx {

// The document roads and the hand-back (win_document_*, win_hand_back*).
bool GetSelectionDirect(TStartLookupData&) { return false; }
bool GetDocumentTextAtPoint(TStartLookupData&, TScreenPoint) { return false; }
bool ReplaceInDocument(TStartLookupData&, bool, const std::u16string&) { return true; }
void RestoreDocumentView(TStartLookupData& data) { data.ViewRestored = true; }
void CheckReplaceable(TStartLookupData&) {}
void ReplaceInCaller(TStartLookupData&) {}

// The capture road (win_capture_*, win_lookup_thread*).
void StartLookupThread(TScreenPoint) {}
bool CaptureTextAtPoint(TStartLookupData&, TScreenPoint, bool, HWND, int) { return false; }
bool RecognizeTextAtPoint(TStartLookupData&, TScreenPoint) { return false; }
void EndCaptureSession(TStartLookupData&) {}

}  // namespace lx
