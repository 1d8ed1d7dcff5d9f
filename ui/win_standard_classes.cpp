#include "ui/win_standard_classes.h"

#include "ui/win_bevel.h"
#include "ui/win_button.h"
#include "ui/win_check_box.h"
#include "ui/win_combo_box.h"
#include "ui/win_control.h"
#include "ui/win_edit.h"
#include "ui/win_file_dialogs.h"
#include "ui/win_font_dialog.h"
#include "ui/win_form.h"
#include "ui/win_group_box.h"
#include "ui/win_hot_key.h"
#include "ui/win_label.h"
#include "ui/win_list_box.h"
#include "ui/win_lx_combo_box.h"
#include "ui/win_lx_menus.h"
#include "ui/win_main_menu.h"
#include "ui/win_memo.h"
#include "ui/win_menu.h"
#include "ui/win_menu_item.h"
#include "ui/win_page_control.h"
#include "ui/win_page_control_ex.h"
#include "ui/win_panel.h"
#include "ui/win_popup_menu.h"
#include "ui/win_radio_button.h"
#include "ui/win_radio_group.h"
#include "ui/win_scroll_box.h"
#include "ui/win_speed_button.h"
#include "ui/win_splitter.h"
#include "ui/win_tab_control.h"
#include "ui/win_tab_sheet.h"
#include "ui/win_timer.h"
#include "ui/win_url_label.h"
#include "ui/win_wincontrol.h"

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
  // Filled by whichever thread asks first; the others wait until the standard classes are in.
  static TClassRegistry registry;
  static const bool registered = (RegisterStandardClasses(registry), true);
  (void)registered;
  return registry;
}

}  // namespace lx
