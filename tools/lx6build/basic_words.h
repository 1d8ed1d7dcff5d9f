// The Basic English list that the window offers as "Globish" (Globish.txt beside the
// dictionary): the words most used in WordNet's own sense-tagged texts, by the tag counts of its
// cntlist.rev, spelt as the dictionary spells them.
#pragma once

#include <string>
#include <vector>

#include "tools/lx6build/source_model.h"

namespace lx::wordnet {

// About this many words; the words tied with the last one are taken too.
inline constexpr size_t kBasicWordCount = 1500;

// The single-word lemmas (letters only) with the highest summed tag counts of `cntlistRev`
// (lines "sense_key sense_number tag_count"), at least `count` of them where there are as many.
// Each is written as WordNet writes it: in lower case when a synset has it so, otherwise in each
// capitalised spelling the synsets have ("monday" gives "Monday"). Sorted in ordinal order.
// A line the reader cannot use raises ESourceError naming the file and line.
std::vector<std::string> ChooseBasicWords(const TSourceModel& model, const std::string& cntlistRev,
                                          size_t count = kBasicWordCount);

// Writes the words as Globish.txt is read: UTF-8 with its mark, one word a line.
void SaveBasicWords(const std::string& fileName, const std::vector<std::string>& words);

}  // namespace lx::wordnet
