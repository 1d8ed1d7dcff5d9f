#include "ui/win_application.h"

#include <commctrl.h>

#include <vector>

#include "common/os_guard.h"
#include "ui/win_control.h"
#include "ui/win_form.h"
#include "ui/win_graphics.h"
#include "ui/win_hint_window.h"
#include "ui/win_menu_item.h"
#include "ui/win_shaping_cache.h"
#include "ui/win_timer.h"
#include "ui/win_text.h"
#include "ui/win_thread_state.h"
#include "ui/win_wincontrol.h"

namespace lx {

namespace {

constexpr const wchar_t* kUtilityClass = L"LxUtility";
constexpr UINT kPostedCall = WM_APP + 0x100;
constexpr UINT_PTR kHintShowTimer = 1;
constexpr UINT_PTR kHintHideTimer = 2;
// The manifest resource that asks for the common controls with visual styles.
constexpr WORD kStylesManifestId = 2;

HINSTANCE ThisModule() {
  HMODULE m = nullptr;
  GetModuleHandleExW(
      GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
      reinterpret_cast<LPCWSTR>(&ThisModule), &m);
  return m;
}

void RegisterOne(HINSTANCE inst, const wchar_t* name, UINT style, WNDPROC proc) {
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof(wc);
  wc.style = style;
  wc.lpfnWndProc = proc;
  wc.hInstance = inst;
  wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  wc.lpszClassName = name;
  if (!RegisterClassExW(&wc) && GetLastError() == ERROR_CLASS_ALREADY_EXISTS) {
    // Left behind by an earlier load of this module: take it over.
    UnregisterClassW(name, inst);
    RegisterClassExW(&wc);
  }
}

// The text before "|" is the short hint that the hint window shows.
std::u16string ShortHint(const std::u16string& hint) {
  size_t bar = hint.find(u'|');
  return bar == std::u16string::npos ? hint : hint.substr(0, bar);
}

}  // namespace

namespace {
TApplication* alive = nullptr;
// Each thread's own utility window.
thread_local HWND threadUtility = nullptr;
}

TApplication& Application() {
  static TApplication app;
  return app;
}

TApplication* ApplicationIfAlive() { return alive; }

TActivationScope::TActivationScope() : TActivationScope(Application().ActivationContext()) {}

TActivationScope::TActivationScope(HANDLE context) {
  if (context != INVALID_HANDLE_VALUE) active_ = ActivateActCtx(context, &cookie_);
}

TActivationScope::~TActivationScope() {
  if (active_) DeactivateActCtx(0, cookie_);
}

TApplication::TApplication() : instance_(ThisModule()) {
  alive = this;
  if (FindResourceW(instance_, MAKEINTRESOURCEW(kStylesManifestId), MAKEINTRESOURCEW(24))) {
    wchar_t path[MAX_PATH];
    GetModuleFileNameW(instance_, path, MAX_PATH);
    ACTCTXW ctx{};
    ctx.cbSize = sizeof(ctx);
    ctx.dwFlags = ACTCTX_FLAG_HMODULE_VALID | ACTCTX_FLAG_RESOURCE_NAME_VALID;
    ctx.lpSource = path;
    ctx.hModule = instance_;
    ctx.lpResourceName = MAKEINTRESOURCEW(kStylesManifestId);
    actCtx_ = CreateActCtxW(&ctx);
  }
  {
    TActivationScope scope(actCtx_);
    INITCOMMONCONTROLSEX icc{
        sizeof(icc), ICC_WIN95_CLASSES | ICC_STANDARD_CLASSES | ICC_TAB_CLASSES | ICC_HOTKEY_CLASS};
    InitCommonControlsEx(&icc);
  }
  RegisterClasses();
  // The fonts an edit control lays its text out in before it is given one of ours.
  KeepShapingCache(static_cast<HFONT>(GetStockObject(SYSTEM_FONT)));
  KeepShapingCache(static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT)));
}

TApplication::~TApplication() {
  alive = nullptr;
  if (HWND utility = ThreadUtility()) DestroyWindow(utility);
  threadUtility = nullptr;
  if (actCtx_ != INVALID_HANDLE_VALUE) ReleaseActCtx(actCtx_);
}

void TApplication::RegisterClasses() {
  RegisterOne(instance_, WStr(std::u16string(kControlClass)), CS_DBLCLKS, DefWindowProcW);
  RegisterOne(instance_, WStr(std::u16string(kFormClass)), CS_DBLCLKS, DefWindowProcW);
  RegisterOne(instance_, WStr(std::u16string(kPopupClass)),
              CS_DBLCLKS | CS_SAVEBITS | CS_DROPSHADOW, DefWindowProcW);
  RegisterOne(instance_, kUtilityClass, 0, UtilityProc);
}

HWND TApplication::ThreadUtility() {
  if (threadUtility && !IsWindow(threadUtility)) threadUtility = nullptr;
  return threadUtility;
}

