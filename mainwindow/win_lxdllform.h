// TLXDLLForm: the full lookup window. It adds to the base window its start-up and settings, the
// main menu, the first-show sizing, the clipboard lookup on opening, navigation by keys and mouse
// buttons, copy and replace with the calling program, child dialogs and its private messages.
// The edition class (win_free_di.h) gives it its settings key.
#pragma once

#include <windows.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "common/settings_file.h"
#include "engine/string_list.h"
#include "mainwindow/main_settings.h"
#include "window/win_lxform.h"

namespace lx {

class TBevel;
class TMainMenu;
class TMenuItem;
class TPopupMenu;

// The window's private messages (WParam carries the object or number they concern).
inline constexpr UINT WM_AFTERSHOW = WM_USER + 31;
inline constexpr UINT WM_DOWNLOADWEBREFS = WM_USER + 32;
inline constexpr UINT WM_SENDTOLINKEDREFS = WM_USER + 33;
inline constexpr UINT WM_SYNCCALLER = WM_USER + 34;
inline constexpr UINT WM_CLOSEPRONPANEL = WM_USER + 35;
inline constexpr UINT WM_LOADPENDINGHTML = WM_USER + 36;
inline constexpr UINT WM_REPAINTTABS = WM_USER + 37;
inline constexpr UINT WM_PRELOADWEBTAB = WM_USER + 38;

// What start-up asks of the user: the error messages and the choice of the database file. The
// system's shows message boxes and the open dialog; tests answer without a screen.
class IStartupPrompts {
 public:
  virtual ~IStartupPrompts() = default;
  virtual void ShowError(TForm* owner, const std::u16string& text) = 0;
  // Asks for the database file; false when the user cancels.
  virtual bool ChooseDatabaseFile(TForm* owner, const std::u16string& folder,
                                  std::u16string& fileName) = 0;
};
IStartupPrompts& SystemStartupPrompts();
// Null brings the system's prompts back.
void SetStartupPrompts(IStartupPrompts* prompts);

// The help file of the windows: lexorin.chm beside the dictionary, set at each window's
// start-up. Shared by the windows of every thread, hence kept behind a lock.
std::u16string ApplicationHelpFile();
void SetApplicationHelpFile(const std::u16string& fileName);
// The user's default language, kept once at the main window unit's start-up (web references
// ask with it).
extern uint16_t UserLanguageId;
// The size of the hint window's pronunciation font.
extern std::atomic<int> PronHintFontSize;

class TLXDLLForm : public TLXForm {
 public:
  explicit TLXDLLForm(TComponent* owner);
  ~TLXDLLForm() override;

  void DeclareHandlers(THandlerTable& table) override;
  static void DeclareClass(TClassRegistry& registry);

  // ---- Start-up and settings ----

  // Brings the window to a usable state with the settings under `key`; EAbort when it cannot
  // be used (the creator then discards the window).
  virtual void Initialize(const std::u16string& key);
  virtual void LoadSettings(TSettingFile& store);
  // `full` false writes only the tip flags and the window values.
  virtual void SaveSettings(TSettingFile& store, bool full);
  // Saves through a store of its own, unless saving is off; a failing save is reported.
  void SaveSettingsNow(bool full);
  // A new store with the settings key open (created when missing).
  std::unique_ptr<TSettingFile> OpenSettings();
  void LoadBasicWordList();
  void LoadXRefList(TSettingFile& store);
  // Opens the product's update page; the edition supplies it.
  virtual void CheckForUpdates();

  // ---- The shell ----

  bool DoLookup() override;
  std::u16string GetCopyText() override;
  void SetCopyMode(int32_t mode) override;
  bool LookupClipboardText();
  void SetHistoryText(const std::u16string& text);
  void ResetCaption();
  void ShowLoadingCaption();
  void SyncStayOnTop();
  // Makes a dialog owned by the window and remembers it while it is open; the caller shows it
  // modally and then calls EndChildDialog.
  template <class F>
  F* CreateChildDialog() {
    F* dialog = CreateForm<F>(this);
    AdoptChildDialog(dialog);
    return dialog;
  }
  void AdoptChildDialog(TForm* dialog);
  void EndChildDialog();
  // The window's state as a value for the settings table, and back.
  TMainSettings CurrentSettings() const;
  void ApplySettings(const TMainSettings& s);
  // The dictionary's web server ("Server" setting; empty for the default).
  std::u16string Server;

