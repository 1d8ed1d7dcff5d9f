// The Windows half of the cross-reference lookups (TDict::Lookup): finding another program's
// window, starting the program, DDE, and typing into it.
#pragma once

#include <windows.h>

#include <string_view>

namespace lx {

// The top-level window whose title equals `text`; without one, the last whose title holds it;
// null when none does. Windows without a title are skipped, and so are invisible ones with
// `visibleOnly`.
HWND FindWindowByTitle(std::u16string_view text, bool visibleOnly);

// A minimized window is restored; any other is put at the top of the Z order, unmoved.
void RestoreWindow(HWND wnd);

// Empties the text box of another program's window: the focused control when it is an "EDIT"
// or "THUNDERTEXTBOX", else the first such descendant, which then gets the focus. Nothing
// when it has none; EAbort when the program does not answer.
void ClearTargetEdit(HWND target);

// "Couldn't run program", then the silent abort.
[[noreturn]] void ShowRunError();

// Whether a lookup is running on this thread; while one waits for a program it pumps the
// thread's messages, and a second lookup is refused until it ends.
bool XRefLookupRunning();

// Ends this thread's DDE conversation of the lookups (the window calls it when it goes).
void FreeXRefConversations();

}  // namespace lx
