// The phrase finder: the phrases it makes around a captured word and their order, what it
// offers and what it asks the dictionary, with an injected entry test; and the entry test on
// the default dictionary that the build makes from WordNet.
#include "desktop/phrase_finder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/stream.h"
#include "common/utf8.h"
#include "spelling/spell_context.h"

namespace lx {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

TEST(PhraseWords, DropLeadingAndTrailingWords) {
  EXPECT_EQ(DropLeadingWords(u"to kick the ", 0), u"to kick the ");
  EXPECT_EQ(DropLeadingWords(u"to kick the ", 1), u"kick the ");
  EXPECT_EQ(DropLeadingWords(u"to kick the ", 3), u"");
  EXPECT_EQ(DropLeadingWords(u"to kick", 2), u"");
  EXPECT_EQ(DropTrailingWords(u" dog barks.", 0), u" dog barks.");
  EXPECT_EQ(DropTrailingWords(u" dog barks.", 1), u" dog");
  EXPECT_EQ(DropTrailingWords(u" dog barks.", 2), u"");
  EXPECT_EQ(DropTrailingWords(u".", 1), u"");
}

// An entry test that accepts the given phrases and records what it was asked.
struct TEntries {
  std::vector<std::u16string> Accepted;
  std::vector<std::u16string> Asked;
  TEntryTest Test() {
    return [this](const std::u16string& p) {
      Asked.push_back(p);
      return std::find(Accepted.begin(), Accepted.end(), p) != Accepted.end();
    };
  }
};

TEST(PhraseFinder, WidestEntryWinsAndEveryPhraseIsOfferedInTheOrderTried) {
  TEntries entries{{u"kick the bucket", u"the bucket"}, {}};
  const TPhraseSearch s = FindPhrase(u"bucket", u"bucket", u"to kick the ", u".", entries.Test());
  EXPECT_THAT(s.Collocations,
              ElementsAre(u"to kick the bucket", u"kick the bucket", u"the bucket", u"bucket"));
  EXPECT_EQ(s.Found, u"kick the bucket");
  // Once found, nothing more is asked; the word itself never is.
  EXPECT_THAT(entries.Asked, ElementsAre(u"to kick the bucket", u"kick the bucket"));

  // The full stop after the word stays with the text after it, and is cleaned off the phrase.
  TEntries dog{{u"hot dog"}, {}};
  const TPhraseSearch hot = FindPhrase(u"hot", u"hot", u"", u" dog.", dog.Test());
  EXPECT_THAT(hot.Collocations, ElementsAre(u"hot dog", u"hot"));
  EXPECT_EQ(hot.Found, u"hot dog");
}

TEST(PhraseFinder, PunctuationAndSplitWordsKeepNeighboursOut) {
  TEntries entries;
  // Nothing before a comma joins the phrase.
  EXPECT_THAT(FindPhrase(u"dear", u"dear", u"Well, ", u"", entries.Test()).Collocations, IsEmpty());
  EXPECT_THAT(FindPhrase(u"dear", u"dear", u"Oh (my ", u"", entries.Test()).Collocations,
              ElementsAre(u"my dear", u"dear"));
  // A neighbour glued to the capture is the rest of a word the capture split.
  EXPECT_THAT(FindPhrase(u"buck", u"buck", u"", u"et list", entries.Test()).Collocations,
              IsEmpty());
  EXPECT_THAT(FindPhrase(u"buck", u"buck", u"ol", u"", entries.Test()).Collocations, IsEmpty());
  // A captured text that ends in a separator takes a glued neighbour.
  EXPECT_THAT(FindPhrase(u"re-", u"re", u"", u"enter now", entries.Test()).Collocations,
              ElementsAre(u"re-enter now", u"re-enter", u"re"));
  EXPECT_THAT(entries.Asked, ElementsAre(u"my dear", u"re-enter now", u"re-enter"));
  // Without a word there is nothing to find.
  EXPECT_THAT(FindPhrase(u"...", u"", u"a ", u" b", entries.Test()).Collocations, IsEmpty());
}

TEST(PhraseFinder, StopWordsAndLongPhrasesAreTriedButNeverOffered) {
  TEntries entries;
  const TPhraseSearch s = FindPhrase(u"cat", u"cat", u"And the ", u" the", entries.Test());
  EXPECT_THAT(s.Collocations, ElementsAre(u"the cat", u"cat"));
  EXPECT_THAT(entries.Asked, ElementsAre(u"And the cat the", u"And the cat", u"the cat the",
                                         u"the cat", u"cat the"));
  // The remnant of a contraction does not begin a phrase; the last-word list keeps its case.
  EXPECT_THAT(FindPhrase(u"go", u"go", u"ll ", u" An", entries.Test()).Collocations,
              ElementsAre(u"go An", u"go"));

  entries.Asked.clear();
  const TPhraseSearch five =
      FindPhrase(u"five", u"five", u"one two three four ", u"", entries.Test());
  EXPECT_EQ(entries.Asked.front(), u"one two three four five");
  EXPECT_THAT(five.Collocations,
              ElementsAre(u"two three four five", u"three four five", u"four five", u"five"));
}

TEST(PhraseFinder, WordOutsideCodePage1252IsOfferedButNeverLookedUp) {
  TEntries entries;
  const TPhraseSearch s = FindPhrase(u"\u03BB\u03CC\u03B3\u03BF\u03C2",
                                     u"\u03BB\u03CC\u03B3\u03BF\u03C2", u"o ", u"", entries.Test());
  EXPECT_EQ(s.Collocations.size(), 2u);
  EXPECT_THAT(entries.Asked, IsEmpty());
}

TEST(PhraseFinder, FailingDictionaryKeepsThePhrasesTriedSoFar) {
  int calls = 0;
  const TPhraseSearch s =
      FindPhrase(u"bucket", u"bucket", u"to kick the ", u"", [&](const std::u16string&) -> bool {
        if (++calls == 2) throw std::runtime_error("damaged");
        return false;
      });
  EXPECT_THAT(s.Collocations, ElementsAre(u"to kick the bucket", u"kick the bucket"));
  EXPECT_TRUE(s.Found.empty());
}

const std::u16string kDictionary = U(LX_BUILD_DIR "/data/lexo.lx6");

class WordNetPhrases : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!FileExists(kDictionary)) GTEST_SKIP() << "the dictionary has not been built";
    db_.SetFileName(kDictionary);
    open_.emplace(db_);
    spelling_.emplace(db_);
  }
  bool IsEntry(const std::u16string& p) { return IsEntryPhrase(spelling_->Context(), p); }

  TLXDatabase db_;
  std::optional<TSpellOpen> open_;
  std::optional<TSpellingOverDatabase> spelling_;
};

