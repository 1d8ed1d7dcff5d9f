#include "mainwindow/win_about.h"

#include "ui/class_registry.h"
#include "ui/win_button.h"
#include "ui/win_label.h"
#include "ui/win_url_label.h"

namespace lx {

const char16_t* const kDatabaseLicenceNotice =
    u"WordNet 3.0 Copyright 2006 by Princeton University. All rights reserved.\r\n\r\n"
    u"THIS SOFTWARE AND DATABASE IS PROVIDED \"AS IS\" AND PRINCETON UNIVERSITY MAKES NO "
    u"REPRESENTATIONS OR WARRANTIES, EXPRESS OR IMPLIED. BY WAY OF EXAMPLE, BUT NOT "
    u"LIMITATION, PRINCETON UNIVERSITY MAKES NO REPRESENTATIONS OR WARRANTIES OF "
    u"MERCHANTABILITY OR FITNESS FOR ANY PARTICULAR PURPOSE OR THAT THE USE OF THE LICENSED "
    u"SOFTWARE, DATABASE OR DOCUMENTATION WILL NOT INFRINGE ANY THIRD PARTY PATENTS, "
    u"COPYRIGHTS, TRADEMARKS OR OTHER RIGHTS.";

void TAboutBox::DeclareClass(TClassRegistry& registry) {
  if (!registry.Find(u"TAboutBox")) registry.Register<TAboutBox>(u"TAboutBox", u"TForm");
  if (!registry.Find(u"TAbout")) registry.Register<TAbout>(u"TAbout", u"TAboutBox");
}

void TAboutBox::DeclareHandlers(THandlerTable& t) {
  t.Add(u"FormShow", this, &TAboutBox::FormShow);
  t.Field(u"ProductName", ProductName);
  t.Field(u"Label6", Label6);
  t.Field(u"HomeLink", HomeLink);
  t.Field(u"OKButton", OKButton);
}

void TAboutBox::FormShow(TObject*) { Label6->SetCaption(kDatabaseLicenceNotice); }

LRESULT TAbout::WndProc(UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_ACTIVATEAPP) DoActivate(wp);
  return TAboutBox::WndProc(msg, wp, lp);
}

void TAbout::DoActivate(WPARAM active) {
  if (CloseOnDeactivate && active == 0) Close();
}

}  // namespace lx
