#include "ui/align_layout.h"

#include <gtest/gtest.h>

namespace lx {

void PrintTo(const TRect& r, std::ostream* os) {
  *os << "(" << r.left << "," << r.top << " " << r.Width() << "x" << r.Height() << ")";
}

namespace {

TAlignItem Item(TAlign align, int l, int t, int w, int h) {
  TAlignItem i;
  i.align = align;
  i.bounds = TRect::FromBounds(l, t, w, h);
  return i;
}

TEST(AlignLayout, TopBottomLeftRightThenClient) {
  // Created in a scrambled order; the screen order within each kind decides.
  std::vector<TAlignItem> items = {
      Item(TAlign::alClient, 0, 0, 10, 10),   // 0
      Item(TAlign::alTop, 0, 30, 5, 6),       // 1: second from the top (a splitter)
      Item(TAlign::alTop, 0, 0, 5, 28),       // 2: topmost
      Item(TAlign::alBottom, 0, 200, 5, 20),  // 3: bottom-most
      Item(TAlign::alBottom, 0, 150, 5, 10),  // 4: above it
      Item(TAlign::alLeft, 0, 0, 50, 5),      // 5
      Item(TAlign::alRight, 300, 0, 82, 5),   // 6
      Item(TAlign::alTop, 0, 0, 5, 99),       // 7: hidden, takes no room
  };
  items[7].visible = false;
  TRect area = TRect::FromBounds(4, 4, 392, 292);  // a 400 x 300 client with a 4-pixel border
  auto r = TAlignLayout::Arrange(area, {400, 300}, items);
  EXPECT_EQ(r[2], TRect::FromBounds(4, 4, 392, 28));
  EXPECT_EQ(r[1], TRect::FromBounds(4, 32, 392, 6));
  EXPECT_EQ(r[3], TRect::FromBounds(4, 276, 392, 20));
  EXPECT_EQ(r[4], TRect::FromBounds(4, 266, 392, 10));
  EXPECT_EQ(r[5], TRect::FromBounds(4, 38, 50, 228));
  EXPECT_EQ(r[6], TRect::FromBounds(314, 38, 82, 228));
  EXPECT_EQ(r[0], TRect::FromBounds(54, 38, 260, 228));
  EXPECT_EQ(r[7], items[7].bounds);
}

TEST(AlignLayout, TiesKeepCreationOrderAndOuterGoesLastPlaced) {
  std::vector<TAlignItem> items = {
      Item(TAlign::alTop, 0, 0, 1, 10), Item(TAlign::alTop, 0, 0, 1, 20),
      Item(TAlign::alRight, 0, 0, 30, 1), Item(TAlign::alRight, 0, 0, 40, 1)};
  auto r = TAlignLayout::Arrange({0, 0, 100, 100}, {100, 100}, items);
  EXPECT_EQ(r[0].top, 0);
  EXPECT_EQ(r[1].top, 10);
  EXPECT_EQ(r[3].right, 100);  // the later right-aligned child at the same place is outermost
  EXPECT_EQ(r[2].right, 60);
}

TEST(AlignLayout, ConstraintsAndTooSmallParents) {
  std::vector<TAlignItem> items = {Item(TAlign::alTop, 0, 0, 1, 10),
                                   Item(TAlign::alLeft, 0, 0, 80, 1),
                                   Item(TAlign::alClient, 0, 0, 1, 1)};
  items[0].constraints.minHeight = 50;
  items[2].constraints.minWidth = 5;
  auto r = TAlignLayout::Arrange({0, 0, 60, 40}, {60, 40}, items);
  EXPECT_EQ(r[0], TRect::FromBounds(0, 0, 60, 50));
  EXPECT_EQ(r[1], TRect::FromBounds(0, 50, 80, 0));  // no room left: zero height, not negative
  EXPECT_EQ(r[2].Width(), 5);
  EXPECT_EQ(r[2].Height(), 0);
  EXPECT_EQ(TAlignLayout::Constrain(-3, 500, {0, 0, 0, 200}), (TSize{0, 200}));
}

TEST(AlignLayout, AnchorsKeepTheirDistances) {
  struct Case {
    TAnchors anchors;
    TRect expected;  // placed at (100, 20) 49 x 17 in a 300 x 200 parent, which grows to 400 x 260
  } cases[] = {
      {akLeft | akTop, TRect::FromBounds(100, 20, 49, 17)},
      {akTop | akRight, TRect::FromBounds(200, 20, 49, 17)},
      {akLeft | akTop | akRight, TRect::FromBounds(100, 20, 149, 17)},
      {akLeft | akTop | akRight | akBottom, TRect::FromBounds(100, 20, 149, 77)},
      {akLeft | akBottom, TRect::FromBounds(100, 80, 49, 17)},
      {akTop, TRect::FromBounds(142, 20, 49, 17)},  // centre 124.5 of 300 -> 166 of 400
  };
  for (const Case& c : cases) {
    TAlignItem i = Item(TAlign::alNone, 5, 5, 1, 1);  // current bounds do not matter
    i.anchors = c.anchors;
    i.rule = TAnchorRule{TRect::FromBounds(100, 20, 49, 17), {300, 200}};
    if (c.anchors == (akLeft | akTop)) i.bounds = c.expected;
    auto r = TAlignLayout::Arrange({0, 0, 400, 260}, {400, 260}, {i});
    EXPECT_EQ(r[0], c.expected) << int(c.anchors);
  }
}

}  // namespace
}  // namespace lx
