// The spelling help on the default dictionary that the build makes from WordNet: well-known
// misspellings get the word that was meant.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/stream.h"
#include "common/utf8.h"
#include "spelling/spelling_help.h"

namespace lx {
namespace {

using ::testing::Contains;

const std::u16string kDictionary = U(LX_BUILD_DIR "/data/lexo.lx6");

TEST(WordNetSpelling, WellKnownMisspellingsGetTheWordMeant) {
  if (!FileExists(kDictionary)) GTEST_SKIP() << "the dictionary has not been built";
  TLXDatabase db;
  db.SetFileName(kDictionary);
  TSpellingOverDatabase spelling(db);
  auto offered = [&](const char16_t* word) {
    std::vector<std::u16string> words;
    for (const TNotFoundRow& row : NotFoundRows(spelling.Context(), word))
      words.insert(words.end(), row.Words.begin(), row.Words.end());
    return words;
  };
  const struct {
    const char16_t* Misspelt;
    const char16_t* Meant;
  } cases[] = {
      {u"recieve", u"receive"},
      {u"neccesary", u"necessary"},
      {u"accomodate", u"accommodate"},
      {u"definately", u"definitely"},
      {u"seperate", u"separate"},
      {u"occured", u"occurred"},
      {u"wierd", u"weird"},
      {u"nite", u"night"},
      // A derivative the dictionary does not list: its stems.
      {u"unhappyness", u"unhappy"},
      {u"unhappyness", u"happy"},
  };
  for (const auto& c : cases)
    EXPECT_THAT(offered(c.Misspelt), Contains(c.Meant)) << Utf16ToUtf8(c.Misspelt);
  // The keyword box offers the word while it is being typed.
  EXPECT_THAT(KeywordSuggestions(spelling.Context(), u"nite"), Contains(u"night"));
  EXPECT_EQ(db.OpenCount(), 0);
}

}  // namespace
}  // namespace lx
