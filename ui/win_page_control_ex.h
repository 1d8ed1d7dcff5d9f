// A page control whose owner-drawn tabs get the visual-styles look: each tab's themed
// background (normal, hot under the mouse, or selected and a little larger) and the pane, with
// the owner's tab drawing on top. Without themes, with the tabs at the bottom or without owner
// drawing it paints exactly as the platform's page control does.
#pragma once

// The theme header needs windows.h before it.
// clang-format off
#include <windows.h>
#include <uxtheme.h>
// clang-format on

#include "ui/win_page_control.h"
#include "ui/tab_paint.h"

namespace lx {

// Serves one tab control: paints its themed tabs and tracks the tab under the mouse. The control
// owns it and passes it every message before handling the message itself.
class TCustomTabControlHelper : public TComponent {
 public:
  explicit TCustomTabControlHelper(TCustomTabControl* tabControl);

  TCustomTabControl* TabControl() const { return tabControl_; }
  // The context being painted, null outside painting.
  HDC DC() const { return dc_; }
  int HotTab() const { return hot_.Index(); }
  const TRect& HotRect() const { return hot_.Rect(); }

  bool UseThemedTabs() const;
  // Paints the pane and, with drawTabs, every visible tab; false (having drawn nothing) when the
  // control is not themed this way or the theme cannot be opened.
  bool PaintTabs(HDC dc, bool drawTabs);
  // Looks up the tab under the cursor and repaints the tabs whose look changes.
  void UpdateHotTab();
  void TabWndProc(UINT msg, WPARAM wp, LPARAM lp);
  // Puts the painted context back on the control's canvas should a drawing handler have
  // detached it.
  void CanvasChanging();

 private:
  void DrawTab(HTHEME theme, const TTabPaintStep& step);
  TTabStrip Strip();

  TCustomTabControl* tabControl_;
  HDC dc_ = nullptr;
  THotTab hot_;
  bool mouseInside_ = false;
};

class TPageControlEx : public TPageControl {
 public:
  explicit TPageControlEx(TComponent* owner);

  TCustomTabControlHelper* TabHelper() const { return tabHelper_; }

  LRESULT WndProc(UINT msg, WPARAM wp, LPARAM lp) override;

  static void DeclareClass(TClassRegistry& registry);

 protected:
  void PaintWindow(HDC dc) override;
  bool PaintsItself() const override;

 private:
  LRESULT EraseBackground(UINT msg, WPARAM wp, LPARAM lp);
  void PaintBuffered(HDC dc, const RECT& update);

  TCustomTabControlHelper* tabHelper_;
};

// The lookup window's pages.
class TLXPageControl : public TPageControlEx {
 public:
  explicit TLXPageControl(TComponent* owner) : TPageControlEx(owner) {}

  static void DeclareClass(TClassRegistry& registry);
};

}  // namespace lx
