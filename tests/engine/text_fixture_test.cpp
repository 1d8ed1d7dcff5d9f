// Dictionaries built at test time from the builder's text sources (tests/fixtures/dictionary),
// looked up in both builds.
#include <gtest/gtest.h>

#include "common/utf8.h"
#include "engine/database.h"
#include "engine/word_lookup.h"
#include "tests/test_support.h"
#include "tools/lx6build/text_source.h"

namespace lx {
namespace {

TEST(TextFixture, ATextSourceBuildsADictionaryTheLookupReads) {
  const std::u16string path = TempPath(u"text_fixture_basic.lx6");
  wordnet::BuildTextDictionary(LX_FIXTURE_DIR "/dictionary/basic.txt", path);
  TLXDatabase db;
  db.SetFileName(path);
  db.LookupWord(u"dog");
  const TWordLookup& result = db.WordLookup();
  ASSERT_EQ(result.Senses().Count(), 3);
  EXPECT_EQ(result.GetSense(0).KeyWord, u"dog");
  EXPECT_EQ(result.GetSense(0).Gloss, u"a member of the genus Canis");
  EXPECT_EQ(result.GetSense(2).WordType, wtVerb);
  ASSERT_EQ(result.FoundWords().Count(), 1);
  EXPECT_EQ(result.GetWordRecord(0).Pronunciation, u"d\u00F4g");
  // The entry "dogs" names "dog" as its main spelling; the plural's base adds dog's other sense.
  db.LookupWord(u"dogs");
  ASSERT_EQ(result.Senses().Count(), 3);
  EXPECT_EQ(result.GetSense(0).KeyWord, u"dog");
  EXPECT_EQ(db.Morpher().Inflect(u"mouse", ifPlural), u"mice");
}

}  // namespace
}  // namespace lx
