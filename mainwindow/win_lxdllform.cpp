#include "mainwindow/win_lxdllform.h"

#include <algorithm>
#include <exception>
#include <tuple>
#include <mutex>
#include <utility>

#include "common/errors.h"
#include "common/os_clipboard.h"
#include "common/os_guard.h"
#include "common/os_handles.h"
#include "common/os_mouse_hook.h"
#include "common/os_post.h"
#include "common/os_registry_settings.h"
#include "common/os_system.h"
#include "common/os_text.h"
#include "common/text_helpers.h"
#include "common/utf8.h"
#include "mainwindow/setting_data.h"
#include "mainwindow/shell_rules.h"
#include "mainwindow/win_help.h"
#include "mainwindow/web_addresses.h"
#include "mainwindow/win_spelling_view.h"
#include "ui/win_application.h"
#include "ui/win_bevel.h"
#include "ui/win_canvas.h"
#include "ui/class_registry.h"
#include "ui/win_file_dialogs.h"
#include "ui/win_list_box.h"
#include "ui/win_lx_combo_box.h"
#include "ui/win_main_menu.h"
#include "ui/win_menu_item.h"
#include "ui/win_page_control_ex.h"
#include "ui/win_panel.h"
#include "ui/win_popup_menu.h"
#include "ui/win_scroll_box.h"
#include "ui/win_speed_button.h"
#include "ui/win_tab_sheet.h"
#include "ui/win_thread_state.h"
#include "window/lookup_text.h"
#include "xref/detect.h"
#include "xref/win_detect_source.h"
#include "xref/win_dict_lookup.h"

namespace lx {

uint16_t UserLanguageId = 0;
std::atomic<int> PronHintFontSize{13};

namespace {

// The most columns the preferences offer for the word list.
constexpr int32_t kMostWordListColumns = 5;

std::atomic<IStartupPrompts*> g_prompts{nullptr};

std::mutex helpFileMutex;
std::u16string helpFile;

IStartupPrompts& Prompts() {
  IStartupPrompts* prompts = g_prompts;
  return prompts ? *prompts : SystemStartupPrompts();
}

// The caller data of a window that no resident process gave one; it holds nothing.
ICallerData& NoCallerData() {
  static TNoCallerData none;
  return none;
}

class TSystemStartupPrompts : public IStartupPrompts {
 public:
  void ShowError(TForm* owner, const std::u16string& text) override {
    if (auto* window = dynamic_cast<TLXForm*>(owner)) {
      window->ShowMessageBox(text, MB_ICONERROR);
    } else {
      AppMsgBox(text, u"Lexorin", MB_ICONERROR | MB_TASKMODAL);
    }
  }
  bool ChooseDatabaseFile(TForm* owner, const std::u16string& folder,
                          std::u16string& fileName) override {
    TOwned<TOpenDialog> dialog(new TOpenDialog(nullptr));
    dialog->FileName = u"lexo.lx6";
    dialog->InitialDir = folder;
    dialog->Options |= ofHideReadOnly | ofPathMustExist | ofFileMustExist;
    dialog->DefaultExt = u"lx6";
    dialog->Filter = u"Lexorin Database|*.lx6";
    if (!dialog->Execute(owner && owner->HandleAllocated() ? owner->Handle() : nullptr))
      return false;
    fileName = dialog->FileName;
    return true;
  }
};

}  // namespace

IStartupPrompts& SystemStartupPrompts() {
  static TSystemStartupPrompts prompts;
  return prompts;
}

void SetStartupPrompts(IStartupPrompts* prompts) { g_prompts = prompts; }

std::u16string ApplicationHelpFile() {
  std::lock_guard lock(helpFileMutex);
  return helpFile;
}

void SetApplicationHelpFile(const std::u16string& fileName) {
  std::lock_guard lock(helpFileMutex);
  helpFile = fileName;
}

// ---- Creation and destruction ----

TLXDLLForm::TLXDLLForm(TComponent* owner)
    : TLXForm(owner),
      spelling_(std::make_unique<TNoSpellingHelp>()),
      pages_(std::make_unique<TNoExtraPages>()),
      checker_(std::make_unique<TNoBackgroundChecker>()),
      callerData_(&NoCallerData()) {
  database_ = std::make_unique<TLXDatabase>();
  Database = database_.get();
}

TLXDLLForm::~TLXDLLForm() {
  BeginDestroy();
  if (HandleAllocated()) ForgetAppMainWindow(Handle());
  // Only a window that showed has a placement, tips and dates to keep: one whose start failed
  // before it showed would replace the user's with its defaults.
  if (Started && FirstShowDone) {
    // A copy on a read-only medium keeps nothing, and would say so at every closing; the
    // options the user changes still report it.
    if (startupWriteFailed_) saveFailureReported_ = true;
    try {
      SaveSettingsNow(false);
    } catch (...) {
      // A destructor must not throw; the window is gone either way.
    }
  }
  RemoveMessageHook();
  WebList.clear();
  ExtList.clear();
  // The settings data stays until the library unloads: the other windows of the process and the
  // resident process go on using it.
  if (Database) Database->CloseFile();
  Database = nullptr;
  database_.reset();
  BasicList.reset();
}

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
  t.Add(u"Change1Click", this, &TLXDLLForm::Change1Click);
  t.Add(u"DoSetHotKey", this, &TLXDLLForm::DoSetHotKey);
  t.Add(u"Preferences1Click", this, &TLXDLLForm::Preferences1Click);
  t.Add(u"About1Click", this, &TLXDLLForm::About1Click);
  t.Add(u"Contents1Click", this, &TLXDLLForm::Contents1Click);
  t.Add(u"SpeechButClick", this, &TLXDLLForm::SpeechButClick);
  t.Add(u"XRefClick", this, &TLXDLLForm::XRefClick);
  t.Add(u"SpellButClick", this, &TLXDLLForm::SpellButClick);
  t.Add(u"DownButClick", this, &TLXDLLForm::DownButClick);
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
  DeclareMenuHandlers(t);
}

