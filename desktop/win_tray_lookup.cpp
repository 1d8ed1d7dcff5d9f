// The resident process's lookup window: made on the first lookup, shown modally for each, kept
// hidden between lookups while memory allows; the end of every capture road (FinishLookup); the
// web search; and the caller data as the window sees it.
#include <optional>
#include <string>

#include "common/os_guard.h"
#include "common/os_system.h"
#include "common/text_helpers.h"
#include "desktop/win_hand_back_window.h"
#include "desktop/win_tray_state.h"
#include "desktop/win_tray_window.h"
#include "mainwindow/setting_data.h"
#include "mainwindow/web_addresses.h"
#include "ui/win_lx_combo_box.h"

namespace lx {

namespace {

// The history of the keyword box, as SetHistoryText takes it.
std::u16string HistoryText(ZIDoRa& form) {
  std::u16string text;
  if (!form.KeyWord) return text;
  for (const std::u16string& item : form.KeyWord->Items()) text += item + u"\r\n";
  return text;
}

void LookOnWeb(const std::u16string& word) {
  OpenURL(IsURL(word) ? word : TWebAddresses(Tray()->Settings.Server).LookOnWebPage(word));
}

void ShowMainFormModal() {
  TTrayState& t = *Tray();
  try {
    EnsureMainForm();
    struct TAfter {
      TTrayState& t;
      ~TAfter() {
        t.TrayFormShown = false;
        if (t.TrayTerminating || !t.KeepFormLoaded) FreeMainForm();
      }
    } after{t};
    // A new window takes the history of the one freed before it, once.
    if (!t.SavedHistoryText.empty()) {
      t.TrayForm->SetHistoryText(t.SavedHistoryText);
      t.SavedHistoryText.clear();
    }
    t.TrayForm->StartCapturedLookup();
    t.TrayFormShown = true;
    ForceForegroundWindow(t.TrayFormWnd);
    t.TrayForm->ShowModal();
    // Leaving, the process writes nothing into the caller's document.
    if (!t.TrayTerminating) ReplaceInCaller(LookupData());
    t.KeepFormLoaded = GetAvailPhysMem() >= kLowMemoryBytes;
  } catch (...) {
    ReportCurrentException();
    // The next lookup makes a new window.
    Guarded(false, [&t] {
      t.TrayFormWnd = nullptr;
      t.TrayForm.reset();
      return true;
    }, [] {});
  }
}

// The notification area is never the program the user came from: the taskbar's window, and the
// window of its own in which Wine shows the icons when the desktop has no notification area.
bool IsNotificationArea(HWND wnd) {
  const std::u16string name = WindowClassName(wnd);
  return name == u"Shell_TrayWnd" || name == u"__winex11_standalone_tray";
}

BOOL CALLBACK FindTopWindowProc(HWND wnd, LPARAM found) {
  if (!IsWindowVisible(wnd) || GetParent(wnd) || GetWindow(wnd, GW_OWNER) ||
      (GetWindowLongW(wnd, GWL_EXSTYLE) & WS_EX_TOOLWINDOW) || IsNotificationArea(wnd))
    return TRUE;
  *reinterpret_cast<HWND*>(found) = wnd;
  return FALSE;
}

}  // namespace

// The program window in front: the first visible top-level window that is neither owned nor a
// tool window nor the notification area.
HWND FindTopAppWindow() {
  HWND found = nullptr;
  EnumWindows(FindTopWindowProc, reinterpret_cast<LPARAM>(&found));
  return found;
}

HWND TrayWnd() { return TrayWindowHandle.load(); }

ZIDoRa* TrayForm() {
  TTrayState* t = Tray();
  return t ? t->TrayForm.get() : nullptr;
}

void EnsureMainForm() {
  // Outside the resident process there is no window to keep.
  TTrayState* tray = Tray();
  if (!tray || tray->TrayForm) return;
  TTrayState& t = *tray;
  RegisterMainWindowClasses();
  t.TrayForm.reset(new ZIDoRa(nullptr));
  InstallCallerData(*t.TrayForm);
  t.TrayFormShown = false;
  t.TrayFormWnd = t.TrayForm->Handle();
}

void FreeMainForm() {
  TTrayState& t = *Tray();
  if (t.TrayForm) {
    Guarded(false, [&t] {
      t.TrayForm->Database->CloseFile();
      t.SavedHistoryText = HistoryText(*t.TrayForm);
      return true;
    }, [] {});
    Guarded(false, [&t] {
      t.TrayForm.reset();
      return true;
    }, [] {});
    t.TrayFormWnd = nullptr;
  }
  if (t.TrayTerminating) PostQuitMessage(0);
}

void CloseMainForm() {
  TTrayState& t = *Tray();
  if (!t.TrayFormShown) {
    FreeMainForm();
    return;
  }
  if (TForm* dialog = t.TrayForm->OpenDialog; dialog && dialog->HandleAllocated())
    PostMessageW(dialog->Handle(), WM_CLOSE, 0, 0);
  PostMessageW(t.TrayFormWnd, WM_CLOSE, 0, 0);
}

void ShowMainForm() {
  TTrayState& t = *Tray();
  if (!t.TrayForm || !t.TrayFormShown) {
    ShowMainFormModal();
    return;
  }
  // A new lookup while the window is open: it looks the word up and comes to the front.
  ZIDoRa& form = *t.TrayForm;
  form.StartCapturedLookup();
  ForceForegroundWindow(t.TrayFormWnd);
  form.SyncStayOnTop();
  const bool wasVisible = IsWindowVisible(t.TrayFormWnd) != FALSE;
  ShowWindow(t.TrayFormWnd, SW_SHOWNORMAL);
  if (form.OpenDialog) form.OpenDialog->Show();
  if (wasVisible) PostMessageW(t.TrayFormWnd, WM_SYNCCALLER, 0, 0);
}

void ShowFromTray() {
  if (GetSelTextOnClick) {
    // The selection of the program that was in front before the click.
    LookupData().TargetWnd = ToWindowRef(FindTopAppWindow());
    PostMessageW(Tray()->Wnd, WM_GETSELTEXT, 0, 0);
  } else {
    ResetLookupData();
    ShowMainForm();
  }
}

void ResetLookupData() {
  LookupData().Reset([] { RestoreDocumentView(LookupData()); });
}

void FinishLookup() {
  TTrayState* t = Tray();
  LookupBusy = false;
  if (!t) return;
  TStartLookupData& data = LookupData();
  switch (FinishRoute(data.Word, data.LookOnWebRequested, t->LastLookupWord)) {
    case TFinishRoute::Web:
      LookOnWeb(data.Word);
      break;
    case TFinishRoute::Nothing:
      break;
    case TFinishRoute::Window:
      ShowMainForm();
      break;
  }
  t->LastLookupWord = data.Word;
}

}  // namespace lx
