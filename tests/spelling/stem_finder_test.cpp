// The stem finder on small dictionaries: chains of affixes, the word types a row accepts, the
// rows that run only when others found nothing, and the spelling of what it finds.
#include "spelling/stem_finder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/spelling/spelling_fixture.h"
#include "tests/test_support.h"

namespace lx {
namespace {

using test::TEntry;
using test::TSpellingFixture;
using test::WriteEntries;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Not;

using test::kAdjective;
using test::kNoun;
using test::kVerb;

std::vector<std::u16string> Stems(TSpellingFixture& f, const std::u16string& word) {
  TStringList<> results;
  FindStems(f.Context(), word, results);
  std::vector<std::u16string> items;
  for (int i = 0; i < results.Count(); ++i) items.push_back(results[i]);
  return items;
}

TEST(FindStems, ShortWordsGiveNothingWithoutTheFile) {
  TSpellingFixture f(TempPath(u"spelling_no_such_file.lx6"));
  EXPECT_THAT(Stems(f, u"ed"), IsEmpty());
  EXPECT_EQ(f.Database.OpenCount(), 0);
}

TEST(FindStems, BasesAreStrippedAgainDownAChain) {
  TSpellingFixture f(
      WriteEntries(u"stems_chain.lx6",
                   {{u"unhappy", kAdjective}, {u"happy", kAdjective}, {u"happiness", kNoun}}));
  // "iness" to "y" gives unhappy; "un" then strips the word itself first (happiness, no verb,
  // adjective or adverb) and then that base.
  EXPECT_THAT(Stems(f, u"unhappiness"), ElementsAre(u"unhappy", u"happy"));
  const auto& searched = f.Searched();
  EXPECT_THAT(searched, Contains(u"happiness"));
  // Found by "iness", the word is not tried with "ness".
  EXPECT_THAT(searched, Not(Contains(u"unhappi")));
}

TEST(FindStems, EachBaseIsSearchedOnce) {
  // "satan" comes from "satanic" ("ic" to nothing) and again from "satany" ("ic" to "y", then
  // "y" to nothing): the second time ends that row unsearched.
  TSpellingFixture f(WriteEntries(u"stems_once.lx6", {{u"walk"}}));
  Stems(f, u"satanic");
  std::vector<std::u16string> searched = f.Searched();
  EXPECT_THAT(searched, Contains(u"satan"));
  std::sort(searched.begin(), searched.end());
  EXPECT_EQ(std::adjacent_find(searched.begin(), searched.end()), searched.end());
}

TEST(FindStems, ABaseCountsOnlyWithAWordTypeOfItsRow) {
  TSpellingFixture noun(WriteEntries(u"stems_noun.lx6", {{u"walk", kNoun}}));
  EXPECT_THAT(Stems(noun, u"walker"), IsEmpty());
  TSpellingFixture verb(WriteEntries(u"stems_verb.lx6", {{u"walk", kVerb}}));
  EXPECT_THAT(Stems(verb, u"walker"), ElementsAre(u"walk"));
}

TEST(FindStems, RowsThatRunOnlyWhenOthersFoundNothing) {
  TSpellingFixture f(WriteEntries(u"stems_tion.lx6", {{u"organise", kVerb}, {u"create", kVerb}}));
  // "isation" found a base: "tion" to "te" does not run.
  EXPECT_THAT(Stems(f, u"organisation"), ElementsAre(u"organise"));
  EXPECT_THAT(f.Searched(), Not(Contains(u"organisate")));
  // Without it, "tion" to "te" does, and then "tion" to "t" does not.
  f.ClearSearched();
  EXPECT_THAT(Stems(f, u"creation"), ElementsAre(u"create"));
  EXPECT_THAT(f.Searched(), Not(Contains(u"creat")));
}

TEST(FindStems, AffixesWithAnSAreTriedWhenThePlainOneFoundNothing) {
  TSpellingFixture f(WriteEntries(u"stems_ettes.lx6", {{u"kitchen", kNoun}}));
  EXPECT_THAT(Stems(f, u"kitchenette"), ElementsAre(u"kitchen"));
  EXPECT_THAT(Stems(f, u"kitchenettes"), ElementsAre(u"kitchen"));
}

TEST(FindStems, SuffixesLowerTheStemPrefixesKeepItAndFoundBasesTakeTheDictionarySpelling) {
  TSpellingFixture f(WriteEntries(u"stems_case.lx6", {{u"Paris", kNoun}, {u"happy", kAdjective}}));
  EXPECT_THAT(Stems(f, u"Parisian"), ElementsAre(u"Paris"));
  EXPECT_THAT(f.Searched(), Contains(u"paris"));
  f.ClearSearched();
  EXPECT_THAT(Stems(f, u"unHappy"), ElementsAre(u"happy"));
  EXPECT_THAT(f.Searched(), Contains(u"Happy"));
}

}  // namespace
}  // namespace lx
