/*
 * Checks the conversion between shortcut texts and key codes, and the handling of & marks in
 * captions. A shortcut is a virtual key code combined with modifier bits, so each case is parsed
 * to a number and written back as text.
 */
#include "ui/shortcut.h"

#include <gtest/gtest.h>

#include "common/utf8.h"

namespace lx {
namespace {

TEST(ShortCut, TextRoundTrips) {
  struct Case {
    const char* text;
    TShortCut value;
    // Can differ from the input: modifiers come out in a fixed order, and Escape is shortened to
    // Esc.
    const char* shown;
  } cases[] = {
      {"Ctrl+B", scCtrl | 'B', "Ctrl+B"},
      {"ctrl+alt+w", scCtrl | scAlt | 'W', "Ctrl+Alt+W"},
      {"Alt+Shift+F12", scShift | scAlt | 0x7B, "Shift+Alt+F12"},
      {"Esc", 0x1B, "Esc"},
      {"Escape", 0x1B, "Esc"},
      {"Shift+Del", scShift | 0x2E, "Shift+Del"},
      {"Ctrl+Right", scCtrl | 0x27, "Ctrl+Right"},
      {"F1", 0x70, "F1"},
  };
  for (const Case& c : cases) {
    auto sc = TextToShortCut(U(c.text));
    ASSERT_TRUE(sc.has_value()) << c.text;
    EXPECT_EQ(*sc, c.value) << c.text;
    EXPECT_EQ(ShortCutToText(*sc), U(c.shown));
  }
  for (const char* bad : {"", "Ctrl+", "Hyper+A", "F25", "F0", "Ctrl+AB", "+"}) {
    EXPECT_FALSE(TextToShortCut(U(bad)).has_value()) << bad;
  }
  EXPECT_EQ(ShortCutToText(0), u"");
}

// A single & marks the next character, compared without regard to case; && is a literal ampersand
// and marks nothing.
TEST(ShortCut, AcceleratorsInCaptions) {
  EXPECT_TRUE(IsAccelChar(u's', u"&Search"));
  EXPECT_TRUE(IsAccelChar(u'B', u"Adver&bs"));
  EXPECT_FALSE(IsAccelChar(u'a', u"Adver&bs"));
  EXPECT_FALSE(IsAccelChar(u'x', u"Fish && &Chips"));
  EXPECT_TRUE(IsAccelChar(u'c', u"Fish && &Chips"));
  EXPECT_FALSE(IsAccelChar(u'&', u"a&&b"));
  EXPECT_FALSE(IsAccelChar(u'a', u"trailing&"));
  EXPECT_EQ(StripAccelChars(u"Fish && &Chips"), u"Fish & Chips");
  EXPECT_EQ(StripAccelChars(u"&"), u"");
}

}  // namespace
}  // namespace lx
