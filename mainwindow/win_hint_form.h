// The tip dialog (THintForm): a text, OK, and a button that turns the tip off for good by
// setting its bit in the tip flags. The main window's ShowTip lays it out for the text.
#pragma once

#include <atomic>
#include <cstdint>

#include "ui/win_form.h"

namespace lx {

class TButton;
class TLabel;

// When the resident process started, or last resumed from a power event (days since
// 30 Dec 1899); the resident process sets it, and the power tip counts from it.
extern std::atomic<double> TrayStartTime;

class THintForm : public TForm {
 public:
  explicit THintForm(TComponent* owner) : TForm(owner) {}
  void DeclareHandlers(THandlerTable& table) override;
  static void DeclareClass(TClassRegistry& registry);

  // Don't show me this again: the tip's bit joins the tip flags; the dialog answers OK.
  void Button2Click(TObject* sender);

  TLabel* Label1 = nullptr;
  TButton* OK = nullptr;
  TButton* Button2 = nullptr;
  TButton* Cancel = nullptr;
  // The tip's bit in the tip flags.
  int32_t Bit = 0;
};

}  // namespace lx
