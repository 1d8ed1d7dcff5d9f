// What the main window's menus show before they open, as tables of the window's state.
#include "mainwindow/menu_states.h"

#include <gtest/gtest.h>

namespace lx {
namespace {

TEST(MenuStates, CopyAndViewMenus) {
  struct Case {
    std::u16string copyText;
    bool extPage, extIndex;
    bool enabled;
    std::u16string caption;
    bool indexVisible;
  } cases[] = {
      {u"happy", false, true, true, u"Selected word", false},
      {u"", false, false, false, u"Selected word", false},
      {u"some text", true, false, true, u"Selected text", true},
      {u"entry", true, true, true, u"Selected word", true},
  };
  // A row passes when its state follows from the arguments alone: the copy item is enabled for the
  // rows that have text, and the index list item is visible for the rows where extPage is true.
  for (const Case& c : cases) {
    const TCopyMenuState copy = CopyMenuState(c.copyText, c.extPage, c.extIndex);
    EXPECT_EQ(copy.SelWordEnabled, c.enabled);
    EXPECT_EQ(copy.SelWordCaption, c.caption);
    const TViewMenuState view = ViewMenuState(c.extPage, c.extIndex);
    EXPECT_EQ(view.IndexListVisible, c.indexVisible);
    // The check mark follows extIndex even while the item is hidden: the first row has extPage
    // false and extIndex true, so it expects an invisible item that is still checked.
    EXPECT_EQ(view.IndexListChecked, c.extIndex);
  }
}

TEST(MenuStates, OptionsMenu) {
  struct Case {
    bool bold;
    std::u16string basic;
    bool resident, speech;
    TBasicChoice choice;
    bool editList;
  } cases[] = {
      {true, u"", false, false, TBasicChoice::Lexorin, false},
      {false, u"Globish", true, true, TBasicChoice::Globish, false},
      {true, u"C:\\lists\\basic.txt", false, true, TBasicChoice::Custom, true},
      // The choice is the stored text exactly.
      {true, u"globish", false, false, TBasicChoice::Custom, true},
  };
  // EditListEnabled goes with Custom alone, so the two built-in choices leave it off. The bold
  // flag does not affect the choice: the second row has bold off and still selects Globish.
  for (const Case& c : cases) {
    const TOptionsMenuState s = OptionsMenuState(c.bold, c.basic, c.resident, c.speech);
    EXPECT_EQ(s.BoldBasicChecked, c.bold);
    EXPECT_EQ(s.Choice, c.choice);
    EXPECT_EQ(s.EditListEnabled, c.editList);
    EXPECT_EQ(s.HotKeyVisible, c.resident);
    EXPECT_EQ(s.SoundEnabled, c.speech);
  }
}

TEST(MenuStates, PasteAndEsc) {
  const std::u16string eighty =
      u"  the first fifty characters of this text go into the box, the rest stays out";
  // The cut comes before the trim. Two leading spaces, 47 characters of text and the space after
  // "into" make 50; trimming then leaves 47. Trimming first would have kept "into th".
  EXPECT_EQ(PasteText(eighty), u"the first fifty characters of this text go into");
  // Each line break character becomes its own space, so a CR LF pair leaves two.
  EXPECT_EQ(PasteText(u"two\r\nlines"), u"two  lines");
  // A surrogate pair at the cut is not split.
  EXPECT_EQ(PasteText(std::u16string(49, u'a') + u"\U0001F600").size(), 49u);
  EXPECT_EQ(PasteText(u" \t "), u"");
  // Enabling looks at the raw text, so a lone space enables the command although PasteText would
  // reduce it to nothing.
  EXPECT_TRUE(PasteEnabled(u" "));
  EXPECT_FALSE(PasteEnabled(u""));

  // With both lists open, one Esc closes just the suggestions; the history list and then the
  // window need further presses.
  EXPECT_EQ(EscAction(true, true), TEscAction::CloseSuggestions);
  EXPECT_EQ(EscAction(false, true), TEscAction::CloseHistoryList);
  EXPECT_EQ(EscAction(false, false), TEscAction::CloseWindow);
}

}  // namespace
}  // namespace lx
