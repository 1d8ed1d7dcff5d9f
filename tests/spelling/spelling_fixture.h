// Small dictionaries for the spelling engines' tests: index entries only (the engines read no
// senses), written with the engine's own writers, and a context over them that records which
// words the index was asked for.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/database.h"
#include "engine/morpher.h"
#include "spelling/spell_context.h"

namespace lx::test {

constexpr TWordTypes kNoun = WordTypeBit(wtNoun);
constexpr TWordTypes kVerb = WordTypeBit(wtVerb);
constexpr TWordTypes kAdjective = WordTypeBit(wtAdjective);

struct TEntry {
  std::u16string Word;
  TWordTypes Types = WordTypeBit(wtNoun);
  TUsageFlags Usage = 0;
};

// The morphology texts of the files, by TMorphText; empty means the regular rules only.
using TMorphTexts = std::array<std::string, kMorphTextCount>;

// Writes the entries to the scratch file `name` and returns its path.
std::u16string WriteEntries(const std::u16string& name, const std::vector<TEntry>& entries,
                            const TMorphTexts& morph = {});

// The spelling help over one fixture file, without a window, vulgar words hidden.
class TSpellingFixture {
 public:
  explicit TSpellingFixture(const std::u16string& path);
  ~TSpellingFixture();

  TSpellContext& Context() { return spelling_.Context(); }
  // The words the index was asked for as themselves (not the base forms a search tries), in
  // order, from the first index load on.
  const std::vector<std::u16string>& Searched() const { return searched_; }
  void ClearSearched() { searched_.clear(); }

  TLXDatabase Database;

 private:
  std::vector<std::u16string> searched_;
  TSpellingOverDatabase spelling_{Database, [](TUsageFlags f) { return (f & ufVulgar) == 0; }};
};

}  // namespace lx::test
