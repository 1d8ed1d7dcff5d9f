// The resident tray process inside: its state, which lives on the thread that called Show (the
// tray thread), and the operations its units share. Only the tray thread reaches the state;
// other threads post to the tray window.
#pragma once

#include <windows.h>
// After windows.h, which it needs.
#include <shellapi.h>

#include <atomic>
#include <functional>
#include <memory>
#include <string>

#include "common/os_handles.h"
#include "desktop/tray_rules.h"
#include "desktop/win_desktop_roads.h"
#include "desktop/win_tray_thread.h"
#include "mainwindow/win_free_di.h"
#include "ui/component.h"

namespace lx {

// The notification icon of the tray window.
class TTrayIcon {
 public:
  ~TTrayIcon();
  // Describes the icon; with the balloon once (the first run).
  void Fill(HWND wnd, bool balloon, const std::u16string& balloonText);
  // Adds the icon; when the notification area refuses it, a worker tries again every 2 s.
  void Add();
  // The taskbar was made anew: the icon again, without the balloon.
  void AddAgain();
  // Stops the retrying worker and removes the icon; the icon image is freed.
  void Remove();

 private:
  bool AddNow();
  NOTIFYICONDATAW data_{};
  bool ownsIcon_ = false;
  std::unique_ptr<TTrayWorker> starter_;
};

struct TTrayState {
  HWND Wnd = nullptr;
  TLauncherOption Option = TLauncherOption::None;
  TTraySettings Settings;

  // The kept lookup window.
  TOwned<ZIDoRa> TrayForm;
  HWND TrayFormWnd = nullptr;
  bool TrayFormShown = false;
  bool KeepFormLoaded = true;
  std::u16string SavedHistoryText;

  bool HotKeysEnabled = true;
  std::u16string LastLookupWord;
  bool TrayTerminating = false;
  bool RestartRequested = false;

  // The copy road: the clipboard viewer chain, the worker that sends Ctrl+Insert and waits, and
  // whether its end is still awaited.
  bool ClipViewerActive = false;
  HWND NextClipViewer = nullptr;
  std::unique_ptr<TTrayWorker> ClipMonitor;
  bool CopyPending = false;
  // Numbers the copies, so that the end of an earlier one cannot end the one awaited.
  WPARAM CopySequence = 0;

  TTrayIcon Icon;

  UINT ShowNowMsg = 0;
  UINT ShowMsg = 0;
  UINT ShowAtomMsg = 0;
  UINT TaskbarCreatedMsg = 0;
};

// The state of the running resident process, on its tray thread only; null elsewhere.
TTrayState* Tray();
// The tray window for every thread (TrayWnd()); null outside the resident process.
extern std::atomic<HWND> TrayWindowHandle;

// The kept lookup window (win_tray_lookup.cpp).
void FreeMainForm();
void CloseMainForm();
void ShowMainForm();
void ShowFromTray();
// Resets the caller data for a new lookup, restoring a document view a trial replacement
// marked.
void ResetLookupData();

// The copy road (win_tray_copy.cpp).
void StartGetSelectedText();
void SelTextCopied(WPARAM sequence);
void LeaveClipboardChain();
// Types Ctrl+Insert into the window with the keyboard focus, then runs `afterKeys` on the
// same thread; false when the keys could not be sent (win_tray_copy_keys.cpp, apart from the
// window headers, whose names the key-script engine shares).
bool SendCopyKeystroke(const std::function<void()>& afterKeys);
// The clipboard viewer chain's messages; they never wait long for a hung viewer.
void ForwardDrawClipboard();
void ClipboardChainChanged(HWND leaving, HWND next);
// The text at an address another process gave ("LexorinShow"): in the process of `owner`'s
// window, or in this process when `owner` is null. Read with a bounded, checked copy; an
// address that cannot be read gives no text.
std::u16string ReadTextAt(HWND owner, WPARAM address);
// Copies a block another process may have sent (a device notice) with a checked read; false
// when it cannot be read.
bool ReadOwnMemory(const void* address, void* out, size_t size);

}  // namespace lx
