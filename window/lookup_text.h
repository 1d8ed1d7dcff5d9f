// The texts of the lookup window's decisions: the keyword as it is looked up, a word taken from a
// selection, what Copy puts on the clipboard, what Ctrl+Backspace keeps, and when the keyword box
// asks for suggestions.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace lx {

inline constexpr char16_t kNoBreakSpace = u'\u00A0';

std::u16string NoBreakSpacesToSpaces(std::u16string_view text);

// A word as it can be looked up: trimmed, without the punctuation { space ! " ' ( ) , . : ; = }
// at its end and then at its start, no-break spaces as spaces.
std::u16string CleanWord(std::u16string_view text);

// What Copy takes of a word-list item: the word without its usage label (" [...]") and without
// a final "*", no-break spaces as spaces.
std::u16string ListItemCopyText(std::u16string_view item);

// How many characters of `text` Ctrl+Backspace keeps with the caret after `caret` characters:
// everything up to and including the last separator (space, double quote, apostrophe, comma,
// hyphen, full stop) before the character just before the caret; 0 when there is none.
size_t CtrlBackspaceKeeps(std::u16string_view text, size_t caret);

// What a suggestion request for the trimmed keyword text does.
enum class TSuggestAction : unsigned char {
  Nothing,  // the text is the one last asked for
  Clear,    // too short, or a pattern query: no suggestions
  Ask,      // ask for suggestions of this text and remember it
};
TSuggestAction KeyWordSuggestAction(std::u16string_view trimmed, std::u16string_view lastSuggested);

}  // namespace lx
