/*
 * Checks how coded pronunciations become readable respellings for a chosen English variety. Build
 * runs BuildPronunciationKey on a UTF-8 literal and returns both results as UTF-8, so the tables
 * can hold plain literals. Two tests compare those results; the last checks SelectFormVariant,
 * which cuts a code at its bar and returns code, not a respelling.
 */
#include "engine/pronunciation.h"

#include <gtest/gtest.h>

#include <string>

#include "common/utf8.h"

namespace lx {
namespace {

constexpr TEnglishVariety kInternational = 0, kBritain = 1, kUS = 2, kCanada = 3, kUK = 4,
                          kAustralia = 5, kNewZealand = 7;

struct TKey {
  std::string hint, display;
};

TKey Build(const char* pron, TEnglishVariety variety) {
  std::u16string hint, display;
  BuildPronunciationKey(U(pron), variety, hint, display);
  return {Utf16ToUtf8(hint), Utf16ToUtf8(display)};
}

// The hint spaces out the symbols and, after a blank line, explains them in order of first use; an
// empty code gives two empty strings without a "Key:" line. A following symbol can change an
// entry: British "pH" lists /a·wu(r)/, but "pHt" lists /a·wu/. The kUS row with a bar still shows
// both labelled forms, so narrowing to one form is left to SelectFormVariant.
TEST(PronunciationKey, Respellings) {
  struct Case {
    const char* pron;
    TEnglishVariety variety;
    const char *display, *hint;
  } cases[] = {
      {"hel6", kUS, "helów", "h e l ów\n\nKey: /e/ egg /ów/ cold"},
      {"", kUS, "", ""},
      {"", kBritain, "", ""},
      {"pãs", kBritain, "pãs", "p ã s\n\nKey: /ã/ past"},
      {"pãs", kInternational, "pãs", "p ã s\n\nKey: /ã/ past"},
      {"pãs", kUS, "pas", "p a s\n\nKey: /a/ fat"},
      {"pãs", kCanada, "pas", "p a s\n\nKey: /a/ fat"},
      // A final "r" that British speakers drop, and one inside the word.
      {"ka5", kBritain, "ka(r)", "k a (r)\n\nKey: /a/ fat"},
      {"ka5", kAustralia, "ka(r)", "k a (r)\n\nKey: /a/ fat"},
      {"ka5", kNewZealand, "ka(r)", "k a (r)\n\nKey: /a/ fat"},
      {"ka5", kUS, "kar", "k a r\n\nKey: /a/ fat"},
      {"ka5", kCanada, "kar", "k a r\n\nKey: /a/ fat"},
      {"ka5", kUK, "ka(r)", "k a (r)\n\nKey: /a/ fat"},
      {"ka5t", kBritain, "kat", "k a t\n\nKey: /a/ fat"},
      {"ka5t", kUS, "kart", "k a r t\n\nKey: /a/ fat"},
      // One entry per example word, none for symbols without one.
      {"eke", kUS, "eke", "e k e\n\nKey: /e/ egg"},
      {"CST5x", kUS, "chshthrx", "ch sh th r x"},
      {"fo", kBritain, "for", "f or\n\nKey: /or/ for"},
      {"for", kBritain, "for", "f o r\n\nKey: /o/ law"},
      {"foP", kBritain, "foror", "f or or\n\nKey: /or/ for"},
      {"fo", kUS, "fo", "f o\n\nKey: /o/ law"},
      {"pH", kBritain, "pa·wu(r)", "p a·wu(r)\n\nKey: /a·wu(r)/ power"},
      {"pHt", kBritain, "pa·wut", "p a·wu t\n\nKey: /a·wu/ power"},
      {"pH", kUS, "paw(-u)r", "p aw(-u)r\n\nKey: /aw(-u)r/ power"},
      {"F", kUS, "ehr", "ehr\n\nKey: /ehr/ air"},
      {"F", kBritain, "eh(r)", "eh (r)\n\nKey: /eh/ air"},
      {"Fz", kBritain, "ehz", "eh z\n\nKey: /eh/ air"},
      {"n1", kUS, "noo", "n oo\n\nKey: /oo/ food"},
      {"n1", kBritain, "nyoo", "n y oo\n\nKey: /oo/ food"},
      {"n1", kInternational, "n(y)oo", "n (y) oo\n\nKey: /oo/ food"},
      {"a:e", kUS, "a or e", "a \ne\n\nKey: /a/ fat /e/ egg"},
      {"a`e", kUS, "a,e", "a ,e\n\nKey: /a/ fat /e/ egg"},
      {"tom6|tóm6", kUS, "tomów [N. Amer], tómów [Brit]",
       "t o m ów [N. Amer]\nt ó m ów [Brit]\n\nKey: /o/ law /ów/ cold /ó/ on"},
  };
  for (const auto& c : cases) {
    TKey k = Build(c.pron, c.variety);
    // The same code occurs under several varieties, so the message needs both to identify the row.
    EXPECT_EQ(k.display, c.display) << c.pron << " " << c.variety;
    EXPECT_EQ(k.hint, c.hint) << c.pron << " " << c.variety;
  }
}

// The first row of entries is exactly 40 characters with its trailing space, not counting "Key: ".
// The second stops at 33, where "/I/ eye" and a space would make 41.
TEST(PronunciationKey, KeyBreaksAfterEachFortyCharacters) {
  TKey k = Build("2346AEDI", kUS);
  EXPECT_EQ(k.display, "eeaaooóweyeudhI");
  EXPECT_EQ(k.hint,
            "ee aa oo ów ey eu dh I\n\nKey: /ee/ sleep /aa/ arm /oo/ food /ów/ cold \n"
            "/ey/ day /eu/ coiffeur /dh/ that \n/I/ eye");
}

// North American varieties take what precedes the first bar; kBritain, kAustralia and kNewZealand
// take all that follows it, so "a|b|c" gives "b|c". An empty side gives an empty result, and a
// code without a bar comes back whole. kUK and kInternational keep both forms.
TEST(PronunciationKey, SelectFormVariant) {
  struct Case {
    const char* text;
    TEnglishVariety variety;
    const char* result;
  } cases[] = {
      {"tom6|tóm6", kUS, "tom6"},
      {"tom6|tóm6", kCanada, "tom6"},
      {"tom6|tóm6", kBritain, "tóm6"},
      {"tom6|tóm6", kAustralia, "tóm6"},
      {"tom6|tóm6", kNewZealand, "tóm6"},
      {"tom6|tóm6", kUK, "tom6|tóm6"},
      {"tom6|tóm6", kInternational, "tom6|tóm6"},
      {"a|b|c", kUS, "a"},
      {"a|b|c", kBritain, "b|c"},
      {"|b", kUS, ""},
      {"a|", kBritain, ""},
      {"tom6", kBritain, "tom6"},
      {"", kUS, ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Utf16ToUtf8(SelectFormVariant(U(c.text), c.variety)), c.result)
        << c.text << " " << c.variety;
}

}  // namespace
}  // namespace lx
