// Keyboard shortcuts as menus show them ("Ctrl+Shift+F3") and as forms may write them.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "ui/types.h"

namespace lx {

// "Ctrl+B", "Shift+Del", "Alt+F4", "Esc", "F1"; modifiers in any order and case. Nothing for a
// text that names no key.
std::optional<TShortCut> TextToShortCut(std::u16string_view text);
// Modifiers in the order Shift, Ctrl, Alt; empty for 0 or a key without a name.
std::u16string ShortCutToText(TShortCut shortCut);

// Whether `caption` marks `ch` as its accelerator ("&Search" marks s and S; "&&" is a plain &).
bool IsAccelChar(char16_t ch, std::u16string_view caption);
// The caption as shown: "&&" becomes "&", a single "&" goes.
std::u16string StripAccelChars(std::u16string_view caption);

}  // namespace lx
