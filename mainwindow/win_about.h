// The About box (TAboutBox) and the one the program shows (TAbout): the product, where its
// dictionary database comes from with that database's licence notice, and the home page.
#pragma once

#include <string>

#include "ui/win_form.h"

namespace lx {

class TButton;
class TLabel;
class TUrlLabel;

// The licence notice of the dictionary database, with its warranty disclaimer.
extern const char16_t* const kDatabaseLicenceNotice;

class TAboutBox : public TForm {
 public:
  explicit TAboutBox(TComponent* owner) : TForm(owner) {}
  void DeclareHandlers(THandlerTable& table) override;
  static void DeclareClass(TClassRegistry& registry);

  // Puts the licence notice into Label6.
  void FormShow(TObject* sender);

  TLabel* ProductName = nullptr;
  TLabel* Label6 = nullptr;
  TUrlLabel* HomeLink = nullptr;
  TButton* OKButton = nullptr;
};

class TAbout : public TAboutBox {
 public:
  using TAboutBox::TAboutBox;
  // Set by the tray menu: the box closes when the program is left for another one.
  bool CloseOnDeactivate = false;

 protected:
  LRESULT WndProc(UINT msg, WPARAM wp, LPARAM lp) override;

 private:
  void DoActivate(WPARAM active);
};

}  // namespace lx
