#include "xref/win_dict_lookup.h"

#include <ddeml.h>

#include <string>

#include "common/casing.h"
#include "common/errors.h"
#include "common/os_clipboard.h"
#include "common/os_system.h"
#include "common/os_text.h"
#include "common/text_helpers.h"
#include "desktop/win_send_keys.h"
#include "ui/win_application.h"
#include "xref/dict.h"
#include "xref/lookup_plan.h"

namespace lx {

namespace {

constexpr DWORD kPollMs = 500;
// How long a DDE service's program, once started, has to register its service.
constexpr DWORD kDdeStartMs = 5000;
// How long a found program has to come to the foreground before its keys are typed.
constexpr DWORD kForegroundMs = 2000;

thread_local bool t_lookupRunning = false;

std::string ToAnsi(std::u16string_view text) {
  if (text.empty()) return {};
  const std::wstring wide = ToWide(text);
  const int n =
      WideCharToMultiByte(CP_ACP, 0, wide.data(), int(wide.size()), nullptr, 0, nullptr, nullptr);
  std::string bytes(size_t(n > 0 ? n : 0), '\0');
  if (n > 0)
    WideCharToMultiByte(CP_ACP, 0, wide.data(), int(wide.size()), bytes.data(), n, nullptr,
                        nullptr);
  return bytes;
}

// Waits while the thread's messages go on being processed, so that the window stays alive.
void PumpingWait(DWORD ms) {
  const DWORD start = GetTickCount();
  for (;;) {
    Application().ProcessMessages();
    const DWORD spent = GetTickCount() - start;
    if (spent >= ms) return;
    MsgWaitForMultipleObjects(0, nullptr, FALSE, ms - spent, QS_ALLINPUT);
  }
}

bool IsTextBoxClass(HWND wnd) {
  wchar_t name[20] = {};
  GetClassNameW(wnd, name, int(std::size(name)));
  const std::u16string upper = UpperCase(FromWide(name));
  return upper == u"EDIT" || upper == u"THUNDERTEXTBOX";
}

BOOL CALLBACK FindTextBox(HWND wnd, LPARAM param) {
  if (!IsTextBoxClass(wnd)) return TRUE;
  *reinterpret_cast<HWND*>(param) = wnd;
  return FALSE;
}

// Keys go only to the program they are meant for; the found program has a little time to come
// forward.
bool TargetHasForeground(HWND target) {
  return WaitForForegroundProcess(target, kForegroundMs, PumpingWait);
}

// The thread's DDE client: one conversation, made anew for each lookup and kept until the next
// or until the window goes. Its text is 8-bit in the system's code page, as the programs that
// take these macros expect.
class TXRefDde {
 public:
  TXRefDde() {
    if (DdeInitializeA(&instance_, &Callback, APPCMD_CLIENTONLY, 0) != DMLERR_NO_ERROR)
      instance_ = 0;
  }
  ~TXRefDde() {
    Disconnect();
    if (instance_) DdeUninitialize(instance_);
  }
  TXRefDde(const TXRefDde&) = delete;
  TXRefDde& operator=(const TXRefDde&) = delete;

  // Connects to the service; with `program`, starts it when the service does not answer and
  // gives it a few seconds to register. False when the service still does not answer.
  bool OpenLink(const std::u16string& service, const std::u16string& topic,
                const std::u16string& program) {
    Disconnect();
    if (!instance_) return false;
    if (Connect(service, topic)) return true;
    if (program.empty()) return false;
    if (!RunProgram(u"\"" + program + u"\"", false, false)) return false;
    const DWORD start = GetTickCount();
    while (GetTickCount() - start < kDdeStartMs) {
      PumpingWait(200);
      if (Connect(service, topic)) return true;
    }
    return false;
  }

  // Sends the macro without waiting for the program to carry it out.
  void Execute(const std::u16string& macro) {
    if (!conv_) return;
    std::string bytes = ToAnsi(macro);
    bytes += '\0';
    DWORD result = 0;
    DdeClientTransaction(reinterpret_cast<BYTE*>(bytes.data()), DWORD(bytes.size()), conv_, nullptr,
                         0, XTYP_EXECUTE, TIMEOUT_ASYNC, &result);
  }

 private:
  static HDDEDATA CALLBACK Callback(UINT, UINT, HCONV, HSZ, HSZ, HDDEDATA, ULONG_PTR, ULONG_PTR) {
    return nullptr;
  }

  bool Connect(const std::u16string& service, const std::u16string& topic) {
    HSZ s = DdeCreateStringHandleA(instance_, ToAnsi(service).c_str(), CP_WINANSI);
    HSZ t = DdeCreateStringHandleA(instance_, ToAnsi(topic).c_str(), CP_WINANSI);
    conv_ = DdeConnect(instance_, s, t, nullptr);
    if (s) DdeFreeStringHandle(instance_, s);
    if (t) DdeFreeStringHandle(instance_, t);
    return conv_ != nullptr;
  }

  void Disconnect() {
    if (conv_) DdeDisconnect(conv_);
    conv_ = nullptr;
  }

