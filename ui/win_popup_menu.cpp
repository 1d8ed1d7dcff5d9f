/*
 * Shows a native popup menu at a screen point and runs the command chosen from it. Popup calls
 * OnPopup before Handle, so changes the handler makes to the items are in the menu when it is
 * filled. The popup component decides which form's window owns the menu, and a free notification
 * clears that pointer when the component goes away.
 */
#include "ui/win_popup_menu.h"

#include "ui/win_application.h"
#include "ui/class_registry.h"
#include "ui/win_control.h"
#include "ui/win_form.h"

namespace lx {

TPopupMenu::~TPopupMenu() {
  BeginDestroy();
  // DestroyMenu also destroys the submenus still attached. RemoveMenu only detaches them, so their
  // handles outlive this menu.
  if (menu_) {
    while (GetMenuItemCount(menu_) > 0) RemoveMenu(menu_, 0, MF_BYPOSITION);
    DestroyMenu(menu_);
  }
}

HMENU TPopupMenu::Handle() {
  if (!menu_) menu_ = CreatePopupMenu();
  Items()->FillMenu(menu_);
  return menu_;
}

void TPopupMenu::SetPopupComponent(TComponent* c) {
  if (c == popupComponent_) return;
  if (popupComponent_) RemoveFreeNotification(popupComponent_);
  popupComponent_ = c;
  if (c) FreeNotification(c);
}

void TPopupMenu::Notification(TComponent* component, TOperation operation) {
  TMenu::Notification(component, operation);
  if (operation == TOperation::opRemove && component == popupComponent_) popupComponent_ = nullptr;
}

void TPopupMenu::Popup(int x, int y) {
  if (OnPopup) OnPopup(this);
  HMENU menu = Handle();
  // The form of the clicked control receives the submenus' notifications.
  HWND owner = nullptr;
  if (auto* c = dynamic_cast<TControl*>(popupComponent_)) {
    if (TForm* f = c->ParentForm(); f && f->HandleAllocated()) owner = f->Handle();
  }
  if (!owner) owner = Application().PopupOwner();
  const UINT align = alignment_ == TPopupAlignment::paRight    ? TPM_RIGHTALIGN
                     : alignment_ == TPopupAlignment::paCenter ? TPM_CENTERALIGN
                                                               : TPM_LEFTALIGN;
  // With TPM_RETURNCMD the call returns the chosen id itself; 0 means that nothing was picked, and
  // no command runs.
  UINT cmd =
      UINT(TrackPopupMenuEx(menu, TPM_RETURNCMD | TPM_RIGHTBUTTON | align, x, y, owner, nullptr));
  // An empty message makes the owner's queue turn over once the menu has closed, which Win32 wants
  // for menus opened from a notification icon.
  PostMessageW(owner, WM_NULL, 0, 0);
  if (cmd) TMenuItem::DispatchCommand(cmd);
}

void TPopupMenu::DeclareClass(TClassRegistry& r) {
  r.Register<TPopupMenu>(u"TPopupMenu", u"TMenu")
      .Bool(u"AutoPopup", &TPopupMenu::SetAutoPopup)
      .Ignored(u"Alignment")
      .Event(u"OnPopup", &TPopupMenu::OnPopup);
}

}  // namespace lx
