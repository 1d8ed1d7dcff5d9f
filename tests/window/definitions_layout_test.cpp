#include "window/definitions_layout.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "common/utf8.h"
#include "engine/database.h"
#include "engine/pronunciation.h"
#include "engine/word_lookup.h"
#include "tests/window/window_fixture.h"

namespace lx {
namespace {

using ::testing::ElementsAre;
using TStrings = std::vector<std::u16string>;
using test::TFakeMeasurer;

constexpr int kScrollBar = 16;

TEST(DisplayWords, MarksBecomeSuperscriptsAndBack) {
  struct {
    std::u16string word, display, stripped;
  } cases[] = {
      {u"bearer[2]", u"bearer\u00B2", u"bearer"},
      {u"bearer[3]", u"bearer\u00B3", u"bearer"},
      // The text after the mark goes with it; a lone "[" still reads as the second entry.
      {u"bearer[2]:nv", u"bearer\u00B2", u"bearer[2]:nv"},
      {u"odd[", u"odd\u00B2", u"odd["},
      {u"plain", u"plain", u"plain"},
      {u"", u"", u""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FormatDisplayWord(c.word), c.display) << Utf16ToUtf8(c.word);
    EXPECT_EQ(StripSuperscriptMark(c.word), c.stripped) << Utf16ToUtf8(c.word);
  }
  EXPECT_EQ(SuperscriptToMark(u"a\u00B2 b\u00B3 c"), u"a[2] b[3] c");
}

class DefinitionsLayout : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { file_ = test::WriteWindowDictionary(u"window_layout.lx6"); }

  void SetUp() override { db_.SetFileName(file_.Path); }

  TDefsPlan LayOut(const std::u16string& word, int clientWidth = 400) {
    db_.LookupWord(word);
    TDefinitionsLayout layout(db_, host_, measurer_, host_.Options);
    return layout.LayOut(word, clientWidth, kScrollBar);
  }
  static std::vector<TDefItem> Of(const TDefsPlan& plan, TDefItemKind kind) {
    std::vector<TDefItem> r;
    for (const auto& item : plan.Items)
      if (item.Kind == kind) r.push_back(item);
    return r;
  }
  static TStrings Captions(const std::vector<TDefItem>& items) {
    TStrings r;
    for (const auto& item : items) r.push_back(item.Caption);
    return r;
  }
  static TRect Box(int left, int top, int width, int height) {
    return TRect::FromBounds(left, top, width, height);
  }
  static std::u16string Display(std::u16string_view pron, TEnglishVariety variety = 0) {
    std::u16string hint, display;
    BuildPronunciationKey(pron, variety, hint, display);
    return display;
  }

