// One item of a main or popup menu: a command, a separator ("-") or a submenu. An item with
// children opens a submenu; its OnClick runs when the submenu opens, so that it can update its
// children first.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "ui/component.h"
#include "ui/events.h"
#include "ui/types.h"

namespace lx {

class TMenu;
class TClassRegistry;

class TMenuItem : public TComponent {
 public:
  explicit TMenuItem(TComponent* owner);
  ~TMenuItem() override;

  TMenuItem* Parent() const { return parent_; }
  size_t Count() const { return items_.size(); }
  TMenuItem* Items(size_t index) const { return items_[index]; }
  int IndexOf(const TMenuItem* item) const;
  void Add(TMenuItem* item);
  void Insert(size_t index, TMenuItem* item);
  void Remove(TMenuItem* item);
  // Frees every child item.
  void Clear();
  bool SetParentComponent(TComponent* parent) override;
  // The menu this item belongs to, or null.
  TMenu* Menu() const;

  const std::u16string& Caption() const { return caption_; }
  void SetCaption(const std::u16string& caption);
  bool IsLine() const { return caption_ == u"-"; }
  TShortCut ShortCut() const { return shortCut_; }
  void SetShortCut(TShortCut shortCut);
  bool Checked() const { return checked_; }
  void SetChecked(bool checked);
  bool RadioItem() const { return radioItem_; }
  void SetRadioItem(bool value);
  int GroupIndex() const { return groupIndex_; }
  void SetGroupIndex(int value) { groupIndex_ = value; }
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool Visible() const { return visible_; }
  void SetVisible(bool visible);
  bool Default() const { return default_; }
  void SetDefault(bool value);
  bool Break() const { return break_; }
  void SetBreak(bool value);
  bool AutoCheck() const { return autoCheck_; }
  void SetAutoCheck(bool value) { autoCheck_ = value; }
  const std::u16string& Hint() const { return hint_; }
  void SetHint(const std::u16string& hint) { hint_ = hint; }
  int HelpContext() const { return helpContext_; }
  void SetHelpContext(int id) { helpContext_ = id; }

  // The item's command: toggles an auto-check item, then runs OnClick.
  virtual void Click();
  TNotifyEvent OnClick;

  UINT Command() const { return command_; }
  // The submenu of an item with children, filled with its visible children.
  HMENU SubMenu();
  // Puts the visible children into `menu` (replacing what it held).
  void FillMenu(HMENU menu);
  // The item with this shortcut in this item's subtree (hidden items too), or null.
  TMenuItem* FindShortCut(TShortCut shortCut);

  // The platform's menu notifications, routed to the item they concern.
  static bool DispatchCommand(UINT command);
  static bool DispatchInitPopup(HMENU menu);
  static TMenuItem* FromCommand(UINT command);

  static void DeclareClass(TClassRegistry& registry);

 protected:
  // Something shown changed: the menu refreshes what is on screen.
  void Changed();

 private:
  TMenuItem* parent_ = nullptr;
  std::vector<TMenuItem*> items_;
  std::u16string caption_;
  std::u16string hint_;
  TShortCut shortCut_ = 0;
  bool checked_ = false;
  bool radioItem_ = false;
  int groupIndex_ = 0;
  bool enabled_ = true;
  bool visible_ = true;
  bool default_ = false;
  bool break_ = false;
  bool autoCheck_ = false;
  int helpContext_ = 0;
  UINT command_ = 0;
  HMENU subMenu_ = nullptr;
  TMenu* rootOf_ = nullptr;
  friend class TMenu;
};

}  // namespace lx
