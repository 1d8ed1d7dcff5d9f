#include "tests/engine/fixture_db.h"

#include "common/stream.h"
#include "engine/index_lookup.h"

namespace lx::fixture {

TFile Write(const std::u16string& path, const std::vector<TWord>& words, const TOptions& options) {
  // The writer uses the process-wide table; the caller's stays as it was.
  const TDataCompressor previousTokens = GlobalCompressor();
  struct TRestore {
    const TDataCompressor& tokens;
    ~TRestore() { GlobalCompressor() = tokens; }
  } restore{previousTokens};
  GlobalCompressor().SetTable(options.Tokens);

  TLXDatabase db;
  db.NewIndex();
  for (int i = 0; i < kMorphTextCount; ++i)
    db.Morpher().SetText(static_cast<TMorphText>(i), options.MorphTexts[size_t(i)]);
  db.Trailer.UKSoundSplit = options.UKSoundSplit;

  TFileStream out(path, TFileStream::Mode::Create);
  const std::vector<uint8_t> synsets(size_t(WordTypeCount * kSectionSize), 0);
  out.Write(synsets.data(), synsets.size());
  for (int i = 0; i < WordTypeCount; ++i) db.Trailer.SectionEnd[size_t(i)] = (i + 1) * kSectionSize;

  db.Trailer.WordRecordBase = int32_t(out.Position());
  std::vector<TIndexEntryData> entries;
  for (const TWord& w : words) {
    TWordRootRef record = TWordRootInfo::Create();
    record->SynsetOffsets = w.SynsetOffsets;
    if (!w.Keyword.empty()) {
      record->Flags |= kRootSeeAlso;
      record->Keyword = w.Keyword;
    }
    if (w.Record) w.Record(*record);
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

void PutU32(std::vector<uint8_t>& bytes, size_t at, uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes.at(at + size_t(i)) = uint8_t(value >> (8 * i));
}

uint32_t GetU32(const std::vector<uint8_t>& bytes, size_t at) {
  uint32_t v = 0;
  for (int i = 0; i < 4; ++i) v |= uint32_t(bytes.at(at + size_t(i))) << (8 * i);
  return v;
}

}  // namespace lx::fixture
