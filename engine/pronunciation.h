// Pronunciations as the dictionary stores them: a respelling in an alphabet of its own, where
// digits, capitals and a few accented letters stand for sounds, optionally a North American and
// a British version in one text ("|" between them) and alternatives (":" between them). Here
// they become the respelling shown beside a heading and its hint with a key of example words.
#pragma once

#include <string>
#include <string_view>

namespace lx {

// The user's English variety as the lookup window numbers it: 0 international, 1 Britain, 2 US,
// 3 Canada, 4 UK, 5 Australia, 6 Ireland, 7 New Zealand, 8 South Africa, 9 Asia.
using TEnglishVariety = int;

// The part of a pronunciation for the variety: US and Canadian English take what stands before
// the first "|", Britain, Australia and New Zealand what follows it, every other variety all of
// it. A text without "|" is returned as it is.
std::u16string SelectFormVariant(std::u16string_view text, TEnglishVariety variety);

// Display is the respelling to show. Hint spells it out with its symbols spaced and, when any
// symbol has an example word, adds a blank line and a key of those words ("Key: /e/ egg ...").
void BuildPronunciationKey(std::u16string_view pron, TEnglishVariety variety, std::u16string& hint,
                           std::u16string& display);

}  // namespace lx
