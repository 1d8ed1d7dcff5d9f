// Typing into a suggestion combo box as the keyboard would, for the demo programs: the message
// loop makes the characters, and the box's pause before its suggestions starts after the last.
#pragma once

#include <windows.h>

#include <cwctype>
#include <string>

#include "ui/win_lx_combo_box.h"
#include "ui/win_suggest_box.h"

namespace lx::test {

inline void PostTyping(TLXComboBox& box, const std::wstring& letters) {
  box.SetFocus();
  for (wchar_t c : letters) {
    WORD vk = WORD(towupper(c));
    LPARAM scan = LPARAM(MapVirtualKeyW(vk, MAPVK_VK_TO_VSC)) << 16;
    PostMessageW(box.EditHandle(), WM_KEYDOWN, vk, 1 | scan);
    PostMessageW(box.EditHandle(), WM_KEYUP, vk, 1 | scan | (3u << 30));
  }
}

// Whether the box's suggestions are open on the screen.
inline bool SuggestionsOnScreen(TLXComboBox& box) {
  return box.SuggestionsShowing() && box.SuggestBox() &&
         IsWindowVisible(box.SuggestBox()->Handle());
}

}  // namespace lx::test
