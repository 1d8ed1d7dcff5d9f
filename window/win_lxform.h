// TLXForm: the base lookup window. A keyword box with its history and typing suggestions, Search,
// Speech, Previous and Next, four word-type buttons, the definitions area, the relation tabs over
// a word list, and Copy and Close. It owns no database: the main window assigns one before the
// first lookup, sets the options and overrides the virtual operations it extends.
//
// The definitions layout and the relation lists live in units of their own; the window drives
// them through IDefinitionsLayout and IRelationLists and installs them once its form is loaded
// (win_lookup_views). Without them it shows its messages in the definitions area and leaves the
// word list empty.
#pragma once

#include <windows.h>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "common/string_list.h"
#include "engine/database.h"
#include "engine/word_lookup.h"
#include "engine/word_tables.h"
#include "spelling/spell_context.h"
#include "ui/win_form.h"
#include "window/lookup_history.h"
#include "window/sound_clip.h"
#include "window/speaker.h"
#include "window/usage_filter.h"
#include "window/word_type_buttons.h"

namespace lx {

class TButton;
class TCustomEdit;
class TLabel;
class TListBox;
class TLXComboBox;
class TMenuItem;
class TLXPageControl;
class TPanel;
class TPopupMenu;
class TScrollBox;
class TSpeedButton;
class TSplitter;
class TSuggestionList;
class TTabControl;
class TTabSheet;

// Posted to the window (both parameters 0) so that a lookup runs after the current event.
inline constexpr UINT WM_LOOKUPPENDING = WM_USER + 16;

// The definitions area's layout, as the window calls it.
class IDefinitionsLayout {
 public:
  virtual ~IDefinitionsLayout() = default;
  // Lays out the database's lookup result in Defs.
  virtual void ShowDefinitions() = 0;
  // Frees every control of Defs, hides InfoPanel, forgets the window's references into them.
  virtual void ClearDefs() = 0;
  virtual void ShowInfoPanel(const std::u16string& word) = 0;
  virtual std::u16string FormatDisplayWord(const std::u16string& word) = 0;
  virtual void AddPronunciationAndUsage(const std::u16string& word, TWordType wordType,
                                        TLabel* headLabel, int numberWidth, int& y) = 0;
  // Takes the highlight off the selected sense and forgets it (SelectedSense).
  virtual void UnselectSense() = 0;
  // The handlers of Defs and of its popup menu.
  virtual void DefsResize() = 0;
  virtual void DefPopupPopup() = 0;
};

// The relation tabs and the word list, as the window calls them.
class IRelationLists {
 public:
  virtual ~IRelationLists() = default;
  virtual void BuildViewTabs() = 0;
  virtual void UpdatePlusMinus() = 0;
  virtual void FillSynonymList(const TWordLookup::TWordList& source, int selectIndex) = 0;
  virtual void ShowRelation(TRelationType type) = 0;
  // After a change of the word-type filter or of the selected sense.
  virtual void RefreshRelation() = 0;
  virtual void ShowNearest(const std::u16string& word) = 0;
  // The handlers of ViewTabs, Plus and Minus, and Synonyms.
  virtual void ViewTabsChange() = 0;
  virtual void ChangeOrder(TSpeedButton& button) = 0;
  virtual void SynonymsDrawItem(int index, const TRect& rect, TOwnerDrawState state) = 0;
  virtual void SynonymsClick() = 0;
  virtual void SynonymsDblClick() = 0;
  virtual void SynonymsKeyPress(char16_t& key) = 0;
};

// A control whose click plays a recorded pronunciation (the sound labels of the definitions).
class IPronunciationClip {
 public:
  virtual ~IPronunciationClip() = default;
  // The clip's byte offset in the sound file.
  virtual int32_t ClipOffset() const = 0;
};

// Puts text on the clipboard with no-break spaces as spaces; an empty text changes nothing.
// EOSError when the clipboard refuses.
void CopyTextToClipboard(const std::u16string& text);

class TLXForm : public TForm {
 public:
  explicit TLXForm(TComponent* owner);
  ~TLXForm() override;

