/*
 * Checks the text rules behind the lookup window's input and copying: cleaning a selection,
 * stripping a list item, finding where Ctrl+Backspace stops and deciding when to ask for
 * suggestions. Each function works on plain strings, so no window or dictionary is needed.
 */
#include "window/lookup_text.h"

#include <gtest/gtest.h>

#include "common/utf8.h"

namespace lx {
namespace {

TEST(LookupText, CleanWordStripsPunctuationAroundAWord) {
  struct Case {
    std::u16string text, expected;
  } cases[] = {
      {u"  (word),  ", u"word"},
      {u"'tis", u"tis"},
      {u"\"quoted.\"", u"quoted"},
      {u"x = y;", u"x = y"},
      {u"-ish", u"-ish"},
      {u"why?", u"why?"},
      {u"re-", u"re-"},
      {u"New\u00A0York", u"New York"},
      {u"(.,;!)", u""},
      {u"", u""},
  };
  // Inner punctuation survives, as in "x = y", and so do a hyphen or question mark at the edge;
  // text made up of stripped characters alone becomes empty.
  for (const auto& c : cases) EXPECT_EQ(CleanWord(c.text), c.expected) << Utf16ToUtf8(c.text);
}

TEST(LookupText, CopyOfAListItemLeavesOutItsLabelAndMark) {
  EXPECT_EQ(ListItemCopyText(u"lorry [Brit]"), u"lorry");
  EXPECT_EQ(ListItemCopyText(u"walked*"), u"walked");
  EXPECT_EQ(ListItemCopyText(u"ice\u00A0cream [US, informal]"), u"ice cream");
  EXPECT_EQ(ListItemCopyText(u"plain"), u"plain");
  // With no word before the bracket, the text is kept whole instead of becoming empty.
  EXPECT_EQ(ListItemCopyText(u"[2]"), u"[2]");
}

TEST(LookupText, CtrlBackspaceKeepsTextUpToTheSeparatorBeforeTheLastWord) {
  struct Case {
    std::u16string text;
    size_t caret, keeps;
  } cases[] = {
      {u"hello world", 11, 6},
      {u"hello ", 6, 0},  // the character before the caret is not a
                          // separator to stop at
      {u"one two three", 7, 4},
      {u"don't", 5, 4},
      {u"a-b", 3, 2},
      {u"word", 4, 0},
      {u"", 0, 0},
      {u"ab cd", 99, 3},
  };
  for (const auto& c : cases) {
    // The result counts the characters kept: "hello world" keeps 6, its space included. A caret
    // beyond the end, 99 in "ab cd", counts as the end.
    EXPECT_EQ(CtrlBackspaceKeeps(c.text, c.caret), c.keeps) << c.caret;
  }
}

TEST(LookupText, SuggestionsAreAskedOnceForEachNewTextOfTwoCharacters) {
  EXPECT_EQ(KeyWordSuggestAction(u"wa", u"w"), TSuggestAction::Ask);
  EXPECT_EQ(KeyWordSuggestAction(u"wa", u"wa"), TSuggestAction::Nothing);
  EXPECT_EQ(KeyWordSuggestAction(u"w", u""), TSuggestAction::Clear);
  // The emoji takes two UTF-16 units but is one character, so it is still too short to ask about.
  EXPECT_EQ(KeyWordSuggestAction(u"\U0001F600", u""), TSuggestAction::Clear);
  EXPECT_EQ(KeyWordSuggestAction(u"wa*", u"wa"), TSuggestAction::Clear);
  EXPECT_EQ(KeyWordSuggestAction(u"", u"wa"), TSuggestAction::Clear);
}

}  // namespace
}  // namespace lx
