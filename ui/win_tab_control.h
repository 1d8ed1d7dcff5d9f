// The platform's tab strip: TTabControl holds a list of tab texts and a client area for other
// controls; TPageControl (win_page_control.h) shows one tab sheet per tab.
#pragma once

#include <string>
#include <vector>

#include "ui/win_canvas.h"
#include "ui/win_wincontrol.h"

namespace lx {

enum class TTabPosition : uint8_t { tpTop, tpBottom };

class TCustomTabControl : public TWinControl {
 public:
  explicit TCustomTabControl(TComponent* owner);

  int TabIndex() const;
  // Selects a tab without the change events.
  void SetTabIndex(int index);
  int TabCount() const { return int(TabTexts().size()); }
  bool MultiLine() const { return multiLine_; }
  void SetMultiLine(bool value);
  bool OwnerDraw() const { return ownerDraw_; }
  void SetOwnerDraw(bool value);
  bool HotTrack() const { return hotTrack_; }
  void SetHotTrack(bool value);
  TTabPosition TabPosition() const { return tabPosition_; }
  void SetTabPosition(TTabPosition p);
  // The area under the tabs where the pages or the other controls go.
  TRect DisplayRect() const;
  TRect TabRect(int index) const;
  // The tab at a client point, or -1.
  int IndexOfTabAt(int x, int y) const;
  TCanvas& Canvas();

  TRect AlignArea() const override { return DisplayRect(); }
  bool Notify(NMHDR& header, LRESULT& result) override;
  bool DrawItem(DRAWITEMSTRUCT& dis) override;
  LRESULT WndProc(UINT msg, WPARAM wp, LPARAM lp) override;

  TNotifyEvent OnChange;
  TTabChangingEvent OnChanging;
  TDrawTabEvent OnDrawTab;

  static void DeclareClass(TClassRegistry& registry);

 protected:
  // Paints themed tabs and calls DrawTab for their contents.
  friend class TCustomTabControlHelper;

  void CreateParams(TCreateParams& params) override;
  void AfterCreateWnd() override;
  void BeforeDestroyWnd() override;
  void FontChanged() override;
  virtual std::vector<std::u16string> TabTexts() const = 0;
  // Puts the tab texts into the window again.
  void UpdateTabs();
  virtual bool CanChange();
  // The user chose another tab.
  virtual void Change();
  // Draws one owner-drawn tab: OnDrawTab, or the caption centred.
  virtual void DrawTab(int index, const TRect& rect, bool active);

  int tabIndex_ = -1;

 private:
  // The platform's own painting, given the parts of the update that no child window covers one
  // at a time; false when it cannot be split so (windowless children need the whole paint).
  bool PaintAroundChildWindows();

  bool multiLine_ = false;
  bool ownerDraw_ = false;
  bool hotTrack_ = false;
  TTabPosition tabPosition_ = TTabPosition::tpTop;
  TCanvas canvas_;
};

class TTabControl : public TCustomTabControl {
 public:
  explicit TTabControl(TComponent* owner) : TCustomTabControl(owner) {}

  std::vector<std::u16string> Tabs() const { return tabs_; }
  void SetTabs(const std::vector<std::u16string>& tabs);

  static void DeclareClass(TClassRegistry& registry);

 protected:
  std::vector<std::u16string> TabTexts() const override { return tabs_; }

 private:
  std::vector<std::u16string> tabs_;
};

}  // namespace lx
