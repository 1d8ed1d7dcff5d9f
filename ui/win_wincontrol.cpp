#include "ui/win_wincontrol.h"

#include <commctrl.h>
#include <windowsx.h>

#include <algorithm>

#include "common/errors.h"
#include "common/os_guard.h"
#include "common/os_handles.h"
#include "common/utf8.h"
#include "ui/win_application.h"
#include "ui/win_canvas.h"
#include "ui/class_registry.h"
#include "ui/win_form.h"
#include "ui/win_graphics.h"
#include "ui/win_menu_item.h"
#include "ui/win_popup_menu.h"
#include "ui/win_text.h"
#include "ui/win_thread_state.h"

namespace lx {

namespace {

constexpr UINT_PTR kSubclassId = 0x4C58;
constexpr UINT_PTR kInnerSubclassId = 0x4C59;

// The wheel travels up the parents once; the platform would pass it up again.
thread_local bool inWheelChain = false;

}  // namespace

LRESULT CALLBACK ControlSubclassProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp, UINT_PTR,
                                     DWORD_PTR ref) {
  auto* c = reinterpret_cast<TWinControl*>(ref);
  if (msg == WM_NCDESTROY) {
    RemoveWindowSubclass(hwnd, ControlSubclassProc, kSubclassId);
    if (c->hwnd_ == hwnd) {
      c->hwnd_ = nullptr;
      c->innerWindows_.clear();
    }
    return DefSubclassProc(hwnd, msg, wp, lp);
  }
  return Guarded(LRESULT(0), [&] { return c->WndProc(msg, wp, lp); });
}

LRESULT CALLBACK InnerSubclassProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp, UINT_PTR,
                                   DWORD_PTR ref) {
  auto* c = reinterpret_cast<TWinControl*>(ref);
  if (msg == WM_NCDESTROY) {
    RemoveWindowSubclass(hwnd, InnerSubclassProc, kInnerSubclassId);
    auto& inner = c->innerWindows_;
    inner.erase(std::remove(inner.begin(), inner.end(), hwnd), inner.end());
    return DefSubclassProc(hwnd, msg, wp, lp);
  }
  return Guarded(LRESULT(0), [&] { return c->InnerWndProc(hwnd, msg, wp, lp); });
}

TWinControl::TWinControl(TComponent* owner) : TControl(owner) {}

TWinControl::~TWinControl() {
  BeginDestroy();
  // Out of the parent's tab order while this is still a windowed control: the base destructor,
  // which takes it out of the parent's controls, no longer sees that it was one.
  if (TWinControl* parent = Parent()) std::erase(parent->tabList_, this);
  // Children go first, each with its own window; they take themselves out of the list.
  while (!controls_.empty()) Free(controls_.back());
  if (hwnd_) {
    HWND h = hwnd_;
    for (HWND inner : innerWindows_)
      RemoveWindowSubclass(inner, InnerSubclassProc, kInnerSubclassId);
    innerWindows_.clear();
    RemoveWindowSubclass(h, ControlSubclassProc, kSubclassId);
    hwnd_ = nullptr;
    DestroyWindow(h);
  }
}

TWinControl* TWinControl::FromHandle(HWND hwnd) {
  if (!hwnd) return nullptr;
  DWORD_PTR ref = 0;
  if (GetWindowSubclass(hwnd, ControlSubclassProc, kSubclassId, &ref)) {
    return reinterpret_cast<TWinControl*>(ref);
  }
  if (GetWindowSubclass(hwnd, InnerSubclassProc, kInnerSubclassId, &ref)) {
    return reinterpret_cast<TWinControl*>(ref);
  }
  return nullptr;
}

TWinControl* TWinControl::FindControl(HWND hwnd) {
  for (HWND h = hwnd; h; h = GetAncestor(h, GA_PARENT)) {
    if (TWinControl* c = FromHandle(h)) return c;
  }
  return nullptr;
}

HWND TWinControl::Handle() {
  if (!hwnd_) {
    if (Parent()) Parent()->Handle();
    // The parent's creation may have made ours with its children.
    if (!hwnd_) CreateWnd();
  }
  return hwnd_;
}

void TWinControl::CreateParams(TCreateParams& p) {
  p.className = TApplication::kControlClass;
  p.style = WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
  if (tabStop_) p.style |= WS_TABSTOP;
}

