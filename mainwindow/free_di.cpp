#include "mainwindow/free_di.h"

#include "ui/class_registry.h"
#include "ui/menu_item.h"
#include "ui/standard_classes.h"
#include "ui/url_label.h"

namespace lx {

TFreeDi::TFreeDi(TComponent* owner) : TLXDLLForm(owner) {
  InitializeComponents();
  Initialize(u"\\Software\\Lexorin\\3");
  Started = true;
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

void TFreeDi::CheckForUpdates() {}
void TFreeDi::ShowNotFound(const std::u16string& word) { TLXDLLForm::ShowNotFound(word); }
void TFreeDi::LexorinontheWeb1Click(TObject*) {}
void TFreeDi::AfterShow() { TLXDLLForm::AfterShow(); }

void RegisterMainWindowClasses() { TFreeDi::DeclareClass(ComponentClasses()); }

}  // namespace lx
