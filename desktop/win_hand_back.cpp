// Handing the chosen word back to the calling program: into its document through the object
// model the word was read with, by atom to a window that asked for it, or over its selection by
// the clipboard and Shift+Insert.
#include <windows.h>

#include <exception>
#include <string>

#include "common/errors.h"
#include "common/os_clipboard.h"
#include "common/os_system.h"
#include "common/os_text.h"
#include "desktop/caller_document.h"
#include "desktop/win_desktop_roads.h"
#include "desktop/win_document_models.h"
#include "desktop/win_send_keys.h"
#include "ui/win_thread_state.h"

namespace lx {

namespace {

// How long the calling program has to come to the foreground before the paste is typed.
constexpr DWORD kForegroundMs = 1000;

// Waits between two looks at the foreground window. Messages sent to this thread's windows are
// answered meanwhile; posted ones (a new hot key) wait for the tray's loop.
void AnsweringWait(DWORD ms) {
  MsgWaitForMultipleObjects(0, nullptr, FALSE, ms, QS_SENDMESSAGE);
  MSG msg;
  PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
}

// Hands the text to a window that asked for the word by atom: it reads the atom while the
// message is sent.
void SendAtomReply(HWND reply, const std::u16string& text) {
  const ATOM atom = GlobalAddAtomW(ToWide(text).c_str());
  if (!atom) return;
  const UINT message = RegisterWindowMessageW(L"LexorinShowAtom");
  try {
    SendMessageChecked(reply, message, atom, 0);
  } catch (const EAbort&) {
    // A window that does not answer gets nothing.
  }
  GlobalDeleteAtom(atom);
}

}  // namespace

// The calls into the document hold OLE on the tray thread while its objects live; the lookup
// window usually holds it already.
bool ReplaceInDocument(TStartLookupData& data, bool trialOnly, const std::u16string& newText) {
  TThreadOle ole;
  return ReplaceInDocument(data, trialOnly, newText, OpenCallerDocumentOf);
}

void RestoreDocumentView(TStartLookupData& data) {
  TThreadOle ole;
  RestoreDocumentView(data, OpenCallerDocumentOf);
}

void CheckReplaceable(TStartLookupData& data) {
  TThreadOle ole;
  CheckReplaceable(data, OpenCallerDocumentOf);
}

void ReplaceInCaller(TStartLookupData& data) {
  HWND target = ToHwnd(data.TargetWnd);
  const bool targetAlive = target && IsWindow(target);
  // The user returns to the program the word came from, or else to the one in front.
  if (!data.Replacement.empty() && targetAlive) {
    ForceForegroundWindow(target);
  } else if (HWND top = FindTopAppWindow()) {
    ForceForegroundWindow(top);
  }
  if (data.Replacement.empty()) return;
  const std::u16string text = data.Prefix + data.Replacement + data.Suffix;
  if (data.TomSource || (data.WordSource && IsWindow(ToHwnd(data.DocumentWnd)))) {
    ReplaceInDocument(data, false, text);
    return;
  }
  HWND reply = ToHwnd(data.ReplyWnd);
  if (reply && IsWindow(reply)) {
    SendAtomReply(reply, text);
    return;
  }
  if (!targetAlive) return;
  try {
    SetClipboardText(text);
  } catch (const std::exception&) {
    return;
  }
  // Shift+Insert pastes over the selection that the copy road copied, and only into the
  // program the word came from.
  if (WaitForForegroundProcess(target, kForegroundMs, AnsweringWait)) SendKeys(u"+{INS}");
}

}  // namespace lx
