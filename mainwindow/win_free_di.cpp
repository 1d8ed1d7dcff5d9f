#include "mainwindow/win_free_di.h"

#include <memory>
#include <mutex>

#include "common/os_system.h"
#include "mainwindow/shell_rules.h"
#include "mainwindow/win_book_di.h"
#include "mainwindow/web_addresses.h"
#include "mainwindow/win_about.h"
#include "mainwindow/win_hint_form.h"
#include "mainwindow/win_hot_key_di.h"
#include "mainwindow/win_platform_services.h"
#include "mainwindow/win_pref_di.h"
#include "ui/win_application.h"
#include "ui/class_registry.h"
#include "ui/win_hint_window.h"
#include "ui/win_menu_item.h"
#include "ui/win_scroll_box.h"
#include "ui/win_standard_classes.h"
#include "ui/win_url_label.h"

namespace lx {

namespace {

// The application's hint window: pronunciations read best in a serif font.
class TPronHintWindow : public THintWindow {
 public:
  explicit TPronHintWindow(TComponent* owner) : THintWindow(owner) {
    Font().SetName(u"Times New Roman");
    Font().SetSize(PronHintFontSize.load());
    Font().SetColor(TColor(GetSysColor(COLOR_INFOTEXT)));
  }
};

// What the main window's unit sets up once per process, whichever thread comes first; the
// others wait until it is done. OLE is per thread: each window starts it on its own.
void InitializeMainWindowUnit() {
  InstallPlatformServices();
  UserLanguageId = GetUserDefaultLangID();
  Application().SetHintWindowFactory([] { return std::make_unique<TPronHintWindow>(nullptr); });
  TClassRegistry& classes = ComponentClasses();
  TFreeDi::DeclareClass(classes);
  TPrefDi::DeclareClass(classes);
  THotKeyDi::DeclareClass(classes);
  THintForm::DeclareClass(classes);
  TAboutBox::DeclareClass(classes);
  TBookDi::DeclareClass(classes);
}

std::once_flag mainWindowUnitOnce;

}  // namespace

TFreeDi::TFreeDi(TComponent* owner) : TLXDLLForm(owner) {
  InitializeComponents();
  Initialize(u"\\Software\\Lexorin\\3");
  // The server is a setting, known only now.
  if (UrlLabel1) UrlLabel1->SetURL(TWebAddresses(Server).HomePage());
}

TFreeDi::TFreeDi(TComponent* owner, TFormOnly) : TLXDLLForm(owner) {}

TFreeDi::~TFreeDi() = default;

void TFreeDi::DeclareClass(TClassRegistry& registry) {
  TLXDLLForm::DeclareClass(registry);
  if (!registry.Find(u"TFreeDi")) {
    registry.Register<TFreeDi>(u"TFreeDi", u"TLXDLLForm", [](TComponent* owner) -> TComponent* {
      return new TFreeDi(owner, TFormOnly{});
    });
  }
  if (!registry.Find(u"ZIDoRa")) registry.Register<ZIDoRa>(u"ZIDoRa", u"TFreeDi");
}

void TFreeDi::DeclareHandlers(THandlerTable& t) {
  TLXDLLForm::DeclareHandlers(t);
  t.Add(u"LexorinontheWeb1Click", this, &TFreeDi::LexorinontheWeb1Click);
  t.Field(u"UrlLabel1", UrlLabel1);
  t.Field(u"LexorinontheWeb1", LexorinontheWeb1);
  t.Field(u"NB5", NB5);
  t.Field(u"Reportanerror1", Reportanerror1);
}

void TFreeDi::CheckForUpdates() { OpenURL(TWebAddresses(Server).HomePage()); }

void TFreeDi::LexorinontheWeb1Click(TObject*) { OpenURL(TWebAddresses(Server).HomePage()); }

void TFreeDi::ShowNotFound(const std::u16string& word) {
  // The web link goes below the rows of stems and suggestions.
  TLXDLLForm::ShowNotFound(word);
  auto* link = new TUrlLabel(Defs);
  link->SetParent(Defs);
  link->SetCaption(u"Look on the web");
  link->SetURL(TWebAddresses(Server).SearchPage(word));
  link->Font().Assign(Defs->Font());
  link->Font().SetColor(TColor(0xFF0000));
  link->Font().SetStyle(link->Font().Style() | fsUnderline);
  link->SetCursor(crHandPoint);
  link->SetLeft(5);
  link->SetTop(NotFoundLinkTop(link->Height(), NotFoundRows));
  WebSearchLink = link;
  FreeNotification(link);
}

void TFreeDi::Notification(TComponent* component, TOperation operation) {
  TLXDLLForm::Notification(component, operation);
  if (operation == TOperation::opRemove && component == WebSearchLink) WebSearchLink = nullptr;
}

void TFreeDi::AfterShow() {
  TLXDLLForm::AfterShow();
  PowerTipCheck();
}

void RegisterMainWindowClasses() { std::call_once(mainWindowUnitOnce, InitializeMainWindowUnit); }

}  // namespace lx
