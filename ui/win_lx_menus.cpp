#include "ui/win_lx_menus.h"

#include "ui/class_registry.h"

namespace lx {

void DeclareLXMenuClasses(TClassRegistry& r) {
  r.Register<TLXMenuItem>(u"TLXMenuItem", u"TMenuItem");
  r.Register<TLXPopupMenu>(u"TLXPopupMenu", u"TPopupMenu");
  r.Register<TLXMainMenu>(u"TLXMainMenu", u"TMainMenu");
}

}  // namespace lx
