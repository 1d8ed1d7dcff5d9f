// The order of word lists that people read (synonyms, related words): case-insensitive, in
// dictionary order. The Windows layer may install the user locale's own comparison at start-up;
// without one, our own stand-in gives the same order in both builds.
#pragma once

#include <string_view>

namespace lx {

// Negative, zero or positive; zero exactly for texts that differ only in letter case.
using TLocaleCompare = int (*)(std::u16string_view a, std::u16string_view b);

// Install once, before any list sorted by CompareTextLocale holds items: a list keeps the order
// it was built in. nullptr restores the stand-in.
void SetLocaleCompare(TLocaleCompare compare);

// The installed comparison, or the stand-in: letters and digits first by their base letter
// (accents folded, case ignored, hyphens and apostrophes skipped, blanks and other punctuation
// before letters and digits), then by accents, then by the skipped characters.
int CompareTextLocale(std::u16string_view a, std::u16string_view b);
// The stand-in alone.
int CompareTextDictionaryOrder(std::u16string_view a, std::u16string_view b);

}  // namespace lx
