// How an owner-drawn tab strip paints itself with the visual-styles theme, and which tab the
// mouse makes hot. Plain arithmetic over the rectangles the tab control reports, so that the
// order and the geometry can be checked without a window.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "ui/types.h"

namespace lx {

enum class TTabThemeState : uint8_t { Normal, Hot, Selected };

// Themed backgrounds only fit owner-drawn plain tabs along the top edge; anything else keeps the
// platform's own painting.
bool UseThemedTabs(bool ownerDraw, bool themesEnabled, bool plainTabs, bool tabsOnTop);

// What a paint sees of the strip, in the control's client coordinates.
struct TTabStrip {
  std::vector<TRect> tabs;  // each tab's rectangle as the control reports it
  int selected = -1;
  int hot = -1;
  TSize size;    // the control's width and height
  TRect client;  // its client rectangle
  // With several rows of tabs: the top of the tab in the top row (the one at (5, 5)), which
  // sets the selected tab's overhang for every row. Unset for one row.
  std::optional<int> topRowTop;
  bool focused = false;
};

// One theme element to draw and, for a tab, where its contents go.
struct TTabPaintStep {
  bool pane = false;
  int index = -1;  // the tab; -1 for the pane
  TTabThemeState state = TTabThemeState::Normal;
  TRect rect;  // the element's rectangle
  // A pixel kept out of the element: the selected tab's outer bottom corner would otherwise
  // cover the pane's frame at the strip's ends.
  std::optional<TPoint> excluded;
  TRect content;               // what the owner's tab drawing gets (tabs only)
  std::optional<TRect> focus;  // the focus rectangle of the selected tab of a focused control
};

// The elements in painting order: the other visible tabs, the pane, then the selected tab on top
// of the pane's edge. Without drawTabs only the pane.
std::vector<TTabPaintStep> PlanTabPaint(const TTabStrip& strip, bool drawTabs);

// Which tabs a change of hot tab repaints.
struct TTabRepaintRule {
  bool ownerDraw = false;
  bool themesEnabled = false;
  bool hotTrack = false;
  int selected = -1;
};

// The tab under the mouse and its rectangle.
class THotTab {
 public:
  int Index() const { return index_; }
  const TRect& Rect() const { return rect_; }

  // A mouse move at p needs a new look at the tab under the cursor once it is off the hot tab
  // (always, while no tab is hot: the mouse may have come onto one from the empty strip).
  bool MoveNeedsUpdate(TPoint p) const { return !rect_.Contains(p); }
  // Leaving the control clears a hot tab.
  bool LeaveNeedsUpdate() const { return index_ != -1; }

  // The tab under the cursor is now `index` (-1 for none) with its rectangle; returns the
  // rectangles to repaint, the tab left first.
  std::vector<TRect> SetHot(int index, const TRect& rect, const TTabRepaintRule& rule);

 private:
  bool NeedsRepaint(const TTabRepaintRule& rule) const;

  int index_ = -1;
  TRect rect_;
};

}  // namespace lx
