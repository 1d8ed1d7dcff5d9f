#include "desktop/win_send_keys.h"

#include <functional>

namespace lx {

// The copy keystroke most programs take, whatever the keyboard layout.
constexpr char16_t kCopyKeys[] = u"^{INS}";

bool SendCopyKeystroke(const std::function<void()>& afterKeys) {
  return SendKeys(kCopyKeys, afterKeys) == 0;
}

}  // namespace lx
