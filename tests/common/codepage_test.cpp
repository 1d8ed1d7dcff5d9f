/*
 * Checks the conversions between UTF-16, code page 1252 and ASCII, and the choice of code page for
 * a font charset. The conversion tests use fixed tables of input and result. The charset tests
 * swap the process-wide platform hooks for fakes or null, and a guard puts the earlier hooks back.
 */
#include "common/codepage.h"

#include <gtest/gtest.h>

namespace lx {
namespace {

TEST(CodePage, Cp1252RoundTripsEveryByte) {
  std::string all;
  // Byte b lands at index b, so each text[0x..] below is the mapping of that very byte.
  for (int b = 0; b < 256; ++b) all += char(b);
  std::u16string text = Cp1252ToUtf16(all);
  EXPECT_EQ(text[0x80], 0x20AC);
  EXPECT_EQ(text[0x81], 0x81);  // undefined bytes stay C1 controls
  EXPECT_EQ(text[0x9F], 0x178);
  EXPECT_EQ(text[0xE9], 0xE9);
  // Starts true so that the check below proves the call clears the flag.
  bool used = true;
  EXPECT_EQ(Utf16ToCp1252(text, &used), all);
  EXPECT_FALSE(used);
  EXPECT_TRUE(IsCodePage1252Text(text));
}

TEST(CodePage, Cp1252UsesTheDefaultWithoutBestFit) {
  bool used = false;
  // Only U+0101 lacks a byte and sets the flag; the last "?" is a real one in the input.
  EXPECT_EQ(Utf16ToCp1252(u"caf\u00e9 \u0101 \u20ac?", &used), "caf\xE9 ? \x80?");
  EXPECT_TRUE(used);
  EXPECT_FALSE(IsCodePage1252Text(u"\u0101"));
  EXPECT_FALSE(IsCodePage1252Text(u"a\xD800"));
  EXPECT_TRUE(IsCodePage1252Text(u""));
  EXPECT_TRUE(IsCodePage1252Text(u"\u2019\u201c\u0153?"));
}

TEST(CodePage, AsciiBestFitOfSingleUnits) {
  struct Case {
    const char16_t* text;
    const char* ascii;
    bool usedDefault;
  } cases[] = {
      {u"\u0142", "l", false}, {u"\u2019", "'", false}, {u"\u201c", "\"", false},
      {u"\u2013", "-", false}, {u"\u00e9", "e", false}, {u"\u00c6", "A", false},
      {u"\u0131", "i", false}, {u"\uff21", "A", false}, {u"\u00b2", "2", false},
      {u"\u00a0", " ", false}, {u"\u2122", "T", false}, {u"\u01d6", "u", false},
      {u"\u00df", "?", true},  {u"\u00bd", "?", true},  {u"\u00b5", "?", true},
      {u"\u00fe", "?", true},  {u"\u0416", "?", true},  {u"\u1e01", "?", true},
      {u"\uff1f", "?", true},  // full-width "?" fits the default: reported as the default
      {u"?", "?", false},      {u"", "", false},
  };
  for (const auto& k : cases) {
    // Starts at the opposite of the expected value, so a call that leaves the flag alone fails.
    bool used = !k.usedDefault;
    EXPECT_EQ(UnicodeToASCII(k.text, &used), k.ascii);
    EXPECT_EQ(used, k.usedDefault) << k.ascii;
  }
  EXPECT_EQ(AsciiBestFit(0x2019), '\'');
  // -1 means no fit, which keeps it apart from 0, the valid result for the null character.
  EXPECT_EQ(AsciiBestFit(0xDF), -1);
  EXPECT_EQ(AsciiBestFit(0), 0);
}

// A mark that does not join its base is converted by itself: after "b" the grave U+0300 gives "`",
// but after "x" the acute U+0301 gives "?". In the a, U+0308, U+0304 case the first mark joins and
// the second is left over, hence "a?".
TEST(CodePage, AsciiCompositeCheckJoinsOneBaseAndOneMark) {
  struct Case {
    const char16_t* text;
    const char* ascii;
    bool usedDefault;
  } cases[] = {
      {u"e\u0301", "e", false},
      {u"u\u031b", "u", false},       // é, ư
      {u"\u00fc\u0304", "u", false},  // ü + macron = ǖ
      {u"a\u0308\u0304", "a?", true},
      {u"a\u0325", "a?", true},  // one mark only; ḁ has no fit
      {u"x\u0301", "x?", true},
      {u"ab\u0300", "ab`", false},  // no precomposed x́
      {u"\U0001F600", "??", true},
      {u"\xD800"
       u"b",
       "?b", true},  // surrogates one by one
  };
  for (const auto& k : cases) {
    bool used = !k.usedDefault;
    EXPECT_EQ(UnicodeToASCII(k.text, &used), k.ascii);
    EXPECT_EQ(used, k.usedDefault) << k.ascii;
  }
}

// FakeCanEncode leaves its call count and last code page here for the test to read; the count must
// be reset before use.
int g_hookCalls = 0;
int g_hookCodePage = 0;
bool FakeCanEncode(std::u16string_view text, int codePage) {
  ++g_hookCalls;
  g_hookCodePage = codePage;
  return text == u"ok";
}
int FakeAnsiCodePage() { return 1251; }

// Installs hooks for one scope. SetCodePageHooks returns the previous ones, and the destructor
// restores them even when a test leaves early, so later tests are not affected.
struct HookGuard {
  TCodePageHooks saved;
  explicit HookGuard(TCodePageHooks hooks) : saved(SetCodePageHooks(hooks)) {}
  ~HookGuard() { SetCodePageHooks(saved); }
};

TEST(CodePage, CharsetToCodePage) {
  HookGuard guard({nullptr, nullptr});
  const int cases[][2] = {{0, 1252},   {1, 1252},   {2, 1252},   {128, 932},  {129, 949},
                          {134, 936},  {136, 950},  {148, 936},  {161, 1253}, {162, 1254},
                          {163, 1258}, {177, 1255}, {186, 1257}, {204, 1251}, {222, 874},
                          {238, 1250}, {255, 1252}, {-1, 1252}};
  for (const auto& c : cases) EXPECT_EQ(CharsetToCodePage(c[0]), c[1]) << c[0];
  // Replaces the hooks inside the guard's scope; the guard still restores those from before the
  // test.
  SetCodePageHooks({nullptr, &FakeAnsiCodePage});
  EXPECT_EQ(CharsetToCodePage(1), 1251);
}

TEST(CodePage, CanEncodeInCharsetAsksThePlatformOnlyBeyond1252) {
  {
    // The inner scope ends this guard before the next is made, so the second one saves the
    // original hooks, not these nulls.
    HookGuard guard({nullptr, nullptr});
    EXPECT_TRUE(CanEncodeInCharset(u"caf\u00e9", 0));
    EXPECT_FALSE(CanEncodeInCharset(u"\u0101", 0));
    EXPECT_FALSE(CanEncodeInCharset(u"\u0416", 204));  // no platform: cannot tell, so no
    EXPECT_TRUE(CanEncodeInCharset(u"", 204));
  }
  HookGuard guard({&FakeCanEncode, &FakeAnsiCodePage});
  g_hookCalls = 0;
  EXPECT_TRUE(CanEncodeInCharset(u"ok", 204));
  EXPECT_EQ(g_hookCodePage, 1251);
  EXPECT_FALSE(CanEncodeInCharset(u"no", 1));
  EXPECT_TRUE(CanEncodeInCharset(u"\u00e9", 2));  // 1252 by our tables
  // The calls for charsets 204 and 1 reach the hook, both as code page 1251; charset 2 means 1252
  // and is answered without it.
  EXPECT_EQ(g_hookCalls, 2);
}

}  // namespace
}  // namespace lx
