#include "tests/spelling/spelling_fixture.h"

#include "engine/index_lookup.h"
#include "tests/engine/fixture_db.h"
#include "tests/test_support.h"

namespace lx::test {

std::u16string WriteEntries(const std::u16string& name, const std::vector<TEntry>& entries,
                            const TMorphTexts& morph) {
  std::vector<fixture::TWord> words;
  for (const TEntry& e : entries) words.emplace_back(e.Word, e.Types, e.Usage);
  fixture::TOptions options;
  options.MorphTexts = morph;
  return fixture::Write(TempPath(name), words, options).Path;
}

TSpellingFixture::TSpellingFixture(const std::u16string& path) {
  Database.SetFileName(path);
  Database.OnLoaded = [this](TLXDatabase& db) {
    db.IndexLookup()->OnBeforeFind = [this](std::u16string_view word, TWordTypes types,
                                            TInflectionForm) {
      if (types == AllWordTypes) searched_.emplace_back(word);
    };
  };
}

TSpellingFixture::~TSpellingFixture() = default;

}  // namespace lx::test
