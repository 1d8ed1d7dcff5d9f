/*
 * Tests how the words of a lookup become the items, tabs and selection of the relation list,
 * without creating a window. The first tests feed hand-made flagged words to the filtering and
 * label functions. The fixture tests look words up in a small dictionary written once for the
 * suite, then pass the lookup and a relation state from call to call. That state carries the view,
 * the depth and the enabled buttons, so the order of calls within a test matters.
 */
#include "window/relation_lists.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "common/utf8.h"
#include "engine/database.h"
#include "engine/word_lookup.h"
#include "tests/window/window_fixture.h"

namespace lx {
namespace {

using ::testing::ElementsAre;
using TStrings = std::vector<std::u16string>;

// Builds a source list in the given order, with the usage flags stored as each word's object,
// where the filter reads them.
TStringList<TUsageFlags> Source(std::initializer_list<std::pair<const char16_t*, TUsageFlags>> l) {
  TStringList<TUsageFlags> list;
  for (const auto& [word, flags] : l) list.AddObject(word, flags);
  return list;
}

TStrings Texts(const TFilledWordList& list) {
  TStrings r;
  for (const auto& item : list.Items) r.push_back(item.Text);
  return r;
}

TEST(WordLists, TheUsageFilterHidesLabelsOrPassesEachWord) {
  const auto source = Source({{u"plain", 0},
                              {u"basic", ufBasic},
                              {u"rude", ufVulgar},
                              {u"yankee", ufUS},
                              {u"olden", ufArchaic},
                              {u"aussie", ufAustralia | ufBasic}});
  // Britain, other places hidden / other places flagged / everything unflagged.
  const TUsageFlags others = 0x3FF & ~TUsageFlags(ufBritain);
  // Each case pairs the masks, given as vulgar words hidden, regions hidden and regions labelled,
  // with the items that must remain. In the second case "aussie" goes although it is also basic,
  // while "olden" keeps its label because archaic is not a region.
  struct {
    TUsageMasks masks;
    TStrings items;
  } cases[] = {
      {{false, 0, 0xF000},
       {u"plain", u"basic", u"rude [vulgar]", u"yankee", u"olden [archaic]", u"aussie"}},
      {{true, others, 0xF000}, {u"plain", u"basic", u"olden [archaic]"}},
      {{false, 0, others},
       {u"plain", u"basic", u"rude [vulgar]", u"yankee [US]", u"olden [archaic]",
        u"aussie [Austral]"}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Texts(FillWordList(source, -1, c.masks, false)), c.items);
    std::u16string text;
    for (const auto& item : c.items) text += (text.empty() ? u"" : u"\n") + item;
    // The text form must apply the same filter and labels as the list, with line breaks between
    // items and none at the end.
    EXPECT_EQ(SynonymListToText(source, c.masks), text);
  }

  // Basic words carry their flags for bold drawing only when asked to.
  const TFilledWordList bold = FillWordList(source, -1, {}, true);
  // A plain word has 0 here, so the object can tell the drawing code which items to make bold.
  EXPECT_EQ(bold.Items[0].Object, 0u);
  EXPECT_EQ(bold.Items[1].Object, TUsageFlags(ufBasic));
  EXPECT_EQ(bold.Items[5].Object, TUsageFlags(ufAustralia | ufBasic));
  // Without the request even a basic word gets 0, and nothing is drawn bold.
  EXPECT_EQ(FillWordList(source, -1, {}, false).Items[1].Object, 0u);
}

TEST(WordLists, TheSelectedSourceItemSelectsTheItemInItsPlace) {
  const auto source = Source({{u"a", 0}, {u"rude", ufVulgar}, {u"b", 0}, {u"ruder", ufVulgar}});
  const TUsageMasks hide{true, 0, 0xF000};
  EXPECT_EQ(FillWordList(source, 0, hide, false).Selected, 0);
  // Source item 2 is "b"; with "rude" hidden before it, it stands at index 1 of the shown list.
  EXPECT_EQ(FillWordList(source, 2, hide, false).Selected, 1);
  // A hidden word selects the next shown one, and nothing at the end.
  EXPECT_EQ(FillWordList(source, 1, hide, false).Selected, 1);
  EXPECT_EQ(FillWordList(source, 3, hide, false).Selected, -1);
  EXPECT_EQ(FillWordList(source, -1, hide, false).Selected, -1);
}

TEST(WordLists, ItemsSplitIntoWordAndLabel) {
  EXPECT_EQ(SplitItemLabel(u"yankee [US]").Word, u"yankee");
  // The label keeps its leading space, so word and label joined give the item text back unchanged.
  EXPECT_EQ(SplitItemLabel(u"yankee [US]").Label, u" [US]");
  EXPECT_EQ(SplitItemLabel(u"plain").Label, u"");
  // The no-break space of the item becomes an ordinary one, the form in which the word is looked
  // up.
  EXPECT_EQ(ItemWord(u"New\u00A0York [US]"), u"New York");
  // A form the morpher could not make is looked up without its mark, labelled or not.
  EXPECT_EQ(ItemWord(u"mouses*"), u"mouses");
  EXPECT_EQ(ItemWord(u"mouses* [US]"), u"mouses");

  const std::u16string hint = u"carry\ntake [archaic]\nbear up";
  EXPECT_TRUE(SenseHasSynonym(hint, u"carry"));
  EXPECT_TRUE(SenseHasSynonym(hint, u"take [archaic]"));
  // A word without its label still matches a labelled line of the hint.
  EXPECT_TRUE(SenseHasSynonym(hint, u"take"));
  EXPECT_TRUE(SenseHasSynonym(hint, u"bear up"));
  // Whole lines are compared, so "bear" does not match "bear up", and case counts too.
  EXPECT_FALSE(SenseHasSynonym(hint, u"bear"));
  EXPECT_FALSE(SenseHasSynonym(hint, u"Carry"));
  EXPECT_FALSE(SenseHasSynonym(u"", u"carry"));
}

TEST(WordLists, ViewsByCaption) {
  EXPECT_EQ(ViewOfCaption(u"Type of"), int(rtTypeOf));
  EXPECT_EQ(ViewOfCaption(u"Synonyms"), kViewSynonyms);
  EXPECT_EQ(ViewOfCaption(u"Nearest"), kViewNearest);
  EXPECT_EQ(ViewOfCaption(u"nearest"), -1);
  EXPECT_EQ(CaptionOfView(rtSimilar), u"Similar");
  std::vector<int> expandable;
  // The loop runs through the synonyms and nearest views as well, to show that neither counts as
  // expandable.
  for (int v = 0; v <= kViewNearest; ++v)
    if (IsExpandableRelation(v)) expandable.push_back(v);
  EXPECT_THAT(expandable,
              ElementsAre(rtAntonyms, rtParts, rtTypeOf, rtTypes, rtPartOf, rtSeeAlso, rtSimilar));
}

TEST(WordLists, ThePlusMinusPanelStaysClearOfTheListsScrollBar) {
  // The list of the window's form: 434 wide at (4, 24); a 17-pixel scroll bar at its right.
  const TRect list = TRect::FromBounds(4, 24, 434, 170);
  // The list's right edge is 4 + 434 = 438, so the panel starts at 438 - 17 - 2 - 49 = 370, and
  // its top is 24 + 5 = 29.
  const TPoint at = PlusMinusPlace(list, 49, 17);
  EXPECT_EQ(at.y, list.top + 5);
  EXPECT_EQ(at.x + 49, list.right - 17 - 2);
}

class RelationLists : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { file_ = test::WriteWindowDictionary(u"window_lists.lx6"); }
  void SetUp() override { db_.SetFileName(file_.Path); }
  // The returned lookup belongs to db_, so a type mask set through it stays in force for later
  // calls on the same lookup.
  TWordLookup& LookUp(const std::u16string& word) {
    db_.LookupWord(word);
    return db_.WordLookup();
  }
  static TStrings Words(const TWordLookup::TWordList& list) {
    TStrings r;
    for (const auto& item : list) r.push_back(item.String);
    return r;
  }