  // ---- Published handlers ----

  void FormCreate(TObject* sender);
  void FormShow(TObject* sender);
  void FormPaint(TObject* sender);
  void FormKeyDown(TObject* sender, uint16_t& key, TShiftState shift);
  void FormCloseQuery(TObject* sender, bool& canClose);
  void FormDestroy(TObject* sender);
  void FormMouseWheel(TObject* sender, TShiftState shift, int wheelDelta, TPoint mousePos,
                      bool& handled);
  void KeyWordKeyDown(TObject* sender, uint16_t& key, TShiftState shift);
  void KeyWordChange(TObject* sender);
  void PreviousButClick(TObject* sender);
  void ForwardButClick(TObject* sender);
  void CopyButtonClick(TObject* sender);
  void ReportError(TObject* sender);
  void AppMessage(MSG& msg, bool& handled);
  void PagesDrawTab(TObject* control, int tabIndex, const TRect& rect, bool active);

  // ---- Components ----

  TMainMenu* MainMenu = nullptr;
  TMenuItem* Help1 = nullptr;
  TBevel* TopBevel = nullptr;
  TPanel* SpellPanel = nullptr;
  TSpeedButton* SpellBut = nullptr;
  TSpeedButton* XRefBut = nullptr;
  TSpeedButton* DownBut = nullptr;
  TSpeedButton* WebOpenBut = nullptr;
  TPopupMenu* SpellMen = nullptr;
  TPopupMenu* KeyWordMen = nullptr;

  // ---- Fields ----

  int32_t StoredDefHeight = 0;
  bool StoredMax = false;
  std::u16string BasicEnglish;
  bool StayOnTop = false;
  bool WebMessages = false;
  bool ExtIndex = true;
  uint8_t InstallEnglish = 0;
  int32_t StoredHeight = 0;
  int32_t StoredWidth = 0;
  int32_t StoredTop = 0;
  int32_t StoredLeft = 0;
  // The web references and the external dictionaries, by their stored text forms.
  std::vector<std::u16string> WebList;
  std::vector<TExtDictEntry> ExtList;
  bool Portable = false;
  std::u16string XRefSubkey = u"Dicts";
  std::u16string SoundFolder;
  std::u16string ServerMsgId;
  double UpdateBaseDate = 0.0;
  int32_t NumCols = 1;
  std::unique_ptr<TStringList<>> BasicList;
  std::u16string SettingsKey;
  bool AdminInstall = false;
  // The X-ref programs, by their stored names.
  std::vector<std::u16string> XRefList;
  bool FirstShowDone = false;
  bool StyleChanging = false;
  TForm* OpenDialog = nullptr;
  bool AfterShowPending = false;
  bool MainPageActive = true;
  bool ExtPageActive = false;
  bool WebPageActive = false;
  // The rows of the not-found view (its stems and suggestions).
  int NotFoundRows = 0;
  // The words of the phrase finder's collocations.
  TStringList<> Collocations;

 protected:
  LRESULT WndProc(UINT msg, WPARAM wp, LPARAM lp) override;
  void CreateWnd() override;
  // The after-show message: the caller's state, then the server message check.
  virtual void AfterShow();
  // Set once start-up succeeded: only a started window saves when it goes.
  bool Started = false;

 private:
  void ActivateApp(bool active);
  void ApplyStoredFont(const std::u16string& name, int size);
  // The start-up of a window whose settings live in the registry; false when it failed.
  bool StartFromRegistry(const std::u16string& key);
  void ReadInstallValuesFrom(HKEY root, HKEY key, const std::u16string& path);
  bool IsMaximized() const;
  void FreeExtraTabs();
  void RemoveMessageHook();
  bool closing_ = false;
  // The definitions panel's height when the window was last minimized, and whether it is.
  int defHeightBeforeMinimized_ = 0;
  bool sizedMinimized_ = false;
  bool extraTabsFreed_ = false;
  std::unique_ptr<TLXDatabase> database_;
};

}  // namespace lx