  void DeclareHandlers(THandlerTable& table) override;
  // Registers TLXForm for its form resource (and for the forms that inherit it).
  static void DeclareClass(TClassRegistry& registry);

  // ---- Virtual operations, in slot order ----

  // Fills the keyword box's suggestions for a text; the main window supplies them.
  virtual void GetSuggestions(const std::u16string& text, TSuggestionList& suggestions);
  virtual std::u16string FormatDisplayWord(const std::u16string& word);
  virtual void AddPronunciationAndUsage(const std::u16string& word, TWordType wordType,
                                        TLabel* headLabel, int numberWidth, int& y);
  // Looks up CurrentWord and shows the result; true when the word has senses. The database file
  // is open only during the call.
  virtual bool DoLookup();
  virtual std::u16string GetCopyText();
  // Looks up the trimmed keyword text. Exceptions pass to the caller after the cursor and the
  // buttons are restored.
  virtual bool LookupKeyWord();
  virtual void SkipNextResize();
  virtual void ShowNotFound(const std::u16string& word);
  virtual void ShowDefinitions();
  virtual void UpdatePlusMinus();
  virtual void BuildViewTabs();
  virtual std::u16string CleanWord(const std::u16string& text);
  virtual void FillSynonymList(const TWordLookup::TWordList& source, int selectIndex);
  virtual void ShowInfoPanel(const std::u16string& word);
  // 1 copies to the clipboard, 2 does nothing, any other value closes the window with OK.
  virtual void SetCopyMode(int32_t mode);
  virtual void ClearDisplay();
  // Adds sound-alike spellings of a word; the main window supplies them.
  virtual void GetExtraSpellings(const std::u16string& word, TStringList<>& results);
  // Asked before the pronunciation and usage block of each heading.
  virtual bool WantEntryHeader(int senseIndex, const std::u16string& typeName);
  // Whether the word list draws a word bold: by its item's basic-word flag, which the list
  // keeps only while BoldBasic is on.
  virtual bool IsBoldListWord(const std::u16string& word, TUsageFlags flags);

  // ---- Lookups ----

  // Sets the keyword text, selects it and looks it up: the entry of other windows and programs.
  void LookupWord(const std::u16string& word);
  std::u16string GetKeyWordText() const;
  void SetKeyWordText(const std::u16string& text);
  // Posts WM_LOOKUPPENDING once until it is handled.
  void PostLookup();
  void EnableWordTypeButtons(bool enable);
  void AddToHistory();
  TLookupHistory& History() { return history_; }
  int HistoryIndex() const { return history_.Index(); }
  TWordLookup* Result() const { return Database ? &Database->WordLookup() : nullptr; }

  // ---- Messages ----

  // A message box owned by the window, captioned "Lexorin", task-modal (and topmost while the
  // window stays on top).
  int ShowMessageBox(const std::u16string& text, UINT flags);
  // Clears the definitions and shows the text as one bold label at their top left.
  void ShowMessageInDefs(const std::u16string& text);

  // ---- Spelling help (the engines of spelling/, over this window's database) ----

  // The words a user may have meant by `word`, appended to `results` (the staged suggester).
  void SpellingSuggestions(const std::u16string& word, TStringList<>& results, bool allStages,
                           bool noIndexCheck);
  // The dictionary words from which `word` may be derived, appended to `results`.
  void FindStems(const std::u16string& word, TStringList<>& results);
  // The callback of the engines' index checks: it reads and writes the Spell* fields.
  void SpellCandidateFound(const TIndexRec& entry);
  // The engines' view of the window: its database, the Spell* fields, the usage filter and the
  // extra spellings. ELexorinError when no database is assigned.
  TSpellContext SpellContext();

  // ---- Usage filter ----

  void SetEnglishVariant(int variety);
  bool IsUsageAllowed(TUsageFlags flags) const { return Usage.IsUsageAllowed(flags); }
  bool ShowUsageLabel(TUsageFlags flags) const { return Usage.ShowUsageLabel(flags); }

  // ---- The definitions and relation units ----

