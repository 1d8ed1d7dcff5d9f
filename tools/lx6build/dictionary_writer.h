// Writes a dictionary file from a dictionary source with the engine's own writers: synsets by
// word type, word records, index blocks, then the index section (block keys, token table,
// morphology texts, credit notice) and the trailer.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/lx6build/dictionary_source.h"

namespace lx::wordnet {

// What a written file holds, for the builder's report.
struct TDictionaryStats {
  size_t Synsets = 0;
  size_t Relations = 0;
  size_t Entries = 0;
  size_t Blocks = 0;
  size_t Tokens = 0;
  int64_t SynsetBytes = 0;
  int64_t RecordBytes = 0;
  int64_t BlockBytes = 0;
  int64_t IndexSectionBytes = 0;  // with the trailer
  int64_t FileBytes = 0;
};

// The file's bytes. A source the format cannot carry (a relation to a synset that does not
// exist, a word with ";" or ":", synsets beyond 16 MiB, more than 255 senses for one entry, a
// synset record over 4096 bytes) raises ELexorinError naming the synset or the entry.
std::vector<uint8_t> WriteDictionary(const TDictionarySource& source,
                                     TDictionaryStats* stats = nullptr);

// Writes the file to `path` through a temporary file beside it, so that a failed build leaves
// the old file (or none) and never a half-written one.
void SaveDictionary(const std::u16string& path, const TDictionarySource& source,
                    TDictionaryStats* stats = nullptr);

}  // namespace lx::wordnet
