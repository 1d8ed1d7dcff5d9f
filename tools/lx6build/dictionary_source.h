// Everything a dictionary file is written from, whichever source it came from: the synsets (the
// source model's), one index entry per spelling with what its word record holds, the morphology
// texts and the few file-wide values. WordNet's model and the text fixtures both become this.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "tools/lx6build/source_model.h"

namespace lx::wordnet {

// One set of optional word-record values: the record's own, or those of one word type.
struct TSourceValues {
  TWordType WordType = wtNoun;  // of a per-type block; unused for the record's own values
  std::optional<TUsageFlags> Usage;
  std::optional<std::string> Pronunciation;  // UTF-8; stored in code page 1252
  std::optional<std::string> Note;
  std::optional<std::vector<int32_t>> SoundClips;

  bool Empty() const { return !Usage && !Pronunciation && !Note && !SoundClips; }
};

// One index entry and its word record.
struct TSourceEntry {
  std::string Word;  // the spelling as indexed (UTF-8)
  TUsageFlags Usage = 0;
  // The word types the entry is listed under; 0 means those of its senses.
  TWordTypes WordTypes = 0;
  // The record's synsets in the order the lookup shows them (indexes into Synsets).
  std::vector<uint32_t> Senses;
  // The main spelling the record names, when it is not Word.
  std::string Keyword;
  TSourceValues Values;
  std::vector<TSourceValues> TypeValues;
  std::optional<std::vector<std::string>> ConfusedWith;
  // The see-also lines (derived forms and others), each with its kind.
  std::vector<TDerivedForm> SeeAlso;
};

struct TDictionarySource {
  // In any order: the writer lays them out by word type.
  std::vector<TSourceSynset> Synsets;
  std::vector<TSourceEntry> Entries;
  TMorphologyTexts Morphology;
  int32_t UKSoundSplit = 0;
  // Lookups on the WordNet dictionary measured fastest with 64 entries a block: smaller blocks
  // mean more keys to search, larger ones more to decode.
  int EntriesPerBlock = 64;
};

// The entries of every spelling of the model's synsets: senses in WordNet's order (word types
// noun, verb, adjective, adverb), usage labels combined over the senses, derived forms as
// see-also lines. The model's synsets move into the result.
TDictionarySource FromWordNet(TSourceModel model, TMorphologyTexts morphology);

// The labels a spelling carries over all its senses (combined as a word met twice): with
// entryUsage they become the entry's labels, with recordUsage the record's own, plus a per-type
// block for each word type whose senses differ (a block given already keeps its labels).
void SetUsageFromSenses(TSourceEntry& entry, const std::vector<TSourceSynset>& synsets,
                        bool entryUsage, bool recordUsage);

}  // namespace lx::wordnet
