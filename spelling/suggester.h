// The staged suggester: the words a user may have meant by a word the dictionary lacks. From the
// word it makes candidate spellings in a fixed order (the parts of a phrase, the right forms of
// wrongly inflected words, 192 replacement rules in four stages, doubled, swapped and dropped
// letters, and last the sound-alike spellings) and keeps each one the index knows.
#pragma once

#include <string>

#include "common/string_list.h"
#include "spelling/spell_context.h"

namespace lx {

// Appends the suggestions for `word` to `results` (neither cleared nor sorted). The rule stages
// stop once three results are found (stage 4 once one is) unless `allStages`, which also adds
// the extra spellings. With `noIndexCheck` every candidate is taken unchecked and the file is
// never opened. A word of fewer than 3 or more than kMaxSpellingWordLength units, or holding
// "?", "*", "\" or "[", gives nothing. Errors of the file or the index reach the caller, with the
// results found before them kept and the file closed.
void SpellingSuggestions(TSpellContext& context, const std::u16string& word, TStringList<>& results,
                         bool allStages, bool noIndexCheck);

}  // namespace lx
