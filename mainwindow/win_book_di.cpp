#include "mainwindow/win_book_di.h"

#include "mainwindow/win_menu_prompts.h"
#include "ui/class_registry.h"
#include "ui/win_button.h"
#include "ui/win_dialog_utils.h"
#include "ui/win_file_dialogs.h"
#include "ui/win_lx_combo_box.h"
#include "ui/win_menu_item.h"
#include "ui/win_panel.h"
#include "ui/win_popup_menu.h"

namespace lx {

void TBookDi::DeclareClass(TClassRegistry& registry) {
  if (!registry.Find(u"TBookDi")) registry.Register<TBookDi>(u"TBookDi", u"TForm");
}

void TBookDi::DeclareHandlers(THandlerTable& t) {
  t.Add(u"BookComboClick", this, &TBookDi::BookComboClick);
  t.Add(u"BookComboDblClick", this, &TBookDi::BookComboDblClick);
  t.Add(u"BookComboKeyDown", this, &TBookDi::BookComboKeyDown);
  t.Add(u"DelbutClick", this, &TBookDi::DelbutClick);
  t.Add(u"Button1Click", this, &TBookDi::Button1Click);
  t.Add(u"Savetofile1Click", this, &TBookDi::Savetofile1Click);
  t.Field(u"BookCombo", BookCombo);
  t.Field(u"ButtonPanel", ButtonPanel);
  t.Field(u"Delbut", Delbut);
  t.Field(u"Button1", Button1);
  t.Field(u"Button2", Button2);
  t.Field(u"PopMenu", PopMenu);
  t.Field(u"Savetofile1", Savetofile1);
}

void TBookDi::SetList(const TBookmarkList& list) { BookCombo->SetItems(list); }

TBookmarkList TBookDi::List() const { return BookCombo->Items(); }

int TBookDi::Selected() const {
  const int index = BookCombo->ItemIndex();
  return index >= 0 && index < BookCombo->Count() ? index : -1;
}

void TBookDi::BookComboClick(TObject*) {
  Delbut->SetEnabled(Selected() >= 0);
  PopMenu->SetAutoPopup(BookCombo->Count() > 0);
}

void TBookDi::BookComboDblClick(TObject*) {
  const int index = Selected();
  if (index < 0) return;
  ChosenWord = BookCombo->Item(index);
  SetModalResult(mrOk);
}

void TBookDi::BookComboKeyDown(TObject* sender, uint16_t& key, TShiftState) {
  switch (key) {
    case VK_RETURN:
      key = 0;
      BookComboDblClick(sender);
      break;
    case VK_ESCAPE:
      key = 0;
      SetModalResult(mrCancel);
      break;
    case VK_DELETE:
      if (Selected() >= 0) {
        key = 0;
        DelbutClick(sender);
      }
      break;
    default:
      break;
  }
}

void TBookDi::DelbutClick(TObject* sender) {
  const int index = Selected();
  if (index >= 0) {
    BookCombo->DeleteItem(index);
    BookCombo->SetText(u"");
  }
  BookComboClick(sender);
}

void TBookDi::Button1Click(TObject* sender) {
  SetList(SortBookmarks(List()));
  BookComboClick(sender);
}

void TBookDi::Savetofile1Click(TObject*) {
  std::unique_ptr<TSaveDialog> dialog = MenuPrompts().MakeSaveDialog();
  SaveStringsAsTextFile(List(), this, *dialog);
}

}  // namespace lx
