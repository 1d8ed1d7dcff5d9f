// The hot keys of the resident process as values. The keyboard hot key is a shortcut: the key
// in the low 13 bits, 0x2000 Shift, 0x4000 Ctrl, 0x8000 Alt (as the hot-key control gives it).
// The mouse hot key is the set of buttons and modifiers of mouse_hook_record.h, 0 for off.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "common/mouse_hook_record.h"

namespace lx {

class TSettingFile;

inline constexpr uint16_t kDefaultMainHotKey = 0xC057;  // Ctrl+Alt+W

// The modifier bits of a hot-key registration (the platform's MOD_ values).
inline constexpr uint32_t kHotKeyModAlt = 1;
inline constexpr uint32_t kHotKeyModControl = 2;
inline constexpr uint32_t kHotKeyModShift = 4;

struct THotKeyCombination {
  uint32_t Modifiers = 0;
  uint32_t Key = 0;
  bool operator==(const THotKeyCombination&) const = default;
};
THotKeyCombination HotKeyCombination(uint16_t hotKey);

struct THotKeyRegistration {
  bool Registered = false;
  // The hot key in force afterwards: the given one, or the fallback's.
  uint16_t HotKey = 0;
  // The letter of the fallback Ctrl+Alt+letter that was registered instead, or 0.
  char16_t FallbackLetter = 0;
};
// Registers the hot key through `tryRegister`; when that fails, Ctrl+Alt+B .. Ctrl+Alt+Z in
// turn, the first that works replacing the hot key. Nothing registered when every one fails.
THotKeyRegistration RegisterHotKeyWithFallback(
    uint16_t hotKey, const std::function<bool(const THotKeyCombination&)>& tryRegister);
// What the user is told when a fallback letter replaced the hot key.
std::u16string HotKeyFallbackMessage(char16_t letter);

// The mouse hot key as the hot-key dialog shows it: one button and any modifiers.
struct TMouseHotKeyChoice {
  bool Enabled = true;
  bool Left = false, Middle = false, Right = true;
  bool Shift = false, Alt = false, Ctrl = false;
};
// A value without a button shows the right button chosen, so re-enabling never leaves the
// dialog without one.
TMouseHotKeyChoice MouseHotKeyChoice(uint8_t mouseHotKey);
uint8_t MouseHotKeyFromChoice(const TMouseHotKeyChoice& choice);
// OK is allowed unless the choice is a plain left or right click, which would take those
// clicks from every program.
bool MouseHotKeyAcceptable(const TMouseHotKeyChoice& choice);

// The values the hot-key settings hold under the settings key.
struct THotKeySettings {
  uint16_t MainHotKey = kDefaultMainHotKey;
  uint8_t MouseHotKey = kDefaultMouseHotKey;
  bool DisableCOM = false;
};
// Writes "HotKey", "MHotKey" and "Disable COM" (0/1) into the store's open key.
void WriteHotKeySettings(TSettingFile& store, const THotKeySettings& values);

}  // namespace lx
