#include "mainwindow/win_pref_di.h"

#include <algorithm>

#include "common/os_handles.h"
#include "common/os_system.h"
#include "common/os_text.h"
#include "common/text_helpers.h"
#include "mainwindow/preference_rules.h"
#include "mainwindow/setting_data.h"
#include "mainwindow/win_lxdllform.h"
#include "ui/class_registry.h"
#include "ui/win_application.h"
#include "ui/win_button.h"
#include "ui/win_check_box.h"
#include "ui/win_combo_box.h"
#include "ui/win_label.h"
#include "ui/win_list_box.h"
#include "ui/win_page_control.h"
#include "ui/win_radio_group.h"

namespace lx {

void TPrefDi::DeclareClass(TClassRegistry& registry) {
  if (!registry.Find(u"TPrefDi")) registry.Register<TPrefDi>(u"TPrefDi", u"TForm");
}

void TPrefDi::DeclareHandlers(THandlerTable& t) {
  t.Add(u"EngTypeClick", this, &TPrefDi::EngTypeClick);
  t.Field(u"PageControl1", PageControl1);
  t.Field(u"LookupClipBox", LookupClipBox);
  t.Field(u"ShowVulgarBox", ShowVulgarBox);
  t.Field(u"WebMessagesBox", WebMessagesBox);
  t.Field(u"StayOnTopBox", StayOnTopBox);
  t.Field(u"StartupRun", StartupRun);
  t.Field(u"StartupLab", StartupLab);
  t.Field(u"SelTextLookup", SelTextLookup);
  t.Field(u"ShowOpts", ShowOpts);
  t.Field(u"EngType", EngType);
  t.Field(u"ShowExamples", ShowExamples);
  t.Field(u"ShowPronunciations", ShowPronunciations);
  t.Field(u"ShowRoots", ShowRoots);
  t.Field(u"ShowDerivedForms", ShowDerivedForms);
  t.Field(u"NumCols", NumCols);
  t.Field(u"OKBut", OKBut);
  t.Field(u"CancelBut", CancelBut);
}

void TPrefDi::EngTypeClick(TObject*) {
  ShowOpts->SetItemIndex(RegionModeAfterEnglishClick(EngType->ItemIndex(), ShowOpts->ItemIndex()));
}

namespace {

// The start-with-Windows value as the dialog found it.
struct TStartupRun {
  TRegKey key;
  bool existed = false;
};

bool RunValueExists(HKEY key) {
  return RegQueryValueExW(key, ToWide(kRunValueName).c_str(), nullptr, nullptr, nullptr, nullptr) ==
         ERROR_SUCCESS;
}

// Opens the Run key (never creating it) and fills the box and its label.
void ShowStartupRun(TLXDLLForm& window, TPrefDi& dialog, TStartupRun& run) {
  const TStartupRunAccess access =
      StartupRunAccess(window.Portable, window.AdminInstall, CanWriteLocalMachine());
  const HKEY root = access.MachineRoot ? HKEY_LOCAL_MACHINE : HKEY_CURRENT_USER;
  if (access.Editable) {
    if (RegOpenKeyExW(root, ToWide(kRunKey).c_str(), 0, KEY_QUERY_VALUE | KEY_SET_VALUE,
                      run.key.Out()) == ERROR_SUCCESS) {
      run.existed = RunValueExists(run.key.Get());
      dialog.StartupRun->SetChecked(run.existed);
      return;
    }
    // A Run key that cannot be opened leaves the option unchangeable, without a message.
  } else {
    if (access.ShowMachineValue) {
      TRegKey machine;
      if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, ToWide(kRunKey).c_str(), 0, KEY_READ, machine.Out()) ==
          ERROR_SUCCESS)
        dialog.StartupRun->SetChecked(RunValueExists(machine.Get()));
    }
    dialog.StartupLab->SetCaption(access.Label);
  }
  dialog.StartupRun->SetEnabled(false);
  dialog.StartupLab->SetEnabled(false);
}

