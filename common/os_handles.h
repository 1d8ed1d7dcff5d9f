// Owners of Win32 handles and scopes of Win32 brackets. Each gives back what it holds however the
// code that uses it ends; this header is the one place such guards are written.
//
//   TRegKey key;
//   if (RegOpenKeyExW(HKEY_CURRENT_USER, path, 0, KEY_READ, key.Out()) != ERROR_SUCCESS) return;
//   ... key.Get() ...                      // closed when `key` goes
#pragma once

#include <uxtheme.h>
#include <windows.h>

#include <utility>

namespace lx {

// Owns one handle of the kind `Traits` describes: its type, its empty value, which values hold
// something, and how a held one is given back.
template <class Traits>
class TUniqueHandle {
 public:
  using Handle = typename Traits::Handle;

  TUniqueHandle() noexcept = default;
  explicit TUniqueHandle(Handle handle) noexcept : handle_(handle) {}
  ~TUniqueHandle() { Reset(); }
  TUniqueHandle(TUniqueHandle&& other) noexcept : handle_(other.Release()) {}
  TUniqueHandle& operator=(TUniqueHandle&& other) noexcept {
    if (this != &other) Reset(other.Release());
    return *this;
  }
  TUniqueHandle(const TUniqueHandle&) = delete;
  TUniqueHandle& operator=(const TUniqueHandle&) = delete;

  Handle Get() const noexcept { return handle_; }
  explicit operator bool() const noexcept { return Traits::Holds(handle_); }
  // For a call that writes a new handle into its argument; the handle held so far goes first.
  Handle* Out() noexcept {
    Reset();
    return &handle_;
  }
  // Gives the handle up without closing it.
  Handle Release() noexcept { return std::exchange(handle_, Traits::Empty()); }
  void Reset(Handle handle = Traits::Empty()) noexcept {
    const Handle old = std::exchange(handle_, handle);
    if (Traits::Holds(old)) Traits::Free(old);
  }

 private:
  Handle handle_ = Traits::Empty();
};

namespace handle_traits {

// Handles whose empty value is null and that one call gives back.
template <class H, auto FreeCall>
struct TNullable {
  using Handle = H;
  static Handle Empty() noexcept { return nullptr; }
  static bool Holds(Handle h) noexcept { return h != nullptr; }
  static void Free(Handle h) noexcept { FreeCall(h); }
};

inline void CloseRegKeyHandle(HKEY key) noexcept { RegCloseKey(key); }
inline void DeleteGdiHandle(HGDIOBJ object) noexcept { DeleteObject(object); }
inline void FreeLibraryHandle(HMODULE module) noexcept { FreeLibrary(module); }
inline void FreeGlobalHandle(HGLOBAL block) noexcept { GlobalFree(block); }
inline void FreeLocalHandle(HLOCAL block) noexcept { LocalFree(block); }
inline void DeleteDCHandle(HDC dc) noexcept { DeleteDC(dc); }
inline void CloseThemeHandle(HTHEME theme) noexcept { CloseThemeData(theme); }

// Kernel objects: files answer INVALID_HANDLE_VALUE where the other calls answer null.
struct TKernel {
  using Handle = HANDLE;
  static Handle Empty() noexcept { return nullptr; }
  static bool Holds(Handle h) noexcept { return h != nullptr && h != INVALID_HANDLE_VALUE; }
  static void Free(Handle h) noexcept { CloseHandle(h); }
};

}  // namespace handle_traits

// An open registry key (RegOpenKeyExW, RegCreateKeyExW).
using TRegKey = TUniqueHandle<handle_traits::TNullable<HKEY, &handle_traits::CloseRegKeyHandle>>;
// A pen, brush, font, bitmap or region the code created itself (never a stock object).
template <class T = HGDIOBJ>
using TGdiObject = TUniqueHandle<handle_traits::TNullable<T, &handle_traits::DeleteGdiHandle>>;
// A reference to a loaded module (LoadLibraryW, GetModuleHandleExW without the unchanged-count
// flag).
using TLibrary =
    TUniqueHandle<handle_traits::TNullable<HMODULE, &handle_traits::FreeLibraryHandle>>;
// A kernel object: thread, process, event, file.
using TKernelHandle = TUniqueHandle<handle_traits::TKernel>;
// A global memory block that is still ours (not yet handed to the clipboard).
using TGlobalMemory =
    TUniqueHandle<handle_traits::TNullable<HGLOBAL, &handle_traits::FreeGlobalHandle>>;
// A block the system allocated for us (FormatMessageW, CommandLineToArgvW).
using TLocalMemory =
    TUniqueHandle<handle_traits::TNullable<HLOCAL, &handle_traits::FreeLocalHandle>>;
// A memory device context (CreateCompatibleDC).
using TMemoryDC = TUniqueHandle<handle_traits::TNullable<HDC, &handle_traits::DeleteDCHandle>>;

// A theme's data (OpenThemeData); its users link uxtheme.
using TThemeData =
    TUniqueHandle<handle_traits::TNullable<HTHEME, &handle_traits::CloseThemeHandle>>;

// A window's device context (GetDC, GetWindowDC), released to its window.
class TWindowDC {
 public:
  // The client area's context of `wnd` (the screen's for null).
  explicit TWindowDC(HWND wnd) noexcept : wnd_(wnd), dc_(GetDC(wnd)) {}
  // A context the caller took from `wnd` in another way.
  TWindowDC(HWND wnd, HDC dc) noexcept : wnd_(wnd), dc_(dc) {}
  ~TWindowDC() {
    if (dc_) ReleaseDC(wnd_, dc_);
  }
  TWindowDC(const TWindowDC&) = delete;
  TWindowDC& operator=(const TWindowDC&) = delete;

