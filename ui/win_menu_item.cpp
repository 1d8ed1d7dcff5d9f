#include "ui/win_menu_item.h"

#include <algorithm>

#include "common/errors.h"
#include "ui/class_registry.h"
#include "ui/win_menu.h"
#include "ui/shortcut.h"
#include "ui/win_text.h"
#include "ui/win_thread_state.h"

namespace lx {

// Menu commands are the thread's: the window that shows a menu hears its commands on the thread
// that made it.
TMenuItem::TMenuItem(TComponent* owner)
    : TComponent(owner), command_(ThreadState().AddMenuCommand(this)) {}

TMenuItem::~TMenuItem() {
  BeginDestroy();
  if (TThreadState* state = ThreadStateIfAlive()) state->RemoveMenuCommand(command_, this);
  while (!items_.empty()) Free(items_.back());
  if (parent_) parent_->Remove(this);
  if (subMenu_) DestroyMenu(subMenu_);
}

TMenuItem* TMenuItem::FromCommand(UINT command) { return ThreadState().MenuItemOf(command); }

bool TMenuItem::DispatchCommand(UINT command) {
  TMenuItem* item = FromCommand(command);
  if (!item || !item->enabled_) return false;
  item->Click();
  return true;
}

bool TMenuItem::DispatchInitPopup(HMENU menu) {
  TThreadState& state = ThreadState();
  for (auto& [id, item] : state.MenuCommands()) {
    if (item->subMenu_ == menu) {
      item->Click();
      // The handler may have freed or changed items; look the item up again.
      for (auto& [id2, again] : state.MenuCommands()) {
        if (again->subMenu_ == menu) {
          again->FillMenu(menu);
          break;
        }
      }
      return true;
    }
  }
  return false;
}

int TMenuItem::IndexOf(const TMenuItem* item) const {
  auto it = std::find(items_.begin(), items_.end(), item);
  return it == items_.end() ? -1 : int(it - items_.begin());
}

void TMenuItem::Add(TMenuItem* item) { Insert(items_.size(), item); }

void TMenuItem::Insert(size_t index, TMenuItem* item) {
  if (!item || item == this) return;
  for (TMenuItem* p = this; p; p = p->parent_) {
    if (p == item) throw ELexorinError("A menu item cannot hold itself");
  }
  if (item->parent_) item->parent_->Remove(item);
  items_.insert(items_.begin() + std::min(index, items_.size()), item);
  item->parent_ = this;
  Changed();
}

void TMenuItem::Remove(TMenuItem* item) {
  auto it = std::find(items_.begin(), items_.end(), item);
  if (it == items_.end()) return;
  items_.erase(it);
  item->parent_ = nullptr;
  if (!IsDestroying()) Changed();
}

void TMenuItem::Clear() {
  while (!items_.empty()) Free(items_.back());
}

bool TMenuItem::SetParentComponent(TComponent* parent) {
  if (auto* item = dynamic_cast<TMenuItem*>(parent)) {
    item->Add(this);
    return true;
  }
  if (auto* menu = dynamic_cast<TMenu*>(parent)) {
    menu->Items()->Add(this);
    return true;
  }
  return false;
}

TMenu* TMenuItem::Menu() const {
  const TMenuItem* i = this;
  while (i->parent_) i = i->parent_;
  return i->rootOf_;
}

void TMenuItem::Changed() {
  if (TMenu* m = Menu()) m->ItemChanged(this);
}

void TMenuItem::SetCaption(const std::u16string& caption) {
  if (caption == caption_) return;
  caption_ = caption;
  Changed();
}

void TMenuItem::SetShortCut(TShortCut shortCut) {
  if (shortCut == shortCut_) return;
  shortCut_ = shortCut;
  Changed();
}

void TMenuItem::SetChecked(bool checked) {
  if (checked == checked_) return;
  checked_ = checked;
  // Checking a radio item unchecks the others of its group.
  if (checked && radioItem_ && parent_) {
    for (TMenuItem* sibling : parent_->items_) {
      if (sibling != this && sibling->radioItem_ && sibling->groupIndex_ == groupIndex_) {
        sibling->checked_ = false;
      }
    }
  }
  Changed();
}

void TMenuItem::SetRadioItem(bool value) {
  radioItem_ = value;
  Changed();
}

void TMenuItem::SetEnabled(bool enabled) {
  if (enabled == enabled_) return;
  enabled_ = enabled;
  Changed();
}

void TMenuItem::SetVisible(bool visible) {
  if (visible == visible_) return;
  visible_ = visible;
  Changed();
}

void TMenuItem::SetDefault(bool value) {
  default_ = value;
  Changed();
}

void TMenuItem::SetBreak(bool value) {
  break_ = value;
  Changed();
}

void TMenuItem::Click() {
  if (autoCheck_ && items_.empty()) SetChecked(!checked_);
  if (OnClick) OnClick(this);
}

HMENU TMenuItem::SubMenu() {
  if (!subMenu_) subMenu_ = CreatePopupMenu();
  FillMenu(subMenu_);
  return subMenu_;
}

void TMenuItem::FillMenu(HMENU menu) {
  while (GetMenuItemCount(menu) > 0) RemoveMenu(menu, 0, MF_BYPOSITION);
  for (TMenuItem* item : items_) {
    if (!item->visible_) continue;
    MENUITEMINFOW mi{};
    mi.cbSize = sizeof(mi);
    mi.fMask = MIIM_FTYPE | MIIM_STATE | MIIM_ID;
    mi.wID = item->command_;
    std::u16string text;
    if (item->IsLine()) {
      mi.fType = MFT_SEPARATOR;
    } else {
      mi.fMask |= MIIM_STRING;
      text = item->caption_;
      if (item->shortCut_) {
        std::u16string sc = ShortCutToText(item->shortCut_);
        if (!sc.empty()) text += u"\t" + sc;
      }
      mi.dwTypeData = const_cast<wchar_t*>(WStr(text));
      if (item->radioItem_) mi.fType |= MFT_RADIOCHECK;
      if (item->break_) mi.fType |= MFT_MENUBARBREAK;
      if (item->checked_) mi.fState |= MFS_CHECKED;
      if (!item->enabled_) mi.fState |= MFS_DISABLED | MFS_GRAYED;
      if (item->default_) mi.fState |= MFS_DEFAULT;
      if (!item->items_.empty()) {
        mi.fMask |= MIIM_SUBMENU;
        mi.hSubMenu = item->SubMenu();
      }
    }
    InsertMenuItemW(menu, UINT(GetMenuItemCount(menu)), TRUE, &mi);
  }
}

TMenuItem* TMenuItem::FindShortCut(TShortCut shortCut) {
  for (TMenuItem* item : items_) {
    if (item->shortCut_ == shortCut && item->items_.empty()) return item;
    if (TMenuItem* found = item->FindShortCut(shortCut)) return found;
  }
  return nullptr;
}

}  // namespace lx

