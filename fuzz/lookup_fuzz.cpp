// Arbitrary bytes as a whole database file, looked up as the lookup window would: the words of
// its first blocks, possessives and inflected forms, then every relation view to some depth.
// Each step succeeds or fails with ELXError, the file is closed afterwards, the result stays
// consistent, and the next step works on the same object.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "common/errors.h"
#include "common/stream.h"
#include "engine/database.h"
#include "engine/index_lookup.h"
#include "engine/word_lookup.h"
#include "fuzz/fuzz_support.h"

namespace {

using lx::fuzz::Check;
using lx::fuzz::TMemoryDatabase;

// A few words of the file itself, so that lookups reach its records and synsets.
std::vector<std::u16string> WordsOf(TMemoryDatabase& db) {
  std::vector<std::u16string> words = {u"a", u"dog's", u"walks", u"greys"};
  lx::TIndexLookup& index = *db.IndexLookup();
  lx::TDatabaseOpenScope open(db);
  for (int j = 0; j < index.BlockKeys.Count() && j < 3; ++j) {
    try {
      index.LoadBlock(index.BlockKeys[j], open.Stream());
    } catch (const lx::ELXError&) {
      continue;
    }
    const lx::TIndexDiskRec& block = index.Current();
    for (int e = 0; e < block.Count() && e < 4; ++e) words.push_back(block.GetRec(e).Word);
  }
  return words;
}

void CheckResult(const lx::TWordLookup& result) {
  Check(result.ShownSenses().Count() <= result.Senses().Count());
  Check(result.SelectedSense() >= -1 && result.SelectedSense() < result.Senses().Count());
  for (const auto& item : result.FoundWords()) Check(item.Object && item.Object->RefCount() >= 1);
}

void LookUpRelated(TMemoryDatabase& db) {
  lx::TWordLookup& result = db.WordLookup();
  for (int type = 0; type <= lx::rtSynonyms; ++type) {
    const auto relation = static_cast<lx::TRelationType>(type);
    try {
      bool more = false;
      result.GetRelatedWords(relation);
      result.GetRelatedWordsDeep(relation, 3, more);
      result.HasRelation(relation);
    } catch (const lx::ELXError&) {
    }
    Check(db.OpenCount() == 0);
  }
  if (result.Senses().Count() > 0) {
    try {
      result.SelectSense(result.Senses().Count() - 1);
      result.GetRelatedWordsSet(0x1FFF);
    } catch (const lx::ELXError&) {
    }
  }
  CheckResult(result);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  TMemoryDatabase db(bytes);
  try {
    db.LoadIndex();
  } catch (const lx::ELXError&) {
  }
  for (const std::u16string& word : WordsOf(db)) {
    for (const std::u16string& form : {word, word + u"s", word + u"'s"}) {
      try {
        db.LookupWord(form);
      } catch (const lx::ELXError&) {
      }
      Check(db.OpenCount() == 0);
      CheckResult(db.WordLookup());
      LookUpRelated(db);
      try {
        db.WordExists(form);
      } catch (const lx::ELXError&) {
      }
    }
  }
  return 0;
}
