// The Preferences dialog (TPrefDi) and the command that runs it over the main window: it shows
// the window's options, and on OK applies them, changes the start-with-Windows value, looks the
// keyword up again and saves the settings.
#pragma once

#include <windows.h>

#include "ui/win_form.h"

namespace lx {

class TButton;
class TCheckBox;
class TComboBox;
class TLabel;
class TLXDLLForm;
class TPageControl;
class TRadioGroup;

class TPrefDi : public TForm {
 public:
  explicit TPrefDi(TComponent* owner) : TForm(owner) {}
  void DeclareHandlers(THandlerTable& table) override;
  static void DeclareClass(TClassRegistry& registry);

  void EngTypeClick(TObject* sender);

  TPageControl* PageControl1 = nullptr;
  TCheckBox* LookupClipBox = nullptr;
  TCheckBox* ShowVulgarBox = nullptr;
  TCheckBox* WebMessagesBox = nullptr;
  TCheckBox* StayOnTopBox = nullptr;
  TCheckBox* StartupRun = nullptr;
  TLabel* StartupLab = nullptr;
  TCheckBox* SelTextLookup = nullptr;
  TRadioGroup* ShowOpts = nullptr;
  TRadioGroup* EngType = nullptr;
  TCheckBox* ShowExamples = nullptr;
  TCheckBox* ShowPronunciations = nullptr;
  TCheckBox* ShowRoots = nullptr;
  TCheckBox* ShowDerivedForms = nullptr;
  TComboBox* NumCols = nullptr;
  TButton* OKBut = nullptr;
  TButton* CancelBut = nullptr;
};

// Preferences1Click: shows the dialog over the window and applies what the user chose.
void RunPreferences(TLXDLLForm& window);

}  // namespace lx
