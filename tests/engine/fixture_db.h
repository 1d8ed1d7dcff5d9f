// Small dictionary files for the engine's tests, built from a few hand-written entries with the
// engine's own writers (word records, index blocks, index section and trailer), so that every
// test reads a real file.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/compressor.h"
#include "engine/database.h"
#include "engine/morpher.h"
#include "engine/word_record.h"
#include "engine/word_tables.h"

namespace lx::fixture {

// One index entry and its word record.
struct TWord {
  TWord(std::u16string word, TWordTypes wordTypes = WordTypeBit(wtNoun), TUsageFlags usage = 0,
        std::u16string keyword = {}, std::vector<int32_t> synsetOffsets = {})
      : Word(std::move(word)),
        WordTypes(wordTypes),
        Usage(usage),
        Keyword(std::move(keyword)),
        SynsetOffsets(std::move(synsetOffsets)) {}

  std::u16string Word;
  TWordTypes WordTypes = WordTypeBit(wtNoun);
  TUsageFlags Usage = 0;
  // The main spelling the record names; empty names none.
  std::u16string Keyword;
  std::vector<int32_t> SynsetOffsets;
  // Synsets of TOptions::Synsets by index, stored after SynsetOffsets.
  std::vector<int> Senses;
  // Anything else the record should hold.
  std::function<void(TWordRootInfo&)> Record;
};

// A relation of a fixture synset: its target is another fixture synset by index, or any file
// offset.
struct TRelation {
  TRelation(TRelationType type, int target, uint8_t sourceWordNo = 0, uint8_t targetWordNo = 0,
            int32_t rawTarget = -1)
      : Type(type),
        Target(target),
        SourceWordNo(sourceWordNo),
        TargetWordNo(targetWordNo),
        RawTarget(rawTarget) {}

  TRelationType Type = rtAntonyms;
  int Target = 0;
  uint8_t SourceWordNo = 0;
  uint8_t TargetWordNo = 0;
  int32_t RawTarget = -1;
};

// A synset in its text form (words[^letters];...:{label}gloss<LF>example) with its word type.
struct TSynsetData {
  TSynsetData(TWordType wordType, std::u16string text, std::vector<TRelation> relations = {})
      : WordType(wordType), Text(std::move(text)), Relations(std::move(relations)) {}

  TWordType WordType = wtNoun;
  std::u16string Text;
  std::vector<TRelation> Relations;
};

struct TOptions {
  int EntriesPerBlock = 4;
  // The token table the file is written with (and that a load of it installs).
  std::vector<TTokenEntry> Tokens;
  std::array<std::string, kMorphTextCount> MorphTexts;
  int32_t UKSoundSplit = 0;
  // Written through the engine's own synset writer, in sections by word type; without any, the
  // synset region is kSectionSize zero bytes per word type.
  std::vector<TSynsetData> Synsets;
};

// The synset region without real synsets: this many zero bytes per word type, from offset 0.
inline constexpr int32_t kSectionSize = 16;
inline constexpr int32_t SynsetOffset(TWordType type, int32_t k = 0) {
  return type * kSectionSize + k;
}

struct TFile {
  std::u16string Path;
  TDatabaseTrailer Trailer;
  // The file offset of each of TOptions::Synsets.
  std::vector<int32_t> SynsetOffsets;
  // Block keys and offsets as written.
  std::vector<std::pair<std::u16string, int32_t>> Blocks;
  // The whole file.
  std::vector<uint8_t> Bytes;
};

// Adds an entry with one sense of its own ("WORD:a sense") of its word type.
inline void AddWordWithOwnSense(std::vector<TWord>& words, TOptions& options,
                                const std::u16string& word, TWordType type, TUsageFlags usage = 0) {
  TWord entry(word, WordTypeBit(type), usage);
  entry.Senses = {int(options.Synsets.size())};
  options.Synsets.push_back({type, word + u":a sense"});
  words.push_back(entry);
}

// Writes the database to `path` and reads it back whole into the result.
TFile Write(const std::u16string& path, const std::vector<TWord>& words,
            const TOptions& options = {});

std::vector<uint8_t> ReadBytes(const std::u16string& path);
void WriteBytes(const std::u16string& path, const std::vector<uint8_t>& bytes);

// Little-endian 32-bit value inside a byte image.
void PutU32(std::vector<uint8_t>& bytes, size_t at, uint32_t value);
uint32_t GetU32(const std::vector<uint8_t>& bytes, size_t at);

}  // namespace lx::fixture
