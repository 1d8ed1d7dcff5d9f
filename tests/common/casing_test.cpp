#include "common/casing.h"

#include <gtest/gtest.h>

namespace lx {
namespace {

TEST(Casing, MapsOneUnitToOneAndOnlyWhereTheMappingRoundTrips) {
  struct Case {
    char16_t c, upper, lower;
  } cases[] = {
      {u'a', u'A', u'a'},       {u'Z', u'Z', u'z'},       {0xE9, 0xC9, 0xE9},  // é
      {0xFF, 0x178, 0xFF},      {0x178, 0x178, 0xFF},                          // ÿ Ÿ
      {0xDF, 0xDF, 0xDF},                                  // ß has no one-unit upper form
      {0xB5, 0xB5, 0xB5},                                  // micro sign stays
      {0x131, 0x131, 0x131},    {0x130, 0x130, 0x130},     // dotless i, I with dot
      {0x17F, 0x17F, 0x17F},                               // long s
      {0x1C5, 0x1C5, 0x1C5},                               // title-case Dž
      {0x3C2, 0x3C2, 0x3C2},    {0x3C3, 0x3A3, 0x3C3},     // final and plain sigma
      {0x1E9E, 0x1E9E, 0x1E9E}, {0x212A, 0x212A, 0x212A},  // capital sharp s, Kelvin
      {0x436, 0x416, 0x436},    {0x1E01, 0x1E00, 0x1E01},  // Cyrillic, Latin ext.
      {0xFF41, 0xFF21, 0xFF41}, {0xD800, 0xD800, 0xD800},  // full width, surrogate
      {0x153, 0x152, 0x153},    {0x1C6, 0x1C4, 0x1C6},
  };
  for (const auto& k : cases) {
    EXPECT_EQ(UpperChar(k.c), k.upper) << std::hex << unsigned(k.c);
    EXPECT_EQ(LowerChar(k.c), k.lower) << std::hex << unsigned(k.c);
  }
  EXPECT_EQ(UpperCase(u"Stra\u00dfe \u00e6sop"), u"STRA\u00dfE \u00c6SOP");
  EXPECT_EQ(LowerCase(u"\u0152UVRE \U0001D400"), u"\u0153uvre \U0001D400");
}

TEST(Casing, AlphaNumericIsLettersLetterNumbersDigitsAndThreeSuperscripts) {
  const char16_t yes[] = {u'a', u'Z', u'0', 0xAA, 0xB2, 0xB3, 0xB9, 0xB5, 0x2160, 0x4E2D, 0x660};
  const char16_t no[] = {u' ', u'_', u'-', 0xBC, 0x2070, 0x301, 0xD7, 0x2019, 0xD800, 0xE000};
  for (char16_t c : yes) EXPECT_TRUE(IsAlphaNumericChar(c)) << std::hex << unsigned(c);
  for (char16_t c : no) EXPECT_FALSE(IsAlphaNumericChar(c)) << std::hex << unsigned(c);
}

}  // namespace
}  // namespace lx