  DWORD instance_ = 0;
  HCONV conv_ = nullptr;
};

// A plain pointer: a thread-local object with a destructor would keep the library loaded until
// the thread ends. The window frees it when it goes (FreeXRefConversations).
thread_local TXRefDde* t_dde = nullptr;

struct TFindState {
  std::u16string_view text;
  bool visibleOnly;
  HWND exact = nullptr;
  HWND partial = nullptr;
};

BOOL CALLBACK VisitTopWindow(HWND wnd, LPARAM param) {
  auto& state = *reinterpret_cast<TFindState*>(param);
  if (state.visibleOnly && !IsWindowVisible(wnd)) return TRUE;
  wchar_t title[512];
  const int n = GetWindowTextW(wnd, title, int(std::size(title)));
  if (n <= 0) return TRUE;
  const std::u16string text = FromWide(std::wstring_view(title, size_t(n)));
  if (text == state.text) {
    state.exact = wnd;
    return FALSE;
  }
  if (text.find(state.text) != std::u16string::npos) state.partial = wnd;
  return TRUE;
}

struct TRunningFlag {
  TRunningFlag() { t_lookupRunning = true; }
  ~TRunningFlag() { t_lookupRunning = false; }
};

}  // namespace

HWND FindWindowByTitle(std::u16string_view text, bool visibleOnly) {
  TFindState state{text, visibleOnly};
  EnumWindows(&VisitTopWindow, reinterpret_cast<LPARAM>(&state));
  return state.exact ? state.exact : state.partial;
}

void RestoreWindow(HWND wnd) {
  if (IsIconic(wnd))
    ShowWindow(wnd, SW_RESTORE);
  else
    SetWindowPos(wnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
}

void ClearTargetEdit(HWND target) {
  const DWORD own = GetCurrentThreadId();
  const DWORD other = GetWindowThreadProcessId(target, nullptr);
  // The other thread's focus can only be read with its input attached to ours.
  const bool attached = other != own && AttachThreadInput(own, other, TRUE);
  struct TDetach {
    bool attached;
    DWORD own, other;
    ~TDetach() {
      if (attached) AttachThreadInput(own, other, FALSE);
    }
  } detach{attached, own, other};
  HWND box = GetFocus();
  if (!box || !IsTextBoxClass(box)) {
    box = nullptr;
    EnumChildWindows(target, &FindTextBox, reinterpret_cast<LPARAM>(&box));
    if (box) SetFocus(box);
  }
  if (box) SendMessageChecked(box, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L""));
}

void ShowRunError() {
  AppMsgBox(u"Couldn't run program", u"Error", MB_ICONERROR);
  throw EAbort();
}

bool XRefLookupRunning() { return t_lookupRunning; }

void FreeXRefConversations() {
  delete t_dde;
  t_dde = nullptr;
}

bool TDict::Lookup(const std::u16string& word, bool onlyIfRunning) {
  // The waits below pump messages: a second click must not start another lookup inside this
  // one.
  if (t_lookupRunning) return false;
  TRunningFlag running;
  const TLookupPlan plan = PlanLookup(
      *this, word, ToAnsi(word), [](std::u16string_view f) { return SafeFileExists(f, false); });
  if (plan.Road == TLookupRoad::Link) {
    OpenURL(plan.Address);
    return false;
  }
  Linked = true;
  const TKeyDirectives& d = plan.Directives;
  // A program that takes a hot key may keep its window hidden.
  const bool visibleOnly = !ParseKeyDirectives(Keys).HotKey;
  HWND wnd = FindWindowByTitle(Name, visibleOnly);
  TargetWnd = wnd;
  if (onlyIfRunning && !wnd) return false;

  switch (plan.Road) {
    case TLookupRoad::Dde: {
      if (!t_dde) t_dde = new TXRefDde();
      // Once more without starting the program a second time.
      if (!t_dde->OpenLink(DDEService, DDETopic, ExeOnly) &&
          !t_dde->OpenLink(DDEService, DDETopic, u"")) {
        AppMsgBox(u"Could't open link with " + Name, u"Error", MB_ICONERROR);
        return true;
      }
      t_dde->Execute(plan.Macro);
      return true;
    }
    case TLookupRoad::Command:
      if (!RunProgram(plan.CommandLine, false, false, plan.Folder)) ShowRunError();
      return true;
    default:
      break;
  }

  SetClipboardText(word);
  WasRunning = wnd != nullptr;
  if (!wnd) {
    if (!RunProgram(plan.CommandLine, false, false, plan.Folder)) ShowRunError();
    if (!Keys.empty() && !d.IfRunning) {
      // A press of Escape from before this lookup must not end the wait at once.
      GetAsyncKeyState(VK_ESCAPE);
      for (int poll = 0; poll < d.MaxPolls() && !wnd; ++poll) {
        PumpingWait(kPollMs);
        wnd = FindWindowByTitle(Name, visibleOnly);
        if (GetAsyncKeyState(VK_ESCAPE) != 0) break;
      }
      if (wnd && d.StartPauseMs > 0) PumpingWait(DWORD(d.StartPauseMs));
    }
    TargetWnd = wnd;
  } else if (visibleOnly) {
    RestoreWindow(wnd);
  }
  PumpingWait(100);
  if (Keys.empty() || !wnd || !IsWindow(wnd)) return true;
  if ((WasRunning && d.IfStart) || (!WasRunning && d.IfRunning)) return true;
  if (d.ClearEdit) ClearTargetEdit(wnd);
  if (d.HotKey) {
    Application().ProcessMessages();
    PostMessageW(wnd, WM_HOTKEY, 0, 0);
    return true;
  }
  if (TargetHasForeground(wnd)) SendKeys(plan.Script);
  return true;
}

}  // namespace lx