void TLXDLLForm::SetSpellingHelp(std::unique_ptr<ISpellingHelp> help) {
  spelling_ = help ? std::move(help) : std::make_unique<TNoSpellingHelp>();
}

void TLXDLLForm::SetExtraPages(std::unique_ptr<IExtraPages> pages) {
  pages_ = pages ? std::move(pages) : std::make_unique<TNoExtraPages>();
}

void TLXDLLForm::SetBackgroundChecker(std::unique_ptr<IBackgroundChecker> checker) {
  checker_ = checker ? std::move(checker) : std::make_unique<TNoBackgroundChecker>();
}

void TLXDLLForm::SetCallerData(ICallerData* callerData) {
  callerData_ = callerData ? callerData : &NoCallerData();
  ownedCallerData_.reset();
}

void TLXDLLForm::AdoptCallerData(std::unique_ptr<ICallerData> callerData) {
  callerData_ = callerData ? callerData.get() : &NoCallerData();
  ownedCallerData_ = std::move(callerData);
}

void TLXDLLForm::SyncCallerState() { callerData_->SyncCallerState(); }

void TLXDLLForm::CreateWnd() {
  TLXForm::CreateWnd();
  // The message boxes of this thread belong to its newest main window.
  SetAppMainWindow(Handle());
  // The program's icon in both sizes: the large one for Alt+Tab, the small one for the caption
  // and the taskbar. Shared images belong to the module and are never freed here.
  HWND h = Handle();
  for (auto [which, cx, cy] : {std::tuple{ICON_BIG, SM_CXICON, SM_CYICON},
                               std::tuple{ICON_SMALL, SM_CXSMICON, SM_CYSMICON}}) {
    if (HANDLE icon = LoadImageW(Application().Instance(), L"MAINICON", IMAGE_ICON,
                                 GetSystemMetrics(cx), GetSystemMetrics(cy), LR_SHARED))
      SendMessageW(h, WM_SETICON, WPARAM(which), LPARAM(icon));
  }
}

void TLXDLLForm::BeforeDestroyWnd() {
  ForgetAppMainWindow(Handle());
  TLXForm::BeforeDestroyWnd();
}

void TLXDLLForm::Loaded() {
  TLXForm::Loaded();
  InstallSpellingHelp(*this);
}

void TLXDLLForm::FormCreate(TObject*) {
  Application().SetOnHelp(AppHelp);
  OnPronClick = [this](TObject* sender) { PlayPronWav(sender); };
  if (Pages) {
    Pages->OnDrawTab = [this](TObject* control, int index, const TRect& rect, bool active) {
      PagesDrawTab(control, index, rect, active);
    };
  }
}

void TLXDLLForm::FormDestroy(TObject*) {
  // The checker's thread ends here; the unit itself goes with the window.
  checker_->Stop();
  FreeExtraTabs();
  // TODO(mainwindow/ document host): free the document-host handler.
  FreeXRefConversations();
  XRefList.clear();
}

// ---- Start-up ----

std::unique_ptr<TSettingFile> TLXDLLForm::OpenSettings() {
  std::unique_ptr<TSettingFile> store = SettingData()->CreateSettingFile();
  store->OpenKey(SettingsKey, true);
  return store;
}

