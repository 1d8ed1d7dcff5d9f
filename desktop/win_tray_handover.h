// Handing a word to the resident tray process, which may run in any process on the desktop.
#pragma once

#include <windows.h>

#include <string_view>

namespace lx {

// The resident process's window, or null when none runs.
HWND FindTrayWindow();

// Posts WM_TRAYLOOKUPATOM with a global atom of the word's first kTrayWordLimit units (atom 0
// for an empty word, which the receiver opens without a word). False when the post failed; the
// atom is then deleted again, since no receiver will.
bool PostTrayWord(HWND tray, std::u16string_view word);

// Posts WM_TRAYSHOW; false when the post failed.
bool PostTrayShow(HWND tray);

}  // namespace lx
