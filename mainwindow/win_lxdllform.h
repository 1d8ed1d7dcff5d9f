// TLXDLLForm: the full lookup window. It adds to the base window its start-up and settings, the
// main menu, the first-show sizing, the clipboard lookup on opening, navigation by keys and mouse
// buttons, copy and replace with the calling program, child dialogs and its private messages.
// The edition class (win_free_di.h) gives it its settings key.
//
// The window is a shell: the features that plug into it (spelling help, the extra pages, the
// background checker, the caller data) are units of their own that it calls through the
// interfaces of win_feature_units.h; each unit's install call hands the window its unit.
#pragma once

#include <windows.h>

#include <atomic>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/settings_file.h"
#include "common/string_list.h"
#include "mainwindow/bookmarks.h"
#include "mainwindow/main_settings.h"
#include "mainwindow/win_feature_units.h"
#include "window/win_lxform.h"
#include "xref/dict.h"

namespace lx {

class TBevel;
class TFont;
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
  // Saves through a store of its own, unless saving is off or the settings could not be read
  // at start-up. A save that fails is reported in a message box, once per window.
  void SaveSettingsNow(bool full);
  // A new store with the settings key open (created when missing).
  std::unique_ptr<TSettingFile> OpenSettings();
  void LoadBasicWordList();
  void LoadXRefList(TSettingFile& store);
  // Opens the product's update page; the edition supplies it.
  virtual void CheckForUpdates();
  // Looks up the word a caller passes before the window shows, as a typed word is looked up: a
  // failing lookup is reported in a message box and the window stays usable. Throws when the
  // dictionary cannot be opened at all, as the window is of no use then.
  void LookupGivenWord(const std::u16string& word);

  // ---- Feature units ----

  // The install calls of the units; null brings the absent unit back.
  void SetSpellingHelp(std::unique_ptr<ISpellingHelp> help);
  ISpellingHelp& SpellingHelp() const { return *spelling_; }
  void SetExtraPages(std::unique_ptr<IExtraPages> pages);
  void SetBackgroundChecker(std::unique_ptr<IBackgroundChecker> checker);
  // The caller data outlives every window: the window only refers to it.
  void SetCallerData(ICallerData* callerData);

  // ---- The shell ----

  void GetSuggestions(const std::u16string& text, TSuggestionList& suggestions) override;
  void GetExtraSpellings(const std::u16string& word, TStringList<>& results) override;
  void ShowNotFound(const std::u16string& word) override;
  void UpdatePlusMinus() override;
  void ClearDisplay() override;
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

  // ---- Dialog commands ----

  // Options > Font...: the definitions font, from the font dialog.
  void Change1Click(TObject* sender);
  // Options > HotKey... (resident mode): the hot-key dialog over the resident tray window.
  void DoSetHotKey(TObject* sender);
  void Preferences1Click(TObject* sender);
  void About1Click(TObject* sender);
  // Help > Contents (F1 where no control has a help context of its own).
  void Contents1Click(TObject* sender);
  // The recorded clip of the head word, else the speech engine; the speech tip first.
  void SpeechButClick(TObject* sender);
  // A click on a pronunciation: the word's recording in the recordings folder.
  void PlayPronWav(TObject* sender);
  // The definitions, the word list and the keyword box take the font; the hints follow its size.
  void ApplyFont(const TFont& font);
  // Shows a tip unless its bit is set in the tip flags; the dialog's answer, or OK unshown.
  TModalResult ShowTip(const std::u16string& title, const std::u16string& text, int32_t bit,
                       int helpContext, int buttons);
  // The power tip, when the resident process has run for days.
  void PowerTipCheck();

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
  void SpellButClick(TObject* sender);
  // A choice in the Spelling button's menu: looks its word up.
  void SpellItemClick(TObject* sender);

  // Cross-reference commands
  // The X-Ref button's menu of the other dictionary programs and web references, and its items.
  void XRefClick(TObject* sender);
  void XRefItemClick(TObject* sender);
  // Detect installed dictionaries: the list is detected anew and the count of new ones told.
  void InstallDicts(TObject* sender);
  // The keyword goes to every X-ref program marked linked that is running.
  void SendWordToLinkedRefs();
  // Builds XRefPopup from XRefList when it has not been built.
  void BuildXRefPopup();
  // The X-Ref button is usable when there are programs and a word to send them.
  bool XRefButUsable() const;
  // ---- Menus and their commands (win_menu_commands.cpp) ----

  // The opening handlers: each sets its items before the menu shows, and before a shortcut of
  // the menu runs.
  void Copy1Click(TObject* sender);
  void View2Click(TObject* sender);
  void Options1Click(TObject* sender);
  void Help1Click(TObject* sender);
  void KeyWordMenPopup(TObject* sender);
  void SelWordMenClick(TObject* sender);
  void C1Click(TObject* sender);
  void Paste1Click(TObject* sender);
  void Esc1Click(TObject* sender);
  void loook1Click(TObject* sender);
  void IndexListMenClick(TObject* sender);
  // Basic English: the options, the list choice, the custom list and its editing.
  void BoldBasicMenClick(TObject* sender);
  void BasicCustomMenClick(TObject* sender);
  void BasicCustomFileMenClick(TObject* sender);
  void EditWdsClick(TObject* sender);
  // The Basic English list decides which words are bold while there is one.
  bool IsBoldListWord(const std::u16string& word, TUsageFlags flags) override;

