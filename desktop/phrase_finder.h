// The phrase finder: a word taken from another program often belongs to a longer dictionary
// entry ("kick" in "to kick the bucket", "hot" in "hot dog"). From the captured text and the
// words captured before and after it, the finder makes every phrase around it, widest first,
// keeps them for the window's "Possible collocations" menu, and picks the widest that the
// dictionary holds as an entry or as an inflected form of one.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace lx {

class TSpellContext;

// The stop lists, entries between semicolons: a phrase does not end with one of the first
// (compared exactly) nor begin with one of the second (compared without regard to case; the
// remnants of contractions such as "ve" and "ll" cannot begin a phrase).
inline constexpr std::u16string_view kPhraseLastWordStops = u";the;a;an;but;not;if;of;and;I;am;";
inline constexpr std::u16string_view kPhraseFirstWordStops =
    u";ve;ll;d;t;s;an;and;but;then;if;of;I;am;";

// The phrases made of more than four words are tried but never offered.
inline constexpr int kMaxCollocationSpaces = 3;

// The text after its n-th space (the text itself for 0); empty when it has fewer spaces.
std::u16string DropLeadingWords(std::u16string_view text, int n);
// The text before its n-th space counted from its end; empty when it has fewer spaces.
std::u16string DropTrailingWords(std::u16string_view text, int n);

struct TPhraseSearch {
  // The phrases to offer, in the order they were tried, without repeats.
  std::vector<std::u16string> Collocations;
  // The widest phrase that is an entry, or empty.
  std::u16string Found;
};

// Whether a phrase is an index entry or an inflected form of one. It may raise: the search then
// ends with what it has.
using TEntryTest = std::function<bool(const std::u16string& phrase)>;

// Tries the phrases of `before` + `captured` + `after` for the cleaned `word`. The entry test is
// asked only for new phrases in code page 1252 whose search key differs from the word's, and
// only while nothing was found.
TPhraseSearch FindPhrase(std::u16string_view captured, std::u16string_view word,
                         std::u16string_view before, std::u16string_view after,
                         const TEntryTest& isEntry);

// The entry test over a dictionary whose index is loaded: the phrase must be an entry itself (in
// any case) or exactly one of its inflected forms ("kicked the bucket" through "kick the
// bucket"); a phrase merely containing an entry is not. Inflected forms of phrases and names
// count while it runs.
bool IsEntryPhrase(TSpellContext& context, std::u16string_view phrase);

}  // namespace lx
