// The program's side of the mouse-hook library LXCNT.dll: loads it, fills its shared record, runs
// its low-level mouse hook on a thread of its own and takes everything down again.
#pragma once

#include <windows.h>

#include <cstdint>

#include "common/mouse_hook_record.h"

namespace lx {

// Removes any running hook, loads the library and starts the hook thread. False when the library
// cannot be loaded or lacks its exports. The hook is in place (or was refused) on return.
bool InstallMouseHook(HWND notifyWnd, HWND notifyWnd2, std::uint8_t options);

// The call the rest of the system uses: wnd = 0 removes the hook, anything else installs it with
// wnd as both notify windows.
void SetMouseHook(std::uint8_t options, HWND wnd);

// Ends the hook thread, unhooks and frees the library; nothing when the library is not loaded.
void RemoveMouseHook();

// Sets (or with 0 clears) the window that receives WM_MOUSEHOOKCLICK; only while a hook runs.
void SetHookClickWindow(HWND wnd);

void LParamToPoint(LPARAM lParam, POINT& point);

// Activation needs nothing from the hook; kept so the main window has one place to tell it.
void NotifyHookActivateApp();

// The error box shown when the system refuses the hook.
void ShowHookDeniedMessage();

}  // namespace lx
