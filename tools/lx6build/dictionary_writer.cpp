#include "tools/lx6build/dictionary_writer.h"

#include <algorithm>
#include <numeric>
#include <unordered_map>

#include "common/errors.h"
#include "common/stream.h"
#include "common/utf8.h"
#include "engine/compressor.h"
#include "engine/database.h"
#include "engine/index_lookup.h"
#include "engine/relation_coding.h"
#include "engine/search_key.h"
#include "engine/synset.h"
#include "engine/token_table_builder.h"
#include "engine/word_record.h"

namespace lx::wordnet {

namespace {

// Synsets start a little way in: the lookup gives a synset at offset 0 no word type of its own
// (it stays a noun), so no synset may lie there.
constexpr int32_t kSynsetStart = 4;
constexpr int64_t kMaxFilePointer = 0xFFFFFF;
constexpr size_t kMaxSenses = 255;

std::string TypeName(TWordType type) {
  return type < WordTypeCount ? Utf16ToUtf8(WordTypeNames[type]) : "?";
}

std::string DescribeSynset(const TSourceSynset& s, size_t index) {
  std::string name = s.Words.empty() ? std::string("(no words)") : "\"" + s.Words[0].Text + "\"";
  return TypeName(s.WordType) + " synset " + name + " (number " + std::to_string(index + 1) + ")";
}

[[noreturn]] void Refuse(const std::string& what, const std::exception& e) {
  throw ELexorinError(what + ": " + e.what());
}

TSynset MakeSynset(const std::vector<TSourceSynset>& synsets, size_t index) {
  const TSourceSynset& s = synsets[index];
  const size_t synsetCount = synsets.size();
  TSynset out;
  for (const TSourceWord& w : s.Words) out.AllWords.AddObject(U(w.Text), w.Usage);
  out.Words = out.AllWords;
  out.Label = U(s.Label);
  out.Gloss = U(s.Gloss);
  for (const std::string& e : s.Examples) out.Examples.Add(U(e));
  out.WordType = s.WordType;
  for (const TSourceRelation& r : s.Relations) {
    if (r.Target >= synsetCount)
      throw ELexorinError(DescribeSynset(s, index) +
                          ": a relation names a synset that is not there");
    // Naming the only word of a synset is the same to every reader as naming the whole synset,
    // and 0 codes in a tenth of a bit where 1 takes four.
    const uint8_t sourceNo = s.Words.size() == 1 && r.SourceWordNo == 1 ? 0 : r.SourceWordNo;
    const uint8_t targetNo =
        synsets[r.Target].Words.size() == 1 && r.TargetWordNo == 1 ? 0 : r.TargetWordNo;
    out.Relations.push_back({r.Type, 0, sourceNo, targetNo});
  }
  return out;
}

// "word:types", the see-also line without its labels, which the record stores apart.
std::u16string SeeAlsoText(const TDerivedForm& form) {
  std::u16string line = U(form.Text) + u':';
  for (int t = 0; t < WordTypeCount; ++t)
    if (form.WordTypes & WordTypeBit(TWordType(t))) line += WordTypeCodes[size_t(t)];
  return line;
}

void SetValues(TWordRootTypeInfo& info, const TSourceValues& values) {
  if (values.Usage) info.Flags |= kRootUsage, info.Usage = *values.Usage;
  if (values.Pronunciation)
    info.Flags |= kRootPronunciation, info.Pronunciation = U(*values.Pronunciation);
  if (values.Note) info.Flags |= kRootNote, info.Note = U(*values.Note);
  if (values.SoundClips) info.Flags |= kRootSoundClips, info.SoundClips = *values.SoundClips;
}

TWordRootRef MakeRecord(const TSourceEntry& entry, const std::vector<int32_t>& offsets) {
  TWordRootRef record = TWordRootInfo::Create();
  if (entry.Senses.size() > kMaxSenses)
    throw ELexorinError("more than 255 senses for one word record");
  for (uint32_t sense : entry.Senses) record->SynsetOffsets.push_back(offsets.at(sense));
  SetValues(*record, entry.Values);
  if (entry.ConfusedWith) {
    record->Flags |= kRootConfusedWith;
    record->ConfusedWith.emplace();
    for (const std::string& w : *entry.ConfusedWith) record->ConfusedWith->Add(U(w));
  }
  // The keyword line is needed for see-also lines, or to name another spelling. An entry's own
  // spelling is left out: an empty keyword line gives the entry's word as the keyword, and the
  // records of spellings that share their senses and lines come out the same.
  const bool otherKeyword = !entry.Keyword.empty() && entry.Keyword != entry.Word;
  if (!entry.SeeAlso.empty() || otherKeyword) {
    record->Flags |= kRootSeeAlso;
    if (otherKeyword) record->Keyword = U(entry.Keyword);
    record->SeeAlso.emplace();
    record->SeeAlso->Add(record->Keyword);
    for (const TDerivedForm& form : entry.SeeAlso)
      record->SeeAlso->AddObject(SeeAlsoText(form), TSeeAlsoInfo{form.Kind, form.Usage});
  }
  if (!entry.TypeValues.empty()) {
    record->Flags |= kRootTypeInfos;
    for (const TSourceValues& values : entry.TypeValues) {
      auto block = std::make_unique<TWordRootTypeInfo>(record.get());
      block->WordType = values.WordType;
      SetValues(*block, values);
      record->TypeInfos.push_back(std::move(block));
    }
  }
  return record;
}

TWordTypes SenseTypes(const TSourceEntry& entry, const std::vector<TSourceSynset>& synsets) {
  TWordTypes types = 0;
  for (uint32_t sense : entry.Senses)
    if (sense < synsets.size()) types |= WordTypeBit(synsets[sense].WordType);
  return types;
}

// The texts the token table is chosen for: every synset's text and the entry texts of blocks
// much like those the index will have, so that no byte of either is taken for a code.
std::vector<std::string> TokenTexts(const std::vector<TSynset>& synsets,
                                    const std::vector<TIndexEntryData>& entries,
                                    int entriesPerBlock) {
  std::vector<std::string> texts;
  texts.reserve(synsets.size() + entries.size() / size_t(std::max(entriesPerBlock, 1)) + 1);
  for (const TSynset& s : synsets) texts.push_back(Utf16ToUtf8(s.GetText()));
  std::vector<std::pair<std::u16string, const TIndexEntryData*>> sorted;
  sorted.reserve(entries.size());
  for (const TIndexEntryData& e : entries) sorted.emplace_back(MakeSearchKey(e.Word), &e);
  std::stable_sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) {
    return CompareOrdinal(a.first, b.first) < 0;
  });
  std::u16string block;
  int count = 0;
  for (const auto& [key, e] : sorted) {
    if (count) block += u';';
    block += e->Word;
    if (e->Usage) block += u'^' + UsageFlagsToLetters(e->Usage);
    if (++count == entriesPerBlock) {
      texts.push_back(Utf16ToUtf8(block));
      block.clear();
      count = 0;
    }
  }
  if (count) texts.push_back(Utf16ToUtf8(block));
  return texts;
}

}  // namespace

