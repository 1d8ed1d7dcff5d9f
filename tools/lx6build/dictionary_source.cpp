#include "tools/lx6build/dictionary_source.h"

#include <algorithm>
#include <array>
#include <unordered_map>

#include "tools/lx6build/relation_order.h"
#include "tools/lx6build/source_text.h"

namespace lx::wordnet {

namespace {

// The flags the spelling has in a synset: of the word spelled exactly so, else of the first
// word that differs only in case; 0 when the synset lacks it.
std::optional<TUsageFlags> FlagsIn(const TSourceSynset& synset, const std::string& spelling) {
  for (const TSourceWord& w : synset.Words)
    if (w.Text == spelling) return w.Usage;
  for (const TSourceWord& w : synset.Words)
    if (EqualsIgnoringCase(w.Text, spelling)) return w.Usage;
  return std::nullopt;
}

}  // namespace

void SetUsageFromSenses(TSourceEntry& entry, const std::vector<TSourceSynset>& synsets,
                        bool entryUsage, bool recordUsage) {
  std::optional<TUsageFlags> all;
  std::array<std::optional<TUsageFlags>, WordTypeCount> byType;
  for (uint32_t sense : entry.Senses) {
    const TSourceSynset& synset = synsets.at(sense);
    const std::optional<TUsageFlags> flags = FlagsIn(synset, entry.Word);
    if (!flags) continue;
    all = all ? CombineUsageFlags(*all, *flags) : *flags;
    auto& type = byType[synset.WordType];
    type = type ? CombineUsageFlags(*type, *flags) : *flags;
  }
  const TUsageFlags overall = all.value_or(0);
  if (entryUsage) entry.Usage = overall;
  if (!recordUsage) return;
  entry.Values.Usage = overall != 0 ? std::optional<TUsageFlags>(overall) : std::nullopt;
  // A word type whose labels differ from the record's gets them in its block; the others fall
  // back to the record.
  for (int t = 0; t < WordTypeCount; ++t) {
    const std::optional<TUsageFlags>& flags = byType[size_t(t)];
    if (!flags || *flags == overall) continue;
    auto block = std::find_if(entry.TypeValues.begin(), entry.TypeValues.end(),
                              [&](const TSourceValues& v) { return v.WordType == t; });
    if (block == entry.TypeValues.end()) {
      entry.TypeValues.emplace_back().WordType = TWordType(t);
      block = entry.TypeValues.end() - 1;
    }
    if (!block->Usage) block->Usage = *flags;
  }
}

TDictionarySource FromWordNet(TSourceModel model, TMorphologyTexts morphology) {
  TDictionarySource source;
  // Lemmas come by word type, each with its senses in WordNet's order, so every spelling gathers
  // its noun senses first, then verb, adjective and adverb senses, each most frequent first.
  std::unordered_map<std::string, size_t> bySpelling;
  bySpelling.reserve(model.Lemmas.size());
  for (const TSourceLemma& lemma : model.Lemmas) {
    for (uint32_t sense : lemma.Senses) {
      const TSourceSynset& synset = model.Synsets[sense];
      const uint8_t wordNo = TSourceModel::WordNoOf(synset, lemma.Text);
      if (wordNo == 0) continue;  // the reader has refused such lemmas already
      const std::string& spelling = synset.Words[wordNo - 1].Text;
      auto [it, added] = bySpelling.try_emplace(spelling, source.Entries.size());
      if (added) {
        TSourceEntry entry;
        entry.Word = spelling;
        source.Entries.push_back(std::move(entry));
      }
      std::vector<uint32_t>& senses = source.Entries[it->second].Senses;
      if (std::find(senses.begin(), senses.end(), sense) == senses.end()) senses.push_back(sense);
    }
  }
  for (TSourceEntry& entry : source.Entries) {
    SetUsageFromSenses(entry, model.Synsets, true, true);
    entry.SeeAlso = model.DerivedFormsOf(AsciiLowerCase(entry.Word));
  }
  for (TSourceSynset& synset : model.Synsets) OrderRelationsForCoding(synset.Relations);
  source.Synsets = std::move(model.Synsets);
  source.Morphology = std::move(morphology);
  return source;
}

}  // namespace lx::wordnet
