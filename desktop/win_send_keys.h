// Typing a key script (common/key_script.h) into whatever window has the keyboard focus, by
// synthesised keyboard input through the current keyboard layout.
#pragma once

#include <functional>
#include <string_view>

#include "common/key_script.h"

namespace lx {

// The thread's keyboard layout, as the key-script builder asks it.
const IKeyboardLayout& SystemKeyboardLayout();

// Whether the system reports the key down.
bool IsKeyPressed(int vk);

// Sends the whole script, one SendInput call per key, then calls onDone (when given). Returns
// 0 when the script was sent, and also when it stopped at a key-script error (the keys before
// it stay sent, onDone is not called); 3 when anything else failed, onDone included. An empty
// script sends nothing and does not call onDone. Safe on any thread: each call has its own
// state.
uint8_t SendKeys(std::u16string_view script, const std::function<void()>& onDone = {});

}  // namespace lx
