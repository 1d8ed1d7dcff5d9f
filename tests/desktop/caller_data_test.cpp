#include "desktop/caller_data.h"

#include <gtest/gtest.h>

namespace lx {
namespace {

TEST(CleanWord, CutsNonWordCharactersAtBothEndsOnly) {
  EXPECT_EQ(TStartLookupData::CleanWord(u"\u201Crock-n-roll,"), u"rock-n-roll");
  EXPECT_EQ(TStartLookupData::CleanWord(u"  (hello), "), u"hello");
  EXPECT_EQ(TStartLookupData::CleanWord(u"...!"), u"");
  EXPECT_EQ(TStartLookupData::CleanWord(u"caf\u00E9"), u"caf\u00E9");
}

TEST(SetCapturedText, CleansTheWordAndKeepsWhatItCut) {
  TStartLookupData d;
  d.SetCapturedText(u"  (hello), ");
  EXPECT_EQ(d.Word, u"hello");
  EXPECT_EQ(d.Prefix, u"  (");
  EXPECT_EQ(d.Suffix, u"), ");
  EXPECT_EQ(d.Captured, u"  (hello), ");
}

TEST(SetCapturedText, TakesLinksWholeAndRefusesWhatCannotBeAWord) {
  struct Case {
    std::u16string text;
    std::u16string word;  // "-" = refused, Word stays as it was
  };
  const std::u16string long49(49, u'a');
  const std::u16string long50(50, u'a');
  const Case cases[] = {
      {u"FTP:" + long50 + u"/x", u"FTP:" + long50 + u"/x"},
      {u" www.example.org ", u"www.example.org"},
      {long49, long49},
      {long50, u"-"},
      {u"two\r\nlines", u"-"},
      {u"ab\bc", u"-"},
      {u"a\u0001b", u"-"},
      {u"?!", u"-"},
      {u"", u"-"},
  };
  for (const Case& c : cases) {
    TStartLookupData d;
    d.Word = u"before";
    d.SetCapturedText(c.text);
    EXPECT_EQ(d.Word, c.word == u"-" ? u"before" : c.word)
        << std::string(c.text.begin(), c.text.end());
  }
}

TEST(ExtractWordAt, TakesNeighbouringWordsUpToTheFourthSeparator) {
  TStartLookupData d;
  const std::u16string text = u"one two three four five six seven, eight";
  const int32_t start = 100;
  ASSERT_TRUE(d.ExtractWordAt(text, start, start + int32_t(text.find(u"five")) + 2));
  EXPECT_EQ(d.Word, u"five");
  EXPECT_EQ(d.Captured, u"five");
  EXPECT_EQ(d.Before, u"two three four ");
  EXPECT_EQ(d.After, u" six seven");
  EXPECT_EQ(d.ContextPos, start + 4);
  EXPECT_EQ(d.Context, u"two three four five six seven");
}

TEST(ExtractWordAt, PointPositionsAroundAndOutsideTheText) {
  struct Case {
    int32_t point;
    const char16_t* word;  // empty: no word there
  };
  // "hello, world" at document position 10.
  const std::u16string text = u"hello, world";
  const Case cases[] = {
      {10, u"hello"},  // first letter
      {15, u"hello"},  // just after the last letter
      {16, u""},       // the space after the comma, no word before it
      {17, u"world"},
      {22, u"world"},  // one past the end counts as just after the word
      {23, u""},       // beyond the text
      {9, u""},        // before the text
      {-2147483647 - 1, u""},
  };
  for (const Case& c : cases) {
    TStartLookupData d;
    EXPECT_EQ(d.ExtractWordAt(text, 10, c.point), *c.word != 0) << c.point;
    EXPECT_EQ(d.Word, c.word) << c.point;
  }
}

TEST(ExtractWordAt, ContextStopsAtPunctuation) {
  TStartLookupData d;
  ASSERT_TRUE(d.ExtractWordAt(u"Stop. (Go) now", 0, 7));
  EXPECT_EQ(d.Word, u"Go");
  EXPECT_EQ(d.Before, u"");
  EXPECT_EQ(d.After, u"");
  EXPECT_EQ(d.ContextPos, 7);
}

TEST(Reset, ClearsTheLookupAndKeepsTheCaptureState) {
  TStartLookupData d;
  d.SetCapturedText(u"(word)");
  d.TargetWnd = 7;
  d.CaretPoint = {3, 4};
  d.DisableCOM = true;
  d.MarkStart = 5;
  d.ReplacePossible = true;
  d.ContextPos = 9;
  int restored = 0;
  d.Reset([&] { ++restored; });
  EXPECT_EQ(restored, 1);
  EXPECT_TRUE(d.Word.empty());
  EXPECT_TRUE(d.Prefix.empty());
  EXPECT_FALSE(d.ReplacePossible);
  EXPECT_EQ(d.ContextPos, -1);
  EXPECT_EQ(d.Captured, u"(word)");
  EXPECT_EQ(d.TargetWnd, 7u);
  EXPECT_EQ(d.CaretPoint, (TScreenPoint{3, 4}));
  EXPECT_TRUE(d.DisableCOM);
  EXPECT_EQ(d.MarkStart, 5);
  // The view is restored only while an earlier trial's mark may still stand.
  d.ViewRestored = true;
  d.Reset([&] { ++restored; });
  EXPECT_EQ(restored, 1);
  EXPECT_FALSE(d.ViewRestored);
}

}  // namespace
}  // namespace lx
