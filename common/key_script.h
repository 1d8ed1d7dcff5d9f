// Key scripts: short texts of keystrokes that the library types into other programs.
//
//   "+" Shift, "^" Ctrl, "@" Alt for the next key; "~" Enter; "{NAME}" a named key (one of
//   the 40 names of KeyDefs, any case); "{x}" for one of "{}~@^+" types x itself; a name that
//   is not in the table is skipped; any other character is typed through the keyboard layout.
//
// This half only turns a script into keyboard events: the layout and the keys held down come
// in as values, so a script's events can be tested against any layout. The Windows half
// (desktop/win_send_keys.h) hands the events to the system.
#pragma once

#include <bitset>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/errors.h"

namespace lx {

// A malformed script; SendKeys absorbs it (the keys before it stay sent).
class ESendKeyError : public ELexorinError {
 public:
  using ELexorinError::ELexorinError;
};

// A name in braces that is too long or never closed.
class EInvalidToken : public ESendKeyError {
 public:
  EInvalidToken() : ESendKeyError("No closing brace") {}
};

struct TKeyDef {
  const char* Name;
  uint8_t VKey;
};

// The key-name table, searched in order.
extern const TKeyDef KeyDefs[40];

// The upper-cased name's key; false when the table has no such name.
bool KeyNameToVKey(std::u16string_view name, uint8_t& vk);

// One synthesised keyboard event.
struct TKeyEvent {
  uint8_t VKey = 0;
  uint16_t ScanCode = 0;
  bool Extended = false;
  bool KeyUp = false;
  bool operator==(const TKeyEvent&) const = default;
};

// The events of one key with its modifiers, handed to the system in one call.
using TKeyBatch = std::vector<TKeyEvent>;

// What a keyboard layout says about a character and a key.
class IKeyboardLayout {
 public:
  struct TCharKey {
    uint8_t VKey = 0;
    // Bit 1 Shift, bit 2 Ctrl, bit 4 Alt.
    uint8_t ShiftState = 0;
  };
  virtual ~IKeyboardLayout() = default;
  // The key that types the character; none when the layout cannot type it.
  virtual std::optional<TCharKey> CharToKey(char16_t ch) const = 0;
  virtual uint16_t ScanCode(uint8_t vk) const = 0;
};

struct TKeyScriptEvents {
  // One batch per key, in order.
  std::vector<TKeyBatch> Batches;
  // The script stopped at a key-script error; the batches before it are still to be sent.
  bool Failed = false;
};

// The keys held down when a script starts, by virtual-key code.
using THeldKeys = std::bitset<256>;

// The events of a whole script. Modifiers that are held down when the script starts are
// released before its first key, so that they do not change what it types.
TKeyScriptEvents BuildKeyScript(std::u16string_view script, const IKeyboardLayout& layout,
                                const THeldKeys& held);

// A text that types as itself inside a key script: each of "+^@~{}" goes into braces.
std::u16string EscapeKeyScriptText(std::u16string_view text);

}  // namespace lx