  void SetDefinitionsLayout(std::unique_ptr<IDefinitionsLayout> layout);
  void SetRelationLists(std::unique_ptr<IRelationLists> lists);
  void ClearDefs();
  void UnselectSense();
  void ShowRelation(TRelationType type);
  void RefreshRelation();
  void ShowNearest(const std::u16string& word);

  // ---- Sound and speech ----

  // Plays the clip at `offset` of the sound file beside the database file. Guarded, a failure
  // shows "Sound file not installed."; otherwise it reaches the caller.
  void PlayPronunciation(int32_t offset, bool guarded);
  void PlaySoundSafe(const std::u16string& fileName, int32_t offset);

  // ---- Published handlers ----

  void FormMouseWheel(TObject* sender, TShiftState shift, int wheelDelta, TPoint mousePos,
                      bool& handled);
  void FormResize(TObject* sender);
  void WordTypeButClick(TObject* sender);
  void WTypeMouseDown(TObject* sender, TMouseButton button, TShiftState shift, int x, int y);
  void CopyButtonClick(TObject* sender);
  void CloseButtonClick(TObject* sender);
  void DefsResize(TObject* sender);
  void DefPopupPopup(TObject* sender);
  void ViewTabsChange(TObject* sender);
  void SynonymsClick(TObject* sender);
  void SynonymsDblClick(TObject* sender);
  void SynonymsDrawItem(TObject* control, int index, const TRect& rect, TOwnerDrawState state);
  void SynonymsKeyPress(TObject* sender, char16_t& key);
  void ChangeOrder(TObject* sender);
  void LookupPanelResize(TObject* sender);
  void KeyWordChange(TObject* sender);
  void KeyWordDropDown(TObject* sender);
  void KeyWordExit(TObject* sender);
  void KeyWordKeyDown(TObject* sender, uint16_t& key, TShiftState shift);
  void KeyWordKeyPress(TObject* sender, char16_t& key);
  void KeyWordClick(TObject* sender);
  void KeyWordSuggest(TObject* sender);
  void SearchButtonClick(TObject* sender);
  void SpeechButClick(TObject* sender);
  void PreviousButClick(TObject* sender);
  void ForwardButClick(TObject* sender);
  void PronLabelClick(TObject* sender);

  // ---- Components ----

  TLXPageControl* Pages = nullptr;
  TTabSheet* LexorinPage = nullptr;
  TPanel* RightPanel = nullptr;
  TSpeedButton* NounButton = nullptr;
  TSpeedButton* VerbButton = nullptr;
  TSpeedButton* AdjButton = nullptr;
  TSpeedButton* AdvButton = nullptr;
  TPanel* Panel1 = nullptr;
  TSpeedButton* CopyButton = nullptr;
  TSpeedButton* CloseButton = nullptr;
  TPanel* Panel2 = nullptr;
  TPanel* DefPanel = nullptr;
  TScrollBox* Defs = nullptr;
  TPanel* InfoPanel = nullptr;
  TSplitter* Splitter1 = nullptr;
  TTabControl* ViewTabs = nullptr;
  TListBox* Synonyms = nullptr;
  TPanel* PlusMinus = nullptr;
  TSpeedButton* Plus = nullptr;
  TSpeedButton* Minus = nullptr;
  TPanel* LookupPanel = nullptr;
  TLabel* LookupLab = nullptr;
  TLXComboBox* KeyWord = nullptr;
  TPanel* Panel3 = nullptr;
  TButton* SearchButton = nullptr;
  TSpeedButton* SpeechBut = nullptr;
  TSpeedButton* PreviousBut = nullptr;
  TSpeedButton* ForwardBut = nullptr;
  TPopupMenu* DefPopup = nullptr;
  TMenuItem* DefMenLookup = nullptr;
  TMenuItem* DefMenCopy = nullptr;

  // ---- Fields ----

