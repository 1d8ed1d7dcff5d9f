#include "ui/win_menu.h"

#include <vector>

#include "ui/class_registry.h"

namespace lx {

TMenu::TMenu(TComponent* owner) : TComponent(owner), items_(new TMenuItem(this)) {
  items_->rootOf_ = this;
}

TMenu::~TMenu() {
  BeginDestroy();
  items_->rootOf_ = nullptr;
}

bool TMenu::IsShortCut(TShortCut shortCut) {
  if (!shortCut) return false;
  TMenuItem* item = items_->FindShortCut(shortCut);
  if (!item) return false;
  std::vector<TMenuItem*> path;
  for (TMenuItem* p = item->Parent(); p && p != items_; p = p->Parent()) path.push_back(p);
  for (auto it = path.rbegin(); it != path.rend(); ++it) (*it)->Click();
  // The openers may have changed the menu; find the item again.
  item = items_->FindShortCut(shortCut);
  if (!item || !item->Enabled()) return false;
  item->Click();
  return true;
}

void TMenu::DeclareClass(TClassRegistry& r) {
  r.RegisterAbstract<TMenu>(u"TMenu", u"TComponent")
      .Enum<TMenuAutoFlag>(u"AutoHotkeys", &TMenu::SetAutoHotkeys,
                           {{u"maAutomatic", TMenuAutoFlag::maAutomatic},
                            {u"maManual", TMenuAutoFlag::maManual},
                            {u"maParent", TMenuAutoFlag::maParent}})
      .Ignored(u"AutoLineReduction")
      .Ignored(u"Images");
}

}  // namespace lx
