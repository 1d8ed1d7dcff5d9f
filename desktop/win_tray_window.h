// What the library's functions and the resident tray process share about the tray process's
// hidden window: its class and title, its private messages, and the registered messages other
// processes send it.
#pragma once

#include <windows.h>

namespace lx {

// Both the window class name and the title of the resident process's window.
inline constexpr wchar_t kTrayWindowName[] = L"Lexorin Tray Icon";

// The notification icon's mouse event (the mouse message in LParam).
inline constexpr UINT WM_TRAYICON = WM_USER + 0;
// The copy of the selection ended or timed out.
inline constexpr UINT WM_SELTEXTCOPIED = WM_USER + 1;
// Show the lookup window without a word (WParam and LParam 0).
inline constexpr UINT WM_TRAYSHOW = WM_USER + 21;
// Add the notification icon (the window posts it to itself at creation).
inline constexpr UINT WM_TRAYINIT = WM_USER + 22;
// Get the selected text of the caller data's target window (the hot key, a click on the icon;
// "LexorinShow" posts WM_SHOWREQUEST for the same).
inline constexpr UINT WM_GETSELTEXT = WM_USER + 23;
inline constexpr UINT WM_SHOWREQUEST = WM_USER + 24;
// Look up the name of the global atom in WParam (0: no word); LParam is the window the word goes
// back to, or 0. The receiver deletes the atom.
inline constexpr UINT WM_TRAYLOOKUPATOM = WM_USER + 26;
// The lookup thread has read the word under the mouse (WM_USER+27, the mouse hot key's click,
// comes from the mouse-hook library: mouse_hook_record.h).
inline constexpr UINT WM_LOOKUPTHREADDONE = WM_USER + 29;

// Registered messages: show the lookup window or look the selection up; look up a text at an
// address (WParam) for a target window (LParam); look up a global atom's name (WParam) for a
// target window (LParam).
inline constexpr wchar_t kShowNowMessage[] = L"LexorinShowNow";
inline constexpr wchar_t kShowMessage[] = L"LexorinShow";
inline constexpr wchar_t kShowAtomMessage[] = L"LexorinShowAtom";

// A handed-over word is cut to this many UTF-16 units; the receiver reads no more.
inline constexpr size_t kTrayWordLimit = 100;

}  // namespace lx
