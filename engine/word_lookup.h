// The lookup result of a database object: one per database, reused by every lookup. It holds the
// senses found (owned), the senses that pass the word-type filter and their synonyms, the
// selection, the words found with their word records, and the synsets their relations lead to,
// loaded on demand and kept until the shown senses or the selection change.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "common/string_list.h"
#include "engine/synset.h"
#include "engine/word_record.h"
#include "engine/word_tables.h"

namespace lx {

class TLXDatabase;

class TWordLookup {
 public:
  // Gloss -> sense, in display order; the list owns the senses.
  using TSenseList = TStringList<std::unique_ptr<TSynset>>;
  // Gloss -> sense of TSenseList, not owned.
  using TShownSenseList = TStringList<TSynset*>;
  // Sorted by CompareTextLocale, duplicates ignored, each word with its usage flags.
  using TWordList = TStringList<TUsageFlags>;
  // Keyword -> its word record, in the order found.
  using TFoundWordList = TNonAnsiStringList<TWordRootRef>;
  using TSynsetList = std::vector<std::unique_ptr<TSynset>>;

  // An empty word list in the order of Synonyms and the related words.
  static TWordList MakeWordList();

  explicit TWordLookup(TLXDatabase& database);
  ~TWordLookup();
  TWordLookup(const TWordLookup&) = delete;
  TWordLookup& operator=(const TWordLookup&) = delete;

  TLXDatabase& Database() const { return database_; }

  // Frees the senses and related synsets, gives back the found words' records and empties every
  // list; no sense is selected and every word type counts as present.
  void Clear();
  // Files a sense by word type and keyword among those held: a duplicate of a held file offset
  // is dropped, senses of the searched spelling move ahead of other spellings of their type.
  void AddSense(std::unique_ptr<TSynset> synset);
  // The final order: the senses of `word` itself first (those of type Other grouped by label),
  // then the others, each group in its previous order. The shown senses and the selection
  // follow the senses to their new places.
  void SortSenses(std::u16string_view word);
  // Shows the senses of the given types (and of `keyWord` unless empty), collects their
  // synonyms, relation types and word types, and selects all of them.
  void Filter(std::u16string_view keyWord, TWordTypes types);
  void SetTypeMask(TWordTypes types) { Filter({}, types); }
  // Selects sense `index` of Senses, or every shown sense with -1. Nothing happens while no
  // sense is shown; an index outside Senses raises ELXError "Invalid sense number" and changes
  // nothing.
  void SelectSense(int index);
  // For the lookup: appends a found word with its record, unless the word is there already.
  void AddFoundWord(const std::u16string& word, const TWordRootRef& record);
  // Whether a sense held has this file offset.
  bool HasSense(int32_t offset) const;

  // EStringListError out of range.
  TSynset& GetSense(int index) const { return *senses_.Objects(index); }
  TWordRootInfo& GetWordRecord(int index) const { return *foundWords_.Objects(index); }

  const TSenseList& Senses() const { return senses_; }
  const TShownSenseList& ShownSenses() const { return shownSenses_; }
  const TWordList& Synonyms() const { return synonyms_; }
  const TFoundWordList& FoundWords() const { return foundWords_; }
  // -1 while every shown sense is selected.
  int32_t SelectedSense() const { return selectedSense_; }
  // The relation types of the shown senses, or of the selected sense.
  TRelationTypes RelationMask() const { return relationMask_; }
  // The word types of the shown senses.
  TWordTypes TypeSet() const { return typeSet_; }
  // Set by every change of the shown senses or the selection; cleared by a load of related
  // synsets that completed.
  bool Dirty() const { return dirty_; }

  // ---- Related words ----
  //
  // The word lists are returned as copies: the next call may change the result's own lists.

  // The words of the shown senses' relations of one type (the synonyms for rtSynonyms).
  TWordList GetRelatedWords(TRelationType type);
  // The same for a set of types; the synonyms bit adds the synonyms.
  TWordList GetRelatedWordsSet(TRelationTypes types);
  // The words reached by following one relation type for `depth` levels (Antonyms continue with
  // Similar); `more` tells whether one more level would add synsets.
  TWordList GetRelatedWordsDeep(TRelationType type, int depth, bool& more);
  // Whether a loaded related synset has a relation of this type.
  bool HasRelation(TRelationType type) const;

  // Fill the related synsets, reusing them while nothing changed since a load of the same
  // types and depth. They return the result's own list, which the next load or Clear replaces.
  // A failed read raises its error after the file has been closed; the synsets read so far
  // stay and the next request loads again.
  const TSynsetList& LoadRelated(TRelationTypes types);
  const TSynsetList& LoadRelatedDeep(TRelationType type, int depth, bool& more);
  // Reads the targets of one synset's relations of the given types that are neither shown nor
  // loaded, inflects those of the inflectable types to the synset's form with `inflect`, and
  // narrows those that name a target word to that word.
  void AddRelatedSynsets(const TSynset& synset, TRelationTypes types, bool inflect);
  // Whether the synset at this offset is shown (as a shown or the selected sense) or loaded.
  bool IsSynsetShown(int32_t offset) const;
  void ClearRelated();

  const TSynsetList& RelatedSynsets() const { return related_; }
  TRelationTypes LastRelationSet() const { return lastRelationSet_; }
  int32_t LastDepth() const { return lastDepth_; }

 private:
  bool CanReuse(TRelationTypes types, int depth) const;
  // The senses whose relations are followed: the shown ones, or the selected one.
  std::vector<const TSynset*> SourceSenses() const;
  void AppendRelated(std::unique_ptr<TSynset> synset);
  // Whether a loaded synset from `first` on has a relation of `type` to one not yet loaded.
  bool HasMoreAfter(size_t first, TRelationType type) const;
  // Merges the words of the related synsets, once per load.
  const TWordList& RelatedWords();
  void ReorderShownSenses();

  TSenseList senses_;
  TRelationTypes lastRelationSet_ = 0;
  int32_t lastDepth_ = 0;
  TShownSenseList shownSenses_;
  TSynsetList related_;
  // The offsets of related_, for the test whether a target is loaded.
  std::unordered_set<int32_t> relatedOffsets_;
  // Where the last level of the last load starts in related_.
  size_t lastLevelStart_ = 0;
  TRelationTypes relationMask_ = 0;
  TWordList relatedWords_;
  bool relatedWordsMerged_ = false;
  int32_t selectedSense_ = -1;
  TWordList synonyms_;
  TWordTypes typeSet_ = AllWordTypes;
  TFoundWordList foundWords_;
  TLXDatabase& database_;
  bool dirty_ = true;
};

}  // namespace lx
