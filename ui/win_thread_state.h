// What belongs to one thread of the control layer.
//
// A window and everything it caches belong to the thread that created it: the system delivers a
// window's messages only on that thread, so the caches below are used there without locks, and
// a host may open windows on several threads at once without one thread's windows touching
// another's. Each thread that makes controls gets one TThreadState on first use; it goes when
// the thread ends (or earlier, through EndThreadState) and deletes the GDI objects and the hint
// window it made. The thread's windows themselves, its utility window (win_application.cpp)
// among them, are the system's to destroy when it ends.
//
// What the whole process shares is kept elsewhere, behind a mutex or a once-only start-up: the
// window classes and the application object (win_application.h), the component class registry,
// the live forms (win_form.cpp), Uniscribe's font caches (win_shaping_cache.h), the settings data
// and the main window unit's start-up.
#pragma once

#include <windows.h>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <tuple>

#include "ui/types.h"

namespace lx {

class TControl;
class THintWindow;
class TMenuItem;

// Sees every message of the thread's loop before the windows; setting `handled` stops it.
using TMessageHook = std::function<void(MSG& msg, bool& handled)>;

class TThreadState {
 public:
  TThreadState();
  ~TThreadState();
  TThreadState(const TThreadState&) = delete;
  TThreadState& operator=(const TThreadState&) = delete;

  // A number that no other state of this process has had or will have. A font remembers the
  // state it took its handle from: an address may be reused once a state is gone, this never.
  uint64_t Serial() const { return serial_; }

  // ---- GDI objects, deleted with the state.
  // Fonts of the same description share one handle, counted by their users: a window of many
  // labels would otherwise hold two font handles per label (its own and its canvas's).
  HFONT AcquireFont(const LOGFONTW& font);
  // Gives back a handle of AcquireFont; the last user's release deletes it.
  void ReleaseFont(HFONT font);
  // A solid brush of a colour that is not a system colour, kept while the state lives.
  HBRUSH SolidBrush(TColor color, COLORREF rgb);
  // A memory context for measuring text where a control has none of its own.
  HDC MeasuringDC();

  // Cursors registered under a number (the library's own cursors use positive numbers); null
  // when none is registered.
  HCURSOR RegisteredCursor(TCursor cursor) const;
  void RegisterCursor(TCursor cursor, HCURSOR handle);

  // ---- Ids of this thread's windows and menus.
  // Child window ids only need to be unique among siblings, which share a thread.
  UINT NextChildId();
  // The menu commands of this thread's menu items: WM_COMMAND and WM_INITMENUPOPUP arrive on
  // the thread of the window that shows the menu.
  UINT AddMenuCommand(TMenuItem* item);
  // Forgets `command` when it still names `item`.
  void RemoveMenuCommand(UINT command, const TMenuItem* item);
  TMenuItem* MenuItemOf(UINT command) const;
  const std::map<UINT, TMenuItem*>& MenuCommands() const { return menuCommands_; }

  // ---- The message loop.
  // One window owns the hook at a time, the one shown last on this thread; another window's
  // closing leaves it alone.
  void SetMessageHook(const void* owner, TMessageHook hook);
  void RemoveMessageHook(const void* owner);
  const TMessageHook& MessageHook() const { return hook_; }
  // The cursor every control of this thread shows while it is not crDefault (the busy cursor).
  TCursor ScreenCursor = crDefault;

  // ---- Hints: one hint window per thread, for the control under the mouse.
  struct THints {
    // The pause before a hint shows, before the next one shows, and how long one stays (ms).
    int Pause = 500;
    int ShortPause = 50;
    int HidePause = 2500;
    std::unique_ptr<THintWindow> Window;
    TControl* Control = nullptr;
    bool Shown = false;
    DWORD HiddenAt = 0;
  } Hints;

  // ---- OLE, which the browser pages and document automation need on their windows' thread.
  // The first user on a thread starts it and the last ends it, so that OleInitialize and
  // OleUninitialize stay balanced on the thread. Returns whether OLE is usable here.
  bool AcquireOle();
  void ReleaseOle();

 private:
  using TFontKey = std::tuple<std::wstring, LONG, LONG, BYTE, BYTE, BYTE, BYTE>;
  struct TSharedFont {
    HFONT handle;
    int users;
  };

  uint64_t serial_;
  std::map<TFontKey, TSharedFont> fonts_;
  std::map<TColor, HBRUSH> brushes_;
  std::map<TCursor, HCURSOR> cursors_;
  HDC measuringDC_ = nullptr;
  UINT nextChildId_ = 100;
  std::map<UINT, TMenuItem*> menuCommands_;
  UINT nextMenuCommand_ = 0;
  const void* hookOwner_ = nullptr;
  TMessageHook hook_;
  int oleUsers_ = 0;
  bool oleStarted_ = false;
};

// The calling thread's state, made on first use.
TThreadState& ThreadState();
// The calling thread's state if it has one, without making it (for destructors).
TThreadState* ThreadStateIfAlive();
// Ends the calling thread's state now rather than when the thread ends; the next use makes a
// new one. For a thread that goes on after its last window is gone.
void EndThreadState();

// Holds OLE on the calling thread for as long as it lives (see TThreadState::AcquireOle).
class TThreadOle {
 public:
  TThreadOle() : usable_(ThreadState().AcquireOle()) {}
  ~TThreadOle();
  TThreadOle(const TThreadOle&) = delete;
  TThreadOle& operator=(const TThreadOle&) = delete;
  bool Usable() const { return usable_; }

 private:
  uint64_t state_ = ThreadState().Serial();
  bool usable_;
};

}  // namespace lx
