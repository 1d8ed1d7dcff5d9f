// The arithmetic of the align pass: where a parent's aligned and anchored children go inside
// its client area. Top-aligned children are stacked from the top edge down, then bottom ones
// from the bottom edge up, then left, then right, and a client-aligned child fills what is left.
// Within one kind, children keep their order on screen (top edges for top-aligned, and so on).
#pragma once

#include <optional>
#include <vector>

#include "ui/types.h"

namespace lx {

// Where a child was placed by hand and how big its parent's client area was then; anchored
// children keep their distances to the anchored edges from this.
struct TAnchorRule {
  TRect bounds;
  TSize parentSize;
  friend bool operator==(const TAnchorRule&, const TAnchorRule&) = default;
};

struct TAlignItem {
  TAlign align = TAlign::alNone;
  TAnchors anchors = kDefaultAnchors;
  bool visible = true;
  TRect bounds;
  std::optional<TAnchorRule> rule;
  TSizeConstraints constraints;
};

class TAlignLayout {
 public:
  // `area`: the parent's client rectangle less its borders; `parentSize`: its whole client size
  // (what anchor rules are measured against). Returns one rectangle per item; hidden items and
  // unanchored free ones keep their bounds.
  static std::vector<TRect> Arrange(const TRect& area, TSize parentSize,
                                    const std::vector<TAlignItem>& items);
  // Width and height within the constraints (and never negative).
  static TSize Constrain(int width, int height, const TSizeConstraints& c);
};

}  // namespace lx
