// Two keys under which words that sound alike tend to agree: the spelling key, a left-to-right
// rewriting of English letter groups, and a Metaphone key made from a table of letter rules.
// Callers pass search keys (upper case, accents folded) and compare a key only with keys made by
// the same function; neither key is stored.
#pragma once

#include <string>
#include <string_view>

namespace lx {

// Rewrites letter groups of an upper-case word ("PH" as "F", "GHT" as "T", a repeated letter
// once); characters other than A to Y pass through.
std::u16string SpellingKey(std::u16string_view word);

// The Metaphone key of a word: upper-cased, letters A to Z only, doubles but G's reduced, then
// coded by the letter rules; the first letter leads when nothing was coded at the start.
std::u16string MetaphoneKey(std::u16string_view word);

}  // namespace lx
