// The search key under which words are indexed, sorted and compared, and the helpers that share
// its notion of a word character. Keys must equal those the database file was built with.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace lx {

// One entry per unit U+0000 to U+00FF: the folded form that enters a key ("é" gives "E"), or 0
// for a unit that is no word character (dropped from keys, a separator for the word helpers).
extern const std::array<std::uint8_t, 256> KeyFoldTable;

// Upper case, accents folded, ligatures expanded, punctuation and blanks dropped, nothing from
// "[" on; a word of dropped characters only is its own key, a blank word has the empty key.
// Linear, and allocates nothing but its result: sorted lists compute two keys per comparison.
std::u16string MakeSearchKey(std::u16string_view word);

// The key of the doubling-verb lists: word characters below U+0100 and "[" "]" kept, a-z
// upper-cased, accents not folded.
std::u16string MakeMorphKey(std::u16string_view word);

// True for a query that holds a wildcard or pattern character; a one-unit query only for "*"
// and "?".
bool IsPatternQuery(std::u16string_view query);

// The 1-based position of the first whole-word occurrence of word in text (ignoring case), or
// 0. A word boundary is a unit below U+0100 whose KeyFoldTable entry is 0, or an end.
int FindWholeWord(std::u16string_view word, std::u16string_view text);

// A two-letter code for the text's script ("el", "ru", "ja", ...), "en" for Windows-1252 text,
// "zh" for text of a Chinese code page, or the empty text.
std::u16string GuessLanguageCode(std::u16string_view text);

}  // namespace lx
