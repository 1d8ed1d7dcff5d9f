// What the library's functions and the resident tray process share about the tray process's
// hidden window: its class and title, and the private messages that hand it a word.
#pragma once

#include <windows.h>

namespace lx {

// Both the window class name and the title of the resident process's window.
inline constexpr wchar_t kTrayWindowName[] = L"Lexorin Tray Icon";

// Show the lookup window without a word (WParam and LParam 0).
inline constexpr UINT WM_TRAYSHOW = WM_USER + 21;
// Look up the name of the global atom in WParam (0: no word); LParam is the window the word goes
// back to, or 0. The receiver deletes the atom.
inline constexpr UINT WM_TRAYLOOKUPATOM = WM_USER + 26;
// The lookup thread has read the word under the mouse into the caller data (or found none).
inline constexpr UINT WM_LOOKUPTHREADDONE = WM_USER + 29;

// A handed-over word is cut to this many UTF-16 units; the receiver reads no more.
inline constexpr size_t kTrayWordLimit = 100;

}  // namespace lx
