// The base of main and popup menus: a root item whose children are the menu's items, and the
// search for shortcuts.
#pragma once

#include <windows.h>

#include "ui/component.h"
#include "ui/win_menu_item.h"

namespace lx {

enum class TMenuAutoFlag : uint8_t { maAutomatic, maManual, maParent };

class TMenu : public TComponent {
 public:
  explicit TMenu(TComponent* owner);
  ~TMenu() override;

  TMenuItem* Items() const { return items_; }
  // The platform menu, made and filled on demand.
  virtual HMENU Handle() = 0;
  // Finds the shortcut among the items (hidden ones too); runs the OnClick of the items that
  // would open on the way, then the item itself when it is enabled. True when it ran.
  bool IsShortCut(TShortCut shortCut);
  // Accelerators are always as written in the captions; the setting is kept for the forms.
  TMenuAutoFlag AutoHotkeys() const { return autoHotkeys_; }
  void SetAutoHotkeys(TMenuAutoFlag value) { autoHotkeys_ = value; }

  static void DeclareClass(TClassRegistry& registry);

 protected:
  friend class TMenuItem;
  virtual void ItemChanged(TMenuItem* item) {}

 private:
  TMenuItem* items_;
  TMenuAutoFlag autoHotkeys_ = TMenuAutoFlag::maAutomatic;
};

}  // namespace lx