std::vector<uint8_t> WriteDictionary(const TDictionarySource& source, TDictionaryStats* stats) {
  const std::vector<TSourceSynset>& synsets = source.Synsets;
  TDictionaryStats st;
  st.Synsets = synsets.size();
  st.Entries = source.Entries.size();

  std::vector<TSynset> records;
  records.reserve(synsets.size());
  for (size_t i = 0; i < synsets.size(); ++i) {
    records.push_back(MakeSynset(synsets, i));
    st.Relations += synsets[i].Relations.size();
  }

  // Index entries without their record pointers yet: the token table needs their texts.
  std::vector<TIndexEntryData> entries;
  entries.reserve(source.Entries.size());
  for (const TSourceEntry& e : source.Entries) {
    const TWordTypes types = e.WordTypes != 0 ? e.WordTypes : SenseTypes(e, synsets);
    entries.push_back(TIndexEntryData{U(e.Word), e.Usage, 0, types});
  }

  // Texts are stored in their shortest form, so the greedy choice needs no long-first phases,
  // and refining it for that form saves about 100 KB on WordNet.
  const std::vector<std::string> tokenTexts = TokenTexts(records, entries, source.EntriesPerBlock);
  const std::vector<TTokenEntry> tokens =
      RefineTokenTable(tokenTexts, ChooseTokenTable(tokenTexts, {.Phases = {}}));
  // The database object that writes the index stores its texts with its own table.
  TLXDatabase db;
  db.Compressor().SetTable(tokens);
  st.Tokens = tokens.size();

  // Synsets by word type. Pass one writes each record with empty targets to learn its size and
  // so every synset's offset; pass two puts the target offsets in place.
  std::vector<size_t> order(synsets.size());
  std::iota(order.begin(), order.end(), size_t(0));
  std::stable_sort(order.begin(), order.end(),
                   [&](size_t a, size_t b) { return synsets[a].WordType < synsets[b].WordType; });
  std::vector<std::vector<uint8_t>> bytes(synsets.size());
  std::vector<size_t> targetsAt(synsets.size());
  std::vector<int32_t> offsets(synsets.size());
  TDatabaseTrailer trailer;
  int64_t position = kSynsetStart;
  size_t next = 0;
  for (int t = 0; t < WordTypeCount; ++t) {
    for (; next < order.size() && synsets[order[next]].WordType == t; ++next) {
      const size_t i = order[next];
      if (position > kMaxFilePointer)
        throw ELexorinError("The synsets do not fit in the first 16 MiB of the file");
      std::string types, wordNos;
      for (const TSynsetRelation& r : records[i].Relations) {
        types += char(r.RelType);
        wordNos += char(r.SourceWordNo);
        wordNos += char(r.TargetWordNo);
      }
      TMemoryStream record;
      try {
        targetsAt[i] = RelationCodeLength(types, wordNos);
        records[i].SaveToStream(record, db.Compressor());
      } catch (const ELexorinError& e) {
        Refuse(DescribeSynset(synsets[i], i), e);
      }
      offsets[i] = int32_t(position);
      position += record.Size();
      bytes[i] = std::move(record.Bytes());
    }
    trailer.SectionEnd[size_t(t)] = int32_t(position);
  }
  if (next != order.size()) throw ELexorinError("A synset has a word type beyond the last one");

  TMemoryStream out;
  const std::vector<uint8_t> lead(size_t(kSynsetStart), 0);
  out.Write(lead.data(), lead.size());
  for (size_t i : order) {
    std::vector<uint8_t>& record = bytes[i];
    const auto& relations = synsets[i].Relations;
    for (size_t k = 0; k < relations.size(); ++k) {
      const T3Byte target = IntToThreeBytes(offsets[relations[k].Target]);
      std::copy(target.Bytes, target.Bytes + 3, record.begin() + ptrdiff_t(targetsAt[i] + 3 * k));
    }
    out.Write(record.data(), record.size());
    record = {};
  }
  st.SynsetBytes = out.Position();
  records.clear();

  db.NewIndex();
  db.Trailer = trailer;
  db.Trailer.UKSoundSplit = source.UKSoundSplit;
  db.Trailer.WordRecordBase = int32_t(out.Position());
  // Entries whose records come out byte for byte the same share one: synonyms found in one synset
  // only, which name no keyword of their own.
  std::unordered_map<std::string, int32_t> written;
  for (size_t i = 0; i < source.Entries.size(); ++i) {
    const TSourceEntry& entry = source.Entries[i];
    try {
      TMemoryStream record;
      MakeRecord(entry, offsets)->SaveToStream(record);
      auto [it, added] = written.try_emplace(record.AsString(), 0);
      if (added) {
        const int64_t pointer = out.Position() - db.Trailer.WordRecordBase;
        if (pointer > kMaxFilePointer) throw ELexorinError("word records beyond 16 MiB");
        it->second = int32_t(pointer);
        out.Write(record.Bytes().data(), record.Bytes().size());
      }
      entries[i].RecordPointer = it->second;
    } catch (const ELexorinError& e) {
      Refuse("Entry \"" + entry.Word + "\"", e);
    }
  }
  st.RecordBytes = out.Position() - db.Trailer.WordRecordBase;

  db.IndexLookup()->SaveBlocks(out, entries, source.EntriesPerBlock);
  st.Blocks = size_t(db.IndexLookup()->BlockKeys.Count());
  st.BlockBytes = db.Trailer.BlockRegionSize;

  const TMorphologyTexts& m = source.Morphology;
  const std::string* texts[kMorphTextCount] = {
      &m.IrregularNouns, &m.IrregularVerbs,       &m.IrregularAdjectives, &m.ComparativeStems,
      &m.DoublingVerbs,  &m.BritishDoublingVerbs, &m.SpellingVariants,    &m.SoundsLikeGroups};
  for (int k = 0; k < kMorphTextCount; ++k) db.Morpher().SetText(TMorphText(k), *texts[k]);
  const int64_t indexOffset = out.Position();
  db.SaveIndex(out);
  st.IndexSectionBytes = out.Size() - indexOffset;
  st.FileBytes = out.Size();
  if (stats) *stats = st;
  return std::move(out.Bytes());
}

void SaveDictionary(const std::u16string& path, const TDictionarySource& source,
                    TDictionaryStats* stats) {
  const std::vector<uint8_t> bytes = WriteDictionary(source, stats);
  WriteFileReplacing(path, bytes.data(), bytes.size());
}

}  // namespace lx::wordnet