void TWinControl::CreateWnd() {
  TCreateParams p;
  CreateParams(p);
  DWORD style = p.style;
  if (style & WS_CHILD) {
    if (!Parent()) throw ELexorinError("Control " + Utf16ToUtf8(Name()) + " has no parent window");
    p.parent = Parent()->Handle();
    if (hwnd_) return;  // made meanwhile with the parent's children
    if (Visible()) style |= WS_VISIBLE;
    if (!p.menuOrId) p.menuOrId = reinterpret_cast<HMENU>(UINT_PTR(ThreadState().NextChildId()));
  }
  if (!Enabled()) style |= WS_DISABLED;
  creating_ = true;
  struct Done {
    bool& flag;
    ~Done() { flag = false; }
  } done{creating_};
  TActivationScope themes;
  TPoint origin = Parent() ? Parent()->OriginInWindow() : TPoint{};
  int x = p.defaultPosition ? CW_USEDEFAULT : bounds_.left + origin.x;
  int y = p.defaultPosition ? 0 : bounds_.top + origin.y;
  HWND h = CreateWindowExW(p.exStyle, WStr(p.className), WStr(text_), style, x, y, bounds_.Width(),
                           WindowHeight(bounds_.Height()), p.parent, p.menuOrId,
                           Application().Instance(), nullptr);
  if (!h) {
    throw EOSError("Cannot create the window of " + Utf16ToUtf8(Name()), GetLastError());
  }
  hwnd_ = h;
  SetWindowSubclass(h, ControlSubclassProc, kSubclassId, reinterpret_cast<DWORD_PTR>(this));
  if (borderWidth_ > 0) {
    SetWindowPos(h, nullptr, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
  }
  SendMessageW(h, WM_SETFONT, WPARAM(Font().Handle()), FALSE);
  AfterCreateWnd();
  for (TControl* c : std::vector<TControl*>(controls_)) {
    if (auto* wc = dynamic_cast<TWinControl*>(c); wc && !wc->hwnd_) wc->CreateWnd();
  }
  done.flag = false;
  if ((style & WS_CHILD) || p.defaultPosition) UpdateBoundsFromWindow();
  AlignControls();
  Resize();
}

void TWinControl::DestroyWnd() {
  if (!hwnd_) return;
  for (TControl* c : controls_) {
    if (auto* wc = dynamic_cast<TWinControl*>(c)) wc->DestroyWnd();
  }
  BeforeDestroyWnd();
  text_ = Text();
  HWND h = hwnd_;
  for (HWND inner : innerWindows_) RemoveWindowSubclass(inner, InnerSubclassProc, kInnerSubclassId);
  innerWindows_.clear();
  RemoveWindowSubclass(h, ControlSubclassProc, kSubclassId);
  hwnd_ = nullptr;
  mouseCapture_ = mouseOver_ = nullptr;
  DestroyWindow(h);
}

void TWinControl::RecreateWnd() {
  if (!hwnd_) return;
  bool hadFocus = Focused();
  DestroyWnd();
  CreateWnd();
  if (hadFocus) SetFocus();
}

void TWinControl::SubclassInner(HWND inner) {
  if (!inner) return;
  innerWindows_.push_back(inner);
  SetWindowSubclass(inner, InnerSubclassProc, kInnerSubclassId, reinterpret_cast<DWORD_PTR>(this));
}

LRESULT TWinControl::InnerWndProc(HWND inner, UINT msg, WPARAM wp, LPARAM lp) {
  return DefaultInner(inner, msg, wp, lp);
}

LRESULT TWinControl::DefaultInner(HWND inner, UINT msg, WPARAM wp, LPARAM lp) {
  return DefSubclassProc(inner, msg, wp, lp);
}

LRESULT TWinControl::DefaultHandler(UINT msg, WPARAM wp, LPARAM lp) {
  return DefSubclassProc(hwnd_, msg, wp, lp);
}

LRESULT TWinControl::Perform(UINT msg, WPARAM wp, LPARAM lp) {
  return SendMessageW(Handle(), msg, wp, lp);
}

void TWinControl::InsertControl(TControl* c) {
  controls_.push_back(c);
  c->parent_ = this;
  c->ParentFontChanged();
  c->ParentColorChanged();
  if (auto* wc = dynamic_cast<TWinControl*>(c)) {
    tabList_.push_back(wc);
    if (hwnd_ && !wc->hwnd_) wc->CreateWnd();
  } else {
    c->Invalidate();
  }
  if (!c->IsLoading()) c->UpdateAnchorRule();
  Realign();
}

void TWinControl::RemoveControl(TControl* c) {
  auto it = std::find(controls_.begin(), controls_.end(), c);
  if (it == controls_.end()) return;
  if (mouseCapture_ == c) {
    mouseCapture_ = nullptr;
    if (hwnd_ && GetCapture() == hwnd_) ReleaseCapture();
  }
  if (mouseOver_ == c) mouseOver_ = nullptr;
  if (c->IsWindowed()) {
    auto* wc = static_cast<TWinControl*>(c);
    tabList_.erase(std::remove(tabList_.begin(), tabList_.end(), wc), tabList_.end());
    if (!wc->IsDestroying()) wc->DestroyWnd();
  } else {
    c->Invalidate();
  }
  controls_.erase(std::find(controls_.begin(), controls_.end(), c));
  c->parent_ = nullptr;
  if (!IsDestroying()) Realign();
}

bool TWinControl::ContainsControl(const TControl* c) const {
  for (const TControl* p = c; p; p = p->Parent()) {
    if (p == this) return true;
  }
  return false;
}

TRect TWinControl::NonClientEstimate() const {
  TCreateParams p;
  const_cast<TWinControl*>(this)->CreateParams(p);
  RECT r{0, 0, 0, 0};
  AdjustWindowRectEx(&r, p.style & ~(WS_VSCROLL | WS_HSCROLL), FALSE, p.exStyle);
  TRect m{-r.left + borderWidth_, -r.top + borderWidth_, r.right + borderWidth_,
          r.bottom + borderWidth_};
  if (p.style & WS_VSCROLL) m.right += GetSystemMetrics(SM_CXVSCROLL);
  if (p.style & WS_HSCROLL) m.bottom += GetSystemMetrics(SM_CYHSCROLL);
  return m;
}

TRect TWinControl::ClientRect() const {
  if (hwnd_) {
    RECT r;
    GetClientRect(hwnd_, &r);
    return FromRECT(r);
  }
  TRect m = NonClientEstimate();
  return {0, 0, std::max(0, Width() - m.left - m.right), std::max(0, Height() - m.top - m.bottom)};
}

TRect TWinControl::AlignArea() const { return ClientRect(); }

void TWinControl::SetBorderWidth(int value) {
  if (value == borderWidth_ || value < 0) return;
  borderWidth_ = value;
  if (hwnd_) {
    SetWindowPos(hwnd_, nullptr, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
  }
  Realign();
  Invalidate();
}

void TWinControl::SetTabStop(bool value) {
  if (value == tabStop_) return;
  tabStop_ = value;
  if (hwnd_) {
    LONG_PTR s = GetWindowLongPtrW(hwnd_, GWL_STYLE);
    SetWindowLongPtrW(hwnd_, GWL_STYLE, value ? (s | WS_TABSTOP) : (s & ~WS_TABSTOP));
  }
}

void TWinControl::Invalidate() {
  if (hwnd_) InvalidateRect(hwnd_, nullptr, TRUE);
}

void TWinControl::Update() {
  if (hwnd_) UpdateWindow(hwnd_);
}

bool TWinControl::Showing() const { return hwnd_ && IsWindowVisible(hwnd_); }

std::u16string TWinControl::Text() const { return hwnd_ ? WindowText(hwnd_) : TControl::Text(); }

void TWinControl::SetText(const std::u16string& text) {
  // The window's text is the current one (the user may have typed).
  if (Text() == text) return;
  StoreText(text);
  if (hwnd_) SetWindowTextW(hwnd_, WStr(text));
  TextChanged();
}

void TWinControl::FontChanged() {
  if (hwnd_) {
    SendMessageW(hwnd_, WM_SETFONT, WPARAM(Font().Handle()), TRUE);
  }
  for (TControl* c : controls_) c->ParentFontChanged();
}

void TWinControl::ColorChanged() { Invalidate(); }

void TWinControl::EnabledChanged() {
  if (hwnd_) EnableWindow(hwnd_, Enabled());
}

void TWinControl::BoundsChanged(const TRect& old) {
  bool resized = old.Width() != Width() || old.Height() != Height();
  if (hwnd_) {
    settingBounds_ = true;
    TPoint origin = Parent() ? Parent()->OriginInWindow() : TPoint{};
    SetWindowPos(hwnd_, nullptr, bounds_.left + origin.x, bounds_.top + origin.y, Width(),
                 WindowHeight(Height()), SWP_NOZORDER | SWP_NOACTIVATE);
    settingBounds_ = false;
  } else if (resized) {
    Realign();
  }
}

void TWinControl::UpdateBoundsFromWindow() {
  if (!hwnd_) return;
  RECT r;
  GetWindowRect(hwnd_, &r);
  HWND parentWindow = GetAncestor(hwnd_, GA_PARENT);
  if ((GetWindowLongPtrW(hwnd_, GWL_STYLE) & WS_CHILD) && parentWindow) {
    MapWindowPoints(nullptr, parentWindow, reinterpret_cast<POINT*>(&r), 2);
    TPoint origin = Parent() ? Parent()->OriginInWindow() : TPoint{};
    OffsetRect(&r, -origin.x, -origin.y);
  }
  bounds_ = FromRECT(r);
}

void TWinControl::VisibleChanged() {
  if (hwnd_) {
    SetWindowPos(hwnd_, nullptr, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE |
                     (Visible() ? SWP_SHOWWINDOW : SWP_HIDEWINDOW));
  }
}

void TWinControl::EnableAlign() {
  if (alignDisabled_ > 0 && --alignDisabled_ == 0 && alignPending_) {
    alignPending_ = false;
    AlignControls();
  }
}

void TWinControl::Realign() {
  if (aligning_) return;
  AlignControls();
}

void TWinControl::AlignControls() {
  if (alignDisabled_ > 0 || IsLoading() || IsDestroying()) {
    alignPending_ = true;
    return;
  }
  alignPending_ = false;
  std::vector<TControl*> kids;
  std::vector<TAlignItem> items;
  for (TControl* c : controls_) {
    if (!AlignsChild(c)) continue;
    kids.push_back(c);
    TAlignItem item;
    item.align = c->align_;
    item.anchors = c->anchors_;
    item.visible = c->visible_;
    item.bounds = c->bounds_;
    item.rule = c->anchorRule_;
    item.constraints = c->constraints_;
    items.push_back(item);
  }
  if (kids.empty()) return;
  TRect client = ClientRect();
  auto rects = TAlignLayout::Arrange(AlignArea(), {client.Width(), client.Height()}, items);
  aligning_ = true;
  struct Done {
    bool& flag;
    ~Done() { flag = false; }
  } done{aligning_};
  for (size_t i = 0; i < kids.size(); ++i) {
    if (rects[i] != kids[i]->bounds_) kids[i]->SetBoundsRect(rects[i]);
  }
}

void TWinControl::Loaded() {
  TControl::Loaded();
  AlignControls();
}

bool TWinControl::CanFocus() const {
  for (const TControl* c = this; c; c = c->Parent()) {
    if (!c->Visible() || !c->Enabled()) return false;
  }
  return true;
}

bool TWinControl::Focused() const {
  HWND f = GetFocus();
  if (!f || !hwnd_) return false;
  if (f == hwnd_) return true;
  return std::find(innerWindows_.begin(), innerWindows_.end(), f) != innerWindows_.end();
}

void TWinControl::SetFocus() {
  TForm* form = ParentForm();
  if (form && form != this) form->SetActiveControl(this);
  if (form && !form->Showing()) return;  // the form gives it the focus when it shows
  if (CanFocus()) ::SetFocus(Handle());
}

int TWinControl::TabOrder() const {
  if (!Parent()) return -1;
  const auto& list = Parent()->tabList_;
  return int(std::find(list.begin(), list.end(), this) - list.begin());
}

void TWinControl::SetTabOrder(int value) {
  if (!Parent()) return;
  auto& list = Parent()->tabList_;
  auto it = std::find(list.begin(), list.end(), this);
  if (it == list.end()) return;
  list.erase(it);
  size_t at = value < 0 ? 0 : std::min(size_t(value), list.size());
  list.insert(list.begin() + at, this);
}

void TWinControl::CollectTabStops(std::vector<TWinControl*>& out) {
  for (TWinControl* wc : tabList_) {
    if (!wc->Visible() || !wc->Enabled()) continue;
    if (wc->TabStop()) out.push_back(wc);
    wc->CollectTabStops(out);
  }
}

TShiftState TWinControl::KeyShiftState() {
  TShiftState s = 0;
  if (GetKeyState(VK_SHIFT) < 0) s |= ssShift;
  if (GetKeyState(VK_CONTROL) < 0) s |= ssCtrl;
  if (GetKeyState(VK_MENU) < 0) s |= ssAlt;
  return s;
}

TShiftState TWinControl::MouseShiftState(WPARAM wp) {
  TShiftState s = 0;
  if (wp & MK_SHIFT) s |= ssShift;
  if (wp & MK_CONTROL) s |= ssCtrl;
  if (wp & MK_LBUTTON) s |= ssLeft;
  if (wp & MK_RBUTTON) s |= ssRight;
  if (wp & MK_MBUTTON) s |= ssMiddle;
  if (GetKeyState(VK_MENU) < 0) s |= ssAlt;
  return s;
}

HBRUSH TWinControl::CtlColor(HDC dc) {
  SetTextColor(dc, ColorToRGB(Font().Color()));
  SetBkColor(dc, ColorToRGB(Color()));
  return BrushForColor(Color());
}

bool TWinControl::WantsKey(WORD vk) {
  HWND focus = GetFocus();
  if (!focus) return false;
  MSG m{focus, WM_KEYDOWN, vk, 0, 0, {0, 0}};
  UINT code = UINT(SendMessageW(focus, WM_GETDLGCODE, vk, reinterpret_cast<LPARAM>(&m)));
  switch (vk) {
    case VK_TAB:
      return code & DLGC_WANTTAB;
    case VK_LEFT:
    case VK_RIGHT:
    case VK_UP:
    case VK_DOWN:
      return code & DLGC_WANTARROWS;
    case VK_RETURN:
    case VK_ESCAPE:
    case VK_EXECUTE:
    case VK_CANCEL:
      return code & DLGC_WANTALLKEYS;
    default:
      return true;
  }
}

void TWinControl::KeyDown(uint16_t& key, TShiftState shift) {
  if (OnKeyDown) OnKeyDown(this, key, shift);
}

void TWinControl::KeyUp(uint16_t& key, TShiftState shift) {
  if (OnKeyUp) OnKeyUp(this, key, shift);
}

void TWinControl::KeyPress(char16_t& key) {
  if (OnKeyPress) OnKeyPress(this, key);
}

void TWinControl::DoEnter() {
  if (TForm* form = ParentForm(); form && form != this) form->FocusEntered(this);
  if (OnEnter) OnEnter(this);
}

void TWinControl::DoExit() {
  if (OnExit) OnExit(this);
}

bool TWinControl::HandleKeyMessage(UINT msg, WPARAM& wp, LPARAM lp) {
  TForm* form = ParentForm();
  bool preview = form && form != this && form->KeyPreview();
  switch (msg) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
    case WM_KEYUP:
    case WM_SYSKEYUP: {
      bool down = msg == WM_KEYDOWN || msg == WM_SYSKEYDOWN;
      uint16_t key = uint16_t(wp);
      TShiftState shift = KeyShiftState();
      if (preview) {
        down ? form->KeyDown(key, shift) : form->KeyUp(key, shift);
        if (!key) return true;
      }
      down ? KeyDown(key, shift) : KeyUp(key, shift);
      if (!key) return true;
      wp = key;
      return false;
    }
    case WM_CHAR: {
      char16_t ch = char16_t(wp);
      if (preview) {
        form->KeyPress(ch);
        if (!ch) return true;
      }
      KeyPress(ch);
      if (!ch) return true;
      wp = ch;
      return false;
    }
    default:
      return false;
  }
}

bool TWinControl::DoMouseWheel(TShiftState shift, int delta, TPoint mousePos) {
  return TControl::DoMouseWheel(shift, delta, mousePos);
}

bool TWinControl::DialogChar(char16_t ch) {
  for (TControl* c : std::vector<TControl*>(controls_)) {
    if (!c->Visible() || !c->Enabled()) continue;
    if (c->DialogChar(ch)) return true;
  }
  return false;
}

TControl* TWinControl::ControlAtPos(TPoint p, bool allowDisabled) const {
  for (auto it = controls_.rbegin(); it != controls_.rend(); ++it) {
    TControl* c = *it;
    if (c->IsWindowed() || !c->Visible() || (!c->Enabled() && !allowDisabled)) continue;
    if (c->bounds_.Contains(p)) return c;
  }
  return nullptr;
}

void TWinControl::PaintWindow(HDC dc) {}

void TWinControl::PaintControls(HDC dc, const RECT& update) {
  TPoint origin = OriginInWindow();
  for (TControl* c : controls_) {
    if (c->IsWindowed() || !c->Visible()) continue;
    RECT r = ToRECT(c->bounds_.Offset(origin.x, origin.y));
    RECT common;
    if (!IntersectRect(&common, &r, &update)) continue;
    TCanvas* canvas = c->PaintCanvas();
    if (!canvas) continue;
    int saved = SaveDC(dc);
    POINT old;
    OffsetViewportOrgEx(dc, r.left, r.top, &old);
    IntersectClipRect(dc, 0, 0, c->Width(), c->Height());
    {
      TCanvasAttach attach(*canvas, dc);
      c->Paint(*canvas);
    }
    RestoreDC(dc, saved);
  }
}

LRESULT TWinControl::HandleMouse(UINT msg, WPARAM wp, LPARAM lp, bool& handled) {
  handled = false;
  TPoint pt{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
  TShiftState shift = MouseShiftState(wp);
  auto local = [&](TControl* c) { return TPoint{pt.x - c->Left(), pt.y - c->Top()}; };
  TMouseButton button = TMouseButton::mbLeft;
  switch (msg) {
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_RBUTTONDBLCLK:
      button = TMouseButton::mbRight;
      break;
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP:
    case WM_MBUTTONDBLCLK:
      button = TMouseButton::mbMiddle;
      break;
    default:
      break;
  }
  switch (msg) {
    case WM_MOUSEMOVE: {
      TControl* hover = ControlAtPos(pt, true);
      if (hover != mouseOver_) {
        TControl* old = mouseOver_;
        mouseOver_ = hover;
        if (old) old->MouseLeave();
        if (hover) hover->MouseEnter();
      }
      if (!trackingLeave_) {
        TRACKMOUSEEVENT t{sizeof(t), TME_LEAVE, hwnd_, 0};
        trackingLeave_ = TrackMouseEvent(&t);
      }
      Application().HintMouseMove(hover ? hover : this);
      TControl* target = mouseCapture_ ? mouseCapture_ : ControlAtPos(pt);
      if (target) {
        TPoint p = local(target);
        target->MouseMove(shift, p.x, p.y);
        handled = true;
        return 0;
      }
      MouseMove(shift, pt.x, pt.y);
      return 0;
    }
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDBLCLK: {
      Application().CancelHint();
      bool dbl = msg == WM_LBUTTONDBLCLK || msg == WM_RBUTTONDBLCLK || msg == WM_MBUTTONDBLCLK;
      if (dbl) shift |= ssDouble;
      TControl* target = ControlAtPos(pt);
      if (target) {
        SetCapture(hwnd_);
        mouseCapture_ = target;
        TPoint p = local(target);
        target->MouseDown(button, shift, p.x, p.y);
        if (dbl && button == TMouseButton::mbLeft && mouseCapture_ == target) target->DblClick();
        handled = true;
        return 0;
      }
      MouseDown(button, shift, pt.x, pt.y);
      if (!PaintsItself()) pressed_ = false;
      if (dbl && button == TMouseButton::mbLeft) DblClick();
      return 0;
    }
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
    case WM_MBUTTONUP: {
      if (TControl* c = mouseCapture_) {
        if (!(wp & (MK_LBUTTON | MK_RBUTTON | MK_MBUTTON))) {
          mouseCapture_ = nullptr;
          if (GetCapture() == hwnd_) ReleaseCapture();
        }
        TPoint p = local(c);
        c->MouseUp(button, shift, p.x, p.y);
        handled = true;
        return 0;
      }
      MouseUp(button, shift, pt.x, pt.y);
      return 0;
    }
    case WM_MOUSELEAVE: {
      trackingLeave_ = false;
      if (TControl* old = mouseOver_) {
        mouseOver_ = nullptr;
        old->MouseLeave();
      }
      Application().HintMouseLeave(this);
      return 0;
    }
    case WM_CAPTURECHANGED: {
      if (reinterpret_cast<HWND>(lp) != hwnd_ && mouseCapture_) {
        TControl* c = mouseCapture_;
        mouseCapture_ = nullptr;
        c->pressed_ = false;
        c->MouseLeave();
      }
      return 0;
    }
    default:
      return 0;
  }
}

LRESULT TWinControl::WndProc(UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_COMMAND: {
      if (lp) {
        TWinControl* c = FromHandle(reinterpret_cast<HWND>(lp));
        if (c && c != this && c->CommandNotify(HIWORD(wp))) return 0;
      } else if (HIWORD(wp) <= 1 && TMenuItem::DispatchCommand(LOWORD(wp))) {
        return 0;
      }
      break;
    }
    case WM_NOTIFY: {
      auto* nm = reinterpret_cast<NMHDR*>(lp);
      TWinControl* c = FromHandle(nm->hwndFrom);
      LRESULT result = 0;
      if (c && c != this && c->Notify(*nm, result)) return result;
      break;
    }
    case WM_DRAWITEM: {
      auto* d = reinterpret_cast<DRAWITEMSTRUCT*>(lp);
      if (d->CtlType == ODT_MENU) break;
      TWinControl* c = FromHandle(d->hwndItem);
      if (c && c != this && c->DrawItem(*d)) return TRUE;
      break;
    }
    case WM_MEASUREITEM: {
      auto* m = reinterpret_cast<MEASUREITEMSTRUCT*>(lp);
      if (m->CtlType == ODT_MENU) break;
      TWinControl* c = FromHandle(GetDlgItem(hwnd_, int(m->CtlID)));
      if (c && c != this && c->MeasureItem(*m)) return TRUE;
      break;
    }
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORSCROLLBAR: {
      TWinControl* c = FromHandle(reinterpret_cast<HWND>(lp));
      if (c && c != this) {
        if (HBRUSH b = c->CtlColor(reinterpret_cast<HDC>(wp))) return reinterpret_cast<LRESULT>(b);
      }
      break;
    }
    case WM_SETFOCUS: {
      LRESULT r = DefaultHandler(msg, wp, lp);
      DoEnter();
      return r;
    }
    case WM_KILLFOCUS: {
      LRESULT r = DefaultHandler(msg, wp, lp);
      DoExit();
      return r;
    }
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
    case WM_KEYUP:
    case WM_SYSKEYUP:
    case WM_CHAR:
      if (HandleKeyMessage(msg, wp, lp)) return 0;
      break;
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDBLCLK:
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
    case WM_MBUTTONUP:
    case WM_MOUSELEAVE:
    case WM_CAPTURECHANGED: {
      bool handled = false;
      LRESULT r = HandleMouse(msg, wp, lp, handled);
      if (handled) return r;
      break;
    }
    case WM_MOUSEWHEEL: {
      if (inWheelChain) break;
      inWheelChain = true;
      struct Reset {
        ~Reset() { inWheelChain = false; }
      } reset;
      TPoint pos{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
      TShiftState shift = MouseShiftState(GET_KEYSTATE_WPARAM(wp));
      int delta = GET_WHEEL_DELTA_WPARAM(wp);
      for (TWinControl* c = this; c; c = c->Parent()) {
        if (c->DoMouseWheel(shift, delta, pos)) return 0;
      }
      return DefaultHandler(msg, wp, lp);
    }
    case WM_CONTEXTMENU: {
      if (reinterpret_cast<HWND>(wp) != hwnd_) break;
      TPoint screen{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
      TPopupMenu* menu = PopupMenu();
      TControl* source = this;
      if (lp == -1) {
        screen = ClientToScreen({Width() / 2, Height() / 2});
      } else {
        POINT p{screen.x, screen.y};
        ::ScreenToClient(hwnd_, &p);
        if (TControl* g = ControlAtPos({p.x, p.y}); g && g->PopupMenu()) {
          menu = g->PopupMenu();
          source = g;
        }
      }
      if (menu && menu->AutoPopup()) {
        menu->SetPopupComponent(source);
        menu->Popup(screen.x, screen.y);
        return 0;
      }
      break;
    }
    case WM_SETCURSOR: {
      if (reinterpret_cast<HWND>(wp) != hwnd_ || LOWORD(lp) != HTCLIENT) break;
      TCursor cursor = Application().ScreenCursor();
      if (cursor == crDefault) {
        POINT p;
        GetCursorPos(&p);
        ::ScreenToClient(hwnd_, &p);
        TControl* g = ControlAtPos({p.x, p.y}, true);
        cursor = g ? g->Cursor() : Cursor();
      }
      if (cursor != crDefault) {
        ::SetCursor(CursorHandle(cursor));
        return TRUE;
      }
      break;
    }
    case WM_SIZE: {
      LRESULT r = DefaultHandler(msg, wp, lp);
      if (!creating_) {
        UpdateBoundsFromWindow();
        AlignControls();
        if (PaintsItself()) InvalidateRect(hwnd_, nullptr, TRUE);
        Resize();
      }
      return r;
    }
    case WM_MOVE:
      if (!creating_) UpdateBoundsFromWindow();
      break;
    case WM_NCCALCSIZE: {
      // The border width is a frame of the control's colour outside its client area.
      LRESULT r = DefaultHandler(msg, wp, lp);
      if (borderWidth_ > 0) {
        RECT* rc =
            wp ? &reinterpret_cast<NCCALCSIZE_PARAMS*>(lp)->rgrc[0] : reinterpret_cast<RECT*>(lp);
        InflateRect(rc, -borderWidth_, -borderWidth_);
        if (rc->right < rc->left) rc->right = rc->left;
        if (rc->bottom < rc->top) rc->bottom = rc->top;
      }
      return r;
    }
    case WM_NCPAINT: {
      LRESULT r = DefaultHandler(msg, wp, lp);
      if (borderWidth_ > 0) {
        HDC dc = GetWindowDC(hwnd_);
        RECT wr, cr;
        GetWindowRect(hwnd_, &wr);
        GetClientRect(hwnd_, &cr);
        MapWindowPoints(hwnd_, nullptr, reinterpret_cast<POINT*>(&cr), 2);
        OffsetRect(&cr, -wr.left, -wr.top);
        OffsetRect(&wr, -wr.left, -wr.top);
        ExcludeClipRect(dc, cr.left, cr.top, cr.right, cr.bottom);
        RECT inner = wr;
        // Inside the platform's own frame (if any).
        int frame = (cr.left - borderWidth_);
        InflateRect(&inner, -frame, -frame);
        FillRect(dc, &inner, BrushForColor(Color()));
        ReleaseDC(hwnd_, dc);
      }
      return r;
    }
    case WM_ERASEBKGND: {
      if (!PaintsItself()) break;
      RECT r;
      GetClientRect(hwnd_, &r);
      FillRect(reinterpret_cast<HDC>(wp), &r, BrushForColor(Color()));
      return 1;
    }
    case WM_PAINT: {
      bool hasGraphic = std::any_of(controls_.begin(), controls_.end(),
                                    [](TControl* c) { return !c->IsWindowed(); });
      if (!PaintsItself() && !hasGraphic) break;
      if (wp) {
        // Painting into a given context (printing, buffering): everything at once.
        HDC dc = reinterpret_cast<HDC>(wp);
        if (PaintsItself())
          PaintWindow(dc);
        else
          DefaultHandler(msg, wp, lp);
        RECT all;
        GetClientRect(hwnd_, &all);
        PaintControls(dc, all);
        return 0;
      }
      const TPaintScope paint(hwnd_);
      if (PaintsItself())
        PaintWindow(paint.DC());
      else
        DefaultHandler(WM_PAINT, WPARAM(paint.DC()), 0);
      PaintControls(paint.DC(), paint.Area());
      return 0;
    }
    case WM_PRINTCLIENT: {
      if (!PaintsItself()) break;
      HDC dc = reinterpret_cast<HDC>(wp);
      RECT r;
      GetClientRect(hwnd_, &r);
      FillRect(dc, &r, BrushForColor(Color()));
      PaintWindow(dc);
      PaintControls(dc, r);
      return 0;
    }
    default:
      break;
  }
  return DefaultHandler(msg, wp, lp);
}

}  // namespace lx

namespace lx {

void TWinControl::DeclareClass(TClassRegistry& r) {
  r.RegisterAbstract<TWinControl>(u"TWinControl", u"TControl")
      .Bool(u"TabStop", &TWinControl::SetTabStop)
      .Int(u"TabOrder", &TWinControl::SetTabOrder)
      .Int(u"BorderWidth", &TWinControl::SetBorderWidth)
      .Bool(u"DoubleBuffered", &TWinControl::SetDoubleBuffered)
      .Event(u"OnEnter", &TWinControl::OnEnter)
      .Event(u"OnExit", &TWinControl::OnExit)
      .Event(u"OnKeyDown", &TWinControl::OnKeyDown)
      .Event(u"OnKeyUp", &TWinControl::OnKeyUp)
      .Event(u"OnKeyPress", &TWinControl::OnKeyPress);
}

}  // namespace lx
