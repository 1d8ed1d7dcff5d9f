// A context menu: shown by a right click on a control that names it (when AutoPopup is on) or by
// Popup at a screen point.
#pragma once

#include "ui/win_menu.h"

namespace lx {

class TControl;

// Which side of the menu lies at the point it pops up at.
enum class TPopupAlignment : uint8_t { paLeft, paRight, paCenter };

class TPopupMenu : public TMenu {
 public:
  explicit TPopupMenu(TComponent* owner) : TMenu(owner) {}
  ~TPopupMenu() override;

  HMENU Handle() override;
  bool AutoPopup() const { return autoPopup_; }
  TPopupAlignment Alignment() const { return alignment_; }
  void SetAlignment(TPopupAlignment value) { alignment_ = value; }
  void SetAutoPopup(bool value) { autoPopup_ = value; }
  // The control that was clicked for the menu (set before OnPopup).
  TComponent* PopupComponent() const { return popupComponent_; }
  void SetPopupComponent(TComponent* c);
  // Runs OnPopup, then shows the menu at the screen point and runs the chosen item.
  virtual void Popup(int x, int y);

  TNotifyEvent OnPopup;

  static void DeclareClass(TClassRegistry& registry);

 protected:
  void Notification(TComponent* component, TOperation operation) override;

 private:
  HMENU menu_ = nullptr;
  bool autoPopup_ = true;
  TPopupAlignment alignment_ = TPopupAlignment::paLeft;
  TComponent* popupComponent_ = nullptr;
};

}  // namespace lx
