/*
 * Turns a snapshot of the strip into an ordered list of elements to draw, and tracks the hot tab
 * to tell which rectangles a change must repaint. PlanTabPaint leaves each tab's geometry to
 * TabStep; THotTab keeps the index and rectangle between mouse moves.
 */
#include "ui/tab_paint.h"

namespace lx {

bool UseThemedTabs(bool ownerDraw, bool themesEnabled, bool plainTabs, bool tabsOnTop) {
  return ownerDraw && themesEnabled && plainTabs && tabsOnTop;
}

namespace {

bool Intersects(const TRect& a, const TRect& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

TTabPaintStep TabStep(const TTabStrip& strip, int index, TTabThemeState state) {
  TTabPaintStep s;
  s.index = index;
  s.state = state;
  TRect r = strip.tabs[size_t(index)];
  int o = strip.topRowTop.value_or(r.top);
  if (state == TTabThemeState::Selected) {
    // The selected tab grows by its own top offset. A tab at (2, 2, 60, 20) has o = 2 and becomes
    // (0, 0, 62, 22); its left edge is 0, so the pixel (0, 21) is excluded.
    r = r.Inflated(o, o);
    if (r.left == 0) {
      s.excluded = TPoint{0, r.bottom - 1};
    } else if (r.right >= strip.size.cx - 1) {
      r.right = strip.size.cx - 2;
      s.excluded = TPoint{r.right - 1, r.bottom - 1};
    }
    s.rect = r;
    s.content = r;
    if (strip.focused) s.focus = r.Inflated(-3, -3);
  } else {
    s.rect = r;
    s.content = {r.left + o, r.top, r.right - o, r.bottom};
  }
  return s;
}

}  // namespace

std::vector<TTabPaintStep> PlanTabPaint(const TTabStrip& strip, bool drawTabs) {
  std::vector<TTabPaintStep> steps;
  int count = int(strip.tabs.size());
  int selected = strip.selected >= 0 && strip.selected < count ? strip.selected : -1;
  if (drawTabs) {
    for (int i = 0; i < count; ++i) {
      // Tabs scrolled out of a one-row strip report rectangles outside the client area.
      if (i == selected || !Intersects(strip.tabs[size_t(i)], strip.client)) continue;
      steps.push_back(
          TabStep(strip, i, i == strip.hot ? TTabThemeState::Hot : TTabThemeState::Normal));
    }
  }
  TTabPaintStep pane;
  pane.pane = true;
  // The pane starts at the selected tab's reported bottom, not the grown one, so the tab drawn
  // last overlaps its edge.
  pane.rect = selected < 0
                  ? strip.client
                  : TRect{0, strip.tabs[size_t(selected)].bottom, strip.size.cx, strip.size.cy};
  steps.push_back(pane);
  if (drawTabs && selected >= 0)
    steps.push_back(TabStep(strip, selected, TTabThemeState::Selected));
  return steps;
}

bool THotTab::NeedsRepaint(const TTabRepaintRule& rule) const {
  if (index_ == -1 || !rule.ownerDraw) return false;
  // Themed, the selected tab never shows the hot state; classic, only a hot-tracking strip does.
  return rule.themesEnabled ? index_ != rule.selected : rule.hotTrack;
}

std::vector<TRect> THotTab::SetHot(int index, const TRect& rect, const TTabRepaintRule& rule) {
  std::vector<TRect> repaint;
  if (index == index_) return repaint;
  // NeedsRepaint reads index_, so it is asked once before the change for the tab left and once
  // after for the tab entered.
  if (NeedsRepaint(rule)) repaint.push_back(rect_);
  rect_ = index == -1 ? TRect{} : rect;
  index_ = index;
  if (NeedsRepaint(rule)) repaint.push_back(rect_);
  return repaint;
}

}  // namespace lx
