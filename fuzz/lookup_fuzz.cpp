// Arbitrary bytes as a whole database file, looked up as the lookup window would: the words of
// its first blocks, possessives and inflected forms, the irregular forms and spelling variants
// of its own morphology texts (found only through the base-form search), then every relation
// view to some depth.
// Each step succeeds or fails with ELXError, the file is closed afterwards, the result stays
// consistent, and the next step works on the same object.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/errors.h"
#include "common/stream.h"
#include "common/utf8.h"
#include "engine/database.h"
#include "engine/index_lookup.h"
#include "engine/morpher.h"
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

// A few forms of each irregular list (the fields after a line's base) and of the spelling
// variants (either side of "="), as the file's morphology texts give them.
std::vector<std::u16string> IrregularFormsOf(TMemoryDatabase& db) {
  std::vector<std::u16string> forms;
  auto take = [&](std::string_view text, std::string_view separators, bool skipFirst) {
    size_t taken = 0;
    size_t start = 0;
    while (start < text.size() && taken < 4) {
      size_t end = text.find('\n', start);
      if (end == std::string_view::npos) end = text.size();
      const std::string_view line = text.substr(start, end - start);
      start = end + 1;
      size_t from = 0;
      for (bool first = true; from <= line.size(); first = false) {
        size_t to = line.find_first_of(separators, from);
        if (to == std::string_view::npos) to = line.size();
        std::u16string form;
        if (!(first && skipFirst) && to > from &&
            lx::TryUtf8ToUtf16(line.substr(from, to - from), form)) {
          forms.push_back(std::move(form));
          ++taken;
        }
        from = to + 1;
      }
    }
  };
  for (int list = 0; list < 3; ++list) take(db.Morpher().IrregularText(list), ",", true);
  take(db.Morpher().Text(lx::TMorphText::SpellingVariants), "=;", false);
  return forms;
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
  std::vector<std::u16string> words = WordsOf(db);
  for (std::u16string& form : IrregularFormsOf(db)) words.push_back(std::move(form));
  for (const std::u16string& word : words) {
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
