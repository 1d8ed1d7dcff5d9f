/*
 * Drives the lookup history through a vector-backed list, so a test can read the recorded words
 * directly after each step. The history holds a reference to that list and keeps only a position
 * beside it, which is why some tests replace the words and then set the position again. Going back
 * or forward takes two calls: one asks for a target index, the next adds the word found there with
 * the navigation flag set. That flag decides whether a repeated word stays in place or moves to
 * the end.
 */
#include "window/lookup_history.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

namespace lx {
namespace {

using ::testing::ElementsAre;

class TVectorItems : public IHistoryItems {
 public:
  int Count() const override { return int(items.size()); }
  std::u16string Item(int index) const override { return items.at(size_t(index)); }
  void Delete(int index) override { items.erase(items.begin() + index); }
  void Append(const std::u16string& text) override { items.push_back(text); }
  std::vector<std::u16string> items;
};

class LookupHistory : public ::testing::Test {
 protected:
  // Looks a word up as a Previous or Next click would.
  void Navigate(int target) {
    // A target of -1 means there is nowhere to go, and the assertion stops it from becoming a huge
    // index after the cast to size_t.
    ASSERT_GE(target, 0);
    current = list.items[size_t(target)];
    history.Add(current, true);
  }
  void Type(const std::u16string& word) {
    current = word;
    history.Add(word, false);
  }
  TVectorItems list;
  TLookupHistory history{list};
  std::u16string current;
};

TEST_F(LookupHistory, NewWordsAreAppendedAndARepeatedWordMovesToTheEnd) {
  Type(u"apple");
  Type(u"pear");
  Type(u"plum");
  EXPECT_EQ(history.Index(), 2);
  auto added = history.Add(u"apple", false);
  EXPECT_TRUE(added.recorded);
  EXPECT_TRUE(added.keywordReset);
  EXPECT_THAT(list.items, ElementsAre(u"pear", u"plum", u"apple"));
  EXPECT_EQ(history.Index(), 2);
  // Entries compare exactly: another spelling is another entry.
  EXPECT_FALSE(history.Add(u"Apple", false).keywordReset);
  // Now pear, plum, apple and Apple: the new spelling was appended and the old one kept.
  EXPECT_EQ(list.items.size(), 4u);
}

TEST_F(LookupHistory, BlankWordsAreNotRecordedAndLeaveThePosition) {
  Type(u"apple");
  for (const char16_t* blank : {u"", u"  ", u"\t"}) {
    EXPECT_FALSE(history.Add(blank, false).recorded);
    // Navigation is no exception: a blank word is refused with the flag set as well.
    EXPECT_FALSE(history.Add(blank, true).recorded);
  }
  EXPECT_THAT(list.items, ElementsAre(u"apple"));
  EXPECT_EQ(history.Index(), 0);
}

TEST_F(LookupHistory, PreviousAndNextKeepTheOrderAndMoveThePosition) {
  for (auto w : {u"a", u"b", u"c"}) Type(w);
  Navigate(history.PreviousTarget(current));
  EXPECT_EQ(current, u"b");
  Navigate(history.PreviousTarget(current));
  EXPECT_EQ(current, u"a");
  // At "a" the position is 0, and one step before it is -1.
  EXPECT_EQ(history.PreviousTarget(current), -1);
  EXPECT_TRUE(history.CanGoForward());
  Navigate(history.NextTarget());
  EXPECT_EQ(current, u"b");
  EXPECT_THAT(list.items, ElementsAre(u"a", u"b", u"c"));
  EXPECT_EQ(history.Index(), 1);
}

TEST_F(LookupHistory, AWordLookedUpAfterGoingBackFollowsTheWordGoneBackTo) {
  for (auto w : {u"a", u"b", u"c"}) Type(w);
  Navigate(history.PreviousTarget(current));
  Navigate(history.PreviousTarget(current));
  Type(u"d");
  // Going back twice left the position on "a". Typing "d" first moves "a" to the end, giving b, c,
  // a, and then appends "d", so Previous from "d" leads to "a".
  EXPECT_THAT(list.items, ElementsAre(u"b", u"c", u"a", u"d"));
  EXPECT_EQ(history.Index(), 3);
  EXPECT_FALSE(history.CanGoForward());
}

TEST_F(LookupHistory, PreviousOfAnUnrecordedWordIsTheRecordedOne) {
  Type(u"a");
  Type(u"b");
  // A word that was not found is not recorded; the entry at the position is still "b".
  current = u"zzz";
  // The position is 1 and its entry differs from the word shown, so Previous returns 1 itself; for
  // "b", which matches, it steps to 0.
  EXPECT_EQ(history.PreviousTarget(current), 1);
  EXPECT_EQ(history.PreviousTarget(u"b"), 0);
}

TEST_F(LookupHistory, TargetsNeverLeaveTheHistory) {
  EXPECT_EQ(history.PreviousTarget(u""), -1);
  EXPECT_EQ(history.NextTarget(), -1);
  Type(u"a");
  EXPECT_EQ(history.PreviousTarget(u"a"), -1);
  EXPECT_EQ(history.NextTarget(), -1);
  // Just after the last entry, as a history handed over from another window is placed.
  Type(u"b");
  history.SetIndex(99);
  // Positions are clamped to the range from -1 to the count: 99 becomes 2 with two entries, and -7
  // becomes -1.
  EXPECT_EQ(history.Index(), 2);
  EXPECT_EQ(history.PreviousTarget(u"new"), 1);
  EXPECT_EQ(history.NextTarget(), -1);
  history.SetIndex(-7);
  EXPECT_EQ(history.Index(), -1);
  EXPECT_EQ(history.PreviousTarget(u"a"), -1);
}

TEST_F(LookupHistory, DeletingAnEntryKeepsThePositionOnItsWord) {
  struct Case {
    int index;  // the current entry before
    int deleted;
    int expected;  // the position after
  } cases[] = {{2, 0, 1}, {1, 3, 1}, {2, 2, 1}, {0, 0, -1}, {1, 9, 1}, {1, -1, 1}};
  // Deleting before the position shifts it down (2 to 1), deleting after it changes nothing,
  // deleting the current entry steps back one (0 to -1), and indexes outside the list are ignored.
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.index << " " << c.deleted);
    list.items = {u"a", u"b", u"c", u"d"};
    history.SetIndex(c.index);
    history.Delete(c.deleted);
    EXPECT_EQ(history.Index(), c.expected);
  }
}

TEST_F(LookupHistory, AfterDeletingTheCurrentEntryPreviousAndNextStepFromItsPlace) {
  for (auto w : {u"a", u"b", u"c"}) Type(w);
  Navigate(history.PreviousTarget(current));  // at "b"
  history.Delete(1);
  // The list is now a, c with the position at 0. The current word is still "b", which differs from
  // "a", so Previous gives 0 and Next gives 1.
  EXPECT_EQ(list.items[size_t(history.PreviousTarget(current))], u"a");
  EXPECT_EQ(list.items[size_t(history.NextTarget())], u"c");
  // The first entry gone while current: nothing before, the next one after.
  list.items = {u"a", u"b"};
  history.SetIndex(0);
  history.Delete(0);
  EXPECT_EQ(history.PreviousTarget(u"a"), -1);
  EXPECT_EQ(history.NextTarget(), 0);
}

}  // namespace
}  // namespace lx