void TLXDLLForm::ReadInstallValuesFrom(HKEY root, HKEY key, const std::u16string& path) {
  TMainSettings s = CurrentSettings();
  auto store = TRegistrySettingFile::CreateFromRegistry(root, key, path);
  ReadInstallValues(*store, SettingData()->ProgramFolder(), s, InstallEnglish);
  Database->SetFileName(s.DatabaseFile);
  SoundFolder = s.SoundFolder;
  BasicEnglish = s.BasicEnglish;
  ExtList.clear();
}

bool TLXDLLForm::StartFromRegistry(const std::u16string& key) {
  const std::u16string path = RegistrySubKey(key);
  try {
    StoredLeft = 0;
    TRegKey machine;
    const bool machineOpen = RegOpenKeyExW(HKEY_LOCAL_MACHINE, ToWide(path).c_str(), 0, KEY_READ,
                                           machine.Out()) == ERROR_SUCCESS;
    if (machineOpen && RegistryString(machine.Get(), L"Ver") == u"6") {
      AdminInstall = true;
      ReadInstallValuesFrom(HKEY_LOCAL_MACHINE, machine.Get(), path);
      TRegKey user;
      if (RegCreateKeyExW(HKEY_CURRENT_USER, ToWide(path).c_str(), 0, nullptr, 0, KEY_ALL_ACCESS,
                          nullptr, user.Out(), nullptr) == ERROR_SUCCESS) {
        auto store = TRegistrySettingFile::CreateFromRegistry(HKEY_CURRENT_USER, user.Get(), path);
        LoadSettings(*store);
      }
      return true;
    }
    AdminInstall = false;
    TRegKey user;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, ToWide(path).c_str(), 0, KEY_ALL_ACCESS, user.Out()) !=
        ERROR_SUCCESS)
      throw EAbort();
    // The user's settings are read even when the install values fail; the failure still counts.
    std::exception_ptr installFailure;
    try {
      ReadInstallValuesFrom(HKEY_CURRENT_USER, user.Get(), path);
    } catch (...) {
      installFailure = std::current_exception();
    }
    auto store = TRegistrySettingFile::CreateFromRegistry(HKEY_CURRENT_USER, user.Get(), path);
    LoadSettings(*store);
    if (installFailure) std::rethrow_exception(installFailure);
    return true;
  } catch (...) {
    return false;
  }
}

void TLXDLLForm::Initialize(const std::u16string& key) {
  SettingsKey = key;
  TSettingData& data = InitSettingData();
  Portable = data.Portable;
  if (Portable) {
    Database->SetFileName(data.ProgramFolder() + u"lexo.lx6");
    ExtList.clear();
    auto store = OpenSettings();
    const std::string unread = store->ReadError();
    LoadSettings(*store);
    try {
      store->Close();
    } catch (const std::exception&) {
      // A copy on a read-only medium cannot keep the computer's identity and the detected
      // programs; it works all the same. A save of the user's own changes reports it.
      startupWriteFailed_ = true;
    }
    if (!unread.empty()) {
      settingsUnread_ = true;
      Prompts().ShowError(this, u"Lexorin could not read its settings, so it starts with its "
                                u"default settings and leaves the file as it is.\r\n\r\n" +
                                    MessageText(unread));
    }
  } else if (!StartFromRegistry(key)) {
    if (AdminInstall) {
      Prompts().ShowError(this, u"Lexorin database not found, contact the administrator.");
      throw EAbort();
    }
    Prompts().ShowError(this,
                        u"Lexorin couldn't find its database file.\r\nIf you have moved it please "
                        u"select it in the next dialog box after this message");
    std::u16string fileName;
    if (!Prompts().ChooseDatabaseFile(this, data.ProgramFolder(), fileName)) throw EAbort();
    Database->SetFileName(fileName);
    SaveSettingsNow(true);
  }
  SetApplicationHelpFile(FolderOf(Database->FileName()) + u"lexorin.chm");
  BasicList.reset();
  LoadBasicWordList();
  Started = true;
}

