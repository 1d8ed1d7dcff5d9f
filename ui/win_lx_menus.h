// The menu classes the system's own forms name. They are the platform menus under our names, so a
// form resource can say which menus are the system's without the classes adding anything.
#pragma once

#include "ui/win_main_menu.h"
#include "ui/win_menu_item.h"
#include "ui/win_popup_menu.h"

namespace lx {

class TLXMenuItem : public TMenuItem {
 public:
  explicit TLXMenuItem(TComponent* owner) : TMenuItem(owner) {}
};

class TLXPopupMenu : public TPopupMenu {
 public:
  explicit TLXPopupMenu(TComponent* owner) : TPopupMenu(owner) {}
};

class TLXMainMenu : public TMainMenu {
 public:
  explicit TLXMainMenu(TComponent* owner) : TMainMenu(owner) {}
};

// Registers the three after the platform menu classes.
void DeclareLXMenuClasses(TClassRegistry& registry);

}  // namespace lx
