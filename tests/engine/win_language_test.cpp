// Language guesses that need the platform's code pages.
#include <gtest/gtest.h>

#include "engine/search_key.h"

namespace lx {
namespace {

TEST(GuessLanguageCodeOnWindows, ChineseTextIsFoundInTheChineseCodePages) {
  EXPECT_EQ(GuessLanguageCode(u"\u4e2d\u6587"), u"zh");  // in both
  EXPECT_EQ(GuessLanguageCode(u"\u570b\u8a9e"), u"zh");  // traditional
  EXPECT_EQ(GuessLanguageCode(u"\u0101\u4e2d"), u"zh");  // ā is in 936 too
  EXPECT_EQ(GuessLanguageCode(u"\u0101\u0e01\u4e2d"), u"th");
  EXPECT_EQ(GuessLanguageCode(u"\u2603"), u"");  // a snowman is in neither
}

}  // namespace
}  // namespace lx
