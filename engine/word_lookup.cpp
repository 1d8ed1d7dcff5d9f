#include "engine/word_lookup.h"

#include <climits>
#include <iterator>

#include "common/errors.h"
#include "engine/database.h"
#include "engine/index_lookup.h"
#include "engine/locale_compare.h"
#include "engine/morpher.h"

namespace lx {
namespace {

// Relation types 0 to 11: those stored in synsets.
constexpr TRelationTypes kStoredRelationTypes = 0x0FFF;

// The relations whose targets are words of the source's own kind, so that they take its form:
// a plural's antonyms, supertypes, subtypes, wholes and similar senses are plurals too.
bool IsInflectable(TRelationType type) {
  return type == rtAntonyms || type == rtTypeOf || type == rtTypes || type == rtPartOf ||
         type == rtSimilar;
}

TRelationTypes RelationSet(TRelationType type) {
  return type <= rtSimilar ? RelationTypeBit(type) : TRelationTypes(0);
}

// Keeps bracketed variants of one word ("bank[1]", "bank[2]") together across word types: the
// new keyword has a "[", sorts before the held one and agrees with it up to that "[".
bool SameBracketPrefix(std::u16string_view newKey, std::u16string_view heldKey) {
  const size_t bracket = newKey.find(u'[');
  if (bracket == newKey.npos || CompareOrdinal(newKey, heldKey) >= 0) return false;
  return heldKey.size() > bracket &&
         newKey.substr(0, bracket + 1) == heldKey.substr(0, bracket + 1);
}

}  // namespace

TWordLookup::TWordList TWordLookup::MakeWordList() {
  TWordList list(&CompareTextLocale);
  list.SetSorted(true);
  list.SetDuplicates(TDuplicates::Ignore);
  return list;
}

TWordLookup::TWordLookup(TLXDatabase& database)
    : relatedWords_(MakeWordList()), synonyms_(MakeWordList()), database_(database) {}

TWordLookup::~TWordLookup() { Clear(); }

void TWordLookup::Clear() {
  ClearRelated();
  shownSenses_.Clear();
  synonyms_.Clear();
  senses_.Clear();
  // The handles give the records back.
  foundWords_.Clear();
  selectedSense_ = -1;
  typeSet_ = AllWordTypes;
  // An empty result has no relations to offer, whatever the last one had.
  relationMask_ = 0;
  dirty_ = true;
}

bool TWordLookup::HasSense(int32_t offset) const {
  for (const auto& item : senses_)
    if (item.Object->Offset == offset) return true;
  return false;
}

void TWordLookup::AddSense(std::unique_ptr<TSynset> synset) {
  if (!synset) return;
  TSynset& s = *synset;
  const int n = senses_.Count();
  if (n == 0) {
    senses_.AddObject(s.Gloss, std::move(synset));
    return;
  }
  // Checked first: a sense read twice must not be shown twice, whichever rule places it.
  if (s.Offset != -1 && HasSense(s.Offset)) return;
  if (s.Offset != -1) {
    for (int i = n - 1; i >= 0; --i) {
      const TSynset& t = *senses_.Objects(i);
      if (t.WordType == s.WordType && t.KeyWord == s.KeyWord) {
        senses_.Insert(i + 1, s.Gloss, std::move(synset));
        return;
      }
    }
  }

  const TIndexLookup* index = database_.IndexLookup();
  const std::u16string_view searched = index ? std::u16string_view(index->Word) : u"";
  constexpr int kNone = INT_MIN;
  int pos = kNone;
  for (int i = n - 1; i >= 0; --i) {
    const TSynset& t = *senses_.Objects(i);
    if (t.WordType != s.WordType && !SameBracketPrefix(s.KeyWord, t.KeyWord)) {
      pos = i;
      break;
    }
    if (t.KeyWord == s.KeyWord) {
      pos = i;
      break;
    }
    // The searched spelling goes ahead of the other spellings of its type.
    if (s.KeyWord == searched) {
      if (i == 0)
        pos = -1;
      else if (pos == kNone)
        pos = i;
    } else if (pos == kNone) {
      pos = i;
    }
  }
  if (pos == kNone)
    senses_.AddObject(s.Gloss, std::move(synset));
  else
    senses_.Insert(pos + 1, s.Gloss, std::move(synset));
}

void TWordLookup::SortSenses(std::u16string_view word) {
  if (senses_.Count() < 2) return;
  const TSynset* selected = selectedSense_ >= 0 && selectedSense_ < senses_.Count()
                                ? senses_.Objects(selectedSense_).get()
                                : nullptr;

  std::vector<TSenseList::TItem> own, others;
  own.reserve(size_t(senses_.Count()));
  // The senses of type Other of the word itself at the front of `own`, grouped by label; the
  // last of them at index `front`.
  int front = -1;
  for (auto& item : senses_) {
    const TSynset& s = *item.Object;
    if (s.KeyWord != word) {
      others.push_back(std::move(item));
    } else if (s.WordType == wtOther) {
      int j = front;
      while (j >= 0 && own[size_t(j)].Object->Label != s.Label) --j;
      ++front;
      own.insert(own.begin() + (j >= 0 ? j + 1 : front), std::move(item));
    } else {
      own.push_back(std::move(item));
    }
  }
  senses_.Clear();
  senses_.Reserve(int(own.size() + others.size()));
  for (auto* part : {&own, &others})
    for (auto& item : *part) senses_.AddObject(std::move(item.String), std::move(item.Object));

  if (selected)
    for (int i = 0; i < senses_.Count(); ++i)
      if (senses_.Objects(i).get() == selected) selectedSense_ = i;
  ReorderShownSenses();
}

void TWordLookup::ReorderShownSenses() {
  if (shownSenses_.Count() < 2) return;
  // The shown items move to the order of their senses; their strings are their senses' own, so
  // they move along rather than being copied again. The lists are short.
  std::vector<TShownSenseList::TItem> shown(std::make_move_iterator(shownSenses_.begin()),
                                            std::make_move_iterator(shownSenses_.end()));
  shownSenses_.Clear();
  for (const auto& item : senses_) {
    for (auto& s : shown) {
      if (s.Object == item.Object.get()) {
        shownSenses_.AddObject(std::move(s.String), s.Object);
        s.Object = nullptr;
        break;
      }
    }
  }
}

void TWordLookup::Filter(std::u16string_view keyWord, TWordTypes types) {
  relationMask_ = 0;
  typeSet_ = 0;
  dirty_ = true;
  if (senses_.Empty()) return;
  shownSenses_.Clear();
  synonyms_.Clear();
  for (const auto& item : senses_) {
    TSynset& s = *item.Object;
    if (s.WordType >= WordTypeCount || !(types & WordTypeBit(s.WordType))) continue;
    if (!keyWord.empty() && s.KeyWord != keyWord) continue;
    shownSenses_.AddObject(item.String, &s);
    MergeWordsWithFlags(synonyms_, s.Words, 0);
    relationMask_ |= s.GetRelationMask();
    typeSet_ |= WordTypeBit(s.WordType);
  }
  selectedSense_ = -1;
}

void TWordLookup::SelectSense(int index) {
  if (shownSenses_.Empty()) return;
  // Checked before anything changes, so a bad number leaves the selection as it was.
  if (index != -1 && (index < 0 || index >= senses_.Count()))
    throw ELXError("Invalid sense number");
  dirty_ = true;
  selectedSense_ = index;
  if (index == -1) {
    SetTypeMask(typeSet_);
    return;
  }
  const TSynset& s = *senses_.Objects(index);
  synonyms_.Clear();
  MergeWordsWithFlags(synonyms_, s.Words, 0);
  relationMask_ = s.GetRelationMask();
}

void TWordLookup::AddFoundWord(const std::u16string& word, const TWordRootRef& record) {
  if (foundWords_.IndexOf(word) < 0) foundWords_.AddObject(word, record);
}

// ---- Related words ----

bool TWordLookup::IsSynsetShown(int32_t offset) const {
  if (selectedSense_ == -1) {
    for (const auto& item : shownSenses_)
      if (item.Object->Offset == offset) return true;
  } else if (selectedSense_ >= 0 && selectedSense_ < senses_.Count() &&
             senses_.Objects(selectedSense_)->Offset == offset) {
    return true;
  }
  return relatedOffsets_.count(offset) != 0;
}

void TWordLookup::ClearRelated() {
  related_.clear();
  relatedOffsets_.clear();
  relatedWords_.Clear();
  relatedWordsMerged_ = false;
  lastLevelStart_ = 0;
}

void TWordLookup::AppendRelated(std::unique_ptr<TSynset> synset) {
  relatedOffsets_.insert(synset->Offset);
  related_.push_back(std::move(synset));
}

void TWordLookup::AddRelatedSynsets(const TSynset& synset, TRelationTypes types, bool inflect) {
  // Appending to related_ moves no synset, so `synset` may be one of them.
  for (const TSynsetRelation& r : synset.Relations) {
    if (r.RelType > rtSimilar || !(types & RelationTypeBit(r.RelType))) continue;
    const auto target = static_cast<int32_t>(r.Target);
    if (IsSynsetShown(target)) continue;
    std::unique_ptr<TSynset> found = database_.ReadSynset(target);
    if (!found) continue;
    if (inflect && IsInflectable(r.RelType) && synset.Form != 0)
      database_.Morpher().InflectList(found->Words, static_cast<TInflectionForm>(synset.Form));
    const int k = r.TargetWordNo;
    if (k != 0 && found->Words.Count() >= k) {
      TWordList::TItem kept = *(found->Words.begin() + (k - 1));
      found->Words.Clear();
      found->Words.AddObject(std::move(kept.String), kept.Object);
    }
    found->Form = synset.Form;
    AppendRelated(std::move(found));
  }
}

std::vector<const TSynset*> TWordLookup::SourceSenses() const {
  std::vector<const TSynset*> sources;
  if (selectedSense_ == -1) {
    for (const auto& item : shownSenses_) sources.push_back(item.Object);
  } else if (selectedSense_ >= 0 && selectedSense_ < senses_.Count()) {
    sources.push_back(senses_.Objects(selectedSense_).get());
  }
  return sources;
}

bool TWordLookup::CanReuse(TRelationTypes types, int depth) const {
  return !dirty_ && types == lastRelationSet_ && lastDepth_ == depth && !related_.empty();
}

const TWordLookup::TSynsetList& TWordLookup::LoadRelated(TRelationTypes types) {
  types &= kStoredRelationTypes;
  if (CanReuse(types, 1)) return related_;
  ClearRelated();
  lastRelationSet_ = types;
  // Stays set if a read fails, so that the next request loads again.
  dirty_ = true;
  if (types != 0) {
    TDatabaseOpenScope open(database_);
    // One pass over every type asked for: each target is read once.
    const bool inflect = database_.InflectResults;
    for (const TSynset* source : SourceSenses()) AddRelatedSynsets(*source, types, inflect);
  }
  lastLevelStart_ = 0;
  lastDepth_ = 1;
  dirty_ = false;
  return related_;
}

bool TWordLookup::HasMoreAfter(size_t first, TRelationType type) const {
  for (size_t k = first; k < related_.size(); ++k)
    for (const TSynsetRelation& r : related_[k]->Relations)
      if (r.RelType == type && !IsSynsetShown(static_cast<int32_t>(r.Target))) return true;
  return false;
}

const TWordLookup::TSynsetList& TWordLookup::LoadRelatedDeep(TRelationType type, int depth,
                                                             bool& more) {
  const TRelationTypes types = RelationSet(type);
  // Antonyms lead to opposites; beyond them the chain goes on through similar senses.
  const TRelationType next = type == rtAntonyms ? rtSimilar : type;
  if (CanReuse(types, depth)) {
    // Nothing changed since the load, so the answer is the one it gave.
    more = HasMoreAfter(lastLevelStart_, next);
    return related_;
  }
  ClearRelated();
  lastRelationSet_ = types;
  more = false;
  dirty_ = true;
  size_t first = 0;
  if (types != 0) {
    TDatabaseOpenScope open(database_);
    const bool inflect = database_.InflectResults;
    for (const TSynset* source : SourceSenses()) AddRelatedSynsets(*source, types, inflect);
    // Each level follows the relation from the synsets of the level before, [first, end).
    size_t end = related_.size();
    for (int level = 2; level <= depth && first < end; ++level) {
      for (size_t k = first; k < end; ++k)
        AddRelatedSynsets(*related_[k], RelationTypeBit(next), inflect);
      first = end;
      end = related_.size();
    }
  }
  lastLevelStart_ = first;
  more = HasMoreAfter(first, next);
  lastDepth_ = depth;
  dirty_ = false;
  return related_;
}

const TWordLookup::TWordList& TWordLookup::RelatedWords() {
  if (!relatedWordsMerged_) {
    relatedWords_.Clear();
    for (const auto& synset : related_) MergeWordsWithFlags(relatedWords_, synset->Words, 0);
    relatedWordsMerged_ = true;
  }
  return relatedWords_;
}

TWordLookup::TWordList TWordLookup::GetRelatedWords(TRelationType type) {
  return GetRelatedWordsSet(type == rtSynonyms ? RelationTypeBit(rtSynonyms) : RelationSet(type));
}

TWordLookup::TWordList TWordLookup::GetRelatedWordsSet(TRelationTypes types) {
  const TRelationTypes synonymsBit = RelationTypeBit(rtSynonyms);
  if (types == synonymsBit) return synonyms_;
  // The synonyms are merged into the copy only, so the loaded words stay reusable for a request
  // without them.
  LoadRelated(types);
  TWordList words = RelatedWords();
  if (types & synonymsBit) MergeWordsWithFlags(words, synonyms_, 0);
  return words;
}

TWordLookup::TWordList TWordLookup::GetRelatedWordsDeep(TRelationType type, int depth, bool& more) {
  if (type == rtSynonyms) return synonyms_;
  LoadRelatedDeep(type, depth, more);
  return RelatedWords();
}

bool TWordLookup::HasRelation(TRelationType type) const {
  const TRelationTypes bit = RelationSet(type);
  for (const auto& synset : related_)
    if (synset->GetRelationMask() & bit) return true;
  return false;
}

}  // namespace lx
