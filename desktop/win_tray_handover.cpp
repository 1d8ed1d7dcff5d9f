#include "desktop/win_tray_handover.h"

#include <string>

#include "common/os_text.h"
#include "common/text_helpers.h"
#include "desktop/win_tray_window.h"

namespace lx {

HWND FindTrayWindow() { return FindWindowW(kTrayWindowName, kTrayWindowName); }

bool PostTrayWord(HWND tray, std::u16string_view word) {
  // A surrogate pair cut in half would make a name the receiver cannot convert.
  const std::u16string cut(CutUtf16(word, kTrayWordLimit));
  // The platform refuses an empty name (atom 0); the receiver takes 0 as no word.
  const ATOM atom = cut.empty() ? 0 : GlobalAddAtomW(ToWide(cut).c_str());
  if (PostMessageW(tray, WM_TRAYLOOKUPATOM, atom, 0)) return true;
  if (atom) GlobalDeleteAtom(atom);
  return false;
}

bool PostTrayShow(HWND tray) { return PostMessageW(tray, WM_TRAYSHOW, 0, 0) != FALSE; }

}  // namespace lx