HWND TApplication::UtilityWindow() {
  if (!ThreadUtility()) {
    // Hidden but not message-only: it also owns popup menus shown for no form.
    threadUtility = CreateWindowExW(WS_EX_TOOLWINDOW, kUtilityClass, L"", WS_POPUP, 0, 0, 0, 0,
                                    nullptr, nullptr, Application().Instance(), nullptr);
  }
  return threadUtility;
}

LRESULT CALLBACK TApplication::UtilityProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_INITMENUPOPUP) {
    Guarded(false, [&] { return TMenuItem::DispatchInitPopup(reinterpret_cast<HMENU>(wp)); });
    return 0;
  }
  if (msg == kPostedCall || msg == WM_TIMER) {
    return Guarded(LRESULT(0), [&] { return Application().Utility(msg, wp, lp); });
  }
  return DefWindowProcW(hwnd, msg, wp, lp);
}

LRESULT TApplication::Utility(UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == kPostedCall) {
    std::function<void()> fn;
    {
      std::lock_guard lock(mutex_);
      auto it = posted_.find(unsigned(wp));
      if (it == posted_.end()) return 0;
      fn = std::move(it->second);
      posted_.erase(it);
    }
    fn();
    return 0;
  }
  // WM_TIMER
  if (wp == kHintShowTimer) {
    KillTimer(ThreadUtility(), kHintShowTimer);
    ShowHintNow();
    return 0;
  }
  if (wp == kHintHideTimer) {
    KillTimer(ThreadUtility(), kHintHideTimer);
    HideHint();
    return 0;
  }
  auto* timer = reinterpret_cast<TTimer*>(wp);
  bool running;
  {
    std::lock_guard lock(mutex_);
    running = timers_.count(timer) != 0;
  }
  if (running) timer->Tick();
  return 0;
}

void TApplication::Post(std::function<void()> fn) {
  unsigned id;
  {
    std::lock_guard lock(mutex_);
    id = nextPost_++;
    posted_[id] = std::move(fn);
  }
  if (!PostMessageW(UtilityWindow(), kPostedCall, id, 0)) {
    std::lock_guard lock(mutex_);
    posted_.erase(id);
  }
}

bool TApplication::ProcessMessage(MSG& msg) {
  if (msg.message == WM_QUIT) return false;
  bool handled = Guarded(true, [&] {
    bool h = false;
    // A copy: the hook may close its window, which removes the hook while it runs.
    if (TMessageHook hook = ThreadState().MessageHook()) hook(msg, h);
    if (!h) h = IsKeyMessage(msg);
    return h;
  });
  if (!handled) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  return true;
}

bool TApplication::HandleMessage() {
  MSG msg;
  BOOL got = GetMessageW(&msg, nullptr, 0, 0);
  if (got == -1) return false;
  if (!got) {
    PostQuitMessage(int(msg.wParam));
    return false;
  }
  return ProcessMessage(msg);
}

void TApplication::ProcessMessages() {
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    if (msg.message == WM_QUIT) {
      PostQuitMessage(int(msg.wParam));
      return;
    }
    ProcessMessage(msg);
  }
}

bool TApplication::IsKeyMessage(MSG& msg) {
  UINT m = msg.message;
  if (m == WM_KEYDOWN || m == WM_SYSKEYDOWN || m == WM_LBUTTONDOWN || m == WM_RBUTTONDOWN) {
    CancelHint();
  }
  if (m != WM_KEYDOWN && m != WM_SYSKEYDOWN && m != WM_SYSCHAR) return false;
  TWinControl* target = TWinControl::FindControl(msg.hwnd);
  if (!target) return false;
  TForm* form = target->ParentForm();
  if (!form) return false;
  if (m == WM_SYSCHAR) return form->MnemonicKey(char16_t(msg.wParam));
  WORD vk = WORD(msg.wParam);
  if (vk == VK_SHIFT || vk == VK_CONTROL || vk == VK_MENU) return false;
  TShortCut sc = TShortCut(vk & 0xFF);
  if (GetKeyState(VK_SHIFT) < 0) sc |= scShift;
  if (GetKeyState(VK_CONTROL) < 0) sc |= scCtrl;
  if (GetKeyState(VK_MENU) < 0) sc |= scAlt;
  if (m == WM_KEYDOWN && sc == VK_F1) {
    int context = 0;
    for (TControl* c = target; c && !context; c = c->Parent()) context = c->HelpContext();
    if (ShowHelpContext(context)) return true;
  }
  if (form->IsShortCut(sc, target)) return true;
  if (m == WM_KEYDOWN && form->DialogKey(vk, target)) return true;
  return false;
}

TCursor TApplication::ScreenCursor() const { return ThreadState().ScreenCursor; }

