/*
 * Fills a class registry with the components that forms can name, and gives out one shared
 * registry. RegisterStandardClasses adds TComponent itself and lets the other classes declare
 * their own names and properties. ComponentClasses runs it once, at the first call, and returns
 * the same registry to every caller, so classes added later through that reference are seen by
 * all.
 */
#include "ui/standard_classes.h"

#include "ui/bevel.h"
#include "ui/button.h"
#include "ui/check_box.h"
#include "ui/combo_box.h"
#include "ui/control.h"
#include "ui/edit.h"
#include "ui/file_dialogs.h"
#include "ui/font_dialog.h"
#include "ui/form.h"
#include "ui/group_box.h"
#include "ui/hot_key.h"
#include "ui/label.h"
#include "ui/list_box.h"
#include "ui/lx_combo_box.h"
#include "ui/lx_menus.h"
#include "ui/main_menu.h"
#include "ui/memo.h"
#include "ui/menu.h"
#include "ui/menu_item.h"
#include "ui/page_control.h"
#include "ui/page_control_ex.h"
#include "ui/panel.h"
#include "ui/popup_menu.h"
#include "ui/radio_button.h"
#include "ui/radio_group.h"
#include "ui/scroll_box.h"
#include "ui/speed_button.h"
#include "ui/splitter.h"
#include "ui/tab_control.h"
#include "ui/tab_sheet.h"
#include "ui/timer.h"
#include "ui/url_label.h"
#include "ui/wincontrol.h"

namespace lx {

void RegisterStandardClasses(TClassRegistry& r) {
  r.RegisterAbstract<TComponent>(u"TComponent", u"")
      .Property(u"Tag", [](TComponent& c, const TFormValue& v, TLoadContext& ctx) {
        c.SetTag(ctx.Int(v));
      });
  // Parents before children.
  TControl::DeclareClass(r);
  TWinControl::DeclareClass(r);
  TForm::DeclareClass(r);
  TPanel::DeclareClass(r);
  TLabel::DeclareClass(r);
  TUrlLabel::DeclareClass(r);
  TSpeedButton::DeclareClass(r);
  TBevel::DeclareClass(r);
  TButton::DeclareClass(r);
  TCheckBox::DeclareClass(r);
  TRadioButton::DeclareClass(r);
  TGroupBox::DeclareClass(r);
  TRadioGroup::DeclareClass(r);
  TCustomEdit::DeclareClass(r);
  TEdit::DeclareClass(r);
  TMemo::DeclareClass(r);
  TComboBox::DeclareClass(r);
  TLXComboBox::DeclareClass(r);
  TListBox::DeclareClass(r);
  // Names TWinControl as its parent, so it has to come after that class; TSpeedButton and
  // TSplitter depend on TControl in the same way.
  TScrollBox::DeclareClass(r);
  TSplitter::DeclareClass(r);
  TCustomTabControl::DeclareClass(r);
  TTabControl::DeclareClass(r);
  TPageControl::DeclareClass(r);
  TPageControlEx::DeclareClass(r);
  TLXPageControl::DeclareClass(r);
  TTabSheet::DeclareClass(r);
  TMenuItem::DeclareClass(r);
  TMenu::DeclareClass(r);
  TMainMenu::DeclareClass(r);
  TPopupMenu::DeclareClass(r);
  DeclareLXMenuClasses(r);
  TTimer::DeclareClass(r);
  THotKey::DeclareClass(r);
  TOpenDialog::DeclareClass(r);
  TSaveDialog::DeclareClass(r);
  TFontDialog::DeclareClass(r);
}

TClassRegistry& ComponentClasses() {
  // Initialised once, even if several threads make the first call. The DeclareClass methods must
  // use the registry they are given: calling ComponentClasses from inside this initialisation
  // would enter it again, which C++ leaves undefined.
  static TClassRegistry registry = [] {
    TClassRegistry r;
    RegisterStandardClasses(r);
    return r;
  }();
  return registry;
}

}  // namespace lx
