// The pages dialog of the control layer's tests and its pages demo program.
#pragma once

#include <vector>

#include "ui/win_button.h"
#include "ui/win_form.h"
#include "ui/win_label.h"
#include "ui/win_page_control_ex.h"
#include "ui/win_tab_sheet.h"
#include "ui/win_url_label.h"

namespace lx {

class TPagesForm : public TForm {
 public:
  explicit TPagesForm(TComponent* owner) : TForm(owner) {}
  void DeclareHandlers(THandlerTable& t) override;
  static void Register(TClassRegistry& registry);

  // The caption centred, with a red mark before it on pages tagged 1.
  void PagesDrawTab(TObject* control, int tabIndex, const TRect& rect, bool active);
  void HomeLinkClick(TObject*);

  TLXPageControl* Pages = nullptr;
  TTabSheet* WordsSheet = nullptr;
  TTabSheet* SensesSheet = nullptr;
  TUrlLabel* HomeLink = nullptr;
  TButton* CloseButton = nullptr;

  struct DrawnTab {
    int index;
    TRect rect;
    bool active;
  };
  std::vector<DrawnTab> drawnTabs;
  int linkClicks = 0;
};

}  // namespace lx
