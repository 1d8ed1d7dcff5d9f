// What the program and the mouse-hook library LXCNT.dll agree on: the shared record, the message
// numbers and the bits of the mouse hot key. Portable, so both sides and the native tests use the
// same definitions.
#pragma once

#include <cstddef>
#include <cstdint>

namespace lx {

constexpr unsigned kWmUser = 0x0400;
// Posted by the library to the notify window when the mouse hot key is clicked.
constexpr unsigned WM_MOUSEHOOKLOOKUP = kWmUser + 27;
// Posted by the library to the click-watch window on every button press while one is set.
constexpr unsigned WM_MOUSEHOOKCLICK = kWmUser + 39;
// Thread message that ends the hook thread.
constexpr unsigned WM_HOOKTHREADSTOP = kWmUser + 200;

// The mouse hot key: an 8-bit set of modifiers and buttons; 0 means off.
enum MouseHotKeyBits : std::uint8_t {
  kMouseShift = 1,
  kMouseAlt = 2,
  kMouseCtrl = 4,
  kMouseLeft = 8,
  kMouseRight = 16,
  kMouseMiddle = 32,
};
constexpr std::uint8_t kMouseModifierBits = kMouseShift | kMouseAlt | kMouseCtrl;
constexpr std::uint8_t kMouseButtonBits = kMouseLeft | kMouseRight | kMouseMiddle;
constexpr std::uint8_t kDefaultMouseHotKey = kMouseCtrl | kMouseRight;

// The record lives in the library; GetSharedMem returns its address. Window and hook handles are
// 32-bit little-endian values, as the 32-bit binary interface fixes them.
#pragma pack(push, 1)
struct TLXCSharedData {
  std::uint32_t NotifyWnd;       // receives WM_MOUSEHOOKLOOKUP
  std::uint32_t HookHandle;      // set by the hook thread, cleared at removal
  std::uint8_t MouseOptions;     // MouseHotKeyBits
  std::uint8_t LibraryOwned[4];  // zeroed at install, then the library's own
  std::uint32_t NotifyWnd2;      // the program gives the same window as NotifyWnd
  std::uint32_t ClickWatchWnd;   // receives WM_MOUSEHOOKCLICK while not 0
};
#pragma pack(pop)
static_assert(sizeof(TLXCSharedData) == 21);
static_assert(offsetof(TLXCSharedData, HookHandle) == 4);
static_assert(offsetof(TLXCSharedData, MouseOptions) == 8);
static_assert(offsetof(TLXCSharedData, LibraryOwned) == 9);
static_assert(offsetof(TLXCSharedData, NotifyWnd2) == 13);
static_assert(offsetof(TLXCSharedData, ClickWatchWnd) == 17);

// A screen point as the hook messages carry it: x in the low 16 bits, y in the high 16 bits, both
// signed, so points on monitors left of or above the primary one stay negative.
struct THookPoint {
  int x = 0;
  int y = 0;
  friend bool operator==(const THookPoint&, const THookPoint&) = default;
};

constexpr THookPoint LParamToPoint(std::uint32_t lparam) {
  return {static_cast<std::int16_t>(lparam & 0xFFFF),
          static_cast<std::int16_t>((lparam >> 16) & 0xFFFF)};
}

constexpr std::uint32_t PointToLParam(int x, int y) {
  return (static_cast<std::uint32_t>(x) & 0xFFFF) |
         ((static_cast<std::uint32_t>(y) & 0xFFFF) << 16);
}

}  // namespace lx
