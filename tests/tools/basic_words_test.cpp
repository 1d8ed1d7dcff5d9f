// The Basic English list from WordNet's sense-tag counts: the most tagged single words, spelt as
// the dictionary spells them, ties at the limit taken together; and the list of the real WordNet.
#include "tools/lx6build/basic_words.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "common/stream.h"
#include "common/utf8.h"
#include "tests/test_support.h"
#include "tools/lx6build/wordnet_reader.h"

namespace lx::wordnet {
namespace {

using ::testing::ElementsAre;

// Binary mode keeps the line ends exactly as given. The stream is a temporary that closes at the
// end of its statement, so the text is in the file before the path reaches a reader.
std::string Scratch(const std::string& name, const std::string& text) {
  const std::string path = Utf16ToUtf8(TempPath(U(name)));
  std::ofstream(path, std::ios::binary) << text;
  return path;
}

// Makes one synset for each word and fills in nothing but its spelling, capitals included.
TSourceModel ModelOf(std::initializer_list<const char*> words) {
  TSourceModel model;
  for (const char* w : words) {
    TSourceSynset synset;
    synset.Words.push_back(TSourceWord{w});
    model.Synsets.push_back(synset);
  }
  return model;
}

TEST(BasicWords, MostTaggedWordsInTheirOwnSpelling) {
  const std::string counts = Scratch("cntlist_fixture.rev",
                                     "be%2:42:03:: 1 500\n"
                                     "be%2:42:06:: 2 20\n"
                                     "monday%1:28:00:: 1 30\n"
                                     "walk%1:04:00:: 1 30\n"
                                     "take_off%2:38:00:: 1 900\n"
                                     "10%1:23:00:: 1 400\n"
                                     "polish%2:35:00:: 1 40\n"
                                     "rare%5:00:00:uncommon:00 1 2\n");
  // The counts 900 and 400 belong to a two-word phrase and a number, which must not take a place.
  // That leaves be first, polish second with 40, then the tie at 30, so a limit of three gives
  // four words. The result is in byte order, not order of count, which puts the capital M first.
  const TSourceModel model = ModelOf({"be", "Be", "Monday", "walk", "Polish", "polish", "rare"});
  // Three asked: "monday" and "walk" tie for the third place and both come.
  EXPECT_THAT(ChooseBasicWords(model, counts, 3), ElementsAre("Monday", "be", "polish", "walk"));
  EXPECT_THAT(ChooseBasicWords(model, counts, 1), ElementsAre("be"));

  // The line stops after the sense number, with no count behind it, and must be refused.
  EXPECT_THROW(ChooseBasicWords(model, Scratch("cntlist_bad.rev", "be%2:42:03:: 1\n"), 3),
               ESourceError);

  const std::string out = Utf16ToUtf8(TempPath(u"Globish_fixture.txt"));
  SaveBasicWords(out, {"be", "walk"});
  std::ifstream in(out, std::ios::binary);
  // The byte order mark is a literal of its own because a hex escape takes in all hex digits that
  // follow: joined to the word, the last escape would swallow the letters of "be".
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "\xEF\xBB\xBF" "be\r\nwalk\r\n");
}

TEST(BasicWords, TheRealWordNetGivesAboutFifteenHundred) {
  constexpr const char* kWordNet = "/usr/share/wordnet";
  if (!std::filesystem::exists(std::string(kWordNet) + "/cntlist.rev"))
    GTEST_SKIP() << "WordNet is not installed";
  const TSourceModel model = LoadWordNet(kWordNet);
  const std::vector<std::string> words = ChooseBasicWords(model, std::string(kWordNet) + "/cntlist.rev");
  // Ties at the limit can only add words, so the wanted count is the lower bound.
  EXPECT_GE(words.size(), kBasicWordCount);
  EXPECT_LT(words.size(), kBasicWordCount + 50);
  // The binary search relies on the byte order of the result, capitals before small letters.
  for (const char* w : {"be", "person", "make", "good", "Monday"})
    EXPECT_TRUE(std::binary_search(words.begin(), words.end(), w)) << w;
  EXPECT_FALSE(std::binary_search(words.begin(), words.end(), "monday"));
}

}  // namespace
}  // namespace lx::wordnet
