// How the units of the desktop integration call each other: the resident process (win_tray_*),
// the document roads into other programs' documents and the hand-back (win_document_*,
// win_hand_back*), and the capture road with its outside libraries and the lookup thread
// (win_capture_*, win_lookup_thread*). Each function here is implemented by the unit named
// above it; every one runs on the tray thread unless it says otherwise.
#pragma once

#include <windows.h>

#include <atomic>
#include <string>

#include "desktop/caller_data.h"

namespace lx {

class ZIDoRa;

inline HWND ToHwnd(TWindowRef w) { return reinterpret_cast<HWND>(w); }
inline TWindowRef ToWindowRef(HWND w) { return reinterpret_cast<TWindowRef>(w); }

// ---- The resident process (win_tray_*) ----

// The hidden tray window, or 0 outside the resident process.
HWND TrayWnd();
// The lookup window the resident process keeps, made on first use (EnsureMainForm); null
// before.
ZIDoRa* TrayForm();
void EnsureMainForm();
// The common end of every capture road: shows the word (or the web search) and hands the
// chosen word back.
void FinishLookup();
// The first visible top-level window without parent or owner that is not a tool window, front
// to back; null when there is none. The focus goes there when there is nothing to hand back.
HWND FindTopAppWindow();
// A lookup thread is at work; set by the tray thread before it starts one, cleared by
// FinishLookup.
extern std::atomic<bool> LookupBusy;
// The tray window saw the clipboard change (WM_DRAWCLIPBOARD) while the copy road waits;
// written by the tray thread, read by the clipboard-monitor thread.
extern std::atomic<bool> ClipboardChanged;

// ---- The document roads and the hand-back (win_document_*, win_hand_back*) ----

// The selection of the target program read directly (document automation, then the capture at
// the caret); false when the copy road must run. Fills CaretWnd and CaretPoint for it.
bool GetSelectionDirect(TStartLookupData& data);
// The word at a screen point through the document automation of the window there (the word
// processor's object model, the rich-edit text object model); runs on the lookup thread, which
// has initialised COM for itself.
bool GetDocumentTextAtPoint(TStartLookupData& data, TScreenPoint point);
// Finds the word again in its document and selects it (trial) or replaces it.
bool ReplaceInDocument(TStartLookupData& data, bool trialOnly, const std::u16string& newText);
// Removes the mark a trial replacement put into a word-processor document.
void RestoreDocumentView(TStartLookupData& data);
// A trial replacement decides whether the word can still be written back.
void CheckReplaceable(TStartLookupData& data);
// After each modal showing: the focus back to the caller and the chosen word written there.
void ReplaceInCaller(TStartLookupData& data);

// ---- The capture road (win_capture_*, win_lookup_thread*) ----

// Starts one lookup thread for the word under a screen point unless one is at work: the
// database of TrayForm is prepared here on the tray thread, then the thread fills LookupData
// and posts WM_LOOKUPTHREADDONE to TrayWnd.
void StartLookupThread(TScreenPoint point);
// Stops a lookup thread that is still at work and waits for its end; its lookup is dropped
// (nothing is posted) and LookupBusy is cleared. On the resident process's shut-down path.
void StopLookupThread();
// Opens the database of TrayForm, loads its index and closes the file again, so that the
// lookup after it finds them ready; false when that fails. Notes the database's folder, from
// which the outside libraries may also be loaded.
bool PrepareTrayDatabase();
// The word at a screen point through the outside text-capture library; with `useWindow` the
// capture is made in `wnd`. Any thread.
bool CaptureTextAtPoint(TStartLookupData& data, TScreenPoint point, bool useWindow, HWND wnd,
                        int minLen);
// The word at a screen point through the outside text-recognition library. Any thread.
bool RecognizeTextAtPoint(TStartLookupData& data, TScreenPoint point);
// Ends the capture library's session if this process used it; on the resident process's own
// shut-down path after StopLookupThread, never from library unload.
void EndCaptureSession(TStartLookupData& data);

}  // namespace lx
