#include "ui/tab_paint.h"

#include <gtest/gtest.h>

#include <ostream>

namespace lx {

void PrintTo(const TRect& r, std::ostream* os);

namespace {

using S = TTabThemeState;

// Three tabs in one row of a 300 x 200 control, as the platform lays them out: 2 pixels from the
// left and the top, 20 high.
TTabStrip ThreeTabs(int selected, int hot = -1) {
  TTabStrip s;
  s.tabs = {{2, 2, 62, 22}, {62, 2, 130, 22}, {130, 2, 190, 22}};
  s.selected = selected;
  s.hot = hot;
  s.size = {300, 200};
  s.client = {0, 0, 300, 200};
  return s;
}

TEST(TabPaint, ThemedOnlyForOwnerDrawnPlainTabsOnTopWithThemes) {
  struct Case {
    bool ownerDraw, themes, plain, top, themed;
  } cases[] = {
      {true, true, true, true, true},   {false, true, true, true, false},
      {true, false, true, true, false}, {true, true, false, true, false},
      {true, true, true, false, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(UseThemedTabs(c.ownerDraw, c.themes, c.plain, c.top), c.themed)
        << c.ownerDraw << c.themes << c.plain << c.top;
  }
}

TEST(TabPaint, OtherTabsThenPaneThenTheSelectedTabOnTop) {
  auto steps = PlanTabPaint(ThreeTabs(1, 2), true);
  ASSERT_EQ(steps.size(), 4u);
  EXPECT_EQ(steps[0].index, 0);
  EXPECT_EQ(steps[0].state, S::Normal);
  EXPECT_EQ(steps[1].index, 2);
  EXPECT_EQ(steps[1].state, S::Hot);
  EXPECT_TRUE(steps[2].pane);
  // The pane starts at the bottom of the selected tab as reported, not as drawn.
  EXPECT_EQ(steps[2].rect, (TRect{0, 22, 300, 200}));
  EXPECT_EQ(steps[3].index, 1);
  EXPECT_EQ(steps[3].state, S::Selected);

  // An unselected tab's element fills its rectangle; its contents keep off the edges.
  EXPECT_EQ(steps[0].rect, (TRect{2, 2, 62, 22}));
  EXPECT_EQ(steps[0].content, (TRect{4, 2, 60, 22}));
  EXPECT_FALSE(steps[0].excluded);
  // The selected one stands out by its top offset on every side and draws over its whole area.
  EXPECT_EQ(steps[3].rect, (TRect{60, 0, 132, 24}));
  EXPECT_EQ(steps[3].content, steps[3].rect);
  EXPECT_FALSE(steps[3].excluded);
  EXPECT_FALSE(steps[3].focus);
}

TEST(TabPaint, SelectedTabHotIsStillSelected) {
  auto steps = PlanTabPaint(ThreeTabs(0, 0), true);
  for (const auto& s : steps) EXPECT_NE(s.state, S::Hot);
  EXPECT_EQ(steps.back().state, S::Selected);
}

TEST(TabPaint, WithoutTabsOnlyThePane) {
  auto steps = PlanTabPaint(ThreeTabs(2, 0), false);
  ASSERT_EQ(steps.size(), 1u);
  EXPECT_TRUE(steps[0].pane);
  EXPECT_EQ(steps[0].rect, (TRect{0, 22, 300, 200}));
}

TEST(TabPaint, NoSelectionPaneCoversTheClientArea) {
  TTabStrip s = ThreeTabs(-1);
  s.client = {0, 0, 296, 196};
  auto steps = PlanTabPaint(s, true);
  ASSERT_EQ(steps.size(), 4u);
  EXPECT_TRUE(steps[3].pane);
  EXPECT_EQ(steps[3].rect, s.client);
  // A selection past the tabs counts as none.
  s.selected = 7;
  EXPECT_EQ(PlanTabPaint(s, true).back().rect, s.client);
}

TEST(TabPaint, SelectedTabAtEitherEndKeepsThePaneCorner) {
  // The first tab grows to the left edge: its bottom-left pixel stays the pane's.
  auto first = PlanTabPaint(ThreeTabs(0), true).back();
  EXPECT_EQ(first.rect, (TRect{0, 0, 64, 24}));
  ASSERT_TRUE(first.excluded);
  EXPECT_EQ(*first.excluded, (TPoint{0, 23}));

  // A tab that would reach the right edge stops two pixels short of it.
  TTabStrip s = ThreeTabs(2);
  s.tabs[2] = {130, 2, 297, 22};
  auto last = PlanTabPaint(s, true).back();
  EXPECT_EQ(last.rect, (TRect{128, 0, 298, 24}));
  ASSERT_TRUE(last.excluded);
  EXPECT_EQ(*last.excluded, (TPoint{297, 23}));
  // One pixel shorter and it keeps its size.
  s.tabs[2] = {130, 2, 296, 22};
  last = PlanTabPaint(s, true).back();
  EXPECT_EQ(last.rect.right, 298);
  EXPECT_FALSE(last.excluded);
}

TEST(TabPaint, FocusRectangleInsideTheSelectedTabOfAFocusedControl) {
  TTabStrip s = ThreeTabs(1);
  s.focused = true;
  auto steps = PlanTabPaint(s, true);
  for (size_t i = 0; i + 1 < steps.size(); ++i) EXPECT_FALSE(steps[i].focus);
  ASSERT_TRUE(steps.back().focus);
  EXPECT_EQ(*steps.back().focus, (TRect{63, 3, 129, 21}));
}

TEST(TabPaint, SeveralRowsUseTheTopRowsOffset) {
  // Two rows: the row with the selected tab is moved next to the pane, the other row above it.
  TTabStrip s;
  s.tabs = {{2, 22, 80, 42}, {80, 22, 160, 42}, {2, 2, 90, 22}};
  s.selected = 0;
  s.size = {200, 150};
  s.client = {0, 0, 200, 150};
  s.topRowTop = 2;
  auto steps = PlanTabPaint(s, true);
  ASSERT_EQ(steps.size(), 4u);
  EXPECT_EQ(steps[0].index, 1);
  EXPECT_EQ(steps[0].content, (TRect{82, 22, 158, 42}));
  EXPECT_EQ(steps[1].index, 2);
  EXPECT_EQ(steps[2].rect, (TRect{0, 42, 200, 150}));
  EXPECT_EQ(steps[3].rect, (TRect{0, 20, 82, 44}));
  EXPECT_EQ(*steps[3].excluded, (TPoint{0, 43}));
}

TEST(TabPaint, TabsOutsideTheClientAreaAreSkipped) {
  // A one-row strip scrolled by one tab: the first reports a rectangle left of the control.
  TTabStrip s = ThreeTabs(2);
  s.tabs = {{-60, 2, 0, 22}, {2, 2, 70, 22}, {70, 2, 130, 22}, {310, 2, 370, 22}};
  auto steps = PlanTabPaint(s, true);
  ASSERT_EQ(steps.size(), 3u);
  EXPECT_EQ(steps[0].index, 1);
  EXPECT_TRUE(steps[1].pane);
  EXPECT_EQ(steps[2].index, 2);
}

TEST(HotTab, MovesAndLeaving) {
  THotTab hot;
  EXPECT_EQ(hot.Index(), -1);
  // No hot tab: every move looks again; leaving has nothing to clear.
  EXPECT_TRUE(hot.MoveNeedsUpdate({250, 10}));
  EXPECT_FALSE(hot.LeaveNeedsUpdate());
  TTabRepaintRule themed{true, true, false, 0};
  hot.SetHot(1, {62, 2, 130, 22}, themed);
  EXPECT_EQ(hot.Index(), 1);
  // The rectangle's left and top edges belong to it, the right and bottom ones do not.
  EXPECT_FALSE(hot.MoveNeedsUpdate({62, 2}));
  EXPECT_FALSE(hot.MoveNeedsUpdate({129, 21}));
  EXPECT_TRUE(hot.MoveNeedsUpdate({130, 10}));
  EXPECT_TRUE(hot.MoveNeedsUpdate({100, 22}));
  EXPECT_TRUE(hot.LeaveNeedsUpdate());
  hot.SetHot(-1, {62, 2, 130, 22}, themed);
  EXPECT_EQ(hot.Rect(), TRect{});
}

TEST(HotTab, WhichTabsRepaint) {
  const TRect a{2, 2, 62, 22}, b{62, 2, 130, 22}, sel{130, 2, 190, 22};
  struct Case {
    const char* what;
    TTabRepaintRule rule;
    int from;
    TRect fromRect;
    int to;
    TRect toRect;
    std::vector<TRect> repaint;
  } cases[] = {
      {"to a neighbour", {true, true, false, 2}, 0, a, 1, b, {a, b}},
      {"onto the selected tab", {true, true, false, 2}, 1, b, 2, sel, {b}},
      {"off the selected tab", {true, true, false, 2}, 2, sel, 0, a, {a}},
      {"off the strip", {true, true, false, 2}, 0, a, -1, {}, {a}},
      {"not owner-drawn", {false, true, true, 2}, 0, a, 1, b, {}},
      {"classic without hot tracking", {true, false, false, 2}, 0, a, 1, b, {}},
      {"classic with hot tracking, selected too", {true, false, true, 2}, 1, b, 2, sel, {b, sel}},
  };
  for (const Case& c : cases) {
    THotTab hot;
    hot.SetHot(c.from, c.fromRect, c.rule);
    EXPECT_EQ(hot.SetHot(c.to, c.toRect, c.rule), c.repaint) << c.what;
    EXPECT_EQ(hot.Index(), c.to) << c.what;
    // The same tab again changes nothing.
    EXPECT_TRUE(hot.SetHot(c.to, c.toRect, c.rule).empty()) << c.what;
  }
}

}  // namespace
}  // namespace lx