void TApplication::SetScreenCursor(TCursor cursor) {
  ThreadState().ScreenCursor = cursor;
  POINT p;
  GetCursorPos(&p);
  // Asks the window under the mouse for its cursor again.
  SetCursorPos(p.x, p.y);
  if (cursor != crDefault) ::SetCursor(CursorHandle(cursor));
}

void TApplication::SetHintWindowFactory(std::function<std::unique_ptr<THintWindow>()> factory) {
  RenewHintWindow();
  std::lock_guard lock(mutex_);
  hintFactory_ = std::move(factory);
}

THintWindow* TApplication::HintWindow() const {
  TThreadState* state = ThreadStateIfAlive();
  return state ? state->Hints.Window.get() : nullptr;
}

void TApplication::RenewHintWindow() {
  HideHint();
  if (TThreadState* state = ThreadStateIfAlive()) state->Hints.Window.reset();
}

void TApplication::SetOnHelp(std::function<bool(int context)> handler) {
  std::lock_guard lock(mutex_);
  onHelp_ = std::move(handler);
}

bool TApplication::ShowHelpContext(int context) {
  std::function<bool(int)> handler;
  {
    std::lock_guard lock(mutex_);
    handler = onHelp_;
  }
  return context != 0 && handler && handler(context);
}

void TApplication::HintMouseMove(TControl* control) {
  TThreadState::THints& hints = ThreadState().Hints;
  TControl* target = control;
  while (target && (target->Hint().empty() || !target->ShowHint())) target = target->Parent();
  if (target == hints.Control) return;
  bool wasShown = hints.Shown;
  HideHint();
  hints.Control = target;
  if (!target) return;
  // Moving from one hint to the next shows the next one almost at once.
  bool recent = wasShown || (GetTickCount() - hints.HiddenAt < 100);
  SetTimer(UtilityWindow(), kHintShowTimer, UINT(recent ? hints.ShortPause : hints.Pause),
           nullptr);
}

void TApplication::HintMouseLeave(TWinControl* control) {
  TThreadState::THints& hints = ThreadState().Hints;
  TControl* current = hints.Control;
  if (!current) return;
  // A window's leaving concerns its own hint and those of its windowless children; a parent
  // also hears "leave" when the mouse goes into a child window, which keeps its hint.
  bool concerns =
      current == control || (!current->IsWindowed() && current->Parent() == control);
  if (!concerns) return;
  HideHint();
  hints.Control = nullptr;
}

void TApplication::CancelHint() {
  if (HWND utility = ThreadUtility()) KillTimer(utility, kHintShowTimer);
  HideHint();
}

void TApplication::ControlDestroyed(TControl* control) {
  TThreadState* state = ThreadStateIfAlive();
  if (state && state->Hints.Control == control) {
    CancelHint();
    state->Hints.Control = nullptr;
  }
}

void TApplication::ShowHintNow() {
  TThreadState::THints& hints = ThreadState().Hints;
  if (!hints.Control || !hints.Control->Showing()) return;
  std::u16string text = ShortHint(hints.Control->Hint());
  if (text.empty()) return;
  if (!hints.Window) {
    std::function<std::unique_ptr<THintWindow>()> factory;
    {
      std::lock_guard lock(mutex_);
      factory = hintFactory_;
    }
    hints.Window = factory ? factory() : std::make_unique<THintWindow>(nullptr);
  }
  POINT p;
  GetCursorPos(&p);
  TRect r = hints.Window->CalcHintRect(300, text);
  // Below the cursor's hot spot, clear of the arrow.
  r = r.Offset(p.x, p.y + GetSystemMetrics(SM_CYCURSOR) * 2 / 3);
  hints.Window->ActivateHint(r, text);
  hints.Shown = true;
  SetTimer(UtilityWindow(), kHintHideTimer, UINT(hints.HidePause), nullptr);
}

void TApplication::HideHint() {
  if (HWND utility = ThreadUtility()) KillTimer(utility, kHintHideTimer);
  TThreadState* state = ThreadStateIfAlive();
  if (!state) return;
  TThreadState::THints& hints = state->Hints;
  if (hints.Shown && hints.Window) {
    hints.Window->ReleaseHint();
    hints.HiddenAt = GetTickCount();
  }
  hints.Shown = false;
}

void TApplication::StartTimer(TTimer* timer, unsigned interval) {
  HWND utility = UtilityWindow();
  {
    std::lock_guard lock(mutex_);
    timers_[timer] = utility;
  }
  SetTimer(utility, reinterpret_cast<UINT_PTR>(timer), interval, nullptr);
}

void TApplication::StopTimer(TTimer* timer) {
  HWND utility = nullptr;
  {
    std::lock_guard lock(mutex_);
    auto it = timers_.find(timer);
    if (it == timers_.end()) return;
    utility = it->second;
    timers_.erase(it);
  }
  KillTimer(utility, reinterpret_cast<UINT_PTR>(timer));
}

}  // namespace lx
