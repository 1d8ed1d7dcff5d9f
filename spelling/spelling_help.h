// What the main window offers from the spelling engines: the rows of its not-found view, the
// Spelling button's menu, the keyword box's suggestions while the user types, and the sound-alike
// spellings that the suggester adds last. Decisions only; the window's view shows them.
#pragma once

#include <string>
#include <vector>

#include "common/string_list.h"
#include "spelling/spell_context.h"

namespace lx {

// One row of the not-found view: its caption, then its words as links.
struct TNotFoundRow {
  std::u16string Caption;
  std::vector<std::u16string> Words;
};

// Under "Word not found": the stems after "May be derived from ", then the suggestions that are
// no stem after "Also try " (or "Try " without stems); each word once. Nothing for a word of 2
// characters or fewer.
std::vector<TNotFoundRow> NotFoundRows(TSpellContext& context, const std::u16string& word);

// The words of the Spelling button's menu: of the first 21 suggestions (all stages), those whose
// search key differs from the word's. Nothing for a trimmed word of one character or none.
inline constexpr int kSpellingMenuMax = 21;
std::vector<std::u16string> SpellingMenuWords(TSpellContext& context, const std::u16string& word);

// The keyword box's suggestions for a trimmed text: the index words that complete it (a one-word
// text by one-word entries and by phrases that begin with the whole text and a space; a phrase
// by entries whose first space stands where its own does). With fewer than 8 of them, also "-",
// the stems, the spelling suggestions and up to 5 words whose spelling key begins like the
// text's; the "-" goes again when neither stems nor suggestions follow it, or nothing does.
inline constexpr std::u16string_view kSuggestionSeparator = u"-";
std::vector<std::u16string> KeywordSuggestions(TSpellContext& context, const std::u16string& text);

// Fills `list` with the index words near `word` whose Metaphone key or spelling key equals the
// word's, that are not the word itself and that the usage filter allows.
void SoundAlikeSpellings(TSpellContext& context, const std::u16string& word, TStringList<>& list);

}  // namespace lx
