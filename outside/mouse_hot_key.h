// The decisions of the mouse-hook library, kept free of the platform so they are tested natively:
// which button events are the mouse hot key, which are reported as clicks, and which are kept from
// the program under the pointer.
#pragma once

#include <cstdint>

namespace lx {

enum class TMouseButton { Left, Right, Middle, X };

// The button's bit in the mouse hot key (MouseHotKeyBits); 0 for buttons the hot key cannot name.
std::uint8_t MouseButtonBit(TMouseButton button);

// True when pressing `button` while exactly the modifiers `heldModifiers` (kMouseShift, kMouseAlt,
// kMouseCtrl) are down is the mouse hot key `options`. Modifiers must match exactly, so a hot key
// without modifiers (middle button) does not fire for Ctrl + middle button.
bool IsMouseHotKey(std::uint8_t options, TMouseButton button, std::uint8_t heldModifiers);

struct TMouseHookAction {
  bool postLookup = false;  // WM_MOUSEHOOKLOOKUP to the notify window
  bool postClick = false;   // WM_MOUSEHOOKCLICK to the click-watch window
  bool swallow = false;     // keep the event from the program under the pointer
};

// One button event seen by the hook. `swallowedButtons` carries, from event to event, the buttons
// whose press was the hot key: their release is kept back too, so the program under the pointer
// sees neither half of the click (a lone right-button release would still open its context menu).
TMouseHookAction DecideMouseEvent(std::uint8_t options, std::uint8_t heldModifiers,
                                  TMouseButton button, bool down, bool hasNotifyWnd,
                                  bool hasClickWatchWnd, std::uint8_t& swallowedButtons);

}  // namespace lx
