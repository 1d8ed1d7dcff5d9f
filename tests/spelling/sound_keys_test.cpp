// The two sound-alike keys on the words whose keys show each rule at work.
#include "spelling/sound_keys.h"

#include <gtest/gtest.h>

#include <string>

#include "common/utf8.h"

namespace lx {
namespace {

struct TKeyCase {
  const char16_t* Word;
  const char16_t* Key;
};

TEST(SpellingKey, RewritesLetterGroupsFromLeftToRight) {
  const TKeyCase cases[] = {
      {u"PHONE", u"FONE"},
      {u"KNIGHT", u"KNIT"},
      // A K after a C is taken up only when it is not the last character.
      {u"BACK", u"BAKK"},
      {u"BACKS", u"BAKS"},
      // The character after a Q that is no U is dropped.
      {u"QATAR", u"QUTAR"},
      {u"QUIT", u"QUIT"},
      {u"XRAY", u"ZRAY"},
      {u"AXE", u"AXE"},
      {u"BALL", u"BAL"},
      // The I and S group takes up the S; the final C, reached on its own, is copied.
      {u"DISC", u"TIZC"},
      {u"", u""},
      // Characters other than A to Y are copied; a repeat of the letter before is dropped even
      // when a group took that letter up.
      {u"CO-OP", u"KO-OP"},
      {u"SCHOOL", u"SKOL"},
      {u"ROUGH", u"RAU"},
      {u"COURT", u"KURT"},
      {u"MATCH", u"MACH"},
      {u"THEIR", u"THER"},
  };
  for (const TKeyCase& c : cases) EXPECT_EQ(SpellingKey(c.Word), c.Key) << Utf16ToUtf8(c.Word);
}

TEST(MetaphoneKey, CodesEachLetterByTheFirstRowOfItsGroupThatMatches) {
  const TKeyCase cases[] = {
      // Non-letters are ignored and doubles reduced before the rules.
      {u"CO-OP", u"KP"},
      {u"COP", u"KP"},
      // The C is coded, the K right after it silent.
      {u"BACK", u"BK"},
      {u"BAK", u"BK"},
      {u"APPLE", u"APL"},
      // An empty code at the start counts as coded: the letter is not put in front.
      {u"HAT", u"T"},
      {u"WATER", u"TR"},
      {u"YES", u"S"},
      // The H after C matched, so no later row codes the first H, and H is put in front.
      {u"HATCH", u"HX"},
      // Two codes at the start, in the order of their rows.
      {u"KNIGHT", u"NKNT"},
      {u"CACHE", u"KX"},
      // G keeps its double; the first G row that matches keeps the others from the word.
      {u"EGG", u"EG"},
      {u"SIGN", u"SN"},
      {u"THUMB", u"0MB"},
      {u"PHONE", u"FN"},
      // Lower case is upper-cased; nothing is left of a word without letters.
      {u"night", u"NT"},
      {u"", u""},
      {u"123", u""},
  };
  for (const TKeyCase& c : cases) EXPECT_EQ(MetaphoneKey(c.Word), c.Key) << Utf16ToUtf8(c.Word);
}

}  // namespace
}  // namespace lx