TMainSettings TLXDLLForm::CurrentSettings() const {
  TMainSettings s;
  s.HintsFlags = HintsFlags;
  s.GetSelTextOnClick = GetSelTextOnClick;
  s.LookupClipboardOnStart = LookupClipboardOnStart;
  s.ShowExamples = ShowExamples;
  s.ShowPron = ShowPron;
  s.HideVulgar = Usage.HideVulgar;
  s.EnglishVariety = Usage.EnglishVariety;
  s.RegionMode = int32_t(Usage.RegionMode);
  s.BoldBasic = BoldBasic;
  s.MatchSpeechPart = Database ? Database->InflectResults : true;
  s.ShowDerived = ShowDerived;
  if (Defs) {
    s.FontName = Defs->Font().Name();
    s.FontSize = Defs->Font().Size();
  }
  s.DatabaseFile = Database ? Database->FileName() : std::u16string();
  s.StayOnTop = StayOnTop;
  s.WebMessages = WebMessages;
  s.ExtIndex = ExtIndex;
  s.BasicEnglish = BasicEnglish;
  s.SoundFolder = SoundFolder;
  s.StoredMax = StoredMax;
  s.StoredLeft = StoredLeft;
  s.StoredTop = StoredTop;
  s.StoredWidth = StoredWidth;
  s.StoredHeight = StoredHeight;
  s.StoredDefHeight = StoredDefHeight;
  s.WebRefsDate = WebRefsDate;
  s.UpdateBaseDate = UpdateBaseDate;
  s.ServerMsgId = ServerMsgId;
  s.NumCols = NumCols;
  s.WebList = WebList;
  s.ExtList = ExtList;
  s.Server = Server;
  return s;
}

void TLXDLLForm::ApplySettings(const TMainSettings& s) {
  HintsFlags = s.HintsFlags;
  GetSelTextOnClick = s.GetSelTextOnClick;
  LookupClipboardOnStart = s.LookupClipboardOnStart;
  ShowExamples = s.ShowExamples;
  ShowPron = s.ShowPron;
  Usage.HideVulgar = s.HideVulgar;
  Usage.RegionMode = TRegionMode(s.RegionMode);
  BoldBasic = s.BoldBasic;
  if (Database) Database->SetInflectResults(s.MatchSpeechPart);
  ShowDerived = s.ShowDerived;
  SetEnglishVariant(s.EnglishVariety);
  StayOnTop = s.StayOnTop;
  WebMessages = s.WebMessages;
  ExtIndex = s.ExtIndex;
  BasicEnglish = s.BasicEnglish;
  SoundFolder = s.SoundFolder;
  StoredMax = s.StoredMax;
  StoredLeft = s.StoredLeft;
  StoredTop = s.StoredTop;
  StoredWidth = s.StoredWidth;
  StoredHeight = s.StoredHeight;
  StoredDefHeight = s.StoredDefHeight;
  WebRefsDate = s.WebRefsDate;
  UpdateBaseDate = s.UpdateBaseDate;
  ServerMsgId = s.ServerMsgId;
  NumCols = s.NumCols;
  WebList = s.WebList;
  ExtList = s.ExtList;
  Server = s.Server;
}

void TLXDLLForm::ApplyStoredFont(const std::u16string& name, int size) {
  if (!Defs) return;
  TFont font;
  font.Assign(Defs->Font());
  font.SetName(name);
  font.SetSize(size);
  ApplyFont(font);
}