void ApplyStartupRun(TLXDLLForm& window, TPrefDi& dialog, TStartupRun& run) {
  if (!dialog.StartupRun->Enabled() || !run.key) return;
  const std::wstring name = ToWide(kRunValueName);
  switch (RunValueChangeOnOk(run.existed, dialog.StartupRun->Checked())) {
    case TRunValueChange::Add: {
      const std::wstring command = ToWide(StartupRunCommand(FolderOf(window.Database->FileName())));
      if (RegSetValueExW(run.key.Get(), name.c_str(), 0, REG_SZ,
                         reinterpret_cast<const BYTE*>(command.c_str()),
                         DWORD((command.size() + 1) * sizeof(wchar_t))) != ERROR_SUCCESS)
        window.ShowMessageBox(
            u"Lexorin could not add itself to the programs that start with "
            u"Windows.",
            MB_ICONERROR);
      break;
    }
    case TRunValueChange::Delete:
      RegDeleteValueW(run.key.Get(), name.c_str());
      break;
    case TRunValueChange::None:
      break;
  }
}

void FillDialog(TLXDLLForm& w, TPrefDi& d) {
  d.EngType->SetItemIndex(EnglishVarietyItem(w.Usage.EnglishVariety));
  d.ShowOpts->SetItemIndex(int(w.Usage.RegionMode));
  d.LookupClipBox->SetChecked(LookupClipboardOnStart);
  d.ShowVulgarBox->SetChecked(!w.Usage.HideVulgar);
  d.WebMessagesBox->SetChecked(w.WebMessages);
  d.StayOnTopBox->SetChecked(w.StayOnTop);
  d.ShowRoots->SetChecked(!w.Database->InflectResults);
  d.ShowExamples->SetChecked(w.ShowExamples);
  d.ShowPronunciations->SetChecked(w.ShowPron);
  d.ShowDerivedForms->SetChecked(w.ShowDerived);
  d.NumCols->SetItemIndex(std::clamp(w.NumCols, 1, d.NumCols->Count()) - 1);
  d.SelTextLookup->SetChecked(GetSelTextOnClick);
}

void ApplyDialog(TLXDLLForm& w, TPrefDi& d, TStartupRun& run) {
  w.Usage.RegionMode = TRegionMode(std::max(d.ShowOpts->ItemIndex(), 0));
  w.SetEnglishVariant(EnglishVarietyForItem(d.EngType->ItemIndex(), w.Usage.EnglishVariety));
  LookupClipboardOnStart = d.LookupClipBox->Checked();
  w.Usage.HideVulgar = !d.ShowVulgarBox->Checked();
  w.WebMessages = d.WebMessagesBox->Checked();
  {
    // The lookup below shows the new results; the database need not repeat its last one first.
    w.Database->NoRelookup = true;
    w.Database->SetInflectResults(!d.ShowRoots->Checked());
    w.Database->NoRelookup = false;
  }
  w.ShowExamples = d.ShowExamples->Checked();
  w.ShowPron = d.ShowPronunciations->Checked();
  w.ShowDerived = d.ShowDerivedForms->Checked();
  w.NumCols = std::max(d.NumCols->ItemIndex(), 0) + 1;
  if (w.Synonyms) w.Synonyms->SetColumns(w.NumCols > 1 ? w.NumCols : 0);
  // TODO(mainwindow/ extra pages): every page browser's silent mode := not WebMessages.
  if (d.StayOnTopBox->Checked() != w.StayOnTop) {
    w.StyleChanging = true;
    w.StayOnTop = d.StayOnTopBox->Checked();
    w.SetFormStyle(w.StayOnTop ? TFormStyle::fsStayOnTop : TFormStyle::fsNormal);
  }
  ApplyStartupRun(w, d, run);
  GetSelTextOnClick = d.SelTextLookup->Checked();
  // TODO(mainwindow/ extra pages): the external dictionaries forget their shown pages.
  w.LookupKeyWord();
  Application().ProcessMessages();
  w.SaveSettingsNow(true);
}

}  // namespace

void RunPreferences(TLXDLLForm& window) {
  struct TEnd {
    TLXDLLForm& window;
    TPrefDi* dialog;
    ~TEnd() {
      window.StyleChanging = false;
      TComponent::Free(dialog);
      window.EndChildDialog();
    }
  } end{window, window.CreateChildDialog<TPrefDi>()};
  TPrefDi& dialog = *end.dialog;
  FillDialog(window, dialog);
  TStartupRun run;
  ShowStartupRun(window, dialog, run);
  if (dialog.ShowModal() == mrOk) ApplyDialog(window, dialog, run);
}

}  // namespace lx
