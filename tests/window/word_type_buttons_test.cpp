#include "window/word_type_buttons.h"

#include <gtest/gtest.h>

#include "window/form_defaults.h"

namespace lx {
namespace {

TEST(WordTypeButtons, OnlyTheTypesOfTheShownSensesCanBePressed) {
  TWordTypeButtons b;
  b.Enable(true, WordTypeBit(wtNoun) | WordTypeBit(wtAdverb) | WordTypeBit(wtPhrase));
  EXPECT_TRUE(b.Enabled(0));
  EXPECT_FALSE(b.Enabled(1));
  EXPECT_FALSE(b.Enabled(2));
  EXPECT_TRUE(b.Enabled(3));
  EXPECT_FALSE(b.Enabled(11));  // no button for phrases
  b.Enable(false, AllWordTypes);
  for (int t = 0; t < TWordTypeButtons::kCount; ++t) EXPECT_FALSE(b.Enabled(t));
}

TEST(WordTypeButtons, AClickTogglesOneTypeFilter) {
  TWordTypeButtons b;
  b.Enable(true, AllWordTypes);
  auto click = b.Click(1);
  EXPECT_EQ(click.filter, WordTypeBit(wtVerb));
  EXPECT_TRUE(click.scrollToHeading);
  EXPECT_TRUE(b.Down(1));
  // Another button takes over.
  click = b.Click(2);
  EXPECT_EQ(click.filter, WordTypeBit(wtAdjective));
  EXPECT_FALSE(b.Down(1));
  // The down one comes up: every type again, no scrolling.
  click = b.Click(2);
  EXPECT_EQ(click.filter, AllWordTypes);
  EXPECT_FALSE(click.scrollToHeading);
  EXPECT_EQ(b.DownType(), -1);
}

TEST(WordTypeButtons, ADisabledButtonOrANewLookupChangesNothingOrReleases) {
  TWordTypeButtons b;
  b.Enable(true, WordTypeBit(wtNoun));
  b.Click(0);
  auto click = b.Click(1);
  EXPECT_EQ(click.filter, WordTypeBit(wtNoun));
  EXPECT_FALSE(click.scrollToHeading);
  EXPECT_TRUE(b.Down(0));
  b.Enable(true, WordTypeBit(wtNoun));
  EXPECT_EQ(b.DownType(), -1);
}

TEST(FormDefaults, TheHighlightColourStaysVisibleOnTheWindowColour) {
  constexpr uint32_t white = 0xFFFFFF, black = 0, blue = 0xFF0000, yellow = 0x00FFFF;
  struct Case {
    TSchemeColours scheme;
    uint32_t expected;
  } cases[] = {
      {{white, black, blue, white}, blue},    // the usual scheme
      {{white, black, white, blue}, blue},    // highlight = window: highlight text
      {{white, black, white, white}, black},  // ... unless that is the window colour too
      {{white, blue, blue, black}, black},    // highlight = window text: highlight text
      {{white, blue, blue, white}, yellow},   // ... unless that is the window colour
      {{yellow, blue, blue, yellow}, blue},   // ... and yellow cannot be seen either
  };
  for (const auto& c : cases) EXPECT_EQ(ChooseHighlightColour(c.scheme), c.expected);
  EXPECT_FALSE(SpeechAvailableOn(5, 0));
  EXPECT_TRUE(SpeechAvailableOn(5, 1));
  EXPECT_TRUE(SpeechAvailableOn(6, 0));
  EXPECT_FALSE(SpeechAvailableOn(4, 90));
}

}  // namespace
}  // namespace lx
