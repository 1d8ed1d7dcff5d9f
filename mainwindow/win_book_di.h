// TBookDi: the bookmark editor. The window gives it a copy of its bookmarks and takes the edited
// list back unless the editor was cancelled; Enter or a double click on an entry closes it with
// that entry chosen for the window to look up.
#pragma once

#include <string>

#include "mainwindow/bookmarks.h"
#include "ui/win_form.h"

namespace lx {

class TButton;
class TLXComboBox;
class TMenuItem;
class TPanel;
class TPopupMenu;

class TBookDi : public TForm {
 public:
  explicit TBookDi(TComponent* owner) : TForm(owner) {}
  void DeclareHandlers(THandlerTable& table) override;
  static void DeclareClass(TClassRegistry& registry);

  void SetList(const TBookmarkList& list);
  TBookmarkList List() const;
  // The entry chosen by Enter or a double click; empty when none was.
  std::u16string ChosenWord;

  void BookComboClick(TObject* sender);
  void BookComboDblClick(TObject* sender);
  void BookComboKeyDown(TObject* sender, uint16_t& key, TShiftState shift);
  void DelbutClick(TObject* sender);
  // Sort.
  void Button1Click(TObject* sender);
  void Savetofile1Click(TObject* sender);

  TLXComboBox* BookCombo = nullptr;
  TPanel* ButtonPanel = nullptr;
  TButton* Delbut = nullptr;
  TButton* Button1 = nullptr;
  TButton* Button2 = nullptr;
  TPopupMenu* PopMenu = nullptr;
  TMenuItem* Savetofile1 = nullptr;

 private:
  // The selected entry's index, or -1.
  int Selected() const;
};

}  // namespace lx
