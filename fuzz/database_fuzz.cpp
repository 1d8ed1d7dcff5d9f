// Arbitrary bytes as a whole database file: loading the index fails cleanly or succeeds; every
// block, entry and word record it names then reads safely or fails cleanly; word lists and word
// types stay in bounds; and an index that loaded is saved and loads back the same.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

#include "common/errors.h"
#include "common/stream.h"
#include "engine/database.h"
#include "engine/index_lookup.h"
#include "fuzz/fuzz_support.h"

namespace {

using lx::fuzz::Check;
using lx::fuzz::TMemoryDatabase;

// One open scope spans the whole walk, so the blocks and the records they name are read through
// the same stream. The two caps of 64 bound the work per input: at most 64 × 64 = 4096 entries,
// however many a damaged index claims.
void ReadBlocks(TMemoryDatabase& db) {
  lx::TIndexLookup& index = *db.IndexLookup();
  lx::TDatabaseOpenScope open(db);
  const int blocks = std::min(index.BlockKeys.Count(), 64);
  for (int j = 0; j < blocks; ++j) {
    try {
      index.LoadBlock(index.BlockKeys[j], open.Stream());
    } catch (const lx::ELXError&) {
      // A refused block must leave the default block current, not a half-read one.
      Check(&index.Current() == &index.DefaultBlock());
      continue;
    }
    lx::TIndexDiskRec& block = index.Current();
    for (int e = 0; e < std::min(block.Count(), 64); ++e) {
      lx::TIndexRec& rec = block.GetRec(e);
      try {
        rec.LoadRootInfo(open.Stream(), db.Trailer.WordRecordBase);
        for (int32_t offset : rec.Root->SynsetOffsets) {
          // Caught per offset, so one bad synset offset does not keep the record's later offsets
          // from being tried.
          try {
            Check(db.GetWordType(offset) < lx::WordTypeCount);
          } catch (const lx::ELXError&) {
          }
        }
      } catch (const lx::ELXError&) {
      }
    }
  }
  Check(index.Cache().size() <= size_t(lx::TIndexLookup::kCacheCapacity));
}

void ReadWordLists(TMemoryDatabase& db) {
  lx::TIndexLookup& index = *db.IndexLookup();
  for (const char16_t* word : {u"m", u"a", u"zzz"}) {
    lx::TIndexStringList list;
    try {
      const int at = index.GetWordList(list, 20, word, word[0] == u'a');
      // With 20 words listed, -1 to 19 pass; with an empty list the max still lets 0 through
      // beside -1.
      Check(at >= -1 && at < std::max(list.Count(), 1));
    } catch (const lx::ELXError&) {
    }
  }
}

// Nothing is caught here: once an index has loaded, an ELXError from saving or reloading it
// escapes and ends the run as a failure.
void CheckSavedIndexLoadsBack(TMemoryDatabase& db, const std::string& bytes) {
  const int32_t indexOffset = db.Trailer.IndexOffset;
  lx::TMemoryStream out(bytes.substr(0, size_t(indexOffset)));
  // Moves past the copied prefix, so that the index is written after the records instead of over
  // them.
  out.Seek(indexOffset);
  db.SaveIndex(out);
  TMemoryDatabase again(out.AsString());
  again.LoadIndex();
  Check(again.Trailer == db.Trailer);
  Check(again.Compressor().SameTable(db.Compressor()));
  const auto& a = db.IndexLookup()->BlockKeys;
  const auto& b = again.IndexLookup()->BlockKeys;
  // Must precede the loop, which indexes both lists by a's count.
  Check(a.Count() == b.Count());
  for (int i = 0; i < a.Count(); ++i) Check(a[i] == b[i] && a.Objects(i) == b.Objects(i));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  TMemoryDatabase db(bytes);
  bool loaded = true;
  try {
    db.LoadIndex();
  } catch (const lx::ELXError&) {
    loaded = false;
    // A failed load leaves no keys, so ReadBlocks below loads nothing, while ReadWordLists still
    // queries the empty index.
    Check(db.IndexLookup()->BlockKeys.Count() == 0);
  }
  Check(db.OpenCount() == 0);
  ReadBlocks(db);
  ReadWordLists(db);
  if (loaded) CheckSavedIndexLoadsBack(db, bytes);
  return 0;
}
