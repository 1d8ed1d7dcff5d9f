#include "mainwindow/random_word.h"

#include "engine/database.h"
#include "engine/index_lookup.h"

namespace lx {

std::optional<std::u16string> GetRandomWord(TLXDatabase& database,
                                            const std::function<bool(TUsageFlags)>& allowed,
                                            const std::function<uint32_t(uint32_t)>& random) {
  TDatabaseOpenScope open(database);
  database.LoadIndex();
  TIndexLookup* index = database.IndexLookup();
  if (!index || index->BlockKeys.Count() == 0) return std::nullopt;
  const uint32_t blocks = uint32_t(index->BlockKeys.Count());
  for (int b = 0; b < kRandomWordBlocks; ++b) {
    index->LoadBlock(index->BlockKeys[int(random(blocks) % blocks)], open.Stream());
    const TIndexDiskRec& block = index->Current();
    if (block.Count() == 0) continue;
    for (int t = 0; t < kRandomWordTries; ++t) {
      const TIndexRec& entry = block.GetRec(int(random(uint32_t(block.Count())) % block.Count()));
      if (allowed(entry.Usage)) return entry.Word;
    }
  }
  return std::nullopt;
}

}  // namespace lx
