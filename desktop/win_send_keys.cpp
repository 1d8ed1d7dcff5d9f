#include "desktop/win_send_keys.h"

#include <windows.h>

#include <vector>

namespace lx {

namespace {

class TSystemLayout : public IKeyboardLayout {
 public:
  std::optional<TCharKey> CharToKey(char16_t ch) const override {
    const SHORT key = VkKeyScanW(wchar_t(ch));
    // -1 in both bytes: no key of this layout types the character.
    if (LOBYTE(key) == 0xFF && HIBYTE(key) == 0xFF) return std::nullopt;
    return TCharKey{uint8_t(LOBYTE(key)), uint8_t(HIBYTE(key))};
  }
  uint16_t ScanCode(uint8_t vk) const override {
    return uint16_t(MapVirtualKeyW(vk, MAPVK_VK_TO_VSC));
  }
};

THeldKeys HeldModifiers() {
  THeldKeys held;
  for (int vk : {VK_RSHIFT, VK_LSHIFT, VK_RMENU, VK_LMENU, VK_RCONTROL, VK_LCONTROL})
    if (IsKeyPressed(vk)) held.set(size_t(vk));
  return held;
}

void SendBatch(const TKeyBatch& batch) {
  std::vector<INPUT> inputs(batch.size());
  for (size_t i = 0; i < batch.size(); ++i) {
    INPUT& in = inputs[i];
    in.type = INPUT_KEYBOARD;
    in.ki.wVk = batch[i].VKey;
    in.ki.wScan = batch[i].ScanCode;
    in.ki.dwFlags =
        (batch[i].Extended ? KEYEVENTF_EXTENDEDKEY : 0) | (batch[i].KeyUp ? KEYEVENTF_KEYUP : 0);
    in.ki.time = 0;
    in.ki.dwExtraInfo = 0;
  }
  if (SendInput(UINT(inputs.size()), inputs.data(), sizeof(INPUT)) != inputs.size())
    throw EOSError("The keys could not be sent", GetLastError());
}

}  // namespace

const IKeyboardLayout& SystemKeyboardLayout() {
  static const TSystemLayout layout;
  return layout;
}

bool IsKeyPressed(int vk) { return (GetAsyncKeyState(vk) & 0x8000) != 0; }

uint8_t SendKeys(std::u16string_view script, const std::function<void()>& onDone) {
  if (script.empty()) return 0;
  try {
    const TKeyScriptEvents events = BuildKeyScript(script, SystemKeyboardLayout(), HeldModifiers());
    for (const TKeyBatch& batch : events.Batches) SendBatch(batch);
    if (events.Failed) return 0;
    if (onDone) onDone();
    return 0;
  } catch (...) {
    return 3;
  }
}

}  // namespace lx