  // ---- Bookmarks and random words (win_bookmark_commands.cpp) ----

  // The folder of the user's files: the application-data folder's "Lexorin\", or in portable
  // mode the dictionary's folder.
  std::u16string GetDataFolder();
  // Makes the list and reads the file, once per window. A file that cannot be read shows as an
  // empty list; changing it then says why it cannot be changed.
  void LoadBookmarks();
  void BookmarkMenClick(TObject* sender);
  void AddBookMenClick(TObject* sender);
  void BookmarkItemClick(TObject* sender);
  void View1Click(TObject* sender);
  void RandomBookMenClick(TObject* sender);
  void Randomword1Click(TObject* sender);

  // ---- Commands units still to come answer (placeholders in win_pending_commands.cpp) ----

  void SetDefWebMenClick(TObject* sender);
  // The lookup of a word captured from another program, before the resident process shows the
  // window and for each new lookup while it is shown (desktop/ phrase finder).
  void StartCapturedLookup();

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
  // The X-Ref button's menu, built on its first use.
  TPopupMenu* XRefPopup = nullptr;
  TMenuItem* C1 = nullptr;
  TMenuItem* Paste1 = nullptr;
  TMenuItem* BookmarkMen = nullptr;
  TMenuItem* AddBookMen = nullptr;
  TMenuItem* RandomBookMen = nullptr;
  TMenuItem* View1 = nullptr;
  // B1 .. B10.
  std::array<TMenuItem*, kBookmarkSlots> BookmarkItems{};
  TMenuItem* DotsMen = nullptr;
  TMenuItem* Copy1 = nullptr;
  TMenuItem* SelWordMen = nullptr;
  TMenuItem* View2 = nullptr;
  TMenuItem* Randomword1 = nullptr;
  TMenuItem* IndexListMen = nullptr;
  TMenuItem* Options1 = nullptr;
  TMenuItem* XRef1 = nullptr;
  TMenuItem* DictMen = nullptr;
  TMenuItem* SetDefWebMen = nullptr;
  TMenuItem* Font1 = nullptr;
  TMenuItem* BasicMen = nullptr;
  TMenuItem* BoldBasicMen = nullptr;
  TMenuItem* BasicListMen = nullptr;
  TMenuItem* BasicLexorinMen = nullptr;
  TMenuItem* BasicGlobishMen = nullptr;
  TMenuItem* BasicCustomMen = nullptr;
  TMenuItem* BasicCustomFileMen = nullptr;
  TMenuItem* BasicEditMen = nullptr;
  TMenuItem* HotKeyMen = nullptr;
  TMenuItem* Preferences1 = nullptr;
  TMenuItem* Esc1 = nullptr;
  TMenuItem* SoundMen = nullptr;
  TMenuItem* look1 = nullptr;
  TMenuItem* Contents1 = nullptr;
  TMenuItem* About1 = nullptr;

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
  // The X-ref programs.
  TDictList XRefList;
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
  // The bookmarks and their file; null until a bookmark command first needs them.
  std::unique_ptr<TBookmarkFile> BookmarkList;

 protected:
  LRESULT WndProc(UINT msg, WPARAM wp, LPARAM lp) override;
  void CreateWnd() override;
  void BeforeDestroyWnd() override;
  void Loaded() override;
  // The after-show message: the caller's state, then the server message check.
  virtual void AfterShow();
  // Set once start-up succeeded: only a started window that showed saves when it goes.
  bool Started = false;

 private:
  void ActivateApp(bool active);
  void DeclareMenuHandlers(THandlerTable& table);
  // Rebuilds the Basic English list, shows the word again and saves the options.
  void BasicEnglishChanged();
  // Runs a change of the bookmark file; a file that cannot be read or written is reported.
  void ChangeBookmarks(const std::function<void(TBookmarkFile&)>& change);
  void ApplyStoredFont(const std::u16string& name, int size);
  // The start-up of a window whose settings live in the registry; false when it failed.
  bool StartFromRegistry(const std::u16string& key);
  void ReadInstallValuesFrom(HKEY root, HKEY key, const std::u16string& path);
  bool IsMaximized() const;
  void FreeExtraTabs();
  void RemoveMessageHook();
  // Tells the user, once per window, that the settings could not be saved and why.
  void ReportSaveFailure(const std::string& reason);
  // settings.ini could not be read at start-up: the window runs on the defaults and never
  // writes over the file.
  bool settingsUnread_ = false;
  // What start-up writes (a portable copy's computer identity) could not be kept: the medium is
  // read only.
  bool startupWriteFailed_ = false;
  bool saveFailureReported_ = false;
  bool closing_ = false;
  // The definitions panel's height when the window was last minimized, and whether it is.
  int defHeightBeforeMinimized_ = 0;
  bool sizedMinimized_ = false;
  bool extraTabsFreed_ = false;
  std::unique_ptr<TLXDatabase> database_;
  std::unique_ptr<ISpellingHelp> spelling_;
  std::unique_ptr<IExtraPages> pages_;
  std::unique_ptr<IBackgroundChecker> checker_;
  ICallerData* callerData_;
};

}  // namespace lx
