// The demo dialog of the control layer's tests and its demo program.
#pragma once

#include <string>
#include <vector>

#include "ui/win_button.h"
#include "ui/win_combo_box.h"
#include "ui/win_form.h"
#include "ui/win_label.h"
#include "ui/win_list_box.h"
#include "ui/win_lx_combo_box.h"
#include "ui/win_memo.h"
#include "ui/win_page_control_ex.h"
#include "ui/win_panel.h"
#include "ui/win_popup_menu.h"
#include "ui/win_speed_button.h"
#include "ui/win_timer.h"

namespace lx {

class TDemoForm : public TForm {
 public:
  explicit TDemoForm(TComponent* owner) : TForm(owner) {}
  void DeclareHandlers(THandlerTable& t) override;
  static void Register(TClassRegistry& registry);

  void FormShow(TObject*);
  void FormKeyDown(TObject*, uint16_t& key, TShiftState shift);
  void FormResize(TObject*);
  void NewButtonClick(TObject*);
  void SortButtonClick(TObject* sender);
  void PagesChange(TObject*);
  void WordListClick(TObject*);
  void WordListDrawItem(TObject* control, int index, const TRect& rect, TOwnerDrawState state);
  void WordComboChange(TObject*);
  // The fruit whose names start with the typed text.
  void WordComboSuggest(TObject*);
  void KindComboKeyDown(TObject*, uint16_t& key, TShiftState shift);
  void NotesMenuPopup(TObject*);
  void ClearItemClick(TObject*);
  void TickerTimer(TObject*);

  TPanel* ToolPanel = nullptr;
  TPanel* StatusPanel = nullptr;
  TLabel* StatusLabel = nullptr;
  TButton* OkButton = nullptr;
  TButton* CancelButton = nullptr;
  TLXPageControl* Pages = nullptr;
  TListBox* WordList = nullptr;
  TLXComboBox* WordCombo = nullptr;
  TComboBox* KindCombo = nullptr;
  TMemo* NotesMemo = nullptr;
  TSpeedButton* SortUpButton = nullptr;
  TSpeedButton* SortDownButton = nullptr;
  TPopupMenu* NotesMenu = nullptr;
  TTimer* Ticker = nullptr;

  // What the handlers saw, for the tests.
  int shows = 0;
  int resizes = 0;
  int sortClicks = 0;
  int pageChanges = 0;
  int clears = 0;
  int ticks = 0;
  // Ends the modal loop after this many ticks (0: never).
  int closeAfterTicks = 0;
  std::vector<int> drawnItems;
  std::vector<uint16_t> previewedKeys;
  std::vector<uint16_t> comboKeys;
  // A key the form's preview consumes.
  uint16_t swallowKey = 0;
};

}  // namespace lx