  // When assigned, pronunciation texts are clickable and call it.
  TNotifyEvent OnPronClick;
  int32_t CopyMode = 0;
  // The font colour of a selected sense.
  TColor HighlightColour = clHighlight;
  // The width of Defs when the definitions were last laid out.
  int LaidOutWidth = 0;
  // The top of the first heading of each word type in Defs (0 when none).
  std::array<int, WordTypeCount> FirstHeadingTop{};
  // Owned and assigned by the main window.
  TLXDatabase* Database = nullptr;
  // The depth of the shown relation list.
  int Depth = 0;
  // English variety, hidden and labelled regions, HideVulgar and RegionMode.
  TUsageFilter Usage;
  bool ShowExamples = true;
  bool ShowDerived = true;
  bool ShowPron = true;
  // The trimmed keyword text for which suggestions were last asked.
  std::u16string LastSuggested;
  // The usage flags of the heading being laid out.
  TUsageFlags HeadingUsage = 0;
  // The first sound-clip label of the last layout.
  TLabel* FirstPronLabel = nullptr;
  // The relation view in the word list: a TRelationType, 12 Synonyms, 13 Nearest.
  uint8_t View = rtSynonyms;
  // The gloss boxes of the first and last sense.
  TCustomEdit* FirstDefBox = nullptr;
  TCustomEdit* LastDefBox = nullptr;
  // The word of the current lookup (the trimmed keyword text).
  std::u16string CurrentWord;
  // The definition box that has the focus, and the selected sense-number label.
  TCustomEdit* FocusedDefBox = nullptr;
  TLabel* SelectedSense = nullptr;
  bool SkipResize = false;
  // How many index neighbours the Nearest list asks for.
  int NearestCount = 500;
  // Set by Previous and Next for the lookup they start.
  bool Navigating = false;
  TColor UsageColour = clBlue;
  TColor ExampleColour = clNavy;
  TColor PronColour = clMaroon;
  // No sense number is highlighted for a list word.
  bool HighlightCleared = false;
  bool SpeechAvailable = false;
  // The result of one index search of the spelling suggester.
  bool SpellFound = false;
  std::u16string SpellDisplayForm;
  uint8_t SpellDisplayInflection = 0;
  TWordTypes SpellTypeMask = AllWordTypes;
  // Set whenever a lookup records a word; the main window clears and reads it.
  bool HistoryUpdated = false;
  // The speech object, made on first use.
  std::unique_ptr<ISpeaker> Voice;
  // Basic words in bold.
  bool BoldBasic = false;

  // What makes the speech object (the system's by default).
  std::function<std::unique_ptr<ISpeaker>()> CreateSpeaker;
  // Where clips play (the system's player by default).
  ISoundPlayer* SoundPlayer = nullptr;

 protected:
  // For a WM_LOOKUPPENDING a derived window refuses: later lookups may be posted again.
  void DropPendingLookup() { lookupPending_ = false; }
  void CreateParams(TCreateParams& params) override;
  void VisibleChanged() override;
  LRESULT WndProc(UINT msg, WPARAM wp, LPARAM lp) override;
  void Loaded() override;

 private:
  class THistoryItems : public IHistoryItems {
   public:
    explicit THistoryItems(TLXForm& form) : form_(form) {}
    int Count() const override;
    std::u16string Item(int index) const override;
    void Delete(int index) override;
    void Append(const std::u16string& text) override;

   private:
    TLXForm& form_;
  };

  void HideSuggestions();
  TSpeedButton* WordTypeButton(int type) const;
  void SyncWordTypeButtons();
  // The history entry highlighted in the open drop-down, or -1.
  int HighlightedHistoryEntry() const;
  void DeleteHistoryEntry(int index);

  THistoryItems historyItems_{*this};
  TLookupHistory history_{historyItems_};
  TWordTypeButtons wordTypes_;
  std::unique_ptr<IDefinitionsLayout> definitions_;
  std::unique_ptr<IRelationLists> relations_;
  // The button a mouse-down has clicked already; its mouse-up click only confirms the state.
  TSpeedButton* clickedOnMouseDown_ = nullptr;
  bool lookupPending_ = false;
  HWND pendingWindow_ = nullptr;
};

}  // namespace lx
