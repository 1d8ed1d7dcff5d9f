#include "tools/lx6build/pronunciation_builder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "common/utf8.h"
#include "tests/test_support.h"

namespace lx::wordnet {
namespace {

TEST(Pronunciations, PhonemesBecomeTheRespelling) {
  const struct {
    const char* Phonemes;
    const char* Respelling;  // nullptr: not respelt
  } cases[] = {
      {"h@l'oU", "hul'6"},
      {"d'0g", "dóg"},         // one syllable: no stress mark
      {"k'A@", "k35"},         // the r of START is shown where the variety says it
      {"k'e@rI2N", "k'7riN"},  // a linking r before a vowel takes the plain vowel
      {"fO@r", "fP"},          // an r after NORTH and no vowel is the vowel's own
      {"w'O:t#3", "w'otu5"},   // the flapped t and the r-coloured schwa
      {"tS'3:tS", "CRC"},
      {"dZ'VdZ", "júj"},
      {"sk'EdZu:l", "sk'ej4l"},
      {"kw'A:sA~", "kw'3sL"},
      {"f'aI3", "fK"},
      {"h'i@3", "hU"},          // NEAR
      {"'eIdri@n", "'Adr2un"},  // two vowels, not NEAR
      {"h'i@roU", "h'2r6"},
      {"b'V?n-", "b'útun"},
      {"r,oUm@n_ tw'Ent2i", nullptr},  // read as several words
      {"tolk'i:n", nullptr},           // a phoneme the respelling has no symbol for
      {"", nullptr},
  };
  for (const auto& c : cases) {
    const std::optional<std::string> got = RespellPhonemes(c.Phonemes);
    if (c.Respelling) {
      EXPECT_EQ(got, std::optional<std::string>(c.Respelling)) << c.Phonemes;
    } else {
      EXPECT_FALSE(got) << c.Phonemes << " gave " << *got;
    }
  }
}

TEST(Pronunciations, VoicesAgreeOrStandApart) {
  EXPECT_EQ(CombineRespellings("hul'6", "hul'6"), "hul'6");
  EXPECT_EQ(CombineRespellings("n4", "ny4"), "n1");
  EXPECT_EQ(CombineRespellings("t'4nfúl", "ty'4nfúl"), "t'1nfúl");
  EXPECT_EQ(CombineRespellings("tum'At6", "tum'3t6"), "tum'At6|tum'3t6");
  EXPECT_EQ(CombineRespellings("n4", "ny4z"), "n4|ny4z");
}

TEST(Pronunciations, SoundsLikeGroupsHoldHomophonesOfBothVoices) {
  const std::vector<TSpokenWord> words = {
      {"there", "D'e@", "D'e@"},
      {"their", "D'e@", "D'e@"},
      {"dew", "d'u:", "dj'u:"},
      {"due", "d'u:", "dj'u:"},
      {"do", "d'u:", "d'u:"},
      {"gray", "gr'eI", "gr'eI"},
      {"grey", "gr'eI", "gr'eI"},
      {"lone", "l'oUn", "l'oUn"},
      {"loan", "l,oUn", "l'oUn"},
      {"none", "", ""},
      {"nun", "", ""},
  };
  // gray and grey spell one word; stress marks aside, loan and lone sound alike.
  auto related = [](const std::string& a, const std::string& b) {
    return (a == "gray" && b == "grey") || (a == "grey" && b == "gray");
  };
  EXPECT_EQ(SoundsLikeText(words, related), ",,dew,due,,loan,lone,,their,there,,");
  EXPECT_EQ(SoundsLikeText({}, related), "");
}

TEST(Pronunciations, EspeakIsAskedOnceForAWordList) {
  if (std::system("espeak-ng --version >/dev/null 2>&1") != 0) GTEST_SKIP() << "no espeak-ng";
  const std::string folder = Utf16ToUtf8(TempPath(u"phonemes"));
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  { std::ofstream(folder + "/phonemes-0000000000000000.txt") << "cat\tk'at\tk'at\n"; }
  const std::vector<std::string> words = {"dog", "hello", "new"};
  const auto spoken = SpeakWords(words, folder, 4);
  ASSERT_TRUE(spoken);
  ASSERT_EQ(spoken->size(), 3u);
  EXPECT_EQ((*spoken)[1].Word, "hello");
  EXPECT_EQ(RespellPhonemes((*spoken)[1].Us), "hul'6");
  EXPECT_NE((*spoken)[2].Us, (*spoken)[2].British);
  // The second run reads what the first stored; what an older list left is gone, and nothing
  // else is left in the folder.
  size_t files = 0;
  for (const auto& f : std::filesystem::directory_iterator(folder)) {
    ++files;
    EXPECT_EQ(f.path().extension(), ".txt");
  }
  EXPECT_EQ(files, 1u);
  const auto again = SpeakWords(words, folder, 4);
  ASSERT_TRUE(again);
  EXPECT_EQ((*again)[2].British, (*spoken)[2].British);
}

}  // namespace
}  // namespace lx::wordnet
