// A container that scrolls its children when they reach beyond its client area. The scroll
// range follows the children unless it is set.
#pragma once

#include "ui/win_custom_control.h"

namespace lx {

class TScrollBox;

// One of the two scroll bars of a scroll box.
class TControlScrollBar {
 public:
  TControlScrollBar(TScrollBox& box, int bar) : box_(box), bar_(bar) {}

  bool Visible() const { return visible_; }
  void SetVisible(bool value);
  int Position() const { return position_; }
  void SetPosition(int value);
  // The extent of the content; 0 follows the children.
  int Range() const { return range_; }
  void SetRange(int value);
  int Increment() const { return increment_; }
  void SetIncrement(int value) { increment_ = value > 0 ? value : 1; }
  bool Tracking() const { return tracking_; }
  void SetTracking(bool value) { tracking_ = value; }
  bool IsScrollBarVisible() const { return shown_; }

 private:
  friend class TScrollBox;
  int Extent() const;
  TScrollBox& box_;
  int bar_;
  bool visible_ = true;
  bool shown_ = false;
  int position_ = 0;
  int range_ = 0;
  int autoRange_ = 0;
  int increment_ = 8;
  bool tracking_ = false;
};

class TScrollBox : public TCustomControl {
 public:
  explicit TScrollBox(TComponent* owner);

  TControlScrollBar& HorzScrollBar() { return horz_; }
  TControlScrollBar& VertScrollBar() { return vert_; }
  void SetBorderStyle(bool single);
  // Scrolls the content by (dx, dy) pixels (positive: the content moves up/left).
  void ScrollBy(int dx, int dy);
  // Scrolls so that a child is in view.
  void ScrollInView(TControl* control);
  void UpdateScrollBars();

  TRect AlignArea() const override;
  LRESULT WndProc(UINT msg, WPARAM wp, LPARAM lp) override;

  static void DeclareClass(TClassRegistry& registry);

 protected:
  void CreateParams(TCreateParams& params) override;
  void AlignControls() override;

 private:
  friend class TControlScrollBar;
  void Scroll(TControlScrollBar& bar, WORD code);
  TControlScrollBar horz_{*this, SB_HORZ};
  TControlScrollBar vert_{*this, SB_VERT};
  bool border_ = true;
  bool updating_ = false;
};

}  // namespace lx
