#include "ui/win_hint_window.h"

#include <algorithm>

#include "ui/win_application.h"
#include "ui/win_graphics.h"

namespace lx {

THintWindow::THintWindow(TComponent* owner) : TCustomControl(owner) {
  SetVisibleFlag(false);
  SetColor(clInfoBk);
  Font().SetColor(clInfoText);
}

void THintWindow::CreateParams(TCreateParams& p) {
  p.className = TApplication::kPopupClass;
  p.style = WS_POPUP | WS_BORDER;
  p.exStyle = WS_EX_TOOLWINDOW | WS_EX_TOPMOST | WS_EX_NOACTIVATE;
}

TRect THintWindow::CalcHintRect(int maxWidth, const std::u16string& text) {
  TRect r{0, 0, maxWidth, 0};
  Canvas().DrawText(text, r, DT_CALCRECT | DT_LEFT | DT_WORDBREAK | DT_NOPREFIX);
  // The text's lines, the margins round them, and the window's border outside both: a box
  // short of its border cuts the descenders of the last line.
  RECT box{0, 0, r.right + 2 * kMargin, r.bottom + 2 * kMargin};
  TCreateParams p;
  CreateParams(p);
  AdjustWindowRectEx(&box, p.style, FALSE, p.exStyle);
  return {0, 0, box.right - box.left, box.bottom - box.top};
}

void THintWindow::ActivateHint(TRect rect, const std::u16string& text) {
  SetText(text);
  HMONITOR mon = MonitorFromPoint({rect.left, rect.top}, MONITOR_DEFAULTTONEAREST);
  MONITORINFO mi{sizeof(mi)};
  GetMonitorInfoW(mon, &mi);
  const RECT& work = mi.rcWork;
  if (rect.right > work.right) rect = rect.Offset(work.right - rect.right, 0);
  if (rect.left < work.left) rect = rect.Offset(work.left - rect.left, 0);
  if (rect.bottom > work.bottom)
    rect = rect.Offset(0, -(rect.Height() + 2 * GetSystemMetrics(SM_CYCURSOR) / 3));
  if (rect.top < work.top) rect = rect.Offset(0, work.top - rect.top);
  bounds_ = rect;
  HWND h = Handle();
  SetWindowPos(h, HWND_TOPMOST, rect.left, rect.top, rect.Width(), rect.Height(),
               SWP_NOACTIVATE | SWP_SHOWWINDOW);
  SetVisibleFlag(true);
  InvalidateRect(h, nullptr, TRUE);
  UpdateWindow(h);
}

void THintWindow::ReleaseHint() {
  if (HandleAllocated()) ShowWindow(Handle(), SW_HIDE);
  SetVisibleFlag(false);
}

bool THintWindow::HintShowing() const { return Showing(); }

void THintWindow::Paint(TCanvas& canvas) {
  TRect r = ClientRect().Inflated(-kMargin, -kMargin);
  canvas.Brush().style = TBrushStyle::bsClear;
  canvas.DrawText(Text(), r, DT_LEFT | DT_WORDBREAK | DT_NOPREFIX);
}

LRESULT THintWindow::WndProc(UINT msg, WPARAM wp, LPARAM lp) {
  // The mouse passes through to whatever is under the hint.
  if (msg == WM_NCHITTEST) return HTTRANSPARENT;
  if (msg == WM_MOUSEACTIVATE) return MA_NOACTIVATE;
  return TCustomControl::WndProc(msg, wp, lp);
}

}  // namespace lx
