// The resident tray process: Show turns the launcher's process into it. One runs per desktop
// session; it keeps a hidden window with the notification icon, the keyboard hot key and the
// mouse hook, and every lookup starts as a message to that window.
#include "desktop/win_tray_process.h"

#include <string>

#include "common/os_guard.h"
#include "common/os_mouse_hook.h"
#include "common/os_registry_settings.h"
#include "common/os_system.h"
#include "common/os_text.h"
#include "common/text_helpers.h"
#include "desktop/win_tray_handover.h"
#include "desktop/win_tray_state.h"
#include "desktop/win_tray_window.h"
#include "mainwindow/setting_data.h"
// After windows.h (through the headers above), which they need.
#include <dbt.h>
#include <objbase.h>
#include "mainwindow/win_about.h"
#include "mainwindow/win_hint_form.h"
#include "mainwindow/win_hot_key_di.h"
#include "ui/win_application.h"

namespace lx {

std::atomic<bool> LookupBusy{false};
std::atomic<bool> ClipboardChanged{false};
std::atomic<HWND> TrayWindowHandle{nullptr};

namespace {

thread_local TTrayState* t_tray = nullptr;

// Held by the resident process for its whole life: two launchers started at once cannot both
// pass the window check before either window exists.
constexpr wchar_t kInstanceMutex[] = L"Local\\Lexorin resident process";
// A restarting launcher waits this many 50 ms steps for the old process to go.
constexpr int kInstanceWaitSteps = 600;
constexpr DWORD kInstanceWaitStep = 50;

std::u16string FirstArgument() {
  int count = 0;
  TLocalMemory args(reinterpret_cast<HLOCAL>(CommandLineToArgvW(GetCommandLineW(), &count)));
  if (!args || count < 2) return {};
  return FromWide(reinterpret_cast<wchar_t**>(args.Get())[1]);
}

std::u16string LauncherPath() { return ModuleFileName(nullptr); }

bool Windows7OrLater() {
  uint32_t major = 0, minor = 0;
  if (!GetSystemVersion(major, minor)) return true;
  return major > 6 || (major == 6 && minor >= 1);
}

void ApplySettings(const TTraySettings& s) {
  MainHotKey = s.MainHotKey;
  MouseHotKey = s.MouseHotKey;
  DisableCOM = s.DisableCOM;
  LookupData().DisableCOM = s.DisableCOM;
  LookupClipboardOnStart = s.LookupClipboardOnStart;
  GetSelTextOnClick = s.GetSelTextOnClick;
}

void ReadSettings(TTrayState& t) {
  InitSettingData();
  try {
    std::unique_ptr<TSettingFile> machine;
    if (!SettingData()->Portable) {
      machine = TRegistrySettingFile::CreateReg(HKEY_LOCAL_MACHINE);
      if (!machine->OpenKeyReadOnly(kTraySettingsKey)) machine.reset();
    }
    std::unique_ptr<TSettingFile> user = SettingData()->CreateSettingFile();
    ReadTraySettings(machine.get(), *user, SettingData()->Win2000OrLater, t.Settings);
    user->Close();
  } catch (const std::exception&) {
    // What was read stands; a store that cannot be written (the balloon's marker) loses nothing.
  }
  ApplySettings(t.Settings);
}

// Whether this process is to become the resident process: the window check and the named
// mutex, with the wait of a restart; a second process hands over to the first and ends.
bool StartTrayInstance(TTrayState& t, TKernelHandle& mutex) {
  mutex.Reset(CreateMutexW(nullptr, FALSE, kInstanceMutex));
  bool owned = false;
  HWND window = nullptr;
  for (int step = 0; step < kInstanceWaitSteps; ++step) {
    if (!owned && mutex) {
      const DWORD wait = WaitForSingleObject(mutex.Get(), 0);
      owned = wait == WAIT_OBJECT_0 || wait == WAIT_ABANDONED;
    }
    window = FindTrayWindow();
    if ((owned || !mutex) && !window) break;
    // The resident process runs: a restart waits for it to go, any other start hands over.
    if (window && t.Option != TLauncherOption::Restart) break;
    Sleep(kInstanceWaitStep);
  }
  if (window || (mutex && !owned)) {
    if (owned) ReleaseMutex(mutex.Get());
    mutex.Reset();
    // A second start from the desktop shows the running one's window; with Windows, silence.
    if (window && t.Option != TLauncherOption::Startup) {
      ForceForegroundWindow(window);
      PostMessageW(window, t.ShowNowMsg, 0, 0);
    }
    return false;
  }
  TrayStartTime = DateTimeNow();
  ReadSettings(t);
  return true;
}

void RequestRestart(TTrayState& t) {
  t.RestartRequested = true;
  PostMessageW(t.Wnd, WM_CLOSE, 0, 0);
}

void HandleDeviceChange(TTrayState& t, WPARAM event, LPARAM notice) {
  // The notice may come from another process; it is read with a checked copy.
  DEV_BROADCAST_HDR header{};
  if (!notice || !ReadOwnMemory(reinterpret_cast<const void*>(notice), &header, sizeof header))
    return;
  DWORD unitMask = 0;
  if (header.dbch_devicetype == DBT_DEVTYP_VOLUME) {
    DEV_BROADCAST_VOLUME volume{};
    if (!ReadOwnMemory(reinterpret_cast<const void*>(notice), &volume, sizeof volume)) return;
    unitMask = volume.dbcv_unitmask;
  }
  const std::u16string launcher = LauncherPath();
  const TDriveRemovalAction action = DriveRemovalAction(
      uint32_t(event), header.dbch_devicetype, unitMask, launcher,
      [&launcher] { return SafeFileExists(launcher, true); }, NoSaveSettings);
  if (action.SetNoSaveSettings) NoSaveSettings = true;
  if (action.RemoveMouseHook) RemoveMouseHook();
  if (action.Close) PostMessageW(t.Wnd, WM_CLOSE, 0, 0);
}

void SetHotKeysEnabled(TTrayState& t, bool enabled) {
  t.HotKeysEnabled = enabled;
  if (enabled) {
    RegisterMainHotKey(t.Wnd);
  } else {
    RemoveMouseHook();
    UnregisterHotKey(t.Wnd, kMainHotKeyId);
  }
}

void ShowAbout() {
  TOwned<TAbout> about = CreateForm<TAbout>();
  about->CloseOnDeactivate = true;
  about->ShowModal();
}

void TrayMenuCommand(TTrayState& t, WORD id) {
  switch (id) {
    case u'S':
      ResetLookupData();
      ShowFromTray();
      break;
    case u'W':
      ResetLookupData();
      LookupData().LookOnWebRequested = true;
      ShowFromTray();
      break;
    case u'K':
      ShowHotKeyDialog(nullptr, t.Wnd);
      break;
    case u'X':
      SetHotKeysEnabled(t, !t.HotKeysEnabled);
      break;
    case u'L':
      LookupData().DisableCOM = !LookupData().DisableCOM;
      DisableCOM = LookupData().DisableCOM;
      SaveHotKeySettings();
      break;
    case u'H': {
      const std::wstring help = ToWide(FolderOf(LauncherPath()) + u"lexorin.chm");
      ShellExecuteW(nullptr, L"open", help.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
      break;
    }
    case u'A':
      ShowAbout();
      break;
    case u'E':
      PostMessageW(t.Wnd, WM_CLOSE, 0, 0);
      break;
    default:
      break;
  }
}

void ShowTrayMenu(TTrayState& t) {
  struct TMenu {
    HMENU handle = CreatePopupMenu();
    ~TMenu() {
      if (handle) DestroyMenu(handle);
    }
  } menu;
  if (!menu.handle) return;
  for (const TTrayMenuItem& item : TrayMenuItems(t.HotKeysEnabled, LookupData().DisableCOM)) {
    if (item.Id == 0) {
      AppendMenuW(menu.handle, MF_SEPARATOR, 0, nullptr);
    } else {
      AppendMenuW(menu.handle, MF_STRING, item.Id, ToWide(item.Caption).c_str());
    }
  }
  POINT at{};
  GetCursorPos(&at);
  // A menu of a window that is not in front would not close when the user clicks elsewhere.
  SetForegroundWindow(t.Wnd);
  if (TrackPopupMenu(menu.handle, TPM_RIGHTALIGN | TPM_BOTTOMALIGN | TPM_RIGHTBUTTON, at.x,
                     at.y, 0, t.Wnd, nullptr))
    SetForegroundWindow(t.Wnd);
  PostMessageW(t.Wnd, WM_NULL, 0, 0);
}

void TrayIconEvent(TTrayState& t, LPARAM mouse) {
  switch (mouse) {
    case WM_MBUTTONDOWN:
      ResetLookupData();
      LookupData().LookOnWebRequested = true;
      ShowFromTray();
      break;
    case WM_LBUTTONDOWN:
      ResetLookupData();
      ShowFromTray();
      break;
    case WM_RBUTTONUP:
      ShowTrayMenu(t);
      break;
    default:
      break;
  }
}

void LookupAtom(WPARAM atom, LPARAM target) {
  ResetLookupData();
  TStartLookupData& data = LookupData();
  data.TargetWnd = TWindowRef(target);
  wchar_t name[kTrayWordLimit + 1] = {};
  const UINT length = atom ? GlobalGetAtomNameW(ATOM(atom), name, kTrayWordLimit + 1) : 0;
  if (length > 0) {
    GlobalDeleteAtom(ATOM(atom));
    data.Word = FromWide(std::wstring_view(name, length));
  } else {
    data.Word.clear();
  }
  FinishLookup();
}

void WindowDestroyed(TTrayState& t, HWND wnd) {
  SetMouseHook(0, nullptr);
  t.TrayTerminating = true;
  t.Icon.Remove();
  UnregisterHotKey(wnd, kMainHotKeyId);
  LeaveClipboardChain();
  CloseMainForm();
  ResidentMode = nullptr;
  TrayWindowHandle = nullptr;
  // The loop ends whatever windows are still open; a modal window's loop ends with it.
  PostQuitMessage(0);
}

// Whether the message starts a lookup, which resets the caller data.
bool StartsLookup(const TTrayState& t, UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_HOTKEY:
    case WM_TRAYSHOW:
    case WM_GETSELTEXT:
    case WM_SHOWREQUEST:
    case WM_TRAYLOOKUPATOM:
    case WM_MOUSEHOOKLOOKUP:
      return true;
    case WM_TRAYICON:
      return lp == WM_LBUTTONDOWN || lp == WM_MBUTTONDOWN;
    case WM_COMMAND:
      return LOWORD(wp) == u'S' || LOWORD(wp) == u'W';
    default:
      return msg && (msg == t.ShowMsg || msg == t.ShowNowMsg);
  }
}

// One message of the tray window; false: the default handling follows.
bool HandleTrayMessage(TTrayState& t, HWND wnd, UINT msg, WPARAM wp, LPARAM lp) {
  // While the lookup thread writes the caller data, another lookup would change it under the
  // thread: that request is dropped, as a second click during a capture is. A handed-over atom
  // is still deleted.
  if (LookupBusy && StartsLookup(t, msg, wp, lp)) {
    if (msg == WM_TRAYLOOKUPATOM && wp) GlobalDeleteAtom(ATOM(wp));
    return true;
  }
  switch (msg) {
    case WM_CREATE:
      PostMessageW(wnd, WM_TRAYINIT, 0, 0);
      return false;
    case WM_DESTROY:
      WindowDestroyed(t, wnd);
      return false;
    case WM_ENDSESSION:
      if (wp) {
        SetMouseHook(0, nullptr);
        StopLookupThread();
        CloseMainForm();
        t.Icon.Remove();
      }
      return false;
    case WM_SETTINGCHANGE:
      if (wp && t.TrayForm && !t.TrayFormShown) RequestRestart(t);
      return false;
    case WM_USERCHANGED:
      if (t.TrayForm && !t.TrayFormShown) RequestRestart(t);
      return false;
    case WM_COMMAND:
      TrayMenuCommand(t, LOWORD(wp));
      return true;
    case WM_POWERBROADCAST:
      TrayStartTime = DateTimeNow();
      return false;
    case WM_DEVICECHANGE:
      HandleDeviceChange(t, wp, lp);
      return false;
    case WM_DRAWCLIPBOARD:
      ForwardDrawClipboard();
      return true;
    case WM_CHANGECBCHAIN:
      ClipboardChainChanged(reinterpret_cast<HWND>(wp), reinterpret_cast<HWND>(lp));
      return true;
    case WM_HOTKEY: {
      const HWND front = GetForegroundWindow();
      // The hot key in the lookup window itself does nothing.
      if (t.TrayFormWnd && front == t.TrayFormWnd) return true;
      ResetLookupData();
      LookupData().TargetWnd = ToWindowRef(front);
      PostMessageW(wnd, WM_GETSELTEXT, 0, 0);
      return true;
    }
    case WM_TRAYICON:
      TrayIconEvent(t, lp);
      return lp == WM_MBUTTONDOWN;
    case WM_SELTEXTCOPIED:
      SelTextCopied(wp);
      return true;
    case WM_TRAYSHOW:
      ResetLookupData();
      FinishLookup();
      return false;
    case WM_TRAYINIT:
      t.Icon.Fill(wnd, t.Settings.ShowBalloon,
                  GetBalloonText(MouseHotKey.load(), Windows7OrLater()));
      t.Icon.Add();
      return false;
    case WM_GETSELTEXT:
    case WM_SHOWREQUEST:
      StartGetSelectedText();
      return false;
    case WM_TRAYLOOKUPATOM:
      LookupAtom(wp, lp);
      return false;
    case WM_MOUSEHOOKLOOKUP: {
      ResetLookupData();
      LookupData().TargetWnd = ToWindowRef(GetForegroundWindow());
      const THookPoint p = LParamToPoint(uint32_t(lp));
      StartLookupThread(TScreenPoint{p.x, p.y});
      return false;
    }
    case WM_LOOKUPTHREADDONE:
      FinishLookup();
      return false;
    default:
      break;
  }
  if (msg == t.TaskbarCreatedMsg && msg) {
    if (!t.TrayFormShown) FreeMainForm();
    t.Icon.AddAgain();
  } else if (msg == t.ShowMsg && msg) {
    ResetLookupData();
    if (const std::u16string text = ReadTextAt(reinterpret_cast<HWND>(lp), wp); !text.empty())
      LookupData().SetCapturedText(text);
    LookupData().TargetWnd = TWindowRef(lp);
    PostMessageW(wnd, WM_SHOWREQUEST, 0, 0);
  } else if (msg == t.ShowAtomMsg && msg) {
    PostMessageW(wnd, WM_TRAYLOOKUPATOM, wp, lp);
  } else if (msg == t.ShowNowMsg && msg) {
    ShowFromTray();
  }
  return false;
}

LRESULT CALLBACK TrayWndProc(HWND wnd, UINT msg, WPARAM wp, LPARAM lp) {
  TTrayState* t = t_tray;
  if (!t) return DefWindowProcW(wnd, msg, wp, lp);
  // A failure is reported and ends that message's work; it never unwinds into the system.
  const bool handled = Guarded(true, [&] { return HandleTrayMessage(*t, wnd, msg, wp, lp); });
  return handled ? 0 : DefWindowProcW(wnd, msg, wp, lp);
}

void RunTrayWindow(TTrayState& t) {
  const HINSTANCE instance = Application().Instance();
  WNDCLASSW wc{};
  wc.lpfnWndProc = TrayWndProc;
  wc.hInstance = instance;
  wc.lpszClassName = kTrayWindowName;
  RegisterClassW(&wc);
  const HWND wnd =
      CreateWindowExW(0, kTrayWindowName, kTrayWindowName, WS_OVERLAPPEDWINDOW, CW_USEDEFAULT,
                      CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr, instance,
                      nullptr);
  if (!wnd) return;
  t.Wnd = wnd;
  TrayWindowHandle = wnd;
  ResidentMode = wnd;
  t.ClipViewerActive = false;
  RegisterMainHotKey(wnd);
  ShowWindow(wnd, SW_SHOWMINNOACTIVE);
  ShowWindow(wnd, SW_HIDE);
  if (t.Option == TLauncherOption::ShowNow) PostMessageW(wnd, t.ShowNowMsg, 0, 0);
  while (Application().HandleMessage()) {
  }
  // A quit that came another way leaves the window: it goes the same way as at Exit.
  if (IsWindow(wnd)) DestroyWindow(wnd);
  UnregisterClassW(kTrayWindowName, instance);
}

void RunResidentProcess() {
  TTrayState state;
  struct TCurrent {
    explicit TCurrent(TTrayState* s) { t_tray = s; }
    ~TCurrent() { t_tray = nullptr; }
  } current(&state);
  state.ShowNowMsg = RegisterWindowMessageW(kShowNowMessage);
  state.Option = LauncherOption(FirstArgument());
  TKernelHandle mutex;
  if (!StartTrayInstance(state, mutex)) return;
  state.ShowMsg = RegisterWindowMessageW(kShowMessage);
  state.ShowAtomMsg = RegisterWindowMessageW(kShowAtomMessage);
  state.TaskbarCreatedMsg = RegisterWindowMessageW(L"TaskbarCreated");
  const bool com = SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED));
  {
    // The clean-up runs however the window's life ended.
    struct TCleanUp {
      TTrayState& t;
      bool com;
      ~TCleanUp() {
        RemoveMouseHook();
        t.ClipMonitor.reset();
        t.Icon.Remove();
        Guarded(false, [this] {
          t.TrayTerminating = true;
          // No lookup thread may be inside the capture library when its session ends.
          StopLookupThread();
          FreeMainForm();
          EndCaptureSession(LookupData());
          return true;
        });
        ResidentMode = nullptr;
        TrayWindowHandle = nullptr;
        ReplaceSettingData(nullptr);
        if (com) CoUninitialize();
      }
    } cleanUp{state, com};
    RunTrayWindow(state);
  }
  ReleaseMutex(mutex.Get());
  mutex.Reset();
  if (state.RestartRequested)
    RunProgram(u"\"" + LauncherPath() + u"\" -restart", false, false);
}

}  // namespace

TTrayState* Tray() { return t_tray; }

void RunTrayProcess() {
  Guarded(false, [] {
    RunResidentProcess();
    return true;
  });
}

}  // namespace lx
