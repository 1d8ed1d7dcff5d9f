// The process-wide part of the control layer: the module and its window classes, the visual
// styles context, the message loop with the form-level keyboard (menu shortcuts, dialog keys,
// mnemonics), deferred calls, timers, the screen cursor and the hints. Deferred calls and timers
// run on a utility window of the thread that asks for them, so that each thread's windows are
// served by its own message loop; the loop's hook, the screen cursor and the hints are the
// calling thread's (ui/win_thread_state.h).
#pragma once

#include <windows.h>

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>

#include "ui/types.h"

namespace lx {

class TControl;
class TWinControl;
class THintWindow;
class TTimer;

// Makes the common controls of visual styles apply to the windows created in its scope.
class TActivationScope {
 public:
  TActivationScope();
  explicit TActivationScope(HANDLE context);
  ~TActivationScope();
  TActivationScope(const TActivationScope&) = delete;
  TActivationScope& operator=(const TActivationScope&) = delete;

 private:
  ULONG_PTR cookie_ = 0;
  bool active_ = false;
};

class TApplication {
 public:
  static constexpr const char16_t* kControlClass = u"LxControl";
  static constexpr const char16_t* kFormClass = u"LxForm";
  static constexpr const char16_t* kPopupClass = u"LxPopup";

  TApplication();
  ~TApplication();

  // The module that holds this code (the DLL, or the program for tests).
  HINSTANCE Instance() const { return instance_; }
  HANDLE ActivationContext() const { return actCtx_; }

  // One message from the queue, waiting for it; false when the quit message arrived (it is
  // posted again so that outer loops end too).
  bool HandleMessage();
  // Every message waiting now.
  void ProcessMessages();
  // What the loop does with one message; false for WM_QUIT.
  bool ProcessMessage(MSG& msg);
  // Runs a function after the current message, from the calling thread's queue.
  void Post(std::function<void()> fn);

  // The calling thread's busy cursor and its hints (see TThreadState, which keeps them; its
  // message hook sees every message of this loop first).
  TCursor ScreenCursor() const;
  void SetScreenCursor(TCursor cursor);

  // The kind of hint window each thread makes for itself (null: the plain one), set at start-up;
  // the calling thread's next hint makes one anew, other threads keep theirs.
  void SetHintWindowFactory(std::function<std::unique_ptr<THintWindow>()> factory);
  // Drops the calling thread's hint window, so that its next hint makes a new one (which takes a
  // changed font).
  void RenewHintWindow();
  void HintMouseMove(TControl* control);
  void HintMouseLeave(TWinControl* control);
  void CancelHint();
  // The calling thread's hint window, or null before it showed a hint.
  THintWindow* HintWindow() const;
  void ControlDestroyed(TControl* control);

  // Help: F1 in a form asks for the help context of the focused control, or of the nearest of
  // its parents (the form included) that has one; the handler shows that topic and says whether
  // it did. Without a context, or a handler, the key goes on as any other (to a menu's F1).
  void SetOnHelp(std::function<bool(int context)> handler);
  bool ShowHelpContext(int context);

  // A hidden window of ours on the calling thread that can own popup menus.
  HWND PopupOwner() { return UtilityWindow(); }

  // A timer ticks on the utility window of the thread that started it.
  void StartTimer(TTimer* timer, unsigned interval);
  void StopTimer(TTimer* timer);

 private:
  static LRESULT CALLBACK UtilityProc(HWND, UINT, WPARAM, LPARAM);
  LRESULT Utility(UINT msg, WPARAM wp, LPARAM lp);
  // The calling thread's utility window, made on first use; the thread's end destroys it.
  static HWND UtilityWindow();
  // The calling thread's utility window if it has one, else null.
  static HWND ThreadUtility();
  void RegisterClasses();
  bool IsKeyMessage(MSG& msg);
  void ShowHintNow();
  void HideHint();

  HINSTANCE instance_ = nullptr;
  HANDLE actCtx_ = INVALID_HANDLE_VALUE;
  // Guards the posted calls, the timers, the help handler and the hint window factory, which any
  // thread may use.
  std::mutex mutex_;
  std::map<unsigned, std::function<void()>> posted_;
  unsigned nextPost_ = 1;
  // Each running timer and the utility window it ticks on.
  std::map<TTimer*, HWND> timers_;
  std::function<bool(int context)> onHelp_;
  std::function<std::unique_ptr<THintWindow>()> hintFactory_;
};

// The application object of this module, made on first use.
TApplication& Application();
// The application object while it exists, without making it (for destructors).
TApplication* ApplicationIfAlive();

}  // namespace lx
