#include "ui/win_tab_control.h"

#include <commctrl.h>

#include <algorithm>
#include <vector>

#include "ui/class_registry.h"
#include "ui/win_graphics.h"
#include "ui/win_text.h"

namespace lx {

TCustomTabControl::TCustomTabControl(TComponent* owner) : TWinControl(owner) {
  bounds_ = TRect::FromBounds(0, 0, 289, 193);
  SetTabStop(true);
}

void TCustomTabControl::CreateParams(TCreateParams& p) {
  TWinControl::CreateParams(p);
  p.className = u"SysTabControl32";
  p.style |= TCS_TABS;
  if (multiLine_) p.style |= TCS_MULTILINE;
  if (ownerDraw_) p.style |= TCS_OWNERDRAWFIXED;
  if (hotTrack_) p.style |= TCS_HOTTRACK;
  if (tabPosition_ == TTabPosition::tpBottom) p.style |= TCS_BOTTOM;
}

void TCustomTabControl::AfterCreateWnd() { UpdateTabs(); }

void TCustomTabControl::BeforeDestroyWnd() { tabIndex_ = TabIndex(); }

void TCustomTabControl::FontChanged() {
  TWinControl::FontChanged();
  Realign();
}

void TCustomTabControl::UpdateTabs() {
  if (!HandleAllocated()) return;
  HWND h = Handle();
  SendMessageW(h, TCM_DELETEALLITEMS, 0, 0);
  std::vector<std::u16string> texts = TabTexts();
  for (size_t i = 0; i < texts.size(); ++i) {
    TCITEMW item{};
    item.mask = TCIF_TEXT;
    item.pszText = const_cast<wchar_t*>(WStr(texts[i]));
    SendMessageW(h, TCM_INSERTITEMW, i, LPARAM(&item));
  }
  if (tabIndex_ >= int(texts.size())) tabIndex_ = int(texts.size()) - 1;
  SendMessageW(h, TCM_SETCURSEL, WPARAM(tabIndex_), 0);
  // The rows of a multi-line strip depend on the texts.
  Realign();
}

int TCustomTabControl::TabIndex() const {
  if (!HandleAllocated()) return tabIndex_;
  return int(SendMessageW(const_cast<TCustomTabControl*>(this)->Handle(), TCM_GETCURSEL, 0, 0));
}

void TCustomTabControl::SetTabIndex(int index) {
  // While loading, the tabs may come after the index.
  if (!IsLoading() && (index < -1 || index >= TabCount())) index = -1;
  tabIndex_ = index;
  if (HandleAllocated()) Perform(TCM_SETCURSEL, WPARAM(index), 0);
}

void TCustomTabControl::SetMultiLine(bool value) {
  if (value == multiLine_) return;
  multiLine_ = value;
  RecreateWnd();
}

void TCustomTabControl::SetOwnerDraw(bool value) {
  if (value == ownerDraw_) return;
  ownerDraw_ = value;
  RecreateWnd();
}

void TCustomTabControl::SetHotTrack(bool value) {
  if (value == hotTrack_) return;
  hotTrack_ = value;
  RecreateWnd();
}

void TCustomTabControl::SetTabPosition(TTabPosition p) {
  if (p == tabPosition_) return;
  tabPosition_ = p;
  RecreateWnd();
}

TRect TCustomTabControl::DisplayRect() const {
  TRect client = ClientRect();
  if (!HandleAllocated()) {
    // About one row of tabs and the pane's frame, until the window can say.
    int tabs = -Font().Height() + 12;
    if (tabPosition_ == TTabPosition::tpTop) {
      return {4, tabs + 2, std::max(4, client.right - 4), std::max(tabs + 2, client.bottom - 4)};
    }
    return {4, 4, std::max(4, client.right - 4), std::max(4, client.bottom - tabs - 2)};
  }
  RECT r = ToRECT(client);
  SendMessageW(const_cast<TCustomTabControl*>(this)->Handle(), TCM_ADJUSTRECT, FALSE, LPARAM(&r));
  if (r.right < r.left) r.right = r.left;
  if (r.bottom < r.top) r.bottom = r.top;
  return FromRECT(r);
}

TRect TCustomTabControl::TabRect(int index) const {
  RECT r{};
  if (HandleAllocated()) {
    SendMessageW(const_cast<TCustomTabControl*>(this)->Handle(), TCM_GETITEMRECT, WPARAM(index),
                 LPARAM(&r));
  }
  return FromRECT(r);
}

int TCustomTabControl::IndexOfTabAt(int x, int y) const {
  if (!HandleAllocated()) return -1;
  TCHITTESTINFO hit{{x, y}, 0};
  return int(
      SendMessageW(const_cast<TCustomTabControl*>(this)->Handle(), TCM_HITTEST, 0, LPARAM(&hit)));
}

TCanvas& TCustomTabControl::Canvas() {
  canvas_.Font().Assign(Font());
  return canvas_;
}

bool TCustomTabControl::CanChange() {
  bool allow = true;
  if (OnChanging) OnChanging(this, allow);
  return allow;
}

void TCustomTabControl::Change() {
  if (OnChange) OnChange(this);
}

bool TCustomTabControl::Notify(NMHDR& header, LRESULT& result) {
  if (header.code == TCN_SELCHANGING) {
    result = CanChange() ? FALSE : TRUE;
    return true;
  }
  if (header.code == TCN_SELCHANGE) {
    tabIndex_ = TabIndex();
    Change();
    result = 0;
    return true;
  }
  return false;
}

void TCustomTabControl::DrawTab(int index, const TRect& rect, bool active) {
  if (OnDrawTab) {
    OnDrawTab(this, index, rect, active);
    return;
  }
  std::vector<std::u16string> texts = TabTexts();
  if (index < 0 || index >= int(texts.size())) return;
  TRect r = rect;
  Canvas().Brush().style = TBrushStyle::bsClear;
  Canvas().DrawText(texts[size_t(index)], r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
}

bool TCustomTabControl::DrawItem(DRAWITEMSTRUCT& dis) {
  TCanvas& canvas = Canvas();
  TCanvasAttach attach(canvas, dis.hDC);
  canvas.Brush().color = Color();
  canvas.Brush().style = TBrushStyle::bsSolid;
  DrawTab(int(dis.itemID), FromRECT(dis.rcItem), (dis.itemState & ODS_SELECTED) != 0);
  return true;
}

LRESULT TCustomTabControl::WndProc(UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_PAINT && !wp && PaintAroundChildWindows()) return 0;
  return TWinControl::WndProc(msg, wp, lp);
}

// The themed pane is one image stretched over the whole display area, and the theme engine may
// compute all of it that lies within the bounding box of the clip, although the pages and the
// other controls cover nearly all of it: a paint of a large control then takes a tenth of a
// second (Wine's does). Painted in the pieces that show (the strip and the frame round the
// display area), each piece clips to its own small box; the pixels are the same.
bool TCustomTabControl::PaintAroundChildWindows() {
  for (size_t i = 0; i < ControlCount(); ++i) {
    if (!Controls(i)->IsWindowed() && Controls(i)->Visible()) return false;
  }
  HWND h = Handle();
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(h, &ps);
  if (!dc) return true;
  struct TEnd {
    HWND h;
    PAINTSTRUCT& ps;
    ~TEnd() { EndPaint(h, &ps); }
  } end{h, ps};
  HRGN shown = CreateRectRgnIndirect(&ps.rcPaint);
  if (!shown) {
    DefaultHandler(WM_PAINT, WPARAM(dc), 0);
    return true;
  }
  for (HWND child = GetWindow(h, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    if (!IsWindowVisible(child)) continue;
    RECT r;
    GetWindowRect(child, &r);
    MapWindowPoints(nullptr, h, reinterpret_cast<POINT*>(&r), 2);
    if (HRGN covered = CreateRectRgnIndirect(&r)) {
      CombineRgn(shown, shown, covered, RGN_DIFF);
      DeleteObject(covered);
    }
  }
  std::vector<RECT> pieces;
  if (const DWORD size = GetRegionData(shown, 0, nullptr)) {
    std::vector<char> buffer(size);
    auto* data = reinterpret_cast<RGNDATA*>(buffer.data());
    if (GetRegionData(shown, size, data)) {
      const RECT* rects = reinterpret_cast<const RECT*>(data->Buffer);
      pieces.assign(rects, rects + data->rdh.nCount);
    }
  }
  DeleteObject(shown);
  // A ragged region is cheaper painted whole.
  if (pieces.size() > 16) pieces.assign(1, ps.rcPaint);
  for (const RECT& piece : pieces) {
    const int saved = SaveDC(dc);
    IntersectClipRect(dc, piece.left, piece.top, piece.right, piece.bottom);
    DefaultHandler(WM_PAINT, WPARAM(dc), 0);
    RestoreDC(dc, saved);
  }
  return true;
}

void TCustomTabControl::DeclareClass(TClassRegistry& r) {
  r.RegisterAbstract<TCustomTabControl>(u"TCustomTabControl", u"TWinControl")
      .Bool(u"MultiLine", &TCustomTabControl::SetMultiLine)
      .Bool(u"OwnerDraw", &TCustomTabControl::SetOwnerDraw)
      .Bool(u"HotTrack", &TCustomTabControl::SetHotTrack)
      .Enum<TTabPosition>(u"TabPosition", &TCustomTabControl::SetTabPosition,
                          {{u"tpTop", TTabPosition::tpTop}, {u"tpBottom", TTabPosition::tpBottom}})
      .Event(u"OnChange", &TCustomTabControl::OnChange)
      .Event(u"OnChanging", &TCustomTabControl::OnChanging)
      .Event(u"OnDrawTab", &TCustomTabControl::OnDrawTab);
}

void TTabControl::SetTabs(const std::vector<std::u16string>& tabs) {
  tabs_ = tabs;
  if (tabIndex_ < 0 && !tabs_.empty()) tabIndex_ = 0;
  if (tabIndex_ >= int(tabs_.size())) tabIndex_ = int(tabs_.size()) - 1;
  UpdateTabs();
}

void TTabControl::DeclareClass(TClassRegistry& r) {
  r.Register<TTabControl>(u"TTabControl", u"TCustomTabControl")
      .Strings(u"Tabs.Strings", &TTabControl::SetTabs)
      .Int(u"TabIndex", &TTabControl::SetTabIndex);
}

}  // namespace lx
