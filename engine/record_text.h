// Pieces of the texts stored in word records and synsets: line lists, and words that carry
// usage letters after a "^".
#pragma once

#include <string>
#include <string_view>
#include <type_traits>

#include "common/string_list.h"
#include "engine/word_tables.h"

namespace lx {

// Splits at CR LF, CR or LF; a break at the very end adds no empty line, so "" has no lines.
TStringList<> SplitTextLines(std::u16string_view text);

// Joins lines with LF for storage, so that SplitTextLines gives them back: an empty last line
// gets a break after it. A line holding a line break raises ELXError.
std::u16string JoinLinesForStorage(const TStringList<>& lines);

// "word^letters": the word before the first "^" and the flags of the letters after it; a text
// without "^" is the word with no flags.
struct TWordWithUsage {
  std::u16string Word;
  TUsageFlags Usage = 0;
};
TWordWithUsage SplitUsageSuffix(std::u16string_view text);

// The inverse, for writers: the word, then "^" and its letters when it has flags. A word holding
// "^" or flags beyond the letters would not read back; both raise ELXError.
std::u16string JoinUsageSuffix(std::u16string_view word, TUsageFlags usage);

// Same strings, and same objects when the items carry any.
template <class TObject>
bool SameItems(const TStringList<TObject>& a, const TStringList<TObject>& b) {
  if (a.Count() != b.Count()) return false;
  for (int i = 0; i < a.Count(); ++i) {
    if (a[i] != b[i]) return false;
    if constexpr (!std::is_same_v<TObject, TNoObject>)
      if (!(a.Objects(i) == b.Objects(i))) return false;
  }
  return true;
}

}  // namespace lx