  static fixture::TFile file_;
  TLXDatabase db_;
};

fixture::TFile RelationLists::file_;

TEST_F(RelationLists, TabsOfferNearestTheSynonymsAndTheRelationsPresent) {
  TViewTabs tabs = BuildViewTabs(LookUp(u"dog"), kViewSynonyms);
  EXPECT_THAT(tabs.Captions, ElementsAre(u"Nearest", u"Synonyms", u"Type of", u"Types"));
  // Selected is an index into the captions, not a view number: Synonyms stands second, so 1.
  EXPECT_EQ(tabs.Selected, 1);
  EXPECT_EQ(BuildViewTabs(LookUp(u"dog"), rtTypes).Selected, 3);
  // Nearest is never selected here: the caller selects it when nothing was found.
  EXPECT_EQ(BuildViewTabs(LookUp(u"dog"), kViewNearest).Selected, 1);

  tabs = BuildViewTabs(LookUp(u"puppy"), kViewSynonyms);
  EXPECT_THAT(tabs.Captions, ElementsAre(u"Nearest"));
  // The requested synonyms view has no tab here, and -1 leaves the choice to the caller.
  EXPECT_EQ(tabs.Selected, -1);
  tabs = BuildViewTabs(LookUp(u"hot"), rtAntonyms);
  EXPECT_THAT(tabs.Captions, ElementsAre(u"Nearest", u"Synonyms", u"Antonyms"));
  EXPECT_EQ(tabs.Selected, 2);
  // No senses shown, no views but Nearest.
  TWordLookup& dog = LookUp(u"dog");
  // The mask leaves verbs only, and "dog" has no verb sense to supply a view.
  dog.SetTypeMask(WordTypeBit(wtVerb));
  EXPECT_THAT(BuildViewTabs(dog, kViewSynonyms).Captions, ElementsAre(u"Nearest"));
}

TEST_F(RelationLists, PlusAndMinusFollowARelationLevelByLevel) {
  TWordLookup& lookup = LookUp(u"dog");
  TRelationState state;
  state.View = rtTypeOf;
  // The first level down from "dog"; showing a relation starts it at depth 1.
  EXPECT_THAT(Words(ShowRelationList(lookup, state, rtTypeOf)), ElementsAre(u"canid", u"canine"));
  EXPECT_EQ(state.Depth, 1);
  EXPECT_TRUE(state.PlusEnabled);
  EXPECT_TRUE(state.PlusMinusVisible());

  // The tag gives the direction, 1 for deeper and -1 for back. The state is captured by reference,
  // so each call continues from the depth the last one left.
  auto deeper = [&](int tag) { return Words(ChangeRelationDepth(lookup, state, rtTypeOf, tag)); };
  // A deeper list keeps the words of the levels above it and adds the new ones in alphabetical
  // order.
  EXPECT_THAT(deeper(1), ElementsAre(u"canid", u"canine", u"carnivore"));
  EXPECT_EQ(state.Depth, 2);
  EXPECT_TRUE(state.MinusEnabled);
  EXPECT_TRUE(state.PlusEnabled);
  EXPECT_THAT(deeper(1), ElementsAre(u"animal", u"beast", u"canid", u"canine", u"carnivore"));
  // Depth 3 is the last level with words, so Plus is switched off.
  EXPECT_FALSE(state.PlusEnabled);
  // Still shown: the list has gone deeper.
  EXPECT_TRUE(state.PlusMinusVisible());
  deeper(-1);
  deeper(-1);
  EXPECT_EQ(state.Depth, 1);
  EXPECT_FALSE(state.MinusEnabled);
  EXPECT_TRUE(state.PlusMinusVisible());
  deeper(-1);
  // Minus at depth 1 changes nothing; the depth does not fall to 0.
  EXPECT_EQ(state.Depth, 1);

  // The synonyms are no relation to follow; the types of dog have no types of their own.
  EXPECT_THAT(Words(ShowRelationList(lookup, state, kViewSynonyms)),
              ElementsAre(u"Canis familiaris", u"domestic dog"));
  state.View = rtTypes;
  ShowRelationList(lookup, state, rtTypes);
  EXPECT_FALSE(state.PlusEnabled);
  // Neither button has anything to do at depth 1 without further types, so the panel is hidden.
  EXPECT_FALSE(state.PlusMinusVisible());
}

TEST_F(RelationLists, AViewTheShownSensesLostFallsBackToTheSynonyms) {
  TWordLookup& lookup = LookUp(u"dog");
  TRelationState state;
  state.View = rtTypeOf;
  RefreshRelationView(lookup, state);
  // The relation is still present among the senses, so a refresh keeps the view.
  EXPECT_EQ(state.View, int(rtTypeOf));
  lookup.SetTypeMask(WordTypeBit(wtVerb));
  RefreshRelationView(lookup, state);
  EXPECT_EQ(state.View, kViewSynonyms);
  state.View = kViewNearest;
  RefreshRelationView(LookUp(u"dog"), state);
  // Nearest is not kept by a refresh either, even though "dog" has its senses back.
  EXPECT_EQ(state.View, kViewSynonyms);
}

TEST_F(RelationLists, NearestListsTheIndexAroundTheWordBetweenTwoPagers) {
  LookUp(u"dog");
  // An empty word means the one last looked up, here "dog"; the last argument limits how many
  // words are listed.
  TNearestWords nearest = NearestWords(db_, u"", 500);
  TStrings words;
  for (const auto& item : nearest.Words) words.push_back(item.String);
  EXPECT_THAT(words, ElementsAre(u"..", u"animal", u"antidisestablishmentarianism", u"bear",
                                 u"canine", u"carnivore", u"cold", u"color", u"dog", u"hot",
                                 u"money", u"mouse", u"puppy", u".."));
  // The leading pager takes index 0, so "dog", the eighth word, is at 8 and "cold" at 6.
  EXPECT_EQ(nearest.Selected, 8);
  EXPECT_EQ(NearestWords(db_, u"cold", 500).Selected, 6);
  // Reading the index must not leave the dictionary open.
  EXPECT_EQ(db_.OpenCount(), 0);

  // The first pager leads to the first real word and the last pager to the last one, so the next
  // page overlaps this one by that word.
  EXPECT_EQ(NearestPageTarget(words, 0), u"animal");
  EXPECT_EQ(NearestPageTarget(words, int(words.size()) - 1), u"puppy");
  // An empty result means there is no page to turn to: an ordinary word, two pagers with nothing
  // between them, or an index outside the list.
  EXPECT_EQ(NearestPageTarget(words, 3), u"");
  EXPECT_EQ(NearestPageTarget({u"..", u".."}, 0), u"");
  EXPECT_EQ(NearestPageTarget(words, 99), u"");

  // A fresh database without a search yet: the pagers only, nothing selected.
  TLXDatabase fresh;
  fresh.SetFileName(file_.Path);
  nearest = NearestWords(fresh, u"", 500);
  EXPECT_EQ(nearest.Words.Count(), 2);
  EXPECT_EQ(nearest.Selected, -1);
}

}  // namespace
}  // namespace lx
