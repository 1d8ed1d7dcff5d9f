#include "desktop/capture_rules.h"

#include <gtest/gtest.h>

#include <string>

namespace lx {
namespace {

std::string Narrow(std::u16string_view s) { return std::string(s.begin(), s.end()); }

TEST(WaysForWindow, OrderDependsOnTheWindow) {
  using W = TWordWay;
  const std::vector<TWayStep> pdf = {{W::ScreenCapture, 2}, {W::Recognition, 0}};
  const std::vector<TWayStep> other = {
      {W::Document, 0}, {W::ScreenCapture, 1}, {W::Recognition, 0}};
  const std::vector<TWayStep> noCom = {{W::ScreenCapture, 1}, {W::Recognition, 0}};
  struct Case {
    std::u16string cls;
    std::u16string title;
    bool disableCOM;
    std::vector<TWayStep> ways;
  };
  const Case cases[] = {
      {u"AVL_AVView", u"report.pdf", false, pdf},
      {u"AVL_AVView", u"", true, pdf},
      {u"Static", u"Adobe Reader", false, pdf},
      {u"Static", u"Adobe", false, pdf},
      {u"Static", u"Acrobat Pro - x.pdf", false, pdf},
      // The title rule is case-sensitive and holds at the title's start only.
      {u"Static", u"adobe reader", false, other},
      {u"Static", u"My Adobe notes", false, other},
      {u"avl_avview", u"", false, other},
      // The word processor's document pane is read through its object model first.
      {u"_WwG", u"Letter - Writer", false, other},
      {u"_WwG", u"Letter - Writer", true, noCom},
      {u"RICHEDIT50W", u"Notes", false, other},
      {u"", u"", false, other},
  };
  for (const Case& c : cases)
    EXPECT_EQ(WaysForWindow(c.cls, c.title, c.disableCOM), c.ways)
        << Narrow(c.cls) << " / " << Narrow(c.title) << " / " << c.disableCOM;
}

TEST(MakeCaptureRequest, LaysOutNineLittleEndianFields) {
  const auto first = MakeCaptureRequest(0x00012345, {300, 400}, 0);
  const uint8_t expected[36] = {0x45, 0x23, 0x01, 0, 44, 1, 0, 0, 0x90, 1, 0, 0, 44, 1, 0, 0,
                                0x90, 1,    0,    0, 3,  0, 0, 0, 3,    0, 0, 0, 18, 0, 0, 0,
                                0,    0,    0,    0};
  EXPECT_EQ(std::vector<uint8_t>(first.begin(), first.end()),
            std::vector<uint8_t>(std::begin(expected), std::end(expected)));
  // The second try starts 5 pixels to the left; a point left of the primary monitor stays
  // negative.
  const auto second = MakeCaptureRequest(7, {-2, -1}, 1);
  EXPECT_EQ(std::vector<uint8_t>(second.begin() + 4, second.begin() + 12),
            (std::vector<uint8_t>{0xF9, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}));
  EXPECT_EQ(second[12], 0xFE);
}

TEST(IsUsableCapture, NeedsMinLenCharactersAfterTrimming) {
  EXPECT_FALSE(IsUsableCapture(u"", 0));
  EXPECT_TRUE(IsUsableCapture(u"a", 1));
  EXPECT_FALSE(IsUsableCapture(u"a", 2));
  EXPECT_FALSE(IsUsableCapture(u"  a\t", 2));
  EXPECT_TRUE(IsUsableCapture(u" ab ", 2));
  EXPECT_FALSE(IsUsableCapture(u"   ", 1));
}

TEST(StoreCapture, CleansTheWordAndKeepsItsNeighbours) {
  TStartLookupData d;
  StoreCapture(d, u"(word),", u"the ", u" here");
  EXPECT_EQ(d.Word, u"word");
  EXPECT_EQ(d.Captured, u"(word),");
  EXPECT_EQ(d.Before, u"the ");
  EXPECT_EQ(d.After, u" here");
}

TEST(IsPlainWord, TakesAsciiLettersDigitsApostropheAndHyphen) {
  EXPECT_TRUE(IsPlainWord(u""));
  EXPECT_TRUE(IsPlainWord(u"Rock-n-roll's2"));
  EXPECT_FALSE(IsPlainWord(u"two words"));
  EXPECT_FALSE(IsPlainWord(u"caf\u00E9"));
  EXPECT_FALSE(IsPlainWord(u"end."));
  EXPECT_FALSE(IsPlainWord(u"\u2019"));
}

TEST(RecognitionBufferText, ReadsToTheFirstZeroAndNeverPastTheBuffer) {
  const char terminated[6] = {'c', 'a', 'f', '\xE9', '\0', 'x'};
  EXPECT_EQ(RecognitionBufferText(terminated, sizeof terminated), u"caf\u00E9");
  const char unterminated[3] = {'a', 'b', 'c'};
  EXPECT_EQ(RecognitionBufferText(unterminated, sizeof unterminated), u"abc");
  const std::string full(kRecognitionBufferSize, 'q');
  EXPECT_EQ(RecognitionBufferText(full.data(), full.size()).size(), kRecognitionBufferSize);
}

TEST(StoreRecognition, RepairsMisreadingsAndTakesOnlyPlainWords) {
  struct Case {
    std::u16string before, word, after;
    bool stored;
    std::u16string wantWord, wantBefore, wantAfter;
  };
  const Case cases[] = {
      {u"the", u"runnjng", u"dog", true, u"running", u"the ", u" dog"},
      {u"", u"tnp", u"", true, u"top", u"", u""},
      {u"", u"Jngle", u"", true, u"Jngle", u"", u""},  // the repair is case-sensitive
      {u"", u"\u201Cquoted,\u201D", u"", true, u"quoted", u"", u""},
      // A neighbour of two words, or with punctuation, is not taken.
      {u"in the", u"word", u"end.", true, u"word", u"", u""},
      {u"the", u"caf\u00E9", u"dog", false, u"", u"", u""},
      {u"the", u"two words", u"dog", false, u"", u"", u""},
      {u"the", u"...", u"dog", false, u"", u"", u""},
      {u"the", u"", u"dog", false, u"", u"", u""},
  };
  for (const Case& c : cases) {
    TStartLookupData d;
    EXPECT_EQ(StoreRecognition(d, c.before, c.word, c.after), c.stored) << Narrow(c.word);
    EXPECT_EQ(d.Word, c.wantWord) << Narrow(c.word);
    EXPECT_EQ(d.Before, c.wantBefore) << Narrow(c.word);
    EXPECT_EQ(d.After, c.wantAfter) << Narrow(c.word);
  }
}

}  // namespace
}  // namespace lx
