/*
 * Computes new rectangles for a parent's children without changing the children themselves.
 * Arrange first lets the aligned children cut strips from a shrinking free rectangle, then places
 * the unaligned ones by their anchors, measured from the sizes kept in their rule. Both passes
 * send sizes through Constrain, and the results keep the order of the items. Aligned children
 * depend on `area`, anchored ones on `parentSize`.
 */
#include "ui/align_layout.h"

#include <algorithm>

namespace lx {

namespace {

// Whether `a` goes before `b` among children of the same alignment. For bottom and right, the
// child further out goes first, and of two at the same place the later one (it was put there
// last) is outermost.
bool GoesBefore(TAlign align, const TRect& a, size_t ia, const TRect& b, size_t ib) {
  switch (align) {
    case TAlign::alTop:
      return a.top != b.top ? a.top < b.top : ia < ib;
    case TAlign::alBottom:
      return a.bottom != b.bottom ? a.bottom > b.bottom : ia > ib;
    case TAlign::alLeft:
      return a.left != b.left ? a.left < b.left : ia < ib;
    case TAlign::alRight:
      return a.right != b.right ? a.right > b.right : ia > ib;
    default:
      return ia < ib;
  }
}

// Works on one axis at a time. With only the far edge anchored the start moves by the parent's
// growth: 70 in a parent of 100 becomes 90 at 120.
int AnchoredStart(bool nearEdge, bool farEdge, int start, int size, int oldParent, int newParent,
                  int newSize) {
  if (farEdge && !nearEdge) return start + (newParent - oldParent);
  // With the near edge anchored the start stays, also when both are. An old parent size of zero
  // has to leave here too, as it is the divisor below.
  if (nearEdge || oldParent <= 0) return start;
  // Anchored to neither edge: the centre keeps its proportional place.
  long long centre2 = 2LL * start + size;
  // The doubled centre keeps the half unit of odd sizes, and long long keeps the product from
  // overflowing. Start 10 and size 20 in a parent of 100 give 40; at 200 the centre is 40, so the
  // new start is 30.
  return int(centre2 * newParent / oldParent / 2) - newSize / 2;
}

}  // namespace

// A limit of zero or less means no limit. The minimum is applied last and wins a conflict: width
// 100 with maximum 50 and minimum 80 gives 80.
TSize TAlignLayout::Constrain(int width, int height, const TSizeConstraints& c) {
  if (c.maxWidth > 0) width = std::min(width, c.maxWidth);
  if (c.minWidth > 0) width = std::max(width, c.minWidth);
  if (c.maxHeight > 0) height = std::min(height, c.maxHeight);
  if (c.minHeight > 0) height = std::max(height, c.minHeight);
  return {std::max(width, 0), std::max(height, 0)};
}

std::vector<TRect> TAlignLayout::Arrange(const TRect& area, TSize parentSize,
                                         const std::vector<TAlignItem>& items) {
  std::vector<TRect> result;
  result.reserve(items.size());
  // Hidden children, and those neither pass places, keep these bounds.
  for (const TAlignItem& item : items) result.push_back(item.bounds);

  TRect free = area;
  // Top and bottom come first and take the full width; left and right share the height that
  // remains, and client gets the rest. In a 200 by 100 area, a top of 20 and a left of 50 leave
  // the client 150 by 80 at (50, 20).
  const TAlign order[] = {TAlign::alTop, TAlign::alBottom, TAlign::alLeft, TAlign::alRight,
                          TAlign::alClient};
  for (TAlign align : order) {
    std::vector<size_t> group;
    for (size_t i = 0; i < items.size(); ++i) {
      if (items[i].visible && items[i].align == align) group.push_back(i);
    }
    std::stable_sort(group.begin(), group.end(), [&](size_t a, size_t b) {
      return GoesBefore(align, items[a].bounds, a, items[b].bounds, b);
    });
    for (size_t i : group) {
      const TAlignItem& item = items[i];
      // Strips can use up more than the area, which turns the free size negative. Two tops of 60
      // in a height of 100 put the second at 60 and leave a height of 0 for later children.
      int freeWidth = std::max(free.Width(), 0);
      int freeHeight = std::max(free.Height(), 0);
      TRect r;
      switch (align) {
        case TAlign::alTop: {
          TSize s = Constrain(freeWidth, item.bounds.Height(), item.constraints);
          r = TRect::FromBounds(free.left, free.top, s.cx, s.cy);
          // The constrained height is taken off, not the requested one, so the next strip starts
          // where this one really ends.
          free.top += s.cy;
          break;
        }
        case TAlign::alBottom: {
          TSize s = Constrain(freeWidth, item.bounds.Height(), item.constraints);
          r = TRect::FromBounds(free.left, free.bottom - s.cy, s.cx, s.cy);
          free.bottom -= s.cy;
          break;
        }
        case TAlign::alLeft: {
          TSize s = Constrain(item.bounds.Width(), freeHeight, item.constraints);
          r = TRect::FromBounds(free.left, free.top, s.cx, s.cy);
          free.left += s.cx;
          break;
        }
        case TAlign::alRight: {
          TSize s = Constrain(item.bounds.Width(), freeHeight, item.constraints);
          r = TRect::FromBounds(free.right - s.cx, free.top, s.cx, s.cy);
          free.right -= s.cx;
          break;
        }
        default: {
          // The free rectangle is not reduced, so several client children overlap from the same
          // corner.
          TSize s = Constrain(freeWidth, freeHeight, item.constraints);
          r = TRect::FromBounds(free.left, free.top, s.cx, s.cy);
          break;
        }
      }
      result[i] = r;
    }
  }

  for (size_t i = 0; i < items.size(); ++i) {
    const TAlignItem& item = items[i];
    if (!item.visible || item.align != TAlign::alNone || !item.rule) continue;
    // Default anchors need no move, so the current bounds stand.
    if (item.anchors == kDefaultAnchors) continue;
    const TAnchorRule& rule = *item.rule;
    // Growth is measured from the rule's parent size, not the last layout, so rounding does not
    // build up over repeated resizes.
    int dw = parentSize.cx - rule.parentSize.cx;
    int dh = parentSize.cy - rule.parentSize.cy;
    bool l = item.anchors & akLeft, r = item.anchors & akRight;
    bool t = item.anchors & akTop, b = item.anchors & akBottom;
    // Only a child held at both edges stretches: 80 wide in a parent of 100 becomes 110 at 130. A
    // negative result is raised to 0 by Constrain.
    int width = rule.bounds.Width() + ((l && r) ? dw : 0);
    int height = rule.bounds.Height() + ((t && b) ? dh : 0);
    TSize s = Constrain(width, height, item.constraints);
    int left = AnchoredStart(l, r, rule.bounds.left, rule.bounds.Width(), rule.parentSize.cx,
                             parentSize.cx, s.cx);
    int top = AnchoredStart(t, b, rule.bounds.top, rule.bounds.Height(), rule.parentSize.cy,
                            parentSize.cy, s.cy);
    result[i] = TRect::FromBounds(left, top, s.cx, s.cy);
  }
  return result;
}

}  // namespace lx