TEST_F(WordNetPhrases, EntriesAndTheirInflectedFormsOnly) {
  EXPECT_TRUE(IsEntry(u"kick the bucket"));
  EXPECT_TRUE(IsEntry(u"kicked the bucket"));
  EXPECT_TRUE(IsEntry(u"hot dog"));
  EXPECT_TRUE(IsEntry(u"Hot Dogs"));
  EXPECT_TRUE(IsEntry(u" hot dog "));
  // Not an entry, though it begins one.
  EXPECT_FALSE(IsEntry(u"kick the"));
  EXPECT_FALSE(IsEntry(u"the bucket kicked"));
  // The test leaves the morpher as it found it.
  EXPECT_FALSE(db_.Morpher().InflectAll());

  auto found = [&](const char16_t* captured, const char16_t* before, const char16_t* after) {
    return FindPhrase(captured, captured, before, after,
                      [&](const std::u16string& p) { return IsEntry(p); })
        .Found;
  };
  EXPECT_EQ(found(u"bucket", u"Then he kicked the ", u"."), u"kicked the bucket");
  EXPECT_EQ(found(u"hot", u"A ", u" dog, please"), u"hot dog");
  EXPECT_EQ(found(u"dog", u"the lazy ", u" sleeps"), u"");
}

}  // namespace
}  // namespace lx