  static fixture::TFile file_;
  TLXDatabase db_;
  test::TFakeHost host_;
  TFakeMeasurer measurer_;
};

fixture::TFile DefinitionsLayout::file_;

// The measures of the fake: "99." is 18 wide, so the numbers are 19 wide and the boxes start
// at 22; a line is 13 high; the boxes end 16 + 2 before the area's right edge.
TEST_F(DefinitionsLayout, HeadingsSensesAndNumbersOfAKeywordWithTwoWordTypes) {
  TDefsPlan plan = LayOut(u"bear");

  const auto headings = Of(plan, TDefItemKind::Heading);
  ASSERT_EQ(headings.size(), 2u);
  EXPECT_EQ(headings[0].Caption, u"Noun: bear");
  EXPECT_EQ(headings[0].Bounds, Box(0, 0, 70, 13));
  EXPECT_EQ(headings[0].Style.Styles, fsBold);
  EXPECT_EQ(headings[0].Word, u"bear");
  // Two noun senses of two lines each (gloss and examples): 15 + 2 * (26 + 2), then 3 more.
  EXPECT_EQ(headings[1].Caption, u"Verb: bear");
  EXPECT_EQ(headings[1].Bounds.top, 74);
  EXPECT_EQ(plan.FirstHeadingTop[wtNoun], 0);
  EXPECT_EQ(plan.FirstHeadingTop[wtVerb], 74);

  // Numbering restarts under each heading; each number is as high as its boxes.
  const auto numbers = Of(plan, TDefItemKind::SenseNumber);
  EXPECT_THAT(Captions(numbers), ElementsAre(u"1.", u"2.", u"1.", u"2."));
  EXPECT_EQ(numbers[0].Bounds, Box(0, 15, 19, 26));
  EXPECT_EQ(numbers[1].Bounds, Box(0, 43, 19, 26));
  // Under the verb heading the usage line takes 15 more.
  EXPECT_EQ(numbers[2].Bounds, Box(0, 104, 19, 26));
  EXPECT_EQ(numbers[3].Bounds, Box(0, 132, 19, 13));
  for (int i = 0; i < 4; ++i) EXPECT_EQ(numbers[size_t(i)].SenseIndex, i);
  EXPECT_EQ(numbers[2].WordType, wtVerb);
  // The hint lists the sense's other words with their labels.
  EXPECT_EQ(numbers[2].Hint, u"carry\ntake [archaic]");

  const auto glosses = Of(plan, TDefItemKind::Gloss);
  ASSERT_EQ(glosses.size(), 4u);
  EXPECT_EQ(glosses[0].Caption, u"Massive plantigrade carnivorous mammal");
  EXPECT_EQ(glosses[0].Bounds, Box(22, 15, 360, 13));
  // A sense labelled otherwise than its word says so.
  EXPECT_EQ(glosses[3].Caption, u"[Brit] Put up with something");
  EXPECT_EQ(plan.Items[size_t(plan.FirstDefBox)].SenseIndex, 0);
  EXPECT_EQ(plan.Items[size_t(plan.LastDefBox)].SenseIndex, 3);
  // Boxes and numbers know each other.
  const TDefItem& number = plan.Items[size_t(plan.SenseNumberItem(1))];
  EXPECT_EQ(plan.Items[size_t(number.GlossBox)].Caption, u"A rough bad-mannered person");
  EXPECT_EQ(plan.Items[size_t(number.GlossBox)].SenseLabel, plan.SenseNumberItem(1));
}

TEST_F(DefinitionsLayout, ExamplesOfOneWordAllOfSeveralWordsThoseThatUseTheWord) {
  TDefsPlan plan = LayOut(u"bear");
  const auto examples = Of(plan, TDefItemKind::Examples);
  EXPECT_THAT(Captions(examples),
              ElementsAre(
                  // One word: every example, "^" standing for the keyword.
                  u"\"bears are big\"; \"the bear ate honey\"",
                  // Several words: those with the word, one of its forms or "^".
                  u"\"he is a bear of a man\"; \"three bears came\"; \"bear with me\"",
                  // Two examples that begin alike: the first one only.
                  u"\"bear the weight\""));
  EXPECT_EQ(examples[0].Bounds, Box(22, 28, 360, 13));
  EXPECT_EQ(examples[0].Color, TDefColor::Example);

  host_.Options.ShowExamples = false;
  plan = LayOut(u"bear");
  EXPECT_TRUE(Of(plan, TDefItemKind::Examples).empty());
  EXPECT_EQ(Of(plan, TDefItemKind::SenseNumber)[1].Bounds, Box(0, 30, 19, 13));
}

TEST_F(DefinitionsLayout, ClipsPronunciationAndUsageBesideAndUnderTheHeading) {
  TDefsPlan plan = LayOut(u"bear");
  // The clips from the last to the first, each tagged with where it was recorded.
  const auto clips = Of(plan, TDefItemKind::SoundClip);
  ASSERT_EQ(clips.size(), 4u);
  EXPECT_EQ(clips[0].Caption, u"\u266B [UK]");
  EXPECT_EQ(clips[0].Clip, 5000);
  EXPECT_EQ(clips[0].Bounds, Box(74, 0, 36, 13));
  EXPECT_EQ(clips[1].Caption, u"\u266B [US]");
  EXPECT_EQ(clips[1].Bounds.left, 113);
  EXPECT_EQ(plan.FirstPronLabel, 1);

  const auto prons = Of(plan, TDefItemKind::Pronunciation);
  ASSERT_EQ(prons.size(), 2u);
  const std::u16string display = Display(u"b7");
  EXPECT_EQ(prons[0].Caption, display);
  EXPECT_EQ(prons[0].Bounds, Box(152, 0, 5 * int(display.size()), 16));
  EXPECT_TRUE(prons[0].Style.PronFont);
  EXPECT_EQ(prons[0].Word, u"bear");
  EXPECT_THAT(Utf16ToUtf8(prons[0].Hint), ::testing::EndsWith("  "));

  // Only the verb is labelled: US, with its equivalent elsewhere.
  const auto usage = Of(plan, TDefItemKind::Usage);
  ASSERT_EQ(usage.size(), 1u);
  EXPECT_EQ(usage[0].Caption, u"Usage: US");
  EXPECT_EQ(usage[0].Bounds, Box(19, 89, 54, 13));
  EXPECT_EQ(usage[0].Hint, u"The word/spelling \"bear\" is used in the US.");
  const auto equivalent = Of(plan, TDefItemKind::UsageEquivalent);
  ASSERT_EQ(equivalent.size(), 1u);
  EXPECT_EQ(equivalent[0].Caption, u" (elsewhere: tolerate)");
  EXPECT_EQ(equivalent[0].Bounds.left, 73);
  EXPECT_EQ(equivalent[0].Style.Styles, fsItalic);
  EXPECT_EQ(equivalent[0].Word, u"tolerate");
  EXPECT_EQ(equivalent[0].Hint, u"The equivalent elsewhere is \"tolerate\".");
  EXPECT_EQ(plan.HeadingUsage, TUsageFlags(ufUS));

  // US English hears the US clip alone, untagged; "money" has none.
  host_.Options.EnglishVariety = kVarietyUS;
  EXPECT_THAT(Captions(Of(LayOut(u"bear"), TDefItemKind::SoundClip)),
              ElementsAre(u"\u266B", u"\u266B"));
  EXPECT_TRUE(Of(LayOut(u"money"), TDefItemKind::SoundClip).empty());

  host_.Options.ShowPron = false;
  EXPECT_TRUE(Of(LayOut(u"bear"), TDefItemKind::Pronunciation).empty());
  host_.wantHeaders = false;
  plan = LayOut(u"bear");
  EXPECT_TRUE(Of(plan, TDefItemKind::SoundClip).empty());
  EXPECT_TRUE(Of(plan, TDefItemKind::Usage).empty());
}

TEST_F(DefinitionsLayout, APronunciationTooWideForTheHeadingLineTakesItsOwnLinesAtTheIndent) {
  // "hot|hót": both forms in one respelling, 25 characters of 5 pixels; the heading
  // "Adjective: hot" ends at 98, so the label starts at 102 beside it.
  const std::u16string both = Display(u"hot|h\u00F3t");
  ASSERT_EQ(both.size(), 25u);

  TDefsPlan plan = LayOut(u"hot", 300);
  auto prons = Of(plan, TDefItemKind::Pronunciation);
  ASSERT_EQ(prons.size(), 1u);
  EXPECT_EQ(prons[0].Bounds, Box(102, 0, 125, 16));
  EXPECT_EQ(Of(plan, TDefItemKind::Gloss)[0].Bounds.top, 15);

  plan = LayOut(u"hot", 200);
  prons = Of(plan, TDefItemKind::Pronunciation);
  ASSERT_EQ(prons.size(), 1u);
  EXPECT_EQ(prons[0].Caption, both);
  EXPECT_EQ(prons[0].Bounds, Box(22, 15, 125, 16));
  EXPECT_EQ(Of(plan, TDefItemKind::Gloss)[0].Bounds.top, 33);

  // Narrower than the label from the number column: one line per variety.
  plan = LayOut(u"hot", 150);
  prons = Of(plan, TDefItemKind::Pronunciation);
  ASSERT_EQ(prons.size(), 2u);
  EXPECT_EQ(prons[0].Caption, Display(u"hot") + u" [N. Amer]");
  EXPECT_EQ(prons[1].Caption, Display(u"h\u00F3t") + u" [Brit]");
  EXPECT_EQ(prons[0].Bounds.top, 15);
  EXPECT_EQ(prons[1].Bounds.top, 33);
  EXPECT_EQ(prons[1].Bounds.left, 22);
  EXPECT_EQ(Of(plan, TDefItemKind::Gloss)[0].Bounds.top, 51);

  // US English sees its own half only, which fits.
  host_.Options.EnglishVariety = kVarietyUS;
  prons = Of(LayOut(u"hot", 150), TDefItemKind::Pronunciation);
  ASSERT_EQ(prons.size(), 1u);
  EXPECT_EQ(prons[0].Caption, Display(u"hot", kVarietyUS));
}

TEST_F(DefinitionsLayout, AHeadingWiderThanTheAreaWrapsAndTheSensesStartBelowBothLines) {
  TDefsPlan plan = LayOut(u"antidisestablishmentarianism", 200);
  const auto headings = Of(plan, TDefItemKind::Heading);
  ASSERT_EQ(headings.size(), 1u);
  // The label's type name loses its export marks.
  EXPECT_EQ(headings[0].Caption, u"Politics: antidisestablishmentarianism");
  EXPECT_TRUE(headings[0].WordWrap);
  // It wraps within the scroll bar that the area shows once it is laid out.
  EXPECT_EQ(headings[0].Bounds, Box(0, 0, 200 - 16, 26));
  // A long gloss wraps in its box: 73 characters in lines of 26.
  const auto glosses = Of(plan, TDefItemKind::Gloss);
  EXPECT_EQ(glosses[0].Bounds, Box(22, 28, 160, 3 * 13));
  EXPECT_EQ(Of(plan, TDefItemKind::SenseNumber)[0].Bounds, Box(0, 28, 19, 3 * 13));

  // 266 wide: it wraps when it would reach under the scroll bar, not only beyond the area.
  const auto wraps = [&](int width) {
    return Of(LayOut(u"antidisestablishmentarianism", width), TDefItemKind::Heading)[0].WordWrap;
  };
  EXPECT_TRUE(wraps(266 + 15));
  EXPECT_FALSE(wraps(266 + 16));
  EXPECT_FALSE(wraps(400));
}

TEST_F(DefinitionsLayout, GlossesAndExamplesFollowTheSpellingOfTheVariety) {
  // International English takes the spelling of the user's language, as the inflections do.
  struct {
    TEnglishVariety variety;
    bool british;
    const char16_t *gloss, *examples;
  } cases[] = {
      {1, false, u"The colour of things", u"\"the colour of the sky\""},
      {kVarietyUS, true, u"The color of things", u"\"the color of the sky\""},
      {0, true, u"The colour of things", u"\"the colour of the sky\""},
      {0, false, u"The color of things", u"\"the color of the sky\""},
  };
  for (const auto& c : cases) {
    host_.Options.EnglishVariety = c.variety;
    db_.Morpher().SetBritish(c.british);
    // Converted, the example of "color" no longer holds the word, and is kept all the same; the
    // one that holds neither form is not.
    const TDefsPlan plan = LayOut(u"color");
    EXPECT_EQ(Of(plan, TDefItemKind::Gloss)[0].Caption, c.gloss) << c.variety << c.british;
    EXPECT_THAT(Captions(Of(plan, TDefItemKind::Examples)), ElementsAre(c.examples))
        << c.variety << c.british;
  }
  // An inflected heading.
  EXPECT_EQ(Of(LayOut(u"mouse"), TDefItemKind::Heading)[0].Caption, u"Noun: mouse (mice)");
}

TEST_F(DefinitionsLayout, DerivedWordsByWordTypeBottomAlignedAndWrappedAtTheRowStart) {
  TDefsPlan plan = LayOut(u"bear");
  EXPECT_EQ(Of(plan, TDefItemKind::DerivedCaption)[0].Bounds, Box(0, 153, 48, 13));
  const auto types = Of(plan, TDefItemKind::DerivedType);
  EXPECT_THAT(Captions(types), ElementsAre(u"Noun", u"Verb", u"Adjective"));
  EXPECT_EQ(types[0].Bounds, Box(30, 170, 24, 13));
  EXPECT_EQ(types[0].Color, TDefColor::Navy);
  EXPECT_EQ(types[2].Bounds.top, 200);

  // Found words ("bear") are not repeated; a word listed for two types shows in both rows.
  const auto words = Of(plan, TDefItemKind::DerivedWord);
  EXPECT_THAT(Captions(words), ElementsAre(u"bearer", u"bearing", u"bearcat", u"bearer\u00B2",
                                           u"bearer\u00B2", u"bearable"));
  EXPECT_EQ(words[0].Bounds, Box(58, 170, 36, 13));
  EXPECT_EQ(words[1].Bounds.left, 99);
  EXPECT_EQ(words[3].Bounds.left, 193);
  EXPECT_FALSE(words[0].SingleClick);
  // A followable line reacts to one click and looks like a link.
  EXPECT_TRUE(words[3].SingleClick);
  EXPECT_EQ(words[3].Style.Styles, fsUnderline);
  EXPECT_EQ(words[5].Bounds, Box(88, 200, 48, 13));
  EXPECT_TRUE(Of(plan, TDefItemKind::DerivedTag).empty());

  // Vulgar words hidden; British words tagged when other places are flagged.
  host_.Options.Masks.HideVulgar = true;
  host_.Options.Masks.LabelledRegions = 0x3FF & ~TUsageFlags(ufUS);
  plan = LayOut(u"bear");
  EXPECT_THAT(Captions(Of(plan, TDefItemKind::DerivedWord)),
              ElementsAre(u"bearer", u"bearing", u"bearer\u00B2", u"bearer\u00B2", u"bearable"));
  const auto tags = Of(plan, TDefItemKind::DerivedTag);
  ASSERT_EQ(tags.size(), 1u);
  EXPECT_EQ(tags[0].Caption, u"[Brit]");
  EXPECT_TRUE(tags[0].Style.Small);
  EXPECT_EQ(tags[0].Bounds, Box(99 + 42 + 5 - 3, 170, 24, 10));
  // The next word leaves room for the tag.
  EXPECT_EQ(Of(plan, TDefItemKind::DerivedWord)[2].Bounds.left, 146 + 24 + 3);

  // Narrow: a word that would pass the boxes' edge starts a new line at the row start.
  plan = LayOut(u"bear", 170);
  const auto narrow = Of(plan, TDefItemKind::DerivedWord);
  // The boxes end at 152: "bearer" ends at 94, "bearing" at 141, "bearer²" would end at 188.
  EXPECT_EQ(narrow[1].Bounds.left, 99);
  EXPECT_EQ(narrow[2].Bounds.left, 58);
  EXPECT_EQ(narrow[2].Bounds.top, narrow[0].Bounds.top + 13);
  EXPECT_EQ(Of(plan, TDefItemKind::DerivedType)[1].Bounds.top, narrow[2].Bounds.top + 15);

  host_.Options.ShowDerived = false;
  EXPECT_TRUE(Of(LayOut(u"bear"), TDefItemKind::DerivedCaption).empty());
}

TEST_F(DefinitionsLayout, NothingWithoutAWord) {
  TDefsPlan plan = LayOut(u"");
  EXPECT_TRUE(plan.Items.empty());
  EXPECT_EQ(plan.FirstDefBox, -1);
}

TEST_F(DefinitionsLayout, TheInfoPanelShowsSoundAlikeGroupsAndConfusableWords) {
  db_.LookupWord(u"bear");
  TInfoPanelPlan panel = BuildInfoPanel(u"bear", db_.WordLookup(), db_.Morpher(), measurer_);
  ASSERT_TRUE(panel.Visible);
  EXPECT_EQ(panel.ClientHeight, 17);
  TStrings captions;
  std::vector<int> lefts;
  for (const auto& item : panel.Items) {
    captions.push_back(item.Caption);
    lefts.push_back(item.Bounds.left);
    EXPECT_EQ(item.Bounds.top, 3);
  }
  // Two groups joined by " or "; "bare" sounds like it, so it is not confusable as well.
  EXPECT_THAT(captions, ElementsAre(u"Sounds like: ", u"bare", u" or ", u"bere",
                                    u"Sometimes confused with: ", u"beer"));
  EXPECT_THAT(lefts, ElementsAre(3, 94, 119, 148, 177, 352));
  EXPECT_EQ(panel.Items[1].Kind, TDefItemKind::InfoLink);
  EXPECT_EQ(panel.Items[1].Style.Styles, fsUnderline);
  EXPECT_EQ(panel.Items[2].Style.Styles, 0);
  EXPECT_EQ(panel.Items[4].Style.Styles, fsBold);

  // A capitalised word finds its group in lower case; the record is that of the lookup.
  db_.LookupWord(u"dog");
  panel = BuildInfoPanel(u"Fair", db_.WordLookup(), db_.Morpher(), measurer_);
  ASSERT_TRUE(panel.Visible);
  EXPECT_EQ(panel.Items[1].Caption, u"fare");
  EXPECT_EQ(panel.Items.size(), 2u);

  // Neither group nor confusables; and the separator itself.
  EXPECT_FALSE(BuildInfoPanel(u"dog", db_.WordLookup(), db_.Morpher(), measurer_).Visible);
  EXPECT_FALSE(BuildInfoPanel(u" , ", db_.WordLookup(), db_.Morpher(), measurer_).Visible);
}

TEST_F(DefinitionsLayout, ASenseNumberSelectsItsSenseAndAgainAllSenses) {
  db_.LookupWord(u"bear");
  TWordLookup& lookup = db_.WordLookup();
  EXPECT_EQ(GetCurrentSense(lookup, -1), nullptr);

  TSenseClick click = ClickSenseNumber(lookup, -1, 2);
  EXPECT_EQ(click.Selected, 2);
  EXPECT_FALSE(click.TypeFilterReset);
  EXPECT_EQ(lookup.SelectedSense(), 2);
  EXPECT_EQ(GetCurrentSense(lookup, 2), &lookup.GetSense(2));

  click = ClickSenseNumber(lookup, 2, 2);
  EXPECT_EQ(click.Selected, -1);
  EXPECT_EQ(lookup.SelectedSense(), -1);

  // A sense of a type the filter hides brings every type back.
  lookup.SetTypeMask(WordTypeBit(wtNoun));
  click = ClickSenseNumber(lookup, -1, 3);
  EXPECT_TRUE(click.TypeFilterReset);
  EXPECT_EQ(lookup.TypeSet() & WordTypeBit(wtVerb), WordTypeBit(wtVerb));
  EXPECT_EQ(lookup.SelectedSense(), 3);

  db_.LookupWord(u"dog");
  EXPECT_EQ(GetCurrentSense(db_.WordLookup(), -1), &db_.WordLookup().GetSense(0));
}

}  // namespace
}  // namespace lx
