#include "ui/win_main_menu.h"

#include "ui/class_registry.h"

namespace lx {

TMainMenu::~TMainMenu() {
  BeginDestroy();
  if (window_ && IsWindow(window_) && GetMenu(window_) == bar_) SetMenu(window_, nullptr);
  if (bar_) {
    // The submenus belong to their items, which free them.
    while (GetMenuItemCount(bar_) > 0) RemoveMenu(bar_, 0, MF_BYPOSITION);
    DestroyMenu(bar_);
  }
}

HMENU TMainMenu::Handle() {
  if (!bar_) bar_ = CreateMenu();
  Items()->FillMenu(bar_);
  return bar_;
}

void TMainMenu::ItemChanged(TMenuItem* item) {
  // Only the bar itself is refreshed now; submenus are filled as they open.
  if (!bar_ || IsLoading() || IsDestroying()) return;
  if (item == Items() || item->Parent() == Items()) {
    Items()->FillMenu(bar_);
    if (window_ && IsWindow(window_)) DrawMenuBar(window_);
  }
}

void TMainMenu::DeclareClass(TClassRegistry& r) { r.Register<TMainMenu>(u"TMainMenu", u"TMenu"); }

}  // namespace lx