  HDC Get() const noexcept { return dc_; }
  explicit operator bool() const noexcept { return dc_ != nullptr; }

 private:
  HWND wnd_;
  HDC dc_;
};

// One WM_PAINT's painting: BeginPaint on the way in, EndPaint however the painting ends.
class TPaintScope {
 public:
  explicit TPaintScope(HWND wnd) noexcept : wnd_(wnd), dc_(BeginPaint(wnd, &paint_)) {}
  ~TPaintScope() { EndPaint(wnd_, &paint_); }
  TPaintScope(const TPaintScope&) = delete;
  TPaintScope& operator=(const TPaintScope&) = delete;

  HDC DC() const noexcept { return dc_; }
  // The part of the window to paint.
  const RECT& Area() const noexcept { return paint_.rcPaint; }

 private:
  HWND wnd_;
  PAINTSTRUCT paint_{};
  HDC dc_;
};

// An object selected into a device context; the object before it is selected back.
class TSelection {
 public:
  TSelection(HDC dc, HGDIOBJ object) noexcept : dc_(dc), previous_(SelectObject(dc, object)) {}
  ~TSelection() {
    if (previous_ && previous_ != HGDI_ERROR) SelectObject(dc_, previous_);
  }
  TSelection(const TSelection&) = delete;
  TSelection& operator=(const TSelection&) = delete;

 private:
  HDC dc_;
  HGDIOBJ previous_;
};

// A global memory block locked for reading or writing; null data when the lock failed.
template <class T>
class TGlobalLock {
 public:
  explicit TGlobalLock(HGLOBAL block) noexcept
      : block_(block), data_(static_cast<T*>(GlobalLock(block))) {}
  ~TGlobalLock() {
    if (data_) GlobalUnlock(block_);
  }
  TGlobalLock(const TGlobalLock&) = delete;
  TGlobalLock& operator=(const TGlobalLock&) = delete;

  T* Get() const noexcept { return data_; }
  explicit operator bool() const noexcept { return data_ != nullptr; }

 private:
  HGLOBAL block_;
  T* data_;
};

// One opening of the clipboard. The caller tests whether it opened (and raises the error it
// wants); an opened clipboard is closed however the code ends, or by Close, which says whether
// closing worked.
class TClipboardOpening {
 public:
  explicit TClipboardOpening(HWND owner = nullptr) noexcept : open_(OpenClipboard(owner) != 0) {}
  ~TClipboardOpening() {
    if (open_) CloseClipboard();
  }
  TClipboardOpening(const TClipboardOpening&) = delete;
  TClipboardOpening& operator=(const TClipboardOpening&) = delete;

  explicit operator bool() const noexcept { return open_; }
  bool Close() noexcept { return !std::exchange(open_, false) || CloseClipboard() != 0; }

 private:
  bool open_;
};

}  // namespace lx
