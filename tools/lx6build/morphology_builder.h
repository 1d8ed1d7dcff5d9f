// The morphology texts of the dictionary, made from WordNet's exception lists, the regular
// English rules the morpher applies, WordNet's lemmas and the system word lists (Debian's
// wamerican and wbritish), which tell which regular forms are real words and where US and British
// spellings differ.
#pragma once

#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "tools/lx6build/source_model.h"
#include "tools/lx6build/wordnet_reader.h"

namespace lx::wordnet {

struct TWordLists {
  std::unordered_set<std::string> American;
  std::unordered_set<std::string> British;
};
// One word per line; blank lines are skipped. Refuses text that is not UTF-8.
std::unordered_set<std::string> ParseWordList(const std::string& name, std::string_view text);

struct TExceptionLists {
  std::vector<TException> Nouns;
  std::vector<TException> Verbs;
  std::vector<TException> Adjectives;
};

// The morphology texts but the sounds-like groups, which come with the pronunciations.
TMorphologyTexts BuildMorphology(const TSourceModel& model, const TExceptionLists& exceptions,
                                 const TWordLists& lists);

// The "US=British" lines of the spelling variants, sorted by their US side: pairs of words that
// only one of the two lists holds and that differ by one of the known US/British spelling
// patterns. Pairs Canada spells the US way get ";" before the British side.
std::string BuildSpellingVariants(const TWordLists& lists);

// noun.exc, verb.exc and adj.exc of a WordNet folder.
TExceptionLists LoadExceptionLists(const std::string& folder);
// The two word lists, American first.
TWordLists LoadWordLists(const std::string& americanPath, const std::string& britishPath);

}  // namespace lx::wordnet
