#include "ui/win_form.h"

#include <algorithm>
#include <atomic>
#include <map>
#include <mutex>
#include <typeinfo>
#include <vector>

#include "common/errors.h"
#include "ui/win_application.h"
#include "ui/win_button.h"
#include "ui/class_registry.h"
#include "ui/form_loader.h"
#include "ui/win_form_resources.h"
#include "ui/win_main_menu.h"
#include "ui/win_menu_item.h"
#include "ui/win_popup_menu.h"
#include "ui/win_standard_classes.h"

namespace lx {

namespace {

// The live forms by address, each with its serial. Kept for the life of the process: forms
// freed at exit still take themselves out. Forms of several threads come and go at once, hence
// the lock.
std::map<const TForm*, uint64_t>& LiveForms() {
  static auto* forms = new std::map<const TForm*, uint64_t>;
  return *forms;
}
std::mutex& LiveFormsMutex() {
  static auto* mutex = new std::mutex;
  return *mutex;
}
std::atomic<uint64_t> lastFormSerial{0};

uint64_t AddLiveForm(const TForm* form) {
  const uint64_t serial = ++lastFormSerial;
  std::lock_guard lock(LiveFormsMutex());
  LiveForms()[form] = serial;
  return serial;
}
void RemoveLiveForm(const TForm* form) {
  std::lock_guard lock(LiveFormsMutex());
  LiveForms().erase(form);
}
// Whether the form of this serial is still alive at this address: a form made at the address
// of a freed one has another serial.
bool IsLiveForm(const TForm* form, uint64_t serial) {
  std::lock_guard lock(LiveFormsMutex());
  auto it = LiveForms().find(form);
  return it != LiveForms().end() && it->second == serial;
}

template <class F>
void ForEachControl(TWinControl* root, F&& f) {
  for (size_t i = 0; i < root->ControlCount(); ++i) {
    TControl* c = root->Controls(i);
    f(c);
    if (auto* wc = dynamic_cast<TWinControl*>(c)) ForEachControl(wc, f);
  }
}

struct EnumState {
  HWND except;
  std::vector<HWND> disabled;
};

BOOL CALLBACK DisableOne(HWND hwnd, LPARAM lp) {
  auto* s = reinterpret_cast<EnumState*>(lp);
  if (hwnd != s->except && IsWindowVisible(hwnd) && IsWindowEnabled(hwnd)) {
    s->disabled.push_back(hwnd);
    EnableWindow(hwnd, FALSE);
  }
  return TRUE;
}

}  // namespace

TForm::TForm(TComponent* owner) : TCustomControl(owner) {
  SetVisibleFlag(false);
  bounds_ = TRect::FromBounds(0, 0, 320, 240);
  serial_ = AddLiveForm(this);
}

TForm::~TForm() {
  BeginDestroy();
  RemoveLiveForm(this);
  if (activeControl_) RemoveFreeNotification(activeControl_);
  activeControl_ = nullptr;
  if (HandleAllocated()) {
    ::SetMenu(Handle(), nullptr);
    ShowWindow(Handle(), SW_HIDE);
  }
  if (menu_) menu_->SetWindow(nullptr);
}

void TForm::BeforeDestruction() {
  if (destroyNotified_) return;
  destroyNotified_ = true;
  if (OnDestroy) OnDestroy(this);
}

void TForm::InitializeComponents() {
  TClassRegistry& registry = ComponentClasses();
  const TClassInfo* info = registry.FindByType(typeid(*this));
  if (!info)
    throw ELexorinError(std::string("The form class ") + typeid(*this).name() +
                        " is not registered");
  TResourceFormSource source(Application().Instance());
  THandlerTable handlers;
  DeclareHandlers(handlers);
  LoadForm(*this, info->Name(), registry, source, handlers);
  if (OnCreate) OnCreate(this);
}

void TForm::Loaded() {
  TCustomControl::Loaded();
  if (clientWidth_ >= 0 && !HandleAllocated()) SetClientSize(clientWidth_, clientHeight_);
}

TRect TForm::NonClientEstimate() const {
  TCreateParams p;
  const_cast<TForm*>(this)->CreateParams(p);
  RECT r{0, 0, 0, 0};
  AdjustWindowRectEx(&r, p.style, menu_ != nullptr, p.exStyle);
  return {-r.left, -r.top, r.right, r.bottom};
}

TRect TForm::ClientRect() const {
  if (!HandleAllocated() && clientWidth_ >= 0) return {0, 0, clientWidth_, clientHeight_};
  return TCustomControl::ClientRect();
}

void TForm::SetClientSize(int width, int height) {
  if (HandleAllocated()) {
    RECT wr, cr;
    GetWindowRect(Handle(), &wr);
    GetClientRect(Handle(), &cr);
    int w = width + (wr.right - wr.left) - cr.right;
    int h = height + (wr.bottom - wr.top) - cr.bottom;
    SetBounds(Left(), Top(), w, h);
    return;
  }
  clientWidth_ = width;
  clientHeight_ = height;
  TRect m = NonClientEstimate();
  SetBounds(Left(), Top(), width + m.left + m.right, height + m.top + m.bottom);
}

void TForm::SetClientWidth(int width) { SetClientSize(width, ClientHeight()); }
void TForm::SetClientHeight(int height) { SetClientSize(ClientWidth(), height); }

void TForm::CreateParams(TCreateParams& p) {
  p.className = TApplication::kFormClass;
  p.exStyle = 0;
  bool caption = true;
  switch (borderStyle_) {
    case TFormBorderStyle::bsNone:
      p.style = WS_POPUP;
      caption = false;
      break;
    case TFormBorderStyle::bsSingle:
      p.style = WS_CAPTION | WS_BORDER;
      break;
    case TFormBorderStyle::bsSizeable:
      p.style = WS_CAPTION | WS_THICKFRAME;
      break;
    case TFormBorderStyle::bsDialog:
      p.style = WS_POPUP | WS_CAPTION | DS_MODALFRAME;
      p.exStyle = WS_EX_DLGMODALFRAME;
      break;
    case TFormBorderStyle::bsToolWindow:
      p.style = WS_CAPTION | WS_BORDER;
      p.exStyle = WS_EX_TOOLWINDOW;
      break;
    case TFormBorderStyle::bsSizeToolWin:
      p.style = WS_CAPTION | WS_THICKFRAME;
      p.exStyle = WS_EX_TOOLWINDOW;
      break;
  }
  if (caption && (borderIcons_ & biSystemMenu)) {
    p.style |= WS_SYSMENU;
    bool boxes =
        borderStyle_ == TFormBorderStyle::bsSingle || borderStyle_ == TFormBorderStyle::bsSizeable;
    if (boxes && (borderIcons_ & biMinimize)) p.style |= WS_MINIMIZEBOX;
    if (boxes && (borderIcons_ & biMaximize)) p.style |= WS_MAXIMIZEBOX;
    if ((borderIcons_ & biHelp) && !boxes) p.exStyle |= WS_EX_CONTEXTHELP;
  }
  p.style |= WS_CLIPCHILDREN;
  if (formStyle_ == TFormStyle::fsStayOnTop) p.exStyle |= WS_EX_TOPMOST;
  // The platform places overlapped windows where it places new windows; popups it cannot.
  p.defaultPosition =
      (position_ == TPosition::poDefault || position_ == TPosition::poDefaultPosOnly) &&
      !(p.style & WS_POPUP);
  p.parent = parentWindow_;
  if (!p.parent) {
    if (auto* ownerForm = dynamic_cast<TForm*>(Owner());
        ownerForm && ownerForm->HandleAllocated()) {
      p.parent = ownerForm->Handle();
    }
  }
}

void TForm::CreateWnd() {
  TCustomControl::CreateWnd();
  if (menu_) {
    menu_->SetWindow(Handle());
    ::SetMenu(Handle(), menu_->Handle());
  }
  if (clientWidth_ >= 0) {
    int w = clientWidth_, h = clientHeight_;
    clientWidth_ = clientHeight_ = -1;
    SetClientSize(w, h);
  }
}

void TForm::ApplyStyle() {
  if (!HandleAllocated()) return;
  TCreateParams p;
  CreateParams(p);
  HWND h = Handle();
  LONG_PTR keep =
      GetWindowLongPtrW(h, GWL_STYLE) & (WS_VISIBLE | WS_DISABLED | WS_MINIMIZE | WS_MAXIMIZE);
  SetWindowLongPtrW(h, GWL_STYLE, LONG_PTR(p.style) | keep);
  SetWindowLongPtrW(h, GWL_EXSTYLE, LONG_PTR(p.exStyle & ~WS_EX_TOPMOST));
  SetWindowPos(h, formStyle_ == TFormStyle::fsStayOnTop ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0,
               SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

void TForm::SetBorderStyle(TFormBorderStyle s) {
  if (s == borderStyle_) return;
  borderStyle_ = s;
  ApplyStyle();
}

void TForm::SetBorderIcons(TBorderIcons icons) {
  if (icons == borderIcons_) return;
  borderIcons_ = icons;
  ApplyStyle();
}

void TForm::SetFormStyle(TFormStyle style) {
  if (style == formStyle_) return;
  formStyle_ = style;
  ApplyStyle();
}

void TForm::SetWindowState(TWindowState state) {
  windowState_ = state;
  if (HandleAllocated() && Visible()) {
    ShowWindow(Handle(), state == TWindowState::wsMaximized   ? SW_MAXIMIZE
                         : state == TWindowState::wsMinimized ? SW_MINIMIZE
                                                              : SW_RESTORE);
  }
}

void TForm::SetMenu(TMainMenu* menu) {
  if (menu == menu_) return;
  if (menu_) {
    menu_->SetWindow(nullptr);
    RemoveFreeNotification(menu_);
  }
  menu_ = menu;
  if (menu) FreeNotification(menu);
  if (HandleAllocated()) {
    if (menu) menu->SetWindow(Handle());
    ::SetMenu(Handle(), menu ? menu->Handle() : nullptr);
  }
}

void TForm::SetActiveControl(TWinControl* control) {
  if (control == this) control = nullptr;
  if (control != activeControl_) {
    if (activeControl_) RemoveFreeNotification(activeControl_);
    activeControl_ = control;
    if (control) FreeNotification(control);
  }
  if (control && HandleAllocated() && Showing() && control->CanFocus() && !control->Focused()) {
    ::SetFocus(control->Handle());
  }
}

void TForm::FocusEntered(TWinControl* control) {
  if (control == activeControl_ || control == this) return;
  if (activeControl_) RemoveFreeNotification(activeControl_);
  activeControl_ = control;
  if (control) FreeNotification(control);
}

void TForm::Notification(TComponent* component, TOperation operation) {
  TCustomControl::Notification(component, operation);
  if (operation != TOperation::opRemove) return;
  if (component == activeControl_) activeControl_ = nullptr;
  if (component == menu_) {
    menu_ = nullptr;
    if (HandleAllocated()) ::SetMenu(Handle(), nullptr);
  }
}

bool TForm::Active() const {
  return HandleAllocated() && GetActiveWindow() == const_cast<TForm*>(this)->Handle();
}

void TForm::ApplyPosition() {
  if (positioned_) return;
  positioned_ = true;
  HWND h = Handle();
  RECT wr;
  GetWindowRect(h, &wr);
  int w = wr.right - wr.left, hgt = wr.bottom - wr.top;
  RECT area{};
  bool centre = false;
  switch (position_) {
    case TPosition::poScreenCenter:
    case TPosition::poDesktopCenter: {
      MONITORINFO mi{sizeof(mi)};
      GetMonitorInfoW(MonitorFromWindow(GetWindow(h, GW_OWNER) ? GetWindow(h, GW_OWNER) : h,
                                        MONITOR_DEFAULTTOPRIMARY),
                      &mi);
      area = mi.rcWork;
      centre = true;
      break;
    }
    case TPosition::poMainFormCenter:
    case TPosition::poOwnerFormCenter: {
      HWND owner = GetWindow(h, GW_OWNER);
      if (owner && IsWindowVisible(owner)) {
        GetWindowRect(owner, &area);
      } else {
        MONITORINFO mi{sizeof(mi)};
        GetMonitorInfoW(MonitorFromWindow(h, MONITOR_DEFAULTTOPRIMARY), &mi);
        area = mi.rcWork;
      }
      centre = true;
      break;
    }
    default:
      break;
  }
  if (centre) {
    int left = area.left + ((area.right - area.left) - w) / 2;
    int top = area.top + ((area.bottom - area.top) - hgt) / 2;
    SetBounds(left, std::max<int>(top, area.top), w, hgt);
  }
}

void TForm::VisibleChanged() {
  if (Visible()) {
    HWND h = Handle();
    ApplyPosition();
    if (OnShow) OnShow(this);
    if (!Visible()) return;  // OnShow hid it again
    int cmd = windowState_ == TWindowState::wsMaximized   ? SW_SHOWMAXIMIZED
              : windowState_ == TWindowState::wsMinimized ? SW_SHOWMINIMIZED
                                                          : SW_SHOWNORMAL;
    ShowWindow(h, cmd);
    if (GetActiveWindow() == h) FocusFirst();
  } else if (HandleAllocated()) {
    if (OnHide) OnHide(this);
    ShowWindow(Handle(), SW_HIDE);
  }
}

void TForm::FocusFirst() {
  if (activeControl_ && activeControl_->CanFocus()) {
    if (!activeControl_->Focused()) ::SetFocus(activeControl_->Handle());
    return;
  }
  std::vector<TWinControl*> stops;
  CollectTabStops(stops);
  if (!stops.empty()) {
    ::SetFocus(stops.front()->Handle());
  } else {
    ::SetFocus(Handle());
  }
}

void TForm::BringToFront() {
  if (!HandleAllocated()) return;
  if (IsIconic(Handle())) ShowWindow(Handle(), SW_RESTORE);
  SetForegroundWindow(Handle());
  SetActiveWindow(Handle());
}

bool TForm::CloseQuery() {
  bool can = true;
  if (OnCloseQuery) OnCloseQuery(this, can);
  return can;
}

void TForm::Close() {
  if (modal_) {
    modalResult_ = mrCancel;
    return;
  }
  if (!CloseQuery()) return;
  TCloseAction action = TCloseAction::caHide;
  if (OnClose) OnClose(this, action);
  switch (action) {
    case TCloseAction::caHide:
      Hide();
      break;
    case TCloseAction::caMinimize:
      if (HandleAllocated()) ShowWindow(Handle(), SW_MINIMIZE);
      break;
    case TCloseAction::caFree:
      Release();
      break;
    case TCloseAction::caNone:
      break;
  }
}

void TForm::CloseModal() {
  TCloseAction action = CloseQuery() ? TCloseAction::caHide : TCloseAction::caNone;
  if (action != TCloseAction::caNone && OnClose) OnClose(this, action);
  if (action == TCloseAction::caNone) modalResult_ = mrNone;
}

void TForm::Release() {
  // On this thread's queue: a form belongs to the thread that made it.
  Application().Post([this, serial = serial_] {
    if (IsLiveForm(this, serial)) Free(this);
  });
}

TModalResult TForm::ShowModal() {
  if (Visible() || modal_) throw ELexorinError("Cannot make a visible window modal");
  HWND previous = GetActiveWindow();
  HWND h = Handle();
  EnumState state{h, {}};
  EnumThreadWindows(GetCurrentThreadId(), DisableOne, reinterpret_cast<LPARAM>(&state));
  modal_ = true;
  modalResult_ = mrNone;
  struct Restore {
    TForm* form;
    EnumState& state;
    HWND previous;
    ~Restore() {
      form->modal_ = false;
      for (HWND w : state.disabled) {
        if (IsWindow(w)) EnableWindow(w, TRUE);
      }
      if (form->HandleAllocated()) form->Hide();
      if (previous && IsWindow(previous)) SetActiveWindow(previous);
    }
  } restore{this, state, previous};
  Show();
  SetActiveWindow(h);
  while (true) {
    if (!Application().HandleMessage()) {
      modalResult_ = mrCancel;
      break;
    }
    if (!HandleAllocated()) {
      if (modalResult_ == mrNone) modalResult_ = mrCancel;
      break;
    }
    if (modalResult_ != mrNone) {
      CloseModal();
      if (modalResult_ != mrNone) break;
    }
  }
  return modalResult_;
}

TButton* TForm::DefaultButton() const {
  TButton* found = nullptr;
  ForEachControl(const_cast<TForm*>(this), [&](TControl* c) {
    auto* b = dynamic_cast<TButton*>(c);
    if (!found && b && b->Default() && b->Showing() && b->Enabled()) found = b;
  });
  return found;
}

TButton* TForm::CancelButton() const {
  TButton* found = nullptr;
  ForEachControl(const_cast<TForm*>(this), [&](TControl* c) {
    auto* b = dynamic_cast<TButton*>(c);
    if (!found && b && b->Cancel() && b->Showing() && b->Enabled()) found = b;
  });
  return found;
}

bool TForm::IsShortCut(TShortCut shortCut, TWinControl* focused) {
  for (TControl* c = focused; c; c = c->Parent()) {
    if (TPopupMenu* pm = c->PopupMenu(); pm && pm->IsShortCut(shortCut)) return true;
  }
  return menu_ && menu_->IsShortCut(shortCut);
}

bool TForm::DialogKey(WORD vk, TWinControl* focused) {
  TShiftState shift = KeyShiftState();
  switch (vk) {
    case VK_TAB:
      if ((shift & (ssCtrl | ssAlt)) || focused->WantsKey(VK_TAB)) return false;
      SelectNext(focused, !(shift & ssShift), true);
      return true;
    case VK_LEFT:
    case VK_RIGHT:
    case VK_UP:
    case VK_DOWN: {
      if (shift || focused->WantsKey(vk) || focused == this) return false;
      TWinControl* parent = focused->Parent();
      if (!parent) return false;
      std::vector<TWinControl*> siblings;
      for (size_t i = 0; i < parent->ControlCount(); ++i) {
        auto* wc = dynamic_cast<TWinControl*>(parent->Controls(i));
        if (wc && wc->CanFocus()) siblings.push_back(wc);
      }
      auto it = std::find(siblings.begin(), siblings.end(), focused);
      if (siblings.size() < 2 || it == siblings.end()) return false;
      size_t i = size_t(it - siblings.begin());
      bool forward = vk == VK_RIGHT || vk == VK_DOWN;
      size_t next =
          forward ? (i + 1) % siblings.size() : (i + siblings.size() - 1) % siblings.size();
      siblings[next]->SetFocus();
      return true;
    }
    case VK_RETURN: {
      if (shift & (ssCtrl | ssAlt)) return false;
      if (focused->WantsKey(VK_RETURN)) return false;
      if (auto* b = dynamic_cast<TButton*>(focused)) {
        b->Click();
        return true;
      }
      if (TButton* b = DefaultButton()) {
        b->Click();
        return true;
      }
      return false;
    }
    case VK_ESCAPE: {
      if (focused->WantsKey(VK_ESCAPE)) return false;
      if (TButton* b = CancelButton()) {
        b->Click();
        return true;
      }
      return false;
    }
    default:
      return false;
  }
}

bool TForm::MnemonicKey(char16_t ch) { return DialogChar(ch); }

void TForm::SelectNext(TWinControl* current, bool forward, bool tabStopsOnly) {
  std::vector<TWinControl*> stops;
  CollectTabStops(stops);
  if (stops.empty()) return;
  // The control itself, else the innermost stop that holds it (stops come before their children).
  auto it = std::find(stops.begin(), stops.end(), current);
  if (it == stops.end()) {
    for (auto c = stops.begin(); c != stops.end(); ++c) {
      if ((*c)->ContainsControl(current)) it = c;
    }
  }
  size_t n = stops.size();
  size_t i = it == stops.end() ? (forward ? n - 1 : 0) : size_t(it - stops.begin());
  for (size_t step = 1; step <= n; ++step) {
    size_t j = forward ? (i + step) % n : (i + n - step) % n;
    if (stops[j]->CanFocus() && stops[j]->Showing()) {
      stops[j]->SetFocus();
      return;
    }
  }
}

void TForm::Paint(TCanvas& canvas) {
  if (OnPaint) OnPaint(this);
}

LRESULT TForm::WndProc(UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_CLOSE:
      Close();
      return 0;
    case WM_ACTIVATE:
      if (LOWORD(wp) != WA_INACTIVE) {
        if (!HIWORD(wp)) FocusFirst();
        if (OnActivate) OnActivate(this);
        return 0;
      }
      if (OnDeactivate) OnDeactivate(this);
      break;
    case WM_SETFOCUS:
      if (activeControl_ && activeControl_->CanFocus() && activeControl_->HandleAllocated()) {
        ::SetFocus(activeControl_->Handle());
        return 0;
      }
      break;
    case WM_GETMINMAXINFO: {
      auto* mmi = reinterpret_cast<MINMAXINFO*>(lp);
      const TSizeConstraints& c = Constraints();
      if (c.minWidth > 0) mmi->ptMinTrackSize.x = c.minWidth;
      if (c.minHeight > 0) mmi->ptMinTrackSize.y = c.minHeight;
      if (c.maxWidth > 0) mmi->ptMaxTrackSize.x = c.maxWidth;
      if (c.maxHeight > 0) mmi->ptMaxTrackSize.y = c.maxHeight;
      return 0;
    }
    case WM_INITMENUPOPUP:
      TMenuItem::DispatchInitPopup(reinterpret_cast<HMENU>(wp));
      break;
    case WM_DESTROY:
      if (modal_ && modalResult_ == mrNone) modalResult_ = mrCancel;
      break;
    default:
      break;
  }
  return TCustomControl::WndProc(msg, wp, lp);
}

}  // namespace lx

namespace lx {

void TForm::DeclareClass(TClassRegistry& r) {
  r.RegisterAbstract<TForm>(u"TForm", u"TWinControl")
      .Int(u"ClientWidth", &TForm::SetClientWidth)
      .Int(u"ClientHeight", &TForm::SetClientHeight)
      .Enum<TPosition>(u"Position", &TForm::SetPosition,
                       {{u"poDesigned", TPosition::poDesigned},
                        {u"poDefault", TPosition::poDefault},
                        {u"poDefaultPosOnly", TPosition::poDefaultPosOnly},
                        {u"poDefaultSizeOnly", TPosition::poDefaultSizeOnly},
                        {u"poScreenCenter", TPosition::poScreenCenter},
                        {u"poDesktopCenter", TPosition::poDesktopCenter},
                        {u"poMainFormCenter", TPosition::poMainFormCenter},
                        {u"poOwnerFormCenter", TPosition::poOwnerFormCenter}})
      .Enum<TFormBorderStyle>(u"BorderStyle", &TForm::SetBorderStyle,
                              {{u"bsNone", TFormBorderStyle::bsNone},
                               {u"bsSingle", TFormBorderStyle::bsSingle},
                               {u"bsSizeable", TFormBorderStyle::bsSizeable},
                               {u"bsDialog", TFormBorderStyle::bsDialog},
                               {u"bsToolWindow", TFormBorderStyle::bsToolWindow},
                               {u"bsSizeToolWin", TFormBorderStyle::bsSizeToolWin}})
      .Property(u"BorderIcons",
                [](TForm& f, const TFormValue& v, TLoadContext& c) {
                  f.SetBorderIcons(c.Set<TBorderIcons>(v, {{u"biSystemMenu", biSystemMenu},
                                                           {u"biMinimize", biMinimize},
                                                           {u"biMaximize", biMaximize},
                                                           {u"biHelp", biHelp}}));
                })
      .Enum<TFormStyle>(
          u"FormStyle", &TForm::SetFormStyle,
          {{u"fsNormal", TFormStyle::fsNormal}, {u"fsStayOnTop", TFormStyle::fsStayOnTop}})
      .Enum<TWindowState>(u"WindowState", &TForm::SetWindowState,
                          {{u"wsNormal", TWindowState::wsNormal},
                           {u"wsMinimized", TWindowState::wsMinimized},
                           {u"wsMaximized", TWindowState::wsMaximized}})
      .Bool(u"KeyPreview", &TForm::SetKeyPreview)
      .Reference<TWinControl>(u"ActiveControl", &TForm::SetActiveControl)
      .Reference<TMainMenu>(u"Menu", &TForm::SetMenu)
      .Ignored(u"PixelsPerInch")
      .Ignored(u"TextHeight")
      .Ignored(u"OldCreateOrder")
      .Ignored(u"Scaled")
      .Event(u"OnCreate", &TForm::OnCreate)
      .Event(u"OnDestroy", &TForm::OnDestroy)
      .Event(u"OnShow", &TForm::OnShow)
      .Event(u"OnHide", &TForm::OnHide)
      .Event(u"OnActivate", &TForm::OnActivate)
      .Event(u"OnDeactivate", &TForm::OnDeactivate)
      .Event(u"OnPaint", &TForm::OnPaint)
      .Event(u"OnClose", &TForm::OnClose)
      .Event(u"OnCloseQuery", &TForm::OnCloseQuery);
}

}  // namespace lx
