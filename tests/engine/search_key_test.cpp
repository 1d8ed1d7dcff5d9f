#include "engine/search_key.h"

#include <gtest/gtest.h>

#include "common/codepage.h"
#include "common/utf8.h"

namespace lx {
namespace {

TEST(KeyFoldTable, FoldsLatin1LettersAndDropsTheRest) {
  std::u16string folded;
  for (int c = 0; c < 256; ++c)
    if (KeyFoldTable[c]) folded += char16_t(KeyFoldTable[c]);
  // Every non-zero entry in code order: digits, A-Z twice, the 1252 letters of the C1 range,
  // superscripts two and three, the micro sign, then the Latin-1 letters.
  EXPECT_EQ(Utf16ToUtf8(folded),
            "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZABCDEFGHIJKLMNOPQRSTUVWXYZSZSZY23\u00b5"
            "AAAAAACEEEEIIIIDNOOOOOOUUUUY\u00de"
            "AAAAAACEEEEIIIINOOOOOOUUUUY\u00feY");
  for (int c :
       {0xC6, 0xDF, 0xE6, 0xF0, 0xD7, 0xF7, 0xB4, 0xB9, 0xA0, int('['), int('\''), int('-')})
    EXPECT_EQ(KeyFoldTable[c], 0) << c;
}

TEST(MakeSearchKey, Examples) {
  struct Case {
    const char* word;
    const char* key;
  } cases[] = {
      {"", ""},
      {"   ", ""},
      {"\t \x01", ""},
      {"[x]", "[x]"},  // nothing before the "[": its own key
      {"...", "..."},
      {" - ", " - "},  // its own key, untrimmed
      {"word [label]", "WORD"},
      {"rock 'n' roll", "ROCKNROLL"},
      {"Rock-n-roll", "ROCKNROLL"},
      {"\u00c6sop", "AESOP"},
      {"\u00e6sop", "AESOP"},
      {"caf\u00e9", "CAFE"},
      {"Stra\u00dfe", "STRASSE"},
      {"\ufb01sh", "FISH"},
      {"x\u00b2", "X2"},
      {"\u0152uvre", "OEUVRE"},
      {"\u0153uvre", "OEUVRE"},
      {"na\u00efve", "NAIVE"},
      {"\u00fe\u00de", "\u00de\u00de"},  // thorn kept, as the capital
      {"\u00b5m", "\u00b5M"},            // micro sign kept
      {"\u00ff", "Y"},                   // upper-cased to U+0178, which fits Y
      {"\u00f0", "D"},                   // eth, upper-cased first
      {"a\u2010b\u2011c\u2003d\u202fe", "ABCDE"},
      {"it\u2019s \u201cso\u201d \u2013 \u2014", "ITSSO"},
      {"\u0141\u00f3d\u017a", "LODZ"},
      {"\u0131", "I"},
      {"\uff21\uff42", "AB"},                                    // full width
      {"\u0436\u0438\u0442\u044c", "\u0416\u0418\u0422\u042c"},  // no ASCII fit: upper case stays
      {"\u1e01", "\u1e00"},
      {"\uff1f", "\uff1f"},  // its fit is the default character
      {"\ufb00\ufb02\ufb03\ufb04\ufb05\ufb06\u1d6b", "FFFLFFIFFLFTSTUE"},
      {"\ue70e", "TT"},
      {"2nd", "2ND"},
      {"a[", "A"},
  };
  for (const auto& k : cases) EXPECT_EQ(Utf16ToUtf8(MakeSearchKey(U(k.word))), k.key) << k.word;
  // NUL is no word character either.
  EXPECT_EQ(MakeSearchKey(std::u16string(u"a\0b", 3)), u"AB");
}

TEST(MakeMorphKey, KeepsWordCharactersAndBracketsWithoutFolding) {
  struct Case {
    const char* word;
    const char* key;
  } cases[] = {
      {"", ""},
      {"Caf\u00e9", "CAF\u00e9"},
      {"give-up", "GIVEUP"},
      {"a[b]", "A[B]"},
      {"\u0142\u00e6\u00df x\u00b2", "X\u00b2"},
  };
  for (const auto& k : cases) EXPECT_EQ(Utf16ToUtf8(MakeMorphKey(U(k.word))), k.key) << k.word;
}

TEST(IsPatternQuery, WildcardsAndSingleCharacters) {
  for (const char* q :
       {"*", "?", "ab#", "c?t", "a*", "[ab]c", "$x", "a\\b", "{x", "a+", "^a", "@a"})
    EXPECT_TRUE(IsPatternQuery(U(q))) << q;
  for (const char* q : {"", "#", "@", "[", "cat", "rock 'n' roll"})
    EXPECT_FALSE(IsPatternQuery(U(q))) << q;
}

TEST(FindWholeWord, FindsOnlyWholeWordsIgnoringCase) {
  struct Case {
    const char* word;
    const char* text;
    int pos;
  } cases[] = {
      {"cat", "A cat's catalogue", 3},
      {"cat", "catalogue", 0},
      {"cat", "the CAT", 5},
      {"cat", "concat cat", 8},
      {"cat", "cat", 1},
      {"", "cat", 0},
      {"cat", "", 0},
      {"cat", "cat\u00e9 cat", 6},     // é is a word character
      {"cat", "\u0416cat cat", 6},     // and so is everything above U+00FF
      {"caf\u00e9", "CAF\u00c9!", 1},  // positions follow the text, case ignored
  };
  for (const auto& k : cases) EXPECT_EQ(FindWholeWord(U(k.word), U(k.text)), k.pos) << k.text;
}

TEST(GuessLanguageCode, ScriptOfTheFirstTellingCharacter) {
  struct Case {
    const char* text;
    const char* code;
  } cases[] = {
      {"\u0395\u03bb\u03bb\u03ac\u03b4\u03b1", "el"},
      {"na\u00efve caf\u00e9", "en"},
      {"", "en"},
      {"abc \u05e9\u05dc\u05d5\u05dd", "he"},
      {"\u0434\u0430", "ru"},
      {"\u0531", "am"},
      {"\u0627", "ar"},
      {"\u3042", "ja"},
      {"\ud55c", "ko"},
      {"\u0e01", "th"},
      {"\u0100\u05d0", "he"},  // Ā has no rule and is skipped
      {"\ufb01", "ar"},        // the rule covers the whole presentation-forms range
  };
  for (const auto& k : cases)
    EXPECT_EQ(Utf16ToUtf8(GuessLanguageCode(U(k.text))), k.code) << k.text;
}

bool ChineseOnly(std::u16string_view text, int codePage) {
  return codePage == 936 && text == u"\u4e2d\u6587";
}

TEST(GuessLanguageCode, ChineseThroughThePlatformsCodePages) {
  TCodePageHooks saved = SetCodePageHooks({&ChineseOnly, nullptr});
  EXPECT_EQ(GuessLanguageCode(u"\u4e2d\u6587"), u"zh");
  EXPECT_EQ(GuessLanguageCode(u"\u0101"), u"");  // neither Latin-1 nor Chinese
  SetCodePageHooks({nullptr, nullptr});
  EXPECT_EQ(GuessLanguageCode(u"\u4e2d\u6587"), u"");
  SetCodePageHooks(saved);
}

}  // namespace
}  // namespace lx
