/*
 * Checks that UTF-16 and UTF-8 convert into each other without loss, and what happens to input
 * that has no valid counterpart.
 */
#include "common/utf8.h"

#include <gtest/gtest.h>

namespace lx {
namespace {

TEST(Utf8, RoundTripsAllPlanes) {
  std::u16string text = u"a\u00e9\u20ac\U0001F600z";
  std::string bytes = Utf16ToUtf8(text);
  EXPECT_EQ(bytes, "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80z");
  EXPECT_EQ(Utf8ToUtf16(bytes), text);
}

TEST(Utf8, RejectsMalformedInputWhole) {
  // In order: a lone lead byte, a truncated sequence, an overlong slash, an encoded surrogate, a
  // value above U+10FFFF and a stray continuation byte.
  const char* bad[] = {"\xE9", "a\xC3", "\xC0\xAF", "\xED\xA0\x80", "\xF4\x90\x80\x80", "\x80"};
  for (const char* b : bad) {
    // Starts non-empty to prove that a failed conversion clears the output.
    std::u16string out = u"x";
    EXPECT_FALSE(TryUtf8ToUtf16(b, out)) << b;
    EXPECT_TRUE(out.empty());
  }
}

TEST(Utf8, UnpairedSurrogateEncodesAsReplacement) {
  std::u16string text(1, char16_t(0xD800));
  EXPECT_EQ(Utf16ToUtf8(text), "\xEF\xBF\xBD");
}

}  // namespace
}  // namespace lx
