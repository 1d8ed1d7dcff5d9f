#include "ui/win_page_control_ex.h"

#include <commctrl.h>
#include <vsstyle.h>
#include <windowsx.h>

#include "common/os_handles.h"
#include "ui/class_registry.h"
#include "ui/win_graphics.h"
#include "ui/win_themes.h"

namespace lx {

namespace {

int ThemeState(TTabThemeState s) {
  switch (s) {
    case TTabThemeState::Hot:
      return TIS_HOT;
    case TTabThemeState::Selected:
      return TIS_SELECTED;
    default:
      return TIS_NORMAL;
  }
}

}  // namespace

TCustomTabControlHelper::TCustomTabControlHelper(TCustomTabControl* tabControl)
    : TComponent(tabControl), tabControl_(tabControl) {}

bool TCustomTabControlHelper::UseThemedTabs() const {
  // The strip only ever has plain tabs.
  return lx::UseThemedTabs(tabControl_->OwnerDraw(), ThemesEnabled(), true,
                           tabControl_->TabPosition() == TTabPosition::tpTop);
}

TTabStrip TCustomTabControlHelper::Strip() {
  TCustomTabControl& tc = *tabControl_;
  TTabStrip s;
  int count = int(SendMessageW(tc.Handle(), TCM_GETITEMCOUNT, 0, 0));
  for (int i = 0; i < count; ++i) s.tabs.push_back(tc.TabRect(i));
  s.selected = tc.TabIndex();
  s.hot = hot_.Index();
  s.size = {tc.Width(), tc.Height()};
  s.client = tc.ClientRect();
  if (SendMessageW(tc.Handle(), TCM_GETROWCOUNT, 0, 0) > 1) {
    int top = tc.IndexOfTabAt(5, 5);
    if (top >= 0) s.topRowTop = tc.TabRect(top).top;
  }
  s.focused = tc.Focused();
  return s;
}

bool TCustomTabControlHelper::PaintTabs(HDC dc, bool drawTabs) {
  if (!UseThemedTabs()) return false;
  const TThemeData theme(OpenThemeData(tabControl_->Handle(), VSCLASS_TAB));
  if (!theme) return false;
  TCanvas& canvas = tabControl_->Canvas();
  TCanvasAttach attach(canvas, dc);
  dc_ = dc;
  struct Reset {
    TCustomTabControlHelper& h;
    ~Reset() { h.dc_ = nullptr; }
  } reset{*this};
  for (const TTabPaintStep& step : PlanTabPaint(Strip(), drawTabs)) {
    if (step.pane) {
      RECT r = ToRECT(step.rect);
      DrawThemeBackground(theme.Get(), dc, TABP_PANE, 0, &r, nullptr);
    } else {
      DrawTab(theme.Get(), step);
    }
  }
  return true;
}

void TCustomTabControlHelper::DrawTab(HTHEME theme, const TTabPaintStep& step) {
  RECT r = ToRECT(step.rect);
  int saved = 0;
  if (step.excluded) {
    saved = SaveDC(dc_);
    ExcludeClipRect(dc_, step.excluded->x, step.excluded->y, step.excluded->x + 1,
                    step.excluded->y + 1);
  }
  DrawThemeBackground(theme, dc_, TABP_TABITEM, ThemeState(step.state), &r, nullptr);
  if (saved) RestoreDC(dc_, saved);

  bool selected = step.state == TTabThemeState::Selected;
  TCanvas& canvas = tabControl_->Canvas();
  CanvasChanging();
  canvas.Brush().color = tabControl_->Color();
  canvas.Brush().style = TBrushStyle::bsClear;
  tabControl_->DrawTab(step.index, step.content, selected);
  if (step.focus) {
    CanvasChanging();
    canvas.Brush().color = clWhite;
    canvas.Brush().style = TBrushStyle::bsSolid;
    SetBkColor(dc_, RGB(255, 255, 255));
    canvas.DrawFocusRect(*step.focus);
  }
}

void TCustomTabControlHelper::CanvasChanging() {
  if (dc_) tabControl_->Canvas().SetHandle(dc_);
}

void TCustomTabControlHelper::UpdateHotTab() {
  if (!tabControl_->HandleAllocated()) return;
  HWND h = tabControl_->Handle();
  POINT p;
  GetCursorPos(&p);
  ScreenToClient(h, &p);
  int index = tabControl_->IndexOfTabAt(p.x, p.y);
  TTabRepaintRule rule{tabControl_->OwnerDraw(), ThemesEnabled(), tabControl_->HotTrack(),
                       tabControl_->TabIndex()};
  TRect rect = index >= 0 ? tabControl_->TabRect(index) : TRect{};
  for (const TRect& r : hot_.SetHot(index, rect, rule)) {
    RECT rr = ToRECT(r);
    InvalidateRect(h, &rr, FALSE);
  }
}

void TCustomTabControlHelper::TabWndProc(UINT msg, WPARAM, LPARAM lp) {
  switch (msg) {
    case WM_MOUSEMOVE:
      if (!mouseInside_) {
        // The mouse came in.
        mouseInside_ = true;
        UpdateHotTab();
      } else if (hot_.MoveNeedsUpdate({GET_X_LPARAM(lp), GET_Y_LPARAM(lp)})) {
        UpdateHotTab();
      }
      break;
    case WM_MOUSELEAVE:
      mouseInside_ = false;
      if (hot_.LeaveNeedsUpdate()) UpdateHotTab();
      break;
    default:
      break;
  }
}

TPageControlEx::TPageControlEx(TComponent* owner)
    : TPageControl(owner), tabHelper_(new TCustomTabControlHelper(this)) {}

bool TPageControlEx::PaintsItself() const { return tabHelper_->UseThemedTabs(); }

void TPageControlEx::PaintWindow(HDC dc) {
  if (tabHelper_->UseThemedTabs()) {
    // Every paint starts from the background: the theme's parts are partly transparent and
    // would pile up where only a tab was invalidated (hot tracking does not erase).
    RECT all{0, 0, Width(), Height()};
    FillRect(dc, &all, BrushForColor(Color()));
  }
  if (!tabHelper_->PaintTabs(dc, true)) DefaultHandler(WM_PAINT, WPARAM(dc), 0);
}

LRESULT TPageControlEx::EraseBackground(UINT msg, WPARAM wp, LPARAM lp) {
  // A buffered paint erases its own memory context (and says so with the context in both
  // parameters); the window's context needs no erasing then.
  if (wp != WPARAM(lp)) return 1;
  HDC dc = reinterpret_cast<HDC>(wp);
  int saved = SaveDC(dc);
  TRect page = DisplayRect();
  ExcludeClipRect(dc, page.left, page.top, page.right, page.bottom);
  TPageControl::WndProc(msg, wp, lp);
  SelectClipRgn(dc, nullptr);
  ExcludeClipRect(dc, page.left, page.top, page.right, page.bottom);
  ExcludeClipRect(dc, 0, 0, Width(), page.top);
  // Only the pane's frame round the page area.
  tabHelper_->PaintTabs(dc, false);
  RestoreDC(dc, saved);
  return 1;
}

void TPageControlEx::PaintBuffered(HDC dc, const RECT& update) {
  RECT client;
  GetClientRect(Handle(), &client);
  const TMemoryDC mem(CreateCompatibleDC(dc));
  const TGdiObject<HBITMAP> bitmap(mem && client.right > 0 && client.bottom > 0
                                       ? CreateCompatibleBitmap(dc, client.right, client.bottom)
                                       : nullptr);
  if (!bitmap) {
    // Out of memory for the picture (or nothing to show): straight onto the screen.
    PaintWindow(dc);
    PaintControls(dc, update);
    return;
  }
  // Declared after the bitmap: the bitmap is selected out again before it is deleted.
  const TSelection selected(mem.Get(), bitmap.Get());
  if (DoubleBuffered()) Perform(WM_ERASEBKGND, WPARAM(mem.Get()), LPARAM(mem.Get()));
  PaintWindow(mem.Get());
  PaintControls(mem.Get(), update);
  BitBlt(dc, update.left, update.top, update.right - update.left, update.bottom - update.top,
         mem.Get(), update.left, update.top, SRCCOPY);
}

LRESULT TPageControlEx::WndProc(UINT msg, WPARAM wp, LPARAM lp) {
  tabHelper_->TabWndProc(msg, wp, lp);
  switch (msg) {
    case WM_ERASEBKGND:
      if (DoubleBuffered() && tabHelper_->UseThemedTabs()) return EraseBackground(msg, wp, lp);
      break;
    case WM_PAINT:
      // Themed tabs are stretched images: drawn under the clip of a partial update they come
      // out a little different at its edges, so they are always drawn whole off the screen.
      if (!wp && tabHelper_->UseThemedTabs()) {
        const TPaintScope paint(Handle());
        PaintBuffered(paint.DC(), paint.Area());
        return 0;
      }
      break;
    default:
      break;
  }
  return TPageControl::WndProc(msg, wp, lp);
}

void TPageControlEx::DeclareClass(TClassRegistry& r) {
  r.Register<TPageControlEx>(u"TPageControlEx", u"TPageControl");
}

void TLXPageControl::DeclareClass(TClassRegistry& r) {
  r.Register<TLXPageControl>(u"TLXPageControl", u"TPageControlEx");
}

}  // namespace lx