namespace lx {

void TMenuItem::DeclareClass(TClassRegistry& r) {
  r.Register<TMenuItem>(u"TMenuItem", u"TComponent")
      .Str(u"Caption", &TMenuItem::SetCaption)
      .Property(u"ShortCut", [](TMenuItem& m, const TFormValue& v,
                                TLoadContext& c) { m.SetShortCut(c.ShortCut(v)); })
      .Bool(u"Checked", &TMenuItem::SetChecked)
      .Bool(u"RadioItem", &TMenuItem::SetRadioItem)
      .Property(u"GroupIndex", [](TMenuItem& m, const TFormValue& v,
                                  TLoadContext& c) { m.SetGroupIndex(c.Int(v)); })
      .Bool(u"Enabled", &TMenuItem::SetEnabled)
      .Bool(u"Visible", &TMenuItem::SetVisible)
      .Bool(u"Default", &TMenuItem::SetDefault)
      .Bool(u"AutoCheck", &TMenuItem::SetAutoCheck)
      .Str(u"Hint", &TMenuItem::SetHint)
      .Property(u"HelpContext", [](TMenuItem& m, const TFormValue& v,
                                   TLoadContext& c) { m.SetHelpContext(c.Int(v)); })
      .Property(u"Break",
                [](TMenuItem& m, const TFormValue& v, TLoadContext& c) {
                  m.SetBreak(c.Enum<bool>(
                      v, {{u"mbNone", false}, {u"mbBreak", true}, {u"mbBarBreak", true}}));
                })
      .Ignored(u"ImageIndex")
      .Event(u"OnClick", &TMenuItem::OnClick);
}

}  // namespace lx
