// The staged suggester on small dictionaries: which candidates it makes, in which order, which
// the index accepts, and when its stages stop.
#include "spelling/suggester.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "common/errors.h"
#include "common/utf8.h"
#include "tests/engine/fixture_db.h"
#include "tests/spelling/spelling_fixture.h"
#include "tests/test_support.h"

namespace lx {
namespace {

using test::TSpellingFixture;
using test::WriteEntries;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::Not;

std::vector<std::u16string> Items(const TStringList<>& list) {
  std::vector<std::u16string> items;
  for (int i = 0; i < list.Count(); ++i) items.push_back(list[i]);
  return items;
}

// Every candidate in order: with NoIndexCheck the suggester takes each one unchecked, without
// opening the file (which does not exist).
std::vector<std::u16string> Candidates(const std::u16string& word, bool allStages = false) {
  TSpellingFixture f(TempPath(u"spelling_no_such_file.lx6"));
  TStringList<> results;
  SpellingSuggestions(f.Context(), word, results, allStages, true);
  return Items(results);
}

std::vector<std::u16string> Suggest(TSpellingFixture& f, const std::u16string& word,
                                    bool allStages = false) {
  TStringList<> results;
  SpellingSuggestions(f.Context(), word, results, allStages, false);
  return Items(results);
}

// The position of a word among the words searched, or the count when it was not searched.
size_t SearchedAt(const TSpellingFixture& f, const std::u16string& word) {
  const auto& s = f.Searched();
  return size_t(std::find(s.begin(), s.end(), word) - s.begin());
}

TEST(SpellingSuggestions, ShortWordsPatternsAndPastedPagesGiveNothing) {
  // The file does not exist: any access would throw.
  TSpellingFixture f(TempPath(u"spelling_no_such_file.lx6"));
  for (const char16_t* word : {u"ab", u"a?c", u"abc*", u"ab\\c", u"ab[c]"}) {
    TStringList<> results;
    SpellingSuggestions(f.Context(), word, results, true, false);
    EXPECT_TRUE(results.Empty()) << Utf16ToUtf8(word);
  }
  EXPECT_EQ(f.Database.OpenCount(), 0);
  EXPECT_FALSE(Candidates(std::u16string(kMaxSpellingWordLength, u'b')).empty());
  EXPECT_TRUE(Candidates(std::u16string(kMaxSpellingWordLength + 1, u'b')).empty());
}

TEST(SpellingSuggestions, PartsOfAPhraseAreCheckedFirst) {
  TSpellingFixture f(WriteEntries(u"spelling_phrase.lx6", {{u"ice"}, {u"cream"}}));
  const std::vector<std::u16string> parts = Suggest(f, u"ice-cream");
  ASSERT_GE(parts.size(), 2u);
  EXPECT_EQ(parts[0], u"ice");
  EXPECT_EQ(parts[1], u"cream");
  f.ClearSearched();
  Suggest(f, u"ice cream");
  ASSERT_GE(f.Searched().size(), 2u);
  EXPECT_EQ(f.Searched()[0], u"ice");
  EXPECT_EQ(f.Searched()[1], u"cream");
  // A part of one character is not checked.
  f.ClearSearched();
  Suggest(f, u"a-cream");
  ASSERT_FALSE(f.Searched().empty());
  EXPECT_EQ(f.Searched()[0], u"cream");
}

TEST(SpellingSuggestions, RulesReplaceOneOccurrenceWhereTheirPlaceAndNotAfterAllow) {
  // "a" to "e" not after a vowel: the a of "boat" is skipped.
  EXPECT_THAT(Candidates(u"bat"), Contains(u"bet"));
  EXPECT_THAT(Candidates(u"boat"), Not(Contains(u"boet")));
  // End rules replace only an occurrence that ends the word, also in a word no longer than
  // the pattern.
  EXPECT_THAT(Candidates(u"holy"), Contains(u"hoely"));
  EXPECT_THAT(Candidates(u"holy"), Contains(u"holly"));
  EXPECT_THAT(Candidates(u"lyly"), Contains(u"lyely"));
  EXPECT_THAT(Candidates(u"lyly"), Not(Contains(u"elyly")));
  EXPECT_THAT(Candidates(u"ery"), Contains(u"erary"));
  // A start rule whose pattern stands elsewhere yields nothing, not even its reverse ("ps" to
  // "sc"); without the pattern the reverse is tried.
  EXPECT_THAT(Candidates(u"zoo"), Contains(u"xoo"));
  EXPECT_THAT(Candidates(u"azoz"), Not(Contains(u"axoz")));
  EXPECT_THAT(Candidates(u"pssc"), Not(Contains(u"scsc")));
  EXPECT_THAT(Candidates(u"psat"), Contains(u"scat"));
  // After an occurrence, another is looked for only while the pattern fits before the last
  // character: the last i of "bii" is never reached ("i" to "a").
  EXPECT_THAT(Candidates(u"bii"), Contains(u"bai"));
  EXPECT_THAT(Candidates(u"bii"), Not(Contains(u"bia")));
}

TEST(SpellingSuggestions, AnAcceptedOccurrenceEndsItsRule) {
  TSpellingFixture f(WriteEntries(u"spelling_occurrence.lx6", {{u"beba"}}));
  EXPECT_THAT(Suggest(f, u"baba"), Contains(u"beba"));
  // Stage 1 never tried the second a; stage 2, which begins with "babae", may.
  EXPECT_LT(SearchedAt(f, u"beba"), SearchedAt(f, u"babae"));
  EXPECT_GT(SearchedAt(f, u"babe"), SearchedAt(f, u"babae"));
}

TEST(SpellingSuggestions, LaterStagesRunOnlyWhileFewWordsAreFound) {
  // Stage 1 finds three words for "cat", in the order of its rules ("a" to "e", "c" to "k",
  // "at" to "ite"): stage 2 and its "cate" are skipped, unless all stages are asked for.
  TSpellingFixture three(WriteEntries(u"spelling_three.lx6", {{u"kat"}, {u"cet"}, {u"cite"}}));
  EXPECT_THAT(Suggest(three, u"cat"), ElementsAre(u"cet", u"kat", u"cite"));
  EXPECT_EQ(SearchedAt(three, u"cate"), three.Searched().size());
  three.ClearSearched();
  Suggest(three, u"cat", true);
  EXPECT_LT(SearchedAt(three, u"cate"), three.Searched().size());
  // Stage 4 ("a" to "u") only while nothing was found.
  TSpellingFixture one(WriteEntries(u"spelling_one.lx6", {{u"cut"}, {u"kat"}}));
  EXPECT_THAT(Suggest(one, u"cat"), ElementsAre(u"kat"));
  TSpellingFixture none(WriteEntries(u"spelling_none.lx6", {{u"cut"}}));
  EXPECT_THAT(Suggest(none, u"cat"), ElementsAre(u"cut"));
  // Stage 2 offers the word with an "e" unless it ends in a lower-case one.
  EXPECT_THAT(Candidates(u"ben", true), Contains(u"bene"));
  EXPECT_THAT(Candidates(u"bee", true), Not(Contains(u"beee")));
  EXPECT_THAT(Candidates(u"bE", true), Not(Contains(u"bEe")));
  EXPECT_THAT(Candidates(u"beE", true), Contains(u"beEe"));
}

TEST(SpellingSuggestions, DoublesSwapsAndDeletions) {
  TSpellingFixture f(
      WriteEntries(u"spelling_necessary.lx6", {{u"necessary", WordTypeBit(wtAdjective)}}));
  // The single s doubled, then the double c undone.
  EXPECT_THAT(Suggest(f, u"neccesary"), ElementsAre(u"necessary"));
  EXPECT_LT(SearchedAt(f, u"neccessary"), SearchedAt(f, u"necessary"));
  // The first letter is never doubled, a double at the first two positions never undone, and
  // the double just made is not undone again.
  EXPECT_THAT(Candidates(u"bat"), Not(Contains(u"bbat")));
  EXPECT_THAT(Candidates(u"bat"), Contains(u"batt"));
  EXPECT_THAT(Candidates(u"bat"), Not(Contains(u"bat")));
  EXPECT_THAT(Candidates(u"llama"), Contains(u"llamma"));
  EXPECT_THAT(Candidates(u"llama"), Not(Contains(u"lamma")));
  // Three letters get swaps but no deletions; swapping equal neighbours gives the word itself.
  EXPECT_THAT(Candidates(u"bat"), Contains(u"abt"));
  EXPECT_THAT(Candidates(u"bat"), Not(Contains(u"bt")));
  EXPECT_THAT(Candidates(u"boot"), Contains(u"boot"));
  EXPECT_THAT(Candidates(u"boot"), Contains(u"bot"));
}

TEST(SpellingSuggestions, FoundWordsTakeTheDictionarySpellingAndInflectionsTheirRightForm) {
  test::TMorphTexts morph;
  morph[size_t(TMorphText::IrregularNouns)] = "\nmouse,mice\n";
  TSpellingFixture f(WriteEntries(u"spelling_forms.lx6", {{u"Paris"}, {u"mouse"}}, morph));
  EXPECT_THAT(Suggest(f, u"parsi"), ElementsAre(u"Paris"));
  // A regular plural of a noun whose plural is irregular gives the irregular one first; the
  // index knows it through its base.
  const std::vector<std::u16string> mice = Suggest(f, u"mouses");
  ASSERT_FALSE(mice.empty());
  EXPECT_EQ(mice[0], u"mice");
  EXPECT_EQ(f.Database.OpenCount(), 0);
}

TEST(SpellingSuggestions, ExtraSpellingsComeLastAndOnlyWithAllStages) {
  const std::u16string path = WriteEntries(u"spelling_extra.lx6", {{u"kat"}});
  TLXDatabase db;
  db.SetFileName(path);
  TSpellFieldValues fields;
  int asked = 0;
  TSpellContext context(db, fields.Fields(), {}, [&](const std::u16string&, TStringList<>& list) {
    ++asked;
    list.Add(u"kaat");
    list.Add(u"kat");
  });
  TStringList<> results;
  SpellingSuggestions(context, u"cat", results, false, false);
  EXPECT_EQ(asked, 0);
  results.Clear();
  SpellingSuggestions(context, u"cat", results, true, false);
  EXPECT_EQ(asked, 1);
  // Taken unchecked, and once.
  EXPECT_THAT(Items(results), ElementsAre(u"kat", u"kaat"));
  results.Clear();
  SpellingSuggestions(context, u"cat", results, true, true);
  EXPECT_EQ(asked, 1);
}

TEST(SpellingSuggestions, AFailingIndexEndsTheRunWithTheFileClosed) {
  const std::u16string path = TempPath(u"spelling_damaged.lx6");
  fixture::WriteBytes(path, std::vector<uint8_t>(200, 0xEE));
  TSpellingFixture f(path);
  TStringList<> results;
  EXPECT_THROW(SpellingSuggestions(f.Context(), u"cat", results, false, false), ELexorinError);
  EXPECT_EQ(f.Database.OpenCount(), 0);
}

}  // namespace
}  // namespace lx
