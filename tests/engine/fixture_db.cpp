/*
 * Builds a dictionary file on disk from in-memory entries, then reads its bytes back for the
 * caller. Synsets go first, then word records, index blocks and the index. Each stage needs
 * positions from the one before: records hold synset offsets, and index entries hold record
 * pointers. The trailer fields are filled in along the way, so they must be set before the index
 * is saved.
 */
#include "tests/engine/fixture_db.h"

#include "common/stream.h"
#include "engine/index_lookup.h"
#include "engine/synset.h"

namespace lx::fixture {

namespace {

TSynset MakeSynset(const TSynsetData& data, const std::vector<int32_t>& offsets) {
  TSynset s;
  s.SetText(data.Text);
  for (const TRelation& r : data.Relations) {
    TSynsetRelation relation;
    relation.RelType = r.Type;
    relation.SourceWordNo = r.SourceWordNo;
    relation.TargetWordNo = r.TargetWordNo;
    // A non-negative RawTarget wins over Target. Empty offsets mean the sizing pass, where 0 holds
    // the place; otherwise an index outside the list throws.
    relation.Target = uint32_t(r.RawTarget >= 0  ? r.RawTarget
                               : offsets.empty() ? 0
                                                 : offsets.at(size_t(r.Target)));
    s.Relations.push_back(relation);
  }
  return s;
}

// Synsets grouped by word type from offset 0. A record's size does not depend on its targets,
// so a first pass with none finds every offset.
std::vector<int32_t> WriteSynsets(TStream& out, const std::vector<TSynsetData>& synsets,
                                  const TDataCompressor& tokens, TDatabaseTrailer& trailer) {
  std::vector<int32_t> offsets(synsets.size());
  int32_t at = 0;
  for (int type = 0; type < WordTypeCount; ++type) {
    for (size_t k = 0; k < synsets.size(); ++k) {
      // Offsets are filed under the caller's index k, not file order, so relations and senses can
      // refer to synsets as listed.
      if (synsets[k].WordType != type) continue;
      TMemoryStream sizing;
      offsets[k] = at;
      at += int32_t(MakeSynset(synsets[k], {}).SaveToStream(sizing, tokens));
    }
    // With records of 40 and 30 bytes for type 0 and 50 for type 1, the ends are 70 and 120. A
    // type without synsets repeats the previous end.
    trailer.SectionEnd[size_t(type)] = at;
  }
  // Must visit synsets in the same order as the sizing pass, or the offsets would point at the
  // wrong records.
  for (int type = 0; type < WordTypeCount; ++type)
    for (size_t k = 0; k < synsets.size(); ++k)
      if (synsets[k].WordType == type) MakeSynset(synsets[k], offsets).SaveToStream(out, tokens);
  return offsets;
}

}  // namespace

TFile Write(const std::u16string& path, const std::vector<TWord>& words, const TOptions& options) {
  TLXDatabase db;
  db.Compressor().SetTable(options.Tokens);
  db.NewIndex();
  for (int i = 0; i < kMorphTextCount; ++i)
    db.Morpher().SetText(static_cast<TMorphText>(i), options.MorphTexts[size_t(i)]);
  db.Trailer.UKSoundSplit = options.UKSoundSplit;

  TFileStream out(path, TFileStream::Mode::Create);
  std::vector<int32_t> synsetOffsets;
  if (options.Synsets.empty()) {
    const std::vector<uint8_t> synsets(size_t(WordTypeCount * kSectionSize), 0);
    out.Write(synsets.data(), synsets.size());
    for (int i = 0; i < WordTypeCount; ++i)
      db.Trailer.SectionEnd[size_t(i)] = (i + 1) * kSectionSize;
  } else {
    synsetOffsets = WriteSynsets(out, options.Synsets, db.Compressor(), db.Trailer);
  }

  db.Trailer.WordRecordBase = int32_t(out.Position());
  std::vector<TIndexEntryData> entries;
  for (const TWord& w : words) {
    TWordRootRef record = TWordRootInfo::Create();
    record->SynsetOffsets = w.SynsetOffsets;
    // Throws if a sense is given while options.Synsets is empty.
    for (int k : w.Senses) record->SynsetOffsets.push_back(synsetOffsets.at(size_t(k)));
    if (!w.Keyword.empty()) {
      record->Flags |= kRootSeeAlso;
      record->Keyword = w.Keyword;
    }
    // Runs after the other fields are set, so it can override them.
    if (w.Record) w.Record(*record);
    // Taken before the record is saved, so it marks its start; the first is 0.
    const int32_t pointer = int32_t(out.Position()) - db.Trailer.WordRecordBase;
    record->SaveToStream(out);
    entries.push_back(TIndexEntryData{w.Word, w.Usage, pointer, w.WordTypes});
  }

  db.IndexLookup()->SaveBlocks(out, entries, options.EntriesPerBlock);
  db.SaveIndex(out);
  out.Close();

  TFile file;
  file.Path = path;
  file.Trailer = db.Trailer;
  file.SynsetOffsets = synsetOffsets;
  const auto& keys = db.IndexLookup()->BlockKeys;
  for (int i = 0; i < keys.Count(); ++i) file.Blocks.emplace_back(keys[i], keys.Objects(i));
  file.Bytes = ReadBytes(path);
  return file;
}

std::vector<uint8_t> ReadBytes(const std::u16string& path) {
  TFileStream in(path, TFileStream::Mode::Read);
  std::vector<uint8_t> bytes(size_t(in.Size()));
  in.ReadExact(bytes.data(), bytes.size());
  return bytes;
}

void WriteBytes(const std::u16string& path, const std::vector<uint8_t>& bytes) {
  TFileStream out(path, TFileStream::Mode::Create);
  out.Write(bytes.data(), bytes.size());
  out.Close();
}

// 0x01020304 is stored as 04 03 02 01. A position past the end throws rather than growing the
// image.
void PutU32(std::vector<uint8_t>& bytes, size_t at, uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes.at(at + size_t(i)) = uint8_t(value >> (8 * i));
}

uint32_t GetU32(const std::vector<uint8_t>& bytes, size_t at) {
  uint32_t v = 0;
  // Widened before the shift, since a promoted int could overflow at 24 bits.
  for (int i = 0; i < 4; ++i) v |= uint32_t(bytes.at(at + size_t(i))) << (8 * i);
  return v;
}

}  // namespace lx::fixture
