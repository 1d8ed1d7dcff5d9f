/*
 * Turns shortcut texts into key values and back, and reads the & marks in captions. A shortcut has
 * the key code in its low byte, with the modifier flags added to it. TextToShortCut takes
 * modifiers off the front and gives the rest to KeyFromName; ShortCutToText searches the same
 * table, so a text may return in another spelling: "Ctrl+Escape" comes back as "Ctrl+Esc".
 */
#include "ui/shortcut.h"

#include <array>

#include "common/casing.h"
#include "common/utf8.h"
#include "ui/component.h"

namespace lx {

namespace {

struct KeyName {
  std::u16string_view name;
  uint8_t key;
};

// The platform's virtual-key codes; the first name of a key is the one menus show.
constexpr std::array<KeyName, 18> kKeyNames = {{
    {u"BkSp", 0x08},
    {u"Backspace", 0x08},
    {u"Tab", 0x09},
    {u"Enter", 0x0D},
    {u"Esc", 0x1B},
    {u"Space", 0x20},
    {u"PgUp", 0x21},
    {u"PgDn", 0x22},
    {u"End", 0x23},
    {u"Home", 0x24},
    {u"Left", 0x25},
    {u"Up", 0x26},
    {u"Right", 0x27},
    {u"Down", 0x28},
    {u"Ins", 0x2D},
    {u"Del", 0x2E},
    {u"Escape", 0x1B},
    {u"Delete", 0x2E},
}};

std::optional<uint8_t> KeyFromName(std::u16string_view name) {
  if (name.size() == 1) {
    char16_t c = name[0];
    if (c >= u'a' && c <= u'z') c = char16_t(c - 32);
    // Letters and digits have their upper-case ASCII code as their virtual-key code.
    if ((c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9')) return uint8_t(c);
    return std::nullopt;
  }
  for (const KeyName& k : kKeyNames) {
    if (SameIdent(k.name, name)) return k.key;
  }
  // A lone F was taken as a letter above, so something follows it here. F1 gives 0x6F + 1 = 0x70
  // and F24 gives 0x87; F0 and F25 name no key.
  if ((name[0] == u'F' || name[0] == u'f') && name.size() <= 3) {
    int n = 0;
    for (size_t i = 1; i < name.size(); ++i) {
      if (name[i] < u'0' || name[i] > u'9') return std::nullopt;
      n = n * 10 + (name[i] - u'0');
    }
    if (n >= 1 && n <= 24) return uint8_t(0x6F + n);
  }
  return std::nullopt;
}

}  // namespace

std::optional<TShortCut> TextToShortCut(std::u16string_view text) {
  TShortCut modifiers = 0;
  while (true) {
    size_t plus = text.find(u'+');
    // A lone "+" at the end is the key itself, not a separator.
    if (plus == std::u16string_view::npos || plus + 1 == text.size()) break;
    std::u16string_view part = text.substr(0, plus);
    if (SameIdent(part, u"Shift")) {
      modifiers |= scShift;
    } else if (SameIdent(part, u"Ctrl")) {
      modifiers |= scCtrl;
    } else if (SameIdent(part, u"Alt")) {
      modifiers |= scAlt;
    } else {
      return std::nullopt;
    }
    text.remove_prefix(plus + 1);
  }
  // KeyFromName reads the first character of a longer name unchecked, so an empty text has to stop
  // here.
  if (text.empty()) return std::nullopt;
  auto key = KeyFromName(text);
  if (!key) return std::nullopt;
  return TShortCut(modifiers | *key);
}

std::u16string ShortCutToText(TShortCut shortCut) {
  uint8_t key = uint8_t(shortCut & 0xFF);
  std::u16string name;
  if ((key >= 'A' && key <= 'Z') || (key >= '0' && key <= '9')) {
    name = char16_t(key);
  } else if (key >= 0x70 && key <= 0x87) {
    name = u"F" + U(std::to_string(key - 0x6F));
  } else {
    for (const KeyName& k : kKeyNames) {
      if (k.key == key) {
        name = k.name;
        break;
      }
    }
  }
  // Modifiers with a key that has no name give an empty text, not a bare "Ctrl+".
  if (name.empty()) return {};
  std::u16string text;
  if (shortCut & scShift) text += u"Shift+";
  if (shortCut & scCtrl) text += u"Ctrl+";
  if (shortCut & scAlt) text += u"Alt+";
  return text + name;
}

bool IsAccelChar(char16_t ch, std::u16string_view caption) {
  for (size_t i = 0; i + 1 < caption.size(); ++i) {
    if (caption[i] != u'&') continue;
    if (caption[i + 1] == u'&') {
      // Steps over the second & so that it is not read as a mark of its own.
      ++i;
      continue;
    }
    // The first single & decides; later ones are not looked at.
    return UpperChar(caption[i + 1]) == UpperChar(ch);
  }
  return false;
}

std::u16string StripAccelChars(std::u16string_view caption) {
  std::u16string out;
  for (size_t i = 0; i < caption.size(); ++i) {
    if (caption[i] == u'&') {
      // "R&&D &Now" becomes "R&D Now"; a single & at the very end goes too.
      if (i + 1 < caption.size() && caption[i + 1] == u'&') {
        out += u'&';
        ++i;
      }
      continue;
    }
    out += caption[i];
  }
  return out;
}

}  // namespace lx
