// The stem finder: the dictionary words from which a word it lacks may be derived. It strips the
// suffixes and prefixes of a fixed table from the word and from the bases already made (so one
// call can go down a chain: a prefix off the base of a suffix), puts a replacement ending in
// place where the table says so, and keeps each base that the index holds with a word type that
// fits the affix.
#pragma once

#include <string>

#include "common/string_list.h"
#include "spelling/spell_context.h"

namespace lx {

// Appends the bases found for `word` to `results`, each once, in the dictionary's spelling. A
// word of fewer than 3 or more than kMaxSpellingWordLength units gives nothing. Errors of the
// file or the index reach the caller, with the bases found before them kept and the file closed.
void FindStems(TSpellContext& context, const std::u16string& word, TStringList<>& results);

}  // namespace lx
