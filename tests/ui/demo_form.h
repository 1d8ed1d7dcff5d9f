// The demo dialog of the control layer's tests and its demo program.
#pragma once

#include <string>
#include <vector>

#include "ui/button.h"
#include "ui/combo_box.h"
#include "ui/form.h"
#include "ui/label.h"
#include "ui/list_box.h"
#include "ui/lx_combo_box.h"
#include "ui/memo.h"
#include "ui/page_control_ex.h"
#include "ui/panel.h"
#include "ui/popup_menu.h"
#include "ui/speed_button.h"
#include "ui/timer.h"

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
