// The edition window class: TFreeDi supplies the settings key, the web links and the edition's
// Help menu items to the main window; ZIDoRa, its empty descendant, is what the exported
// functions and the resident process create.
#pragma once

#include <string>

#include "mainwindow/win_lxdllform.h"
#include "ui/win_thread_state.h"

namespace lx {

class TLabel;
class TMenuItem;
class TUrlLabel;

class TFreeDi : public TLXDLLForm {
 public:
  // Loads the form and starts the window up with the edition's settings key. Throws EAbort when
  // the window cannot be used; nothing is saved then.
  explicit TFreeDi(TComponent* owner);
  ~TFreeDi() override;

  void DeclareHandlers(THandlerTable& table) override;
  static void DeclareClass(TClassRegistry& registry);

  void CheckForUpdates() override;
  void ShowNotFound(const std::u16string& word) override;
  void LexorinontheWeb1Click(TObject* sender);

  TUrlLabel* UrlLabel1 = nullptr;
  TMenuItem* LexorinontheWeb1 = nullptr;
  TMenuItem* NB5 = nullptr;
  TMenuItem* Reportanerror1 = nullptr;
  // The "Look on the web" link of the last not-found view, or null.
  TUrlLabel* WebSearchLink = nullptr;

 protected:
  struct TFormOnly {};
  // Makes the window without loading its form or starting it up (the form loader's check of
  // every form resource does both itself).
  TFreeDi(TComponent* owner, TFormOnly);
  void AfterShow() override;
  void Notification(TComponent* component, TOperation operation) override;

 private:
  // The browser pages and document automation need OLE on the window's thread.
  TThreadOle ole_;
};

class ZIDoRa : public TFreeDi {
 public:
  using TFreeDi::TFreeDi;
};

// Registers every form class the main window's forms need (the base window, the main window,
// the edition classes) and starts the unit up, once per process. Safe to call more than once and
// from several threads at once.
void RegisterMainWindowClasses();

}  // namespace lx
