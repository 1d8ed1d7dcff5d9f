#include "mainwindow/lxdllform.h"

#include "common/errors.h"
#include "ui/bevel.h"
#include "ui/class_registry.h"
#include "ui/main_menu.h"
#include "ui/menu_item.h"
#include "ui/panel.h"
#include "ui/popup_menu.h"
#include "ui/speed_button.h"

namespace lx {

namespace {
IStartupPrompts* g_prompts = nullptr;
}  // namespace

void SetStartupPrompts(IStartupPrompts* prompts) { g_prompts = prompts; }

TLXDLLForm::TLXDLLForm(TComponent* owner) : TLXForm(owner) {
  database_ = std::make_unique<TLXDatabase>();
  Database = database_.get();
}

TLXDLLForm::~TLXDLLForm() { BeginDestroy(); }

void TLXDLLForm::DeclareClass(TClassRegistry& registry) {
  TLXForm::DeclareClass(registry);
  if (!registry.Find(u"TLXDLLForm")) registry.Register<TLXDLLForm>(u"TLXDLLForm", u"TLXForm");
}

void TLXDLLForm::DeclareHandlers(THandlerTable& t) {
  TLXForm::DeclareHandlers(t);
  t.Add(u"FormCreate", this, &TLXDLLForm::FormCreate);
  t.Add(u"FormShow", this, &TLXDLLForm::FormShow);
  t.Add(u"FormPaint", this, &TLXDLLForm::FormPaint);
  t.Add(u"FormKeyDown", this, &TLXDLLForm::FormKeyDown);
  t.Add(u"FormCloseQuery", this, &TLXDLLForm::FormCloseQuery);
  t.Add(u"FormDestroy", this, &TLXDLLForm::FormDestroy);
  t.Add(u"FormMouseWheel", this, &TLXDLLForm::FormMouseWheel);
  t.Add(u"KeyWordKeyDown", this, &TLXDLLForm::KeyWordKeyDown);
  t.Add(u"KeyWordChange", this, &TLXDLLForm::KeyWordChange);
  t.Add(u"PreviousButClick", this, &TLXDLLForm::PreviousButClick);
  t.Add(u"ForwardButClick", this, &TLXDLLForm::ForwardButClick);
  t.Add(u"CopyButtonClick", this, &TLXDLLForm::CopyButtonClick);
  t.Add(u"ReportError", this, &TLXDLLForm::ReportError);
  t.Field(u"MainMenu", MainMenu);
  t.Field(u"Help1", Help1);
  t.Field(u"TopBevel", TopBevel);
  t.Field(u"SpellPanel", SpellPanel);
  t.Field(u"SpellBut", SpellBut);
  t.Field(u"XRefBut", XRefBut);
  t.Field(u"DownBut", DownBut);
  t.Field(u"WebOpenBut", WebOpenBut);
  t.Field(u"SpellMen", SpellMen);
  t.Field(u"KeyWordMen", KeyWordMen);
}

void TLXDLLForm::Initialize(const std::u16string& key) { SettingsKey = key; }
void TLXDLLForm::LoadSettings(TSettingFile&) {}
void TLXDLLForm::SaveSettings(TSettingFile&, bool) {}
void TLXDLLForm::SaveSettingsNow(bool) {}
std::unique_ptr<TSettingFile> TLXDLLForm::OpenSettings() { return nullptr; }
void TLXDLLForm::LoadBasicWordList() {}
void TLXDLLForm::LoadXRefList(TSettingFile&) {}
void TLXDLLForm::CheckForUpdates() {}
bool TLXDLLForm::DoLookup() { return TLXForm::DoLookup(); }
std::u16string TLXDLLForm::GetCopyText() { return TLXForm::GetCopyText(); }
void TLXDLLForm::SetCopyMode(int32_t mode) { TLXForm::SetCopyMode(mode); }
bool TLXDLLForm::LookupClipboardText() { return false; }
void TLXDLLForm::SetHistoryText(const std::u16string&) {}
void TLXDLLForm::ResetCaption() { SetCaption(u"Lexorin"); }
void TLXDLLForm::ShowLoadingCaption() { SetCaption(u"Lexorin: Loading page..."); }
void TLXDLLForm::SyncStayOnTop() {}
void TLXDLLForm::AdoptChildDialog(TForm* dialog) { OpenDialog = dialog; }
void TLXDLLForm::EndChildDialog() { OpenDialog = nullptr; }
TMainSettings TLXDLLForm::CurrentSettings() const { return {}; }
void TLXDLLForm::FormCreate(TObject*) {}
void TLXDLLForm::FormShow(TObject*) {}
void TLXDLLForm::FormPaint(TObject*) {}
void TLXDLLForm::FormKeyDown(TObject*, uint16_t&, TShiftState) {}
void TLXDLLForm::FormCloseQuery(TObject*, bool& canClose) { canClose = true; }
void TLXDLLForm::FormDestroy(TObject*) {}
void TLXDLLForm::FormMouseWheel(TObject* s, TShiftState shift, int d, TPoint p, bool& handled) {
  TLXForm::FormMouseWheel(s, shift, d, p, handled);
}
void TLXDLLForm::KeyWordKeyDown(TObject* s, uint16_t& key, TShiftState shift) {
  TLXForm::KeyWordKeyDown(s, key, shift);
}
void TLXDLLForm::KeyWordChange(TObject* s) { TLXForm::KeyWordChange(s); }
void TLXDLLForm::PreviousButClick(TObject* s) { TLXForm::PreviousButClick(s); }
void TLXDLLForm::ForwardButClick(TObject* s) { TLXForm::ForwardButClick(s); }
void TLXDLLForm::CopyButtonClick(TObject* s) { TLXForm::CopyButtonClick(s); }
void TLXDLLForm::ReportError(TObject*) {}
void TLXDLLForm::AppMessage(MSG&, bool&) {}
void TLXDLLForm::PagesDrawTab(TObject*, int, const TRect&, bool) {}
LRESULT TLXDLLForm::WndProc(UINT msg, WPARAM wp, LPARAM lp) { return TLXForm::WndProc(msg, wp, lp); }
void TLXDLLForm::CreateWnd() { TLXForm::CreateWnd(); }
void TLXDLLForm::AfterShow() {}
void TLXDLLForm::ActivateApp(bool) {}
void TLXDLLForm::ApplyStoredFont(const std::u16string&, int) {}

}  // namespace lx
