#include "ui/win_hot_key.h"

#include <commctrl.h>

#include "ui/class_registry.h"

namespace lx {

namespace {
WPARAM ToControl(TShortCut sc) {
  BYTE mods = 0;
  if (sc & scShift) mods |= HOTKEYF_SHIFT;
  if (sc & scCtrl) mods |= HOTKEYF_CONTROL;
  if (sc & scAlt) mods |= HOTKEYF_ALT;
  return MAKEWORD(sc & 0xFF, mods);
}
TShortCut FromControl(LRESULT v) {
  BYTE key = LOBYTE(LOWORD(v)), mods = HIBYTE(LOWORD(v));
  TShortCut sc = key;
  if (mods & HOTKEYF_SHIFT) sc |= scShift;
  if (mods & HOTKEYF_CONTROL) sc |= scCtrl;
  if (mods & HOTKEYF_ALT) sc |= scAlt;
  return sc;
}
}  // namespace

THotKey::THotKey(TComponent* owner) : TWinControl(owner) {
  bounds_ = TRect::FromBounds(0, 0, 121, 19);
  SetTabStop(true);
  SetColor(clWindow);
}

void THotKey::CreateParams(TCreateParams& p) {
  TWinControl::CreateParams(p);
  p.className = u"msctls_hotkey32";
  p.style &= ~WS_CLIPCHILDREN;
  p.exStyle |= WS_EX_CLIENTEDGE;
}

void THotKey::AfterCreateWnd() { Perform(HKM_SETHOTKEY, ToControl(hotKey_), 0); }

void THotKey::BeforeDestroyWnd() { hotKey_ = HotKey(); }

TShortCut THotKey::HotKey() const {
  if (!HandleAllocated()) return hotKey_;
  return FromControl(SendMessageW(const_cast<THotKey*>(this)->Handle(), HKM_GETHOTKEY, 0, 0));
}

void THotKey::SetHotKey(TShortCut value) {
  hotKey_ = value;
  if (HandleAllocated()) Perform(HKM_SETHOTKEY, ToControl(value), 0);
}

bool THotKey::CommandNotify(WORD code) {
  if (code != EN_CHANGE) return false;
  if (OnChange) OnChange(this);
  return true;
}

void THotKey::DeclareClass(TClassRegistry& r) {
  r.Register<THotKey>(u"THotKey", u"TWinControl")
      .Property(u"HotKey", [](THotKey& h, const TFormValue& v,
                              TLoadContext& c) { h.SetHotKey(c.ShortCut(v)); })
      .Ignored(u"InvalidKeys")
      .Ignored(u"Modifiers")
      .Event(u"OnChange", &THotKey::OnChange);
}

}  // namespace lx