void TLXDLLForm::LoadSettings(TSettingFile& store) {
  TMainSettings s = CurrentSettings();
  TLoadContextValues context;
  context.ResidentMode = ResidentMode != nullptr;
  context.Portable = Portable;
  context.InstallEnglish = InstallEnglish;
  context.DatabaseFolder = FolderOf(Database->FileName());
  context.Screen = {GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  TLoadOutcome outcome;
  {
    // Setting the match-speech-part flag must not repeat the last lookup.
    Database->NoRelookup = true;
    struct TClear {
      TLXDatabase& db;
      ~TClear() { db.NoRelookup = false; }
    } clear{*Database};
    outcome = ReadMainSettings(store, context, s);
    if (outcome.FontRead) ApplyStoredFont(s.FontName, s.FontSize);
    ApplySettings(s);
  }
  SetFormStyle(StayOnTop ? TFormStyle::fsStayOnTop : TFormStyle::fsNormal);
  if (outcome.Maximize) SetWindowState(TWindowState::wsMaximized);
  if (outcome.CentreWindow) SetPosition(TPosition::poScreenCenter);
  // At most the five columns the preferences offer: a hand-edited value of dozens would leave
  // columns a few pixels wide.
  if (Synonyms) Synonyms->SetColumns(std::min(NumCols, kMostWordListColumns));

  const std::u16string productId = Portable ? MachineProductId() : std::u16string();
  OpenXRefSubkey(store, SettingsKey, XRefSubkey, Portable, productId, s.ProdID,
                 [](TSettingFile& s) { DetectInstalledDicts(s, SystemDetectionSource()); });
  LoadXRefList(store);
  // TODO(xref/ web references): load the web references (LoadWebReferences).
  pages_->Build(store);
  extraTabsFreed_ = false;
}

void TLXDLLForm::LoadXRefList(TSettingFile& store) {
  // A list that cannot be read leaves the one the window has.
  TDictList list;
  list.LoadFromSettings(store);
  XRefList = std::move(list);
}

bool TLXDLLForm::IsMaximized() const {
  return HandleAllocated() ? IsZoomed(const_cast<TLXDLLForm*>(this)->Handle()) != 0
                           : WindowState() == TWindowState::wsMaximized;
}

void TLXDLLForm::SaveSettings(TSettingFile& store, bool full) {
  if (!store.OpenKey(SettingsKey, true))
    throw ESettingError("Cannot open the settings key " + Utf16ToUtf8(SettingsKey));
  TMainSettings s = CurrentSettings();
  TSaveContextValues context;
  context.Portable = Portable;
  context.Maximized = IsMaximized();
  context.Left = Left();
  context.Top = Top();
  context.Width = Width();
  context.Height = Height();
  context.DefHeight = DefPanel ? DefPanel->Height() : 0;
  WINDOWPLACEMENT placement{};
  placement.length = sizeof(placement);
  if (HandleAllocated() && IsIconic(Handle()) && GetWindowPlacement(Handle(), &placement)) {
    // A minimized window's bounds are the icon's; the placement it comes back to is the one to
    // keep. The normal position counts from the work area's corner.
    const RECT& r = placement.rcNormalPosition;
    MONITORINFO monitor{};
    monitor.cbSize = sizeof(monitor);
    POINT offset{0, 0};
    if (GetMonitorInfoW(MonitorFromWindow(Handle(), MONITOR_DEFAULTTOPRIMARY), &monitor))
      offset = {monitor.rcWork.left - monitor.rcMonitor.left,
                monitor.rcWork.top - monitor.rcMonitor.top};
    context.Maximized = (placement.flags & WPF_RESTORETOMAXIMIZED) != 0;
    context.Left = r.left + offset.x;
    context.Top = r.top + offset.y;
    context.Width = r.right - r.left;
    context.Height = r.bottom - r.top;
    context.DefHeight = defHeightBeforeMinimized_;
  }
  context.Now = DateTimeNow();
  // TODO(xref/ web references): "webs" is 0 while the web list is only the placeholder list.
  context.PlaceholderWebList = false;
  WriteMainSettings(store, context, full, s);
  UpdateBaseDate = s.UpdateBaseDate;
}

void TLXDLLForm::SaveSettingsNow(bool full) {
  // The user was told at start-up that these settings are not used.
  if (!SettingData() || NoSaveSettings || settingsUnread_) return;
  try {
    std::unique_ptr<TSettingFile> store = SettingData()->CreateSettingFile();
    // A file that cannot be read now never takes the save either.
    if (const std::string unread = store->ReadError(); !unread.empty()) {
      ReportSaveFailure(unread);
      return;
    }
    SaveSettings(*store, full);
    store->Close();
  } catch (const std::exception& e) {
    ReportSaveFailure(e.what());
  }
}

void TLXDLLForm::ReportSaveFailure(const std::string& reason) {
  if (saveFailureReported_) return;
  saveFailureReported_ = true;
  const std::u16string text =
      u"Lexorin could not save your settings.\r\n\r\n" + MessageText(reason);
  // A window that is going shows nothing any more; the box stands on its own then.
  if (HandleAllocated() && !IsDestroying()) {
    ShowMessageBox(text, MB_ICONWARNING);
  } else {
    MsgBox(nullptr, text, u"Lexorin", MB_ICONWARNING | MB_TASKMODAL);
  }
}

void TLXDLLForm::LoadBasicWordList() {
  BasicList.reset();
  BasicList = lx::LoadBasicWordList(BoldBasic, BasicEnglish,
                                    FolderOf(Database ? Database->FileName() : std::u16string()));
}

void TLXDLLForm::CheckForUpdates() {}

void TLXDLLForm::LookupGivenWord(const std::u16string& word) {
  // A dictionary whose index cannot be read can show nothing: that fails the caller.
  Database->LoadIndex();
  try {
    LookupWord(word);
  } catch (...) {
    ReportCurrentException();
  }
}

// ---- Lookups ----

void TLXDLLForm::GetSuggestions(const std::u16string& text, TSuggestionList& suggestions) {
  spelling_->GetSuggestions(text, suggestions);
}

void TLXDLLForm::GetExtraSpellings(const std::u16string& word, TStringList<>& results) {
  spelling_->GetExtraSpellings(word, results);
}

void TLXDLLForm::ShowNotFound(const std::u16string& word) {
  TLXForm::ShowNotFound(word);
  NotFoundRows = spelling_->ShowNotFound(word);
}

void TLXDLLForm::UpdatePlusMinus() {
  TLXForm::UpdatePlusMinus();
  spelling_->UpdateSpellPanel();
}

void TLXDLLForm::ClearDisplay() {
  TLXForm::ClearDisplay();
  spelling_->HideSpellPanel();
}

void TLXDLLForm::SpellButClick(TObject*) { spelling_->SpellButClick(); }

void TLXDLLForm::SpellItemClick(TObject* sender) { spelling_->SpellItemClick(sender); }

bool TLXDLLForm::DoLookup() {
  HistoryUpdated = false;
  checker_->Stop();
  pages_->ClearMarks();
  bool result;
  if (ExtPageActive) {
    pages_->LookupOnActivePage();
    result = true;
  } else {
    result = TLXForm::DoLookup();
  }
  if (ForwardBut) ForwardBut->SetEnabled(false);
  KeyWordChange(KeyWord);
  if (!ExtPageActive) {
    // TODO(xref/ web references): apply the downloaded web references.
  }
  if (DownBut) DownBut->SetEnabled(false);
  checker_->Start(CurrentWord);
  return result;
}

std::u16string TLXDLLForm::GetCopyText() {
  try {
    if (MainPageActive || !Pages || Pages->ActivePageIndex() <= 0) return TLXForm::GetCopyText();
    return pages_->SelectedText();
  } catch (const std::exception&) {
    return {};
  }
}

void TLXDLLForm::SetCopyMode(int32_t mode) {
  TLXForm::SetCopyMode(mode);
  if (CopyButton) CopyButton->SetCaption(CopyButtonCaption(mode));
}

void TLXDLLForm::CopyButtonClick(TObject* sender) {
  if (ResidentMode) {
    // Replace hands the word back to the caller, where the caller's word can be replaced.
    callerData_->SetReplacement(CopyMode == 0 && callerData_->CanReplace()
                                    ? std::optional<std::u16string>(GetCopyText())
                                    : std::nullopt);
  }
  TLXForm::CopyButtonClick(sender);
}

bool TLXDLLForm::LookupClipboardText() {
  try {
    auto word = ClipboardLookupWord(ClipboardText(), [this](const std::u16string& t) {
      return CleanWord(t);
    });
    if (!word) return false;
    LookupWord(*word);
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

void TLXDLLForm::SetHistoryText(const std::u16string& text) {
  KeyWord->Clear();
  const std::u16string trimmed(TrimText(text));
  size_t start = 0;
  while (start < trimmed.size()) {
    size_t end = trimmed.find_first_of(u"\r\n", start);
    if (end == std::u16string::npos) end = trimmed.size();
    KeyWord->AddItem(trimmed.substr(start, end - start));
    start = end;
    if (start < trimmed.size() && trimmed[start] == u'\r') ++start;
    if (start < trimmed.size() && trimmed[start] == u'\n') ++start;
  }
  if (KeyWord->Count() > 0) PreviousBut->SetEnabled(true);
  History().SetIndex(KeyWord->Count());
}

void TLXDLLForm::ResetCaption() { SetCaption(u"Lexorin"); }

void TLXDLLForm::ShowLoadingCaption() { SetCaption(u"Lexorin: Loading page..."); }

// ---- Showing ----

void TLXDLLForm::FormShow(TObject*) {
  // The resident process shows a closed window again.
  closing_ = false;
  ThreadState().Hints.HidePause = 10000;
  if (StyleChanging) return;
  if (!FirstShowDone) {
    const TFirstShowLimits limits = FirstShowLimits(CopyButton->Width(), CopyButton->Height());
    TSizeConstraints c = Constraints();
    c.minWidth = limits.MinWidth;
    c.minHeight = limits.MinHeight;
    SetConstraints(c);
    TSizeConstraints d = DefPanel->Constraints();
    d.minHeight = limits.MinDefsHeight;
    DefPanel->SetConstraints(d);
    if (StoredLeft != 0) {
      DefPanel->SetHeight(StoredDefHeight);
      SetBounds(StoredLeft, StoredTop, StoredWidth, StoredHeight);
      // The new bounds may have moved the panel.
      if (DefPanel->Height() != StoredDefHeight) DefPanel->SetHeight(StoredDefHeight);
      if (StoredMax) SetWindowState(TWindowState::wsMaximized);
    } else {
      int width = Width(), height = Height();
      DefaultFirstShowSize(GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN), width,
                           height);
      SetBounds(Left(), Top(), width, height);
      DefPanel->SetHeight(LexorinPage->Height() * 2 / 5);
    }
    if (!SkipResize) FormResize(nullptr);
    FirstShowDone = true;
  }
  if (ResidentMode == nullptr || !GetSelTextOnClick) {
    if (KeyWord->Text().empty() && LookupClipboardOnStart) LookupClipboardText();
  }
  SyncStayOnTop();
  AfterShowPending = true;
  // The hook of this thread's loop; the windows of other threads have their own.
  ThreadState().SetMessageHook(this,
                               [this](MSG& msg, bool& handled) { AppMessage(msg, handled); });
}

void TLXDLLForm::RemoveMessageHook() {
  // Only the window shown last holds the hook; another window's closing leaves it alone.
  if (TThreadState* state = ThreadStateIfAlive()) state->RemoveMessageHook(this);
}

void TLXDLLForm::SyncStayOnTop() {
  if (FirstShowDone && HandleAllocated()) {
    if (!IsMaximized()) KeepFormOnMonitor(Handle());
    if (!SkipResize) FormResize(nullptr);
  }
  if (ResidentMode && !StayOnTop && !StyleChanging) {
    // Over a program that stays on top, the window must stay on top too to be seen at all.
    const HWND target = callerData_->TargetWindow();
    const bool topmost =
        target && IsWindow(target) && (GetWindowLongW(target, GWL_EXSTYLE) & WS_EX_TOPMOST);
    SetFormStyle(topmost ? TFormStyle::fsStayOnTop : TFormStyle::fsNormal);
  }
}

void TLXDLLForm::FormPaint(TObject*) {
  if (!AfterShowPending) return;
  AfterShowPending = false;
  PostMessageDelayed(Handle(), WM_AFTERSHOW, 0, 0);
}

void TLXDLLForm::AfterShow() {
  SyncCallerState();
  // TODO(xref/ web references): check for a server message (CheckServerMessage).
}

// ---- Keys, wheel and mouse buttons ----

void TLXDLLForm::FormKeyDown(TObject*, uint16_t& key, TShiftState shift) {
  const bool alt = (shift & ssAlt) != 0;
  if ((alt && key == VK_LEFT) || key == VK_BROWSER_BACK) {
    if (PreviousBut->Enabled()) {
      PreviousButClick(PreviousBut);
      key = 0;
    }
  } else if ((alt && key == VK_RIGHT) || key == VK_BROWSER_FORWARD) {
    if (ForwardBut->Enabled()) {
      ForwardButClick(ForwardBut);
      key = 0;
    }
  }
}

void TLXDLLForm::KeyWordKeyDown(TObject* sender, uint16_t& key, TShiftState shift) {
  if (!MainPageActive && !KeyWord->DroppedDown()) {
    if (auto distance = PageScrollForKey(key, Pages->Height())) {
      if (pages_->ScrollDocument(*distance)) key = 0;
      return;
    }
  }
  TLXForm::KeyWordKeyDown(sender, key, shift);
}

void TLXDLLForm::FormMouseWheel(TObject* sender, TShiftState shift, int wheelDelta,
                                TPoint mousePos, bool& handled) {
  TLXForm::FormMouseWheel(sender, shift, wheelDelta, mousePos, handled);
  if (handled || MainPageActive || ActiveControl() != KeyWord || KeyWord->DroppedDown()) return;
  pages_->ScrollDocument(PageScrollForWheel(wheelDelta));
  handled = true;
}

void TLXDLLForm::AppMessage(MSG& msg, bool& handled) {
  if (msg.message == WM_XBUTTONDOWN) {
    switch (XButtonAction(uint32_t(msg.wParam))) {
      case TXButtonAction::Forward:
        if (ForwardBut->Enabled()) {
          ForwardButClick(ForwardBut);
          handled = true;
        }
        break;
      case TXButtonAction::Back:
        if (PreviousBut->Enabled()) {
          PreviousButClick(PreviousBut);
          handled = true;
        }
        break;
      case TXButtonAction::None:
        break;
    }
    return;
  }
  if (WebPageActive && Pages && Pages->ActivePageIndex() >= 1 && pages_->OfferMessage(msg))
    handled = true;
}

void TLXDLLForm::PreviousButClick(TObject* sender) {
  // On an extra page its browser steps back when it can, else the history does.
  if (!Pages || Pages->ActivePageIndex() < 1 || !pages_->GoBack())
    TLXForm::PreviousButClick(sender);
  const int last = KeyWord->Count() - 1;
  ForwardBut->SetEnabled(last > History().Index());
}

void TLXDLLForm::ForwardButClick(TObject* sender) {
  if (!Pages || Pages->ActivePageIndex() < 1 || !pages_->GoForward())
    TLXForm::ForwardButClick(sender);
}

void TLXDLLForm::KeyWordChange(TObject* sender) {
  checker_->Stop();
  TLXForm::KeyWordChange(sender);
  if (XRefBut) XRefBut->SetEnabled(XRefButUsable());
}

void TLXDLLForm::ReportError(TObject*) {
  OpenURL(TWebAddresses(Server).ErrorReportPage(KeyWord->Text()));
}

// ---- Pages ----

void TLXDLLForm::FreeExtraTabs() {
  // Closing and destruction both free the pages; the second finds nothing left to free.
  if (extraTabsFreed_) return;
  extraTabsFreed_ = true;
  pages_->Free();
}

void TLXDLLForm::PagesDrawTab(TObject* control, int tabIndex, const TRect& rect, bool) {
  auto* pages = dynamic_cast<TPageControl*>(control);
  if (!pages || tabIndex < 0 || tabIndex >= pages->PageCount()) return;
  TTabSheet* page = pages->Pages(tabIndex);
  TCanvas& canvas = pages->Canvas();
  TRect r{rect.left, rect.top + 1, rect.right, rect.bottom + 1};
  const TColor saved = canvas.Font().Color();
  if (page->Tag() != 0) canvas.Font().SetColor(TColor(0x808080));
  canvas.Brush().style = TBrushStyle::bsClear;
  canvas.DrawText(page->Caption(), r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  canvas.Font().SetColor(saved);
}

// ---- Child dialogs and activation ----

void TLXDLLForm::AdoptChildDialog(TForm* dialog) {
  OpenDialog = dialog;
  if (FormStyle() == TFormStyle::fsStayOnTop) dialog->SetFormStyle(TFormStyle::fsStayOnTop);
}

void TLXDLLForm::EndChildDialog() { OpenDialog = nullptr; }

void TLXDLLForm::ActivateApp(bool active) {
  KeyWord->HideSuggestions();
  if (active && OpenDialog) {
    OpenDialog->Show();
    OpenDialog->BringToFront();
    PostMessageW(OpenDialog->Handle(), WM_ACTIVATEAPP, 0, 0);
  } else if (ResidentMode && !active) {
    callerData_->RestoreDocumentView();
  }
  if (ResidentMode) NotifyHookActivateApp();
}

// ---- Closing ----

void TLXDLLForm::FormCloseQuery(TObject*, bool& canClose) {
  // A cross-reference lookup waiting for its program uses the window when it goes on.
  canClose = !XRefLookupRunning();
  if (!canClose) return;
  closing_ = true;
  RemoveMessageHook();
  checker_->Stop();
  Application().ProcessMessages();
  Voice.reset();
  // TODO(xref/ web references): free the download browser and its panel.
  FreeExtraTabs();
  HelpViewer().ShutDown();
  for (size_t i = 0; i < XRefList.Count(); ++i) XRefList[i].Linked = false;
  ResetCaption();
}

// ---- Messages ----

LRESULT TLXDLLForm::WndProc(UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_SIZE:
      // Minimizing lays the panels out in the icon's size; the panel's height to save is the
      // one before.
      if (wp == SIZE_MINIMIZED && !sizedMinimized_ && DefPanel)
        defHeightBeforeMinimized_ = DefPanel->Height();
      sizedMinimized_ = wp == SIZE_MINIMIZED;
      break;
    case WM_LOOKUPPENDING:
      // A closing window looks nothing up any more; shown again, it posts its lookups anew.
      if (closing_ || IsDestroying()) {
        DropPendingLookup();
        return 0;
      }
      break;
    case WM_ACTIVATEAPP:
      ActivateApp(wp != 0);
      break;
    case WM_ENTERMENULOOP:
      // A menu opening closes the suggestions; a shortcut leaves them to its command (Esc).
      if (KeyWord) KeyWord->HideSuggestions();
      break;
    case WM_AFTERSHOW:
      AfterShow();
      return 0;
    case WM_DOWNLOADWEBREFS:
      // TODO(xref/ web references): download the web-reference list.
      return 0;
    case WM_SENDTOLINKEDREFS:
      SendWordToLinkedRefs();
      return 0;
    case WM_SYNCCALLER:
      SyncCallerState();
      return 0;
    case WM_CLOSEPRONPANEL:
      pages_->ClosePronPanel(wp);
      return 0;
    case WM_LOADPENDINGHTML:
      pages_->LoadPendingHtml(wp);
      return 0;
    case WM_REPAINTTABS:
      if (Pages) Pages->Invalidate();
      return 0;
    case WM_PRELOADWEBTAB:
      checker_->PreloadWebPage(int(wp));
      return 0;
    default:
      break;
  }
  return TLXForm::WndProc(msg, wp, lp);
}

}  // namespace lx
