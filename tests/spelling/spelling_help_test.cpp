// What the main window offers from the engines, on small dictionaries: the not-found view's
// rows, the Spelling button's menu, the keyword box's suggestions and the sound-alikes.
#include "spelling/spelling_help.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "spelling/suggester.h"
#include "tests/spelling/spelling_fixture.h"
#include "tests/test_support.h"

namespace lx {
namespace {

using test::TEntry;
using test::TSpellingFixture;
using test::WriteEntries;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

using test::kAdjective;
using test::kNoun;
using test::kVerb;

std::vector<TEntry> HappyWords() {
  return {{u"happy", kAdjective},
          {u"unhappy", kAdjective},
          {u"happiness"},
          {u"unhappiness"},
          {u"walk", kVerb},
          {u"hap"},
          {u"hapless", kAdjective},
          {u"haply"},
          {u"happen", kVerb},
          {u"happy hour"},
          {u"happy-go-lucky"},
          {u"hapshit", kNoun, ufVulgar},
          {u"ice cap"},
          {u"ice cream"},
          {u"icecap"},
          {u"kwiki"},
          {u"quick", kAdjective}};
}

TEST(NotFoundRows, StemsThenTheOtherSuggestions) {
  TSpellingFixture f(WriteEntries(u"help_rows.lx6", HappyWords()));
  const std::vector<TNotFoundRow> rows = NotFoundRows(f.Context(), u"unhappyness");
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].Caption, u"May be derived from ");
  EXPECT_THAT(rows[0].Words, ElementsAre(u"unhappy", u"happy"));
  EXPECT_EQ(rows[1].Caption, u"Also try ");
  EXPECT_THAT(rows[1].Words, ElementsAre(u"unhappiness"));
  // Without stems the suggestions take the first row; a suggestion that is a stem (the phrase
  // part "walk") is not offered again.
  const std::vector<TNotFoundRow> walk = NotFoundRows(f.Context(), u"walk-er");
  ASSERT_EQ(walk.size(), 1u);
  EXPECT_EQ(walk[0].Caption, u"May be derived from ");
  EXPECT_THAT(walk[0].Words, ElementsAre(u"walk"));
  const std::vector<TNotFoundRow> tries = NotFoundRows(f.Context(), u"hapyp");
  ASSERT_EQ(tries.size(), 1u);
  EXPECT_EQ(tries[0].Caption, u"Try ");
  EXPECT_THAT(NotFoundRows(f.Context(), u"hx"), IsEmpty());
}

TEST(SpellingMenuWords, AtMostTwentyOneWithoutTheWordsOwnKey) {
  // A dictionary of the first candidates of one word, so that more than 21 are found.
  TSpellFieldValues unchecked;
  TLXDatabase none;
  TSpellContext candidatesOnly(none, unchecked.Fields(), {}, {});
  TStringList<> candidates;
  SpellingSuggestions(candidatesOnly, u"abcdefgh", candidates, true, true);
  ASSERT_GT(candidates.Count(), 30);
  std::vector<TEntry> entries;
  for (int i = 0; i < 30; ++i) entries.push_back({candidates[i]});
  TSpellingFixture many(WriteEntries(u"help_menu.lx6", entries));
  const std::vector<std::u16string> words = SpellingMenuWords(many.Context(), u"abcdefgh");
  ASSERT_EQ(words.size(), 21u);
  EXPECT_EQ(words[0], candidates[0]);
  // "Boot", found for the swapped o's of "boot", has the word's own key.
  TSpellingFixture boot(WriteEntries(u"help_boot.lx6", {{u"Boot"}, {u"bot"}}));
  EXPECT_THAT(SpellingMenuWords(boot.Context(), u"boot"), ElementsAre(u"bot"));
  EXPECT_THAT(SpellingMenuWords(boot.Context(), u" b "), IsEmpty());
}

TEST(KeywordSuggestions, CompletionsThenStemsSuggestionsAndSoundAlikes) {
  TSpellingFixture f(WriteEntries(u"help_keyword.lx6", HappyWords()));
  // One word: one-word entries (a hyphen is no space) and phrases that begin with the word and
  // a space; the vulgar word is hidden; fewer than 8, so the separator, the suggestions of
  // "happ" and the sound-alikes that are no suggestion follow.
  EXPECT_THAT(KeywordSuggestions(f.Context(), u"happ"),
              ElementsAre(u"happen", u"happiness", u"happy", u"happy-go-lucky", u"-", u"hap",
                          u"hapless", u"haply"));
  // The only suggestion of "happy" is the word itself: no separator is left at the end.
  EXPECT_THAT(KeywordSuggestions(f.Context(), u"happy"),
              ElementsAre(u"happy", u"happy-go-lucky", u"happy hour"));
  // A phrase: entries whose first space stands where its own does.
  const std::vector<std::u16string> ice = KeywordSuggestions(f.Context(), u"ice c");
  ASSERT_GE(ice.size(), 2u);
  EXPECT_EQ(ice[0], u"ice cap");
  EXPECT_EQ(ice[1], u"ice cream");
  // No stems and no suggestions: the completions and the sound-alikes, without the separator.
  EXPECT_THAT(KeywordSuggestions(f.Context(), u"kwik"), ElementsAre(u"kwiki", u"quick"));
}

TEST(KeywordSuggestions, EightCompletionsAreAllThereIs) {
  std::vector<TEntry> words;
  for (const char16_t* w :
       {u"bana", u"banb", u"banc", u"band", u"bane", u"banf", u"bang", u"banh", u"bat"})
    words.push_back({w});
  TSpellingFixture f(WriteEntries(u"help_eight.lx6", words));
  EXPECT_EQ(KeywordSuggestions(f.Context(), u"ban").size(), 8u);
}

TEST(SoundAlikeSpellings, NeighboursWithTheWordsMetaphoneOrSpellingKey) {
  TSpellingFixture f(WriteEntries(u"help_sound.lx6", {{u"fone"},
                                                      {u"phone"},
                                                      {u"fun"},
                                                      {u"fan"},
                                                      {u"fob"},
                                                      {u"funk", kNoun, ufVulgar},
                                                      {u"phoneme"}}));
  TStringList<> list;
  list.Add(u"old");
  SoundAlikeSpellings(f.Context(), u"fone", list);
  std::vector<std::u16string> words;
  for (int i = 0; i < list.Count(); ++i) words.push_back(list[i]);
  EXPECT_THAT(words, ElementsAre(u"fan", u"fun", u"phone"));
}

}  // namespace
}  // namespace lx
