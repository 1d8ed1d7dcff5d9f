#include "mainwindow/hot_key_rules.h"

#include "common/settings_file.h"

namespace lx {

namespace {

constexpr uint16_t kKeyBits = 0x1FFF;
constexpr uint16_t kShiftBit = 0x2000;
constexpr uint16_t kCtrlBit = 0x4000;
constexpr uint16_t kAltBit = 0x8000;

}  // namespace

THotKeyCombination HotKeyCombination(uint16_t hotKey) {
  THotKeyCombination c;
  c.Key = hotKey & kKeyBits;
  if (hotKey & kShiftBit) c.Modifiers |= kHotKeyModShift;
  if (hotKey & kCtrlBit) c.Modifiers |= kHotKeyModControl;
  if (hotKey & kAltBit) c.Modifiers |= kHotKeyModAlt;
  return c;
}

THotKeyRegistration RegisterHotKeyWithFallback(
    uint16_t hotKey, const std::function<bool(const THotKeyCombination&)>& tryRegister) {
  if (tryRegister(HotKeyCombination(hotKey))) return {true, hotKey, 0};
  for (char16_t letter = u'B'; letter <= u'Z'; ++letter) {
    const uint16_t fallback = uint16_t(kCtrlBit | kAltBit | letter);
    if (tryRegister(HotKeyCombination(fallback))) return {true, fallback, letter};
  }
  return {false, hotKey, 0};
}

std::u16string HotKeyFallbackMessage(char16_t letter) {
  return std::u16string(
             u"The default Lexorin hot key was not available. It has been changed to Ctrl+Alt+") +
         letter;
}

TMouseHotKeyChoice MouseHotKeyChoice(uint8_t v) {
  TMouseHotKeyChoice c;
  c.Enabled = v != 0;
  c.Left = (v & kMouseLeft) != 0;
  c.Middle = (v & kMouseMiddle) != 0;
  c.Right = (v & kMouseRight) != 0 || !(c.Left || c.Middle);
  c.Shift = (v & kMouseShift) != 0;
  c.Alt = (v & kMouseAlt) != 0;
  c.Ctrl = (v & kMouseCtrl) != 0;
  return c;
}

uint8_t MouseHotKeyFromChoice(const TMouseHotKeyChoice& c) {
  if (!c.Enabled) return 0;
  uint8_t v = 0;
  if (c.Left) v |= kMouseLeft;
  if (c.Middle) v |= kMouseMiddle;
  if (c.Right) v |= kMouseRight;
  if (c.Alt) v |= kMouseAlt;
  if (c.Shift) v |= kMouseShift;
  if (c.Ctrl) v |= kMouseCtrl;
  return v;
}

bool MouseHotKeyAcceptable(const TMouseHotKeyChoice& c) {
  return !c.Enabled || c.Middle || c.Shift || c.Alt || c.Ctrl;
}

void WriteHotKeySettings(TSettingFile& store, const THotKeySettings& values) {
  store.WriteInteger(u"HotKey", values.MainHotKey);
  store.WriteInteger(u"MHotKey", values.MouseHotKey);
  store.WriteBool(u"Disable COM", values.DisableCOM);
}

}  // namespace lx
