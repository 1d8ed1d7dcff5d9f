/*
 * Turns one button event, the hot-key options and the held modifiers into the hook's next action.
 * The caller keeps the swallowed-button bits and passes them back with the next event, so events
 * must come in the order they happened.
 */
#include "outside/mouse_hot_key.h"

#include "common/mouse_hook_record.h"

namespace lx {

std::uint8_t MouseButtonBit(TMouseButton button) {
  switch (button) {
    case TMouseButton::Left:
      return kMouseLeft;
    case TMouseButton::Right:
      return kMouseRight;
    case TMouseButton::Middle:
      return kMouseMiddle;
    case TMouseButton::X:
      break;
  }
  return 0;
}

bool IsMouseHotKey(std::uint8_t options, TMouseButton button, std::uint8_t heldModifiers) {
  const std::uint8_t bit = MouseButtonBit(button);
  // Both sides are masked, so the button bits in options do not disturb the exact comparison of
  // modifiers.
  return bit != 0 && (options & bit) != 0 &&
         (heldModifiers & kMouseModifierBits) == (options & kMouseModifierBits);
}

TMouseHookAction DecideMouseEvent(std::uint8_t options, std::uint8_t heldModifiers,
                                  TMouseButton button, bool down, bool hasNotifyWnd,
                                  bool hasClickWatchWnd, std::uint8_t& swallowedButtons) {
  TMouseHookAction action;
  const std::uint8_t bit = MouseButtonBit(button);
  if (down) {
    action.postClick = hasClickWatchWnd;
    action.postLookup = hasNotifyWnd && IsMouseHotKey(options, button, heldModifiers);
    action.swallow = action.postLookup;
    // A press always decides afresh, so a release lost earlier cannot hold back a later one.
    swallowedButtons = static_cast<std::uint8_t>(action.swallow ? (swallowedButtons | bit)
                                                                : (swallowedButtons & ~bit));
  } else if (bit != 0 && (swallowedButtons & bit) != 0) {
    // A release is matched by the remembered press alone, so letting go of the modifiers first, or
    // changing the options meanwhile, still holds it back.
    action.swallow = true;
    swallowedButtons = static_cast<std::uint8_t>(swallowedButtons & ~bit);
  }
  return action;
}

}  // namespace lx
