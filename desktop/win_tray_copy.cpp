// The selected-text road of the resident process: the selection read directly where the program
// allows it, else copied by the keystroke Ctrl+Insert while the tray window watches the
// clipboard from the viewer chain, else the word at the caret.
#include <algorithm>
#include <string>

#include "common/os_clipboard.h"
#include "common/os_guard.h"
#include "common/os_system.h"
#include "common/os_text.h"
#include "desktop/win_tray_state.h"
#include "desktop/win_tray_window.h"

namespace lx {

namespace {

constexpr DWORD kCopyWaitStep = 50;
// How long the program the word comes from may take to come to the front for the copy keys.
constexpr DWORD kFrontWaitMs = 500;
// A viewer of the chain that does not answer in this time is passed over.
constexpr UINT kChainTimeout = 100;
// A window title longer than this is not read.
constexpr int kTitleLength = 100;
// The longest text "LexorinShow" reads from another process, in UTF-16 units.
constexpr size_t kRemoteTextLimit = 1024;

std::u16string WindowTitle(HWND wnd) {
  wchar_t title[kTitleLength + 1] = {};
  GetWindowTextW(wnd, title, kTitleLength + 1);
  return FromWide(title);
}

// Waits, on the worker that sent the keys, until the tray window has seen the clipboard change
// or the wait is over; then the tray window takes the copy's end.
void WaitForCopy(const TTrayWorker& worker, HWND tray, WPARAM sequence) {
  for (int steps = CopyWaitSteps(GetAvailPhysMem()); steps > 0 && !ClipboardChanged; --steps) {
    if (worker.WaitForStop(kCopyWaitStep)) return;
  }
  PostMessageW(tray, WM_SELTEXTCOPIED, sequence, 0);
}

// Waits, on the worker, until a window of the target's process is in front (the tray window
// asked for it); false when it does not come or the worker is stopped.
bool TargetInFront(const TTrayWorker& worker, HWND target) {
  DWORD targetProcess = 0;
  if (!GetWindowThreadProcessId(target, &targetProcess)) return false;
  for (DWORD waited = 0;; waited += kCopyWaitStep) {
    DWORD front = 0;
    if (HWND wnd = GetForegroundWindow()) GetWindowThreadProcessId(wnd, &front);
    if (front == targetProcess) return true;
    if (waited >= kFrontWaitMs || worker.WaitForStop(kCopyWaitStep)) return false;
  }
}

void StartCopy(TTrayState& t, HWND target) {
  t.ClipMonitor.reset();
  t.CopyPending = true;
  const WPARAM sequence = ++t.CopySequence;
  const HWND tray = t.Wnd;
  try {
    t.ClipMonitor = std::make_unique<TTrayWorker>([tray, target, sequence](TTrayWorker& self) {
      SetThreadPriority(GetCurrentThread(), THREAD_PRIORITY_ABOVE_NORMAL);
      // The copy keys go only to the program the word is taken from; when it does not come to
      // the front, nothing is typed.
      if (!TargetInFront(self, target) ||
          !SendCopyKeystroke([&] { WaitForCopy(self, tray, sequence); }))
        PostMessageW(tray, WM_SELTEXTCOPIED, sequence, 0);
    });
  } catch (const std::exception&) {
    // Without the worker nothing is copied; the road goes on at the caret.
    PostMessageW(tray, WM_SELTEXTCOPIED, sequence, 0);
  }
}

void CaptureAtCaret() {
  TStartLookupData& data = LookupData();
  if (data.CaretWnd)
    CaptureTextAtPoint(data, data.CaretPoint, true, ToHwnd(data.CaretWnd), 1);
  FinishLookup();
}

}  // namespace

void StartGetSelectedText() {
  TTrayState& t = *Tray();
  TStartLookupData& data = LookupData();
  const HWND target = ToHwnd(data.TargetWnd);
  if (!target) {
    FinishLookup();
    return;
  }
  // The lookup that follows finds the dictionary's index loaded; no file stays open meanwhile.
  try {
    EnsureMainForm();
  } catch (...) {
    FinishLookup();
    return;
  }
  if (!PrepareTrayDatabase()) {
    FinishLookup();
    return;
  }
  // This editor keeps its selection to itself; what it put on the clipboard is taken as it is.
  if (IsEmacsTitle(WindowTitle(target))) {
    try {
      data.Word = ClipboardText();
    } catch (const std::exception&) {
      data.Word.clear();
    }
    data.ReplacePossible = true;
    FinishLookup();
    return;
  }
  if (GetSelectionDirect(data)) {
    FinishLookup();
    return;
  }
  SetForegroundWindow(target);
  if (!t.ClipViewerActive) {
    // Joining the chain reports the clipboard once; only a change after that counts.
    t.NextClipViewer = SetClipboardViewer(t.Wnd);
    t.ClipViewerActive = true;
  }
  ClipboardChanged = false;
  StartCopy(t, target);
}

void SelTextCopied(WPARAM sequence) {
  TTrayState& t = *Tray();
  if (!t.CopyPending || sequence != t.CopySequence) return;
  t.CopyPending = false;
  LeaveClipboardChain();
  TStartLookupData& data = LookupData();
  if (ClipboardChanged) {
    try {
      data.SetCapturedText(ClipboardText());
    } catch (const std::exception&) {
      // An unreadable clipboard brings no text; the caret may still have a word.
    }
    data.ReplacePossible = !data.Word.empty();
    if (!data.Word.empty()) {
      FinishLookup();
      return;
    }
  }
  CaptureAtCaret();
}

void LeaveClipboardChain() {
  TTrayState& t = *Tray();
  if (!t.ClipViewerActive) return;
  ChangeClipboardChain(t.Wnd, t.NextClipViewer);
  t.ClipViewerActive = false;
  t.NextClipViewer = nullptr;
}

void ForwardDrawClipboard() {
  TTrayState& t = *Tray();
  if (t.NextClipViewer)
    SendMessageTimeoutW(t.NextClipViewer, WM_DRAWCLIPBOARD, 0, 0, SMTO_ABORTIFHUNG,
                        kChainTimeout, nullptr);
  ClipboardChanged = true;
}

void ClipboardChainChanged(HWND leaving, HWND next) {
  TTrayState& t = *Tray();
  if (leaving == t.NextClipViewer) {
    t.NextClipViewer = next;
  } else if (t.NextClipViewer) {
    SendMessageTimeoutW(t.NextClipViewer, WM_CHANGECBCHAIN, reinterpret_cast<WPARAM>(leaving),
                        reinterpret_cast<LPARAM>(next), SMTO_ABORTIFHUNG, kChainTimeout,
                        nullptr);
  }
}

namespace {

// Reads `size` bytes at `address` of `process`; false unless every byte could be read.
bool ReadMemory(HANDLE process, uintptr_t address, void* out, size_t size) {
  SIZE_T read = 0;
  return ReadProcessMemory(process, reinterpret_cast<const void*>(address), out, size, &read) &&
         read == size;
}

}  // namespace

std::u16string ReadTextAt(HWND owner, WPARAM address) {
  if (!address) return {};
  DWORD pid = GetCurrentProcessId();
  if (owner && !GetWindowThreadProcessId(owner, &pid)) return {};
  TKernelHandle opened;
  HANDLE process = GetCurrentProcess();
  if (pid != GetCurrentProcessId()) {
    opened.Reset(OpenProcess(PROCESS_VM_READ, FALSE, pid));
    if (!opened) return {};
    process = opened.Get();
  }
  // Page by page, so that a text that ends just before an unreadable page is still read.
  constexpr uintptr_t kPage = 4096;
  std::u16string text;
  uintptr_t at = address;
  while (text.size() < kRemoteTextLimit) {
    const size_t toPageEnd = (kPage - at % kPage) / sizeof(char16_t);
    const size_t count = std::max<size_t>(1, std::min(toPageEnd, kRemoteTextLimit - text.size()));
    std::u16string chunk(count, u'\0');
    if (!ReadMemory(process, at, chunk.data(), count * sizeof(char16_t))) return {};
    const size_t end = chunk.find(u'\0');
    if (end != std::u16string::npos) return text + chunk.substr(0, end);
    text += chunk;
    at += count * sizeof(char16_t);
  }
  // No end within the limit: not a text this message carries.
  return {};
}

bool ReadOwnMemory(const void* address, void* out, size_t size) {
  return ReadMemory(GetCurrentProcess(), reinterpret_cast<uintptr_t>(address), out, size);
}

}  // namespace lx
