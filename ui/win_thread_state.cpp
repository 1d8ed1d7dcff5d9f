#include "ui/win_thread_state.h"

#include <ole2.h>

#include <atomic>
#include <memory>

#include "common/errors.h"
#include "ui/win_hint_window.h"
#include "ui/win_shaping_cache.h"

namespace lx {

namespace {

std::atomic<uint64_t> lastSerial{0};

// The calling thread's state lives on the heap, found through a slot of the system's thread
// storage. Not a thread_local: the runtime may free a thread's thread_local storage before the
// thread-detach callback below runs (it does so for threads it started itself).
std::atomic<DWORD> stateSlot{TLS_OUT_OF_INDEXES};
struct TStateSlotOwner {
  TStateSlotOwner() { stateSlot = TlsAlloc(); }
  ~TStateSlotOwner() {
    const DWORD slot = stateSlot.exchange(TLS_OUT_OF_INDEXES);
    if (slot != TLS_OUT_OF_INDEXES) TlsFree(slot);
  }
} stateSlotOwner;

TThreadState* Current() {
  const DWORD slot = stateSlot;
  return slot == TLS_OUT_OF_INDEXES ? nullptr : static_cast<TThreadState*>(TlsGetValue(slot));
}

void SetCurrent(TThreadState* state) {
  const DWORD slot = stateSlot;
  if (slot == TLS_OUT_OF_INDEXES) throw ELexorinError("No thread storage for the window state");
  TlsSetValue(slot, state);
}

// Runs as each thread ends, while its windows still exist, and as the module is unloaded. At
// process exit nothing is left to tidy.
void NTAPI EndStateOnDetach(PVOID, DWORD reason, PVOID reserved) {
  if (reason == DLL_THREAD_DETACH || (reason == DLL_PROCESS_DETACH && !reserved))
    EndThreadState();
}

}  // namespace

TThreadState::TThreadState() : serial_(++lastSerial) {}

TThreadState::~TThreadState() {
  // The hint window first: it is a window of this thread and uses the caches below.
  Hints.Control = nullptr;
  Hints.Window.reset();
  // Then the context, before the objects: one still selected into it could not be deleted.
  if (measuringDC_) DeleteDC(measuringDC_);
  for (auto& [key, font] : fonts_) DeleteObject(font.handle);
  for (auto& [color, brush] : brushes_) DeleteObject(brush);
  // OLE is not ended here: this may run while the thread ends, under the loader's lock, where
  // OLE must not be called. Windows that hold it end it themselves as they go.
}

HFONT TThreadState::AcquireFont(const LOGFONTW& lf) {
  TFontKey key{lf.lfFaceName, lf.lfHeight,    lf.lfWeight, lf.lfItalic,
               lf.lfUnderline, lf.lfStrikeOut, lf.lfCharSet};
  auto it = fonts_.find(key);
  if (it != fonts_.end()) {
    ++it->second.users;
    return it->second.handle;
  }
  HFONT handle = CreateFontIndirectW(&lf);
  if (!handle) return nullptr;
  // Before any control of this thread lays out text in it (see win_shaping_cache.h).
  KeepShapingCache(handle);
  fonts_.emplace(std::move(key), TSharedFont{handle, 1});
  return handle;
}

void TThreadState::ReleaseFont(HFONT handle) {
  for (auto it = fonts_.begin(); it != fonts_.end(); ++it) {
    if (it->second.handle != handle) continue;
    if (--it->second.users == 0) {
      DeleteObject(handle);
      fonts_.erase(it);
    }
    return;
  }
}

HBRUSH TThreadState::SolidBrush(TColor color, COLORREF rgb) {
  auto it = brushes_.find(color);
  if (it != brushes_.end()) return it->second;
  HBRUSH brush = CreateSolidBrush(rgb);
  if (brush) brushes_.emplace(color, brush);
  return brush;
}

HDC TThreadState::MeasuringDC() {
  if (!measuringDC_) measuringDC_ = CreateCompatibleDC(nullptr);
  return measuringDC_;
}

HCURSOR TThreadState::RegisteredCursor(TCursor cursor) const {
  auto it = cursors_.find(cursor);
  return it == cursors_.end() ? nullptr : it->second;
}

void TThreadState::RegisterCursor(TCursor cursor, HCURSOR handle) { cursors_[cursor] = handle; }

UINT TThreadState::NextChildId() {
  if (++nextChildId_ > 0x7FFF) nextChildId_ = 101;
  return nextChildId_;
}

UINT TThreadState::AddMenuCommand(TMenuItem* item) {
  for (int tries = 0; tries < 0x7FFF; ++tries) {
    nextMenuCommand_ = nextMenuCommand_ >= 0x7FFF ? 1 : nextMenuCommand_ + 1;
    if (menuCommands_.emplace(nextMenuCommand_, item).second) return nextMenuCommand_;
  }
  throw ELexorinError("Too many menu items");
}

void TThreadState::RemoveMenuCommand(UINT command, const TMenuItem* item) {
  auto it = menuCommands_.find(command);
  if (it != menuCommands_.end() && it->second == item) menuCommands_.erase(it);
}

TMenuItem* TThreadState::MenuItemOf(UINT command) const {
  auto it = menuCommands_.find(command);
  return it == menuCommands_.end() ? nullptr : it->second;
}

void TThreadState::SetMessageHook(const void* owner, TMessageHook hook) {
  hookOwner_ = owner;
  hook_ = std::move(hook);
}

void TThreadState::RemoveMessageHook(const void* owner) {
  if (hookOwner_ != owner) return;
  hookOwner_ = nullptr;
  hook_ = nullptr;
}

bool TThreadState::AcquireOle() {
  if (oleUsers_++ == 0) {
    // S_FALSE: the host had started it on this thread already; it still counts and is ended.
    // Another apartment model (RPC_E_CHANGED_MODE) leaves OLE as the host set it up.
    oleStarted_ = SUCCEEDED(OleInitialize(nullptr));
  }
  return oleStarted_;
}

void TThreadState::ReleaseOle() {
  if (oleUsers_ == 0 || --oleUsers_ > 0) return;
  if (oleStarted_) OleUninitialize();
  oleStarted_ = false;
}

TThreadState& ThreadState() {
  if (TThreadState* state = Current()) return *state;
  auto state = std::make_unique<TThreadState>();
  SetCurrent(state.get());
  return *state.release();
}

TThreadState* ThreadStateIfAlive() { return Current(); }

void EndThreadState() {
  // The slot is cleared before the state goes, so that what its members release meanwhile (the
  // hint window's fonts) finds no state to release into.
  TThreadState* state = Current();
  if (!state) return;
  SetCurrent(nullptr);
  delete state;
}

TThreadOle::~TThreadOle() {
  TThreadState* state = ThreadStateIfAlive();
  if (state && state->Serial() == state_) state->ReleaseOle();
}

}  // namespace lx

// The module's thread-detach callback (a TLS callback: the loader calls each one in the module's
// .CRT$XL* sections, in name order, before the runtime's own at .CRT$XLF).
extern "C" __attribute__((section(".CRT$XLB"), used)) PIMAGE_TLS_CALLBACK lxEndThreadStateOnDetach =
    lx::EndStateOnDetach;
