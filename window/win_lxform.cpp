#include "window/win_lxform.h"

#include <utility>

#include "common/errors.h"
#include "common/os_clipboard.h"
#include "common/os_system.h"
#include "common/os_text.h"
#include "common/text_helpers.h"
#include "spelling/stem_finder.h"
#include "spelling/suggester.h"
#include "ui/win_application.h"
#include "ui/win_busy_cursor.h"
#include "ui/win_button.h"
#include "ui/class_registry.h"
#include "ui/win_edit.h"
#include "ui/win_label.h"
#include "ui/win_list_box.h"
#include "ui/win_lx_combo_box.h"
#include "ui/win_menu_item.h"
#include "ui/win_page_control_ex.h"
#include "ui/win_panel.h"
#include "ui/win_popup_menu.h"
#include "ui/win_scroll_box.h"
#include "ui/win_speed_button.h"
#include "ui/win_splitter.h"
#include "ui/win_tab_control.h"
#include "ui/win_tab_sheet.h"
#include "window/form_defaults.h"
#include "window/lookup_text.h"
#include "window/win_sound_player.h"
#include "window/win_lookup_views.h"
#include "window/win_speech.h"

namespace lx {

namespace {

// What the window shows without a definitions layout: its own messages in Defs.
class TMessageOnlyDefinitions : public IDefinitionsLayout {
 public:
  explicit TMessageOnlyDefinitions(TLXForm& form) : form_(form) {}
  void ShowDefinitions() override { ClearDefs(); }
  void ClearDefs() override {
    // Freeing a control takes it out of its parent, so the first one is freed until none is left;
    // an index counting up would skip every second control.
    if (form_.Defs) {
      while (form_.Defs->ControlCount() > 0) TComponent::Free(form_.Defs->Controls(0));
    }
    if (form_.InfoPanel) form_.InfoPanel->Hide();
    // These fields point at controls that the loop has just freed, so they must not survive it.
    form_.FirstPronLabel = nullptr;
    form_.FirstDefBox = form_.LastDefBox = form_.FocusedDefBox = nullptr;
    form_.SelectedSense = nullptr;
  }
  void ShowInfoPanel(const std::u16string&) override {}
  std::u16string FormatDisplayWord(const std::u16string& word) override { return word; }
  void AddPronunciationAndUsage(const std::u16string&, TWordType, TLabel*, int, int&) override {}
  void UnselectSense() override { form_.SelectedSense = nullptr; }
  void DefsResize() override {}
  void DefPopupPopup() override {}

 private:
  TLXForm& form_;
};

// Without the relation unit the word list stays empty.
class TNoRelationLists : public IRelationLists {
 public:
  void BuildViewTabs() override {}
  void UpdatePlusMinus() override {}
  void FillSynonymList(const TWordLookup::TWordList&, int) override {}
  void ShowRelation(TRelationType) override {}
  void RefreshRelation() override {}
  void ShowNearest(const std::u16string&) override {}
  void ViewTabsChange() override {}
  void ChangeOrder(TSpeedButton&) override {}
  void SynonymsDrawItem(int, const TRect&, TOwnerDrawState) override {}
  void SynonymsClick() override {}
  void SynonymsDblClick() override {}
  void SynonymsKeyPress(char16_t&) override {}
};

uint32_t SystemRGB(int index) { return uint32_t(GetSysColor(index)) & 0xFFFFFF; }

// A system version that can't be read counts as one without speech, which keeps the speech button
// disabled.
bool WindowsCanSpeak() {
  uint32_t major = 0, minor = 0;
  if (!GetSystemVersion(major, minor)) return false;
  return SpeechAvailableOn(major, minor);
}

}  // namespace

void CopyTextToClipboard(const std::u16string& text) {
  // Empty text leaves the clipboard as it was instead of wiping it. No-break spaces become plain
  // ones, so that the copied text can be matched or searched elsewhere.
  if (!text.empty()) SetClipboardText(NoBreakSpacesToSpaces(text));
}

// ---- Creation ----

TLXForm::TLXForm(TComponent* owner) : TForm(owner) {
  // Set before anything else can call through them; the form's methods use both pointers without a
  // test.
  definitions_ = std::make_unique<TMessageOnlyDefinitions>(*this);
  relations_ = std::make_unique<TNoRelationLists>();
  // Only the way to make a speaker is stored here; SpeechButClick calls it when speech is first
  // wanted.
  CreateSpeaker = [] { return CreateSystemSpeaker(); };
  SoundPlayer = &SystemSoundPlayer();
  HighlightColour =
      TColor(ChooseHighlightColour({SystemRGB(COLOR_WINDOW), SystemRGB(COLOR_WINDOWTEXT),
                                    SystemRGB(COLOR_HIGHLIGHT), SystemRGB(COLOR_HIGHLIGHTTEXT)}));
  SpeechAvailable = WindowsCanSpeak();
}

TLXForm::~TLXForm() {
  // Comes first, so that resize events raised while the controls go away find IsDestroying() true
  // and stay out of the layout.
  BeginDestroy();
  // The speech object goes before the window it may report to.
  Voice.reset();
}

void TLXForm::DeclareClass(TClassRegistry& registry) {
  // Makes repeated calls harmless: the class is registered by the first one only.
  if (!registry.Find(u"TLXForm")) registry.Register<TLXForm>(u"TLXForm", u"TForm");
}

void TLXForm::Loaded() {
  TForm::Loaded();
  // Has to wait for loading to finish, because the units take the control pointers when they are
  // made, and before that the fields are not filled.
  InstallLookupViews(*this);
  if (KeyWord) KeyWord->OnSuggest = [this](TObject* sender) { KeyWordSuggest(sender); };
  // A press of a word-type button acts on mouse-down; its mouse-up ends that press.
  for (int t = 0; t < TWordTypeButtons::kCount; ++t) {
    if (TSpeedButton* b = WordTypeButton(t)) {
      // Ends the press also when no click followed it. A mark left behind would make
      // WordTypeButClick take the next click for the tail of this press and merely resynchronise
      // the buttons.
      b->OnMouseUp = [this, b](TObject*, TMouseButton button, TShiftState, int, int) {
        if (button == TMouseButton::mbLeft && clickedOnMouseDown_ == b)
          clickedOnMouseDown_ = nullptr;
      };
    }
  }
}

void TLXForm::DeclareHandlers(THandlerTable& t) {
  // The strings are the names under which handlers and controls are looked up, separate from the
  // C++ identifiers. Renaming a method or field here does not rename its string.
  t.Add(u"FormMouseWheel", this, &TLXForm::FormMouseWheel);
  t.Add(u"FormResize", this, &TLXForm::FormResize);
  t.Add(u"WordTypeButClick", this, &TLXForm::WordTypeButClick);
  t.Add(u"WTypeMouseDown", this, &TLXForm::WTypeMouseDown);
  t.Add(u"CopyButtonClick", this, &TLXForm::CopyButtonClick);
  t.Add(u"CloseButtonClick", this, &TLXForm::CloseButtonClick);
  t.Add(u"DefsResize", this, &TLXForm::DefsResize);
  t.Add(u"DefPopupPopup", this, &TLXForm::DefPopupPopup);
  t.Add(u"ViewTabsChange", this, &TLXForm::ViewTabsChange);
  t.Add(u"SynonymsClick", this, &TLXForm::SynonymsClick);
  t.Add(u"SynonymsDblClick", this, &TLXForm::SynonymsDblClick);
  t.Add(u"SynonymsDrawItem", this, &TLXForm::SynonymsDrawItem);
  t.Add(u"SynonymsKeyPress", this, &TLXForm::SynonymsKeyPress);
  t.Add(u"ChangeOrder", this, &TLXForm::ChangeOrder);
  t.Add(u"LookupPanelResize", this, &TLXForm::LookupPanelResize);
  t.Add(u"KeyWordChange", this, &TLXForm::KeyWordChange);
  t.Add(u"KeyWordDropDown", this, &TLXForm::KeyWordDropDown);
  t.Add(u"KeyWordExit", this, &TLXForm::KeyWordExit);
  t.Add(u"KeyWordKeyDown", this, &TLXForm::KeyWordKeyDown);
  t.Add(u"KeyWordKeyPress", this, &TLXForm::KeyWordKeyPress);
  t.Add(u"KeyWordClick", this, &TLXForm::KeyWordClick);
  t.Add(u"SearchButtonClick", this, &TLXForm::SearchButtonClick);
  t.Add(u"SpeechButClick", this, &TLXForm::SpeechButClick);
  t.Add(u"PreviousButClick", this, &TLXForm::PreviousButClick);
  t.Add(u"ForwardButClick", this, &TLXForm::ForwardButClick);

  t.Field(u"Pages", Pages);
  t.Field(u"LexorinPage", LexorinPage);
  t.Field(u"RightPanel", RightPanel);
  t.Field(u"NounButton", NounButton);
  t.Field(u"VerbButton", VerbButton);
  t.Field(u"AdjButton", AdjButton);
  t.Field(u"AdvButton", AdvButton);
  t.Field(u"Panel1", Panel1);
  t.Field(u"CopyButton", CopyButton);
  t.Field(u"CloseButton", CloseButton);
  t.Field(u"Panel2", Panel2);
  t.Field(u"DefPanel", DefPanel);
  t.Field(u"Defs", Defs);
  t.Field(u"InfoPanel", InfoPanel);
  t.Field(u"Splitter1", Splitter1);
  t.Field(u"ViewTabs", ViewTabs);
  t.Field(u"Synonyms", Synonyms);
  t.Field(u"PlusMinus", PlusMinus);
  t.Field(u"Plus", Plus);
  t.Field(u"Minus", Minus);
  t.Field(u"LookupPanel", LookupPanel);
  t.Field(u"LookupLab", LookupLab);
  t.Field(u"KeyWord", KeyWord);
  t.Field(u"Panel3", Panel3);
  t.Field(u"SearchButton", SearchButton);
  t.Field(u"SpeechBut", SpeechBut);
  t.Field(u"PreviousBut", PreviousBut);
  t.Field(u"ForwardBut", ForwardBut);
  t.Field(u"DefPopup", DefPopup);
  t.Field(u"DefMenLookup", DefMenLookup);
  t.Field(u"DefMenCopy", DefMenCopy);
}

void TLXForm::CreateParams(TCreateParams& params) {
  TForm::CreateParams(params);
  params.style |= WS_POPUP;
  // The platform does not place popups; the form's Position does.
  params.defaultPosition = false;
}

void TLXForm::VisibleChanged() {
  HideSuggestions();
  TForm::VisibleChanged();
}

LRESULT TLXForm::WndProc(UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_LOOKUPPENDING:
      // Cleared before the lookup runs, so that a request made during it is posted as a new one,
      // and a lookup that throws doesn't block later requests.
      lookupPending_ = false;
      LookupKeyWord();
      // The lookup may have started from a label or a box that it has since freed; the focus ends
      // in the keyword box.
      if (KeyWord) KeyWord->SetFocus();
      return 0;
    case WM_ENTERSIZEMOVE:
      HideSuggestions();
      break;
    default:
      break;
  }
  return TForm::WndProc(msg, wp, lp);
}

void TLXForm::HideSuggestions() {
  if (KeyWord) KeyWord->HideSuggestions();
}

void TLXForm::SetDefinitionsLayout(std::unique_ptr<IDefinitionsLayout> layout) {
  definitions_ = layout ? std::move(layout) : std::make_unique<TMessageOnlyDefinitions>(*this);
}

void TLXForm::SetRelationLists(std::unique_ptr<IRelationLists> lists) {
  relations_ = lists ? std::move(lists) : std::make_unique<TNoRelationLists>();
}

// ---- Virtual operations ----

void TLXForm::GetSuggestions(const std::u16string&, TSuggestionList&) {}

std::u16string TLXForm::FormatDisplayWord(const std::u16string& word) {
  return definitions_->FormatDisplayWord(word);
}

void TLXForm::AddPronunciationAndUsage(const std::u16string& word, TWordType wordType,
                                       TLabel* headLabel, int numberWidth, int& y) {
  definitions_->AddPronunciationAndUsage(word, wordType, headLabel, numberWidth, y);
}

// Returns whether the word was found. An empty word clears the display and gives false without
// touching the database; a word without an open dictionary throws.
bool TLXForm::DoLookup() {
  SpeechBut->SetEnabled(!CurrentWord.empty() && SpeechAvailable);
  if (CurrentWord.empty()) {
    ClearDisplay();
    return false;
  }
  if (!Database) throw ELexorinError("No dictionary is open");
  Database->OpenFile();
  // Closes the file and ends navigation on every way out from here, exceptions included. It is
  // created after OpenFile, so a failed open is not followed by a close.
  struct TClose {
    TLXForm& form;
    ~TClose() {
      form.Database->CloseFile();
      form.Navigating = false;
    }
  } close{*this};

  // Set before the areas are filled, as the starting relation; the search below replaces it when
  // the word has no synonyms.
  View = rtSynonyms;
  Database->LookupWord(CurrentWord);
  TWordLookup& result = Database->WordLookup();
  const bool found = !result.Senses().Empty();
  ShowDefinitions();
  EnableWordTypeButtons(found);
  if (!result.Synonyms().Empty()) {
    FillSynonymList(result.Synonyms(), -1);
  } else {
    bool shown = false;
    // The order is the preference: the first relation present in the mask wins. For a word without
    // synonyms whose mask holds rtSimilar and rtDerived, the list shows rtSimilar.
    for (TRelationType r : {rtTypeOf, rtSimilar, rtSeeAlso, rtDerived}) {
      if (result.RelationMask() & RelationTypeBit(r)) {
        View = r;
        ShowRelation(r);
        shown = true;
        break;
      }
    }
    if (!shown) Synonyms->Clear();
  }
  // Comes after View has been settled, so that the tabs are built for the relation actually shown.
  BuildViewTabs();
  if (!found) {
    ViewTabs->SetTabIndex(0);
    ShowNearest(u"");
    UpdatePlusMinus();
    // Replaces whatever ShowDefinitions left in the area, since the message clears it first.
    ShowNotFound(CurrentWord);
    // A word that isn't found is not added by an ordinary lookup. While going back or forward the
    // call is still needed, to move the position in the history.
    if (Navigating) AddToHistory();
    return false;
  }
  // Tested before the word is added, so the count is that of earlier entries: 0 at the first
  // lookup leaves the button disabled, 1 at the second enables it. AddToHistory may still disable
  // it.
  PreviousBut->SetEnabled(history_.Count() >= 1);
  AddToHistory();
  return true;
}

std::u16string TLXForm::GetCopyText() {
  // A focused box wins even if nothing is selected in it; the text is then empty and
  // CopyTextToClipboard ignores it. Next comes the selected list item, and last the current word.
  if (FocusedDefBox) return NoBreakSpacesToSpaces(FocusedDefBox->SelText());
  const int selected = Synonyms->ItemIndex();
  if (selected < 0 || selected >= Synonyms->Count()) return CurrentWord;
  return ListItemCopyText(Synonyms->Item(selected));
}

bool TLXForm::LookupKeyWord() {
  HideSuggestions();
  TBusyCursor busy;
  // Runs on exceptions as well. The search button stays disabled until KeyWordChange sees text
  // again, and the focused box is forgotten because the lookup may have freed it.
  struct TRestore {
    TLXForm& form;
    ~TRestore() {
      form.SearchButton->SetEnabled(false);
      form.FocusedDefBox = nullptr;
    }
  } restore{*this};
  CurrentWord = TrimText(KeyWord->Text());
  return DoLookup();
}

void TLXForm::SkipNextResize() { SkipResize = true; }

void TLXForm::ShowNotFound(const std::u16string& word) {
  ShowMessageInDefs(u"Word not found: " + word);
}

void TLXForm::ShowDefinitions() { definitions_->ShowDefinitions(); }

void TLXForm::UpdatePlusMinus() { relations_->UpdatePlusMinus(); }

void TLXForm::BuildViewTabs() { relations_->BuildViewTabs(); }

// The prefix is needed: without it the method would call itself.
std::u16string TLXForm::CleanWord(const std::u16string& text) { return lx::CleanWord(text); }

void TLXForm::FillSynonymList(const TWordLookup::TWordList& source, int selectIndex) {
  relations_->FillSynonymList(source, selectIndex);
}

void TLXForm::ShowInfoPanel(const std::u16string& word) { definitions_->ShowInfoPanel(word); }

void TLXForm::SetCopyMode(int32_t mode) { CopyMode = mode; }

void TLXForm::ClearDisplay() {
  ViewTabs->SetTabs({});
  SearchButton->SetEnabled(false);
  // Both pointers are dropped before ClearDefs frees the controls they refer to.
  FocusedDefBox = nullptr;
  SelectedSense = nullptr;
  PlusMinus->Hide();
  KeyWord->SelectAll();
  ClearDefs();
  EnableWordTypeButtons(false);
  Synonyms->Clear();
}

void TLXForm::GetExtraSpellings(const std::u16string&, TStringList<>&) {}

bool TLXForm::WantEntryHeader(int, const std::u16string&) { return true; }

// Decides by the flags alone; the word is passed for overrides that want to look at it.
bool TLXForm::IsBoldListWord(const std::u16string&, TUsageFlags flags) {
  return (flags & ufBasic) != 0;
}

// ---- Lookups ----

void TLXForm::LookupWord(const std::u16string& word) {
  SetKeyWordText(word);
  KeyWord->SelectAll();
  LookupKeyWord();
}

std::u16string TLXForm::GetKeyWordText() const { return KeyWord->Text(); }

void TLXForm::SetKeyWordText(const std::u16string& text) { KeyWord->SetText(text); }

void TLXForm::PostLookup() {
  // Several ways into a lookup can fire for one user action (Enter in the open list, then its
  // choice); one lookup serves them all.
  HWND window = Handle();
  // A pending request counts only for the window it was posted to. After the handle has changed, a
  // new message is posted even though the flag is still set.
  if (lookupPending_ && pendingWindow_ == window) return;
  // If posting fails the flag stays false, so the next call tries again.
  lookupPending_ = PostMessageW(window, WM_LOOKUPPENDING, 0, 0) != 0;
  // A window made again loses what was posted to the old one.
  pendingWindow_ = window;
}

// A type outside 0 to 3 gives null, as does a button the form lacks. Callers can therefore pass
// DownType() unchecked, but must test the result.
TSpeedButton* TLXForm::WordTypeButton(int type) const {
  switch (type) {
    case 0:
      return NounButton;
    case 1:
      return VerbButton;
    case 2:
      return AdjButton;
    case 3:
      return AdvButton;
    default:
      return nullptr;
  }
}

void TLXForm::SyncWordTypeButtons() {
  // Released ones first: pressing one of a group releases the others anyway.
  for (int t = 0; t < TWordTypeButtons::kCount; ++t) {
    if (TSpeedButton* b = WordTypeButton(t); b && !wordTypes_.Down(t)) b->SetDown(false);
  }
  if (TSpeedButton* b = WordTypeButton(wordTypes_.DownType())) b->SetDown(true);
}

void TLXForm::EnableWordTypeButtons(bool enable) {
  TWordLookup* result = Result();
  // Without a lookup result the set of types is empty (0).
  wordTypes_.Enable(enable, result ? result->TypeSet() : 0);
  for (int t = 0; t < TWordTypeButtons::kCount; ++t) {
    if (TSpeedButton* b = WordTypeButton(t)) b->SetEnabled(wordTypes_.Enabled(t));
  }
  SyncWordTypeButtons();
  // Forgets a press under way: the buttons have just been given a new state, and its mouse-up must
  // not be matched against the old one.
  clickedOnMouseDown_ = nullptr;
}

void TLXForm::AddToHistory() {
  // Reads Navigating, so it has to run before DoLookup's guard clears that flag.
  TLookupHistory::TAdded added = history_.Add(CurrentWord, Navigating);
  if (added.recorded) {
    HistoryUpdated = true;
    if (added.keywordReset) SetKeyWordText(CurrentWord);
  }
  // Done even when nothing was recorded: at position 0 there is no entry to go back to.
  if (history_.Index() == 0) PreviousBut->SetEnabled(false);
  if (!added.recorded) return;
  // At the newest entry there is nothing to go forward to; gone back, there is.
  ForwardBut->SetEnabled(history_.CanGoForward());
  KeyWord->SelectAll();
}

int TLXForm::HighlightedHistoryEntry() const {
  HWND list = KeyWord->ListHandle();
  // With a list window at hand its own cursor is asked, since the highlighted line can differ from
  // the box's chosen item while the list is open. LB_ERR is -1 and fails the range test like any
  // other bad index.
  int index = list ? int(SendMessageW(list, LB_GETCURSEL, 0, 0)) : KeyWord->ItemIndex();
  return index >= 0 && index < KeyWord->Count() ? index : -1;
}

void TLXForm::DeleteHistoryEntry(int index) {
  history_.Delete(index);
  // Deleting an entry can remove the last target in either direction, so both buttons are worked
  // out again.
  PreviousBut->SetEnabled(history_.PreviousTarget(CurrentWord) >= 0);
  ForwardBut->SetEnabled(history_.CanGoForward());
}

// The history has no list of its own: its entries are the items of the keyword box. That is why a
// target index from history_ can be given straight to KeyWord->Item.
int TLXForm::THistoryItems::Count() const { return form_.KeyWord->Count(); }

std::u16string TLXForm::THistoryItems::Item(int index) const { return form_.KeyWord->Item(index); }

void TLXForm::THistoryItems::Delete(int index) { form_.KeyWord->DeleteItem(index); }

void TLXForm::THistoryItems::Append(const std::u16string& text) { form_.KeyWord->AddItem(text); }

// ---- Messages ----

int TLXForm::ShowMessageBox(const std::u16string& text, UINT flags) {
  flags |= MB_TASKMODAL;
  // A plain message box could open behind a form that stays on top.
  if (FormStyle() == TFormStyle::fsStayOnTop) flags |= MB_TOPMOST;
  return MessageBoxW(Handle(), ToWide(text).c_str(), L"Lexorin", flags);
}

void TLXForm::ShowMessageInDefs(const std::u16string& text) {
  ClearDefs();
  // Owned by and placed in Defs, so the next ClearDefs frees it together with the other controls.
  auto* label = new TLabel(Defs);
  label->SetParent(Defs);
  // Shows an ampersand in the word as typed; otherwise "R&D" would appear as "RD" with the D
  // underlined.
  label->SetShowAccelChar(false);
  label->Font().Assign(Defs->Font());
  label->Font().SetStyle(label->Font().Style() | fsBold);
  label->SetBounds(0, 0, label->Width(), label->Height());
  label->SetCaption(text);
}

// ---- Spelling help ----

void TLXForm::SpellingSuggestions(const std::u16string& word, TStringList<>& results,
                                  bool allStages, bool noIndexCheck) {
  TSpellContext context = SpellContext();
  lx::SpellingSuggestions(context, word, results, allStages, noIndexCheck);
}

void TLXForm::FindStems(const std::u16string& word, TStringList<>& results) {
  TSpellContext context = SpellContext();
  lx::FindStems(context, word, results);
}

void TLXForm::SpellCandidateFound(const TIndexRec& entry) { SpellContext().CandidateFound(entry); }

// Built for each call. Its callbacks capture the form, so a context must not outlive it, and they
// go through GetExtraSpellings, which lets an override add spellings.
TSpellContext TLXForm::SpellContext() {
  if (!Database) throw ELexorinError("No dictionary is open");
  return TSpellContext(
      *Database, {SpellFound, SpellDisplayForm, SpellDisplayInflection, SpellTypeMask},
      [this](TUsageFlags flags) { return IsUsageAllowed(flags); },
      [this](const std::u16string& word, TStringList<>& list) { GetExtraSpellings(word, list); });
}

// ---- Usage filter ----

void TLXForm::SetEnglishVariant(int variety) {
  // The choice is stored in Usage even when no dictionary is open; only the morpher settings need
  // one.
  Usage.SetEnglishVariant(variety);
  if (!Database) return;
  TWordMorpher& morpher = Database->Morpher();
  // Any variety but 2 turns British on. For 0 SetDefaultSpelling runs last, after the variant
  // lists are cleared, so it has the final say.
  morpher.SetBritish(variety != 2);
  morpher.ClearVariantLists();
  if (variety == 0) morpher.SetDefaultSpelling();
}

// ---- The definitions and relation units ----

void TLXForm::ClearDefs() { definitions_->ClearDefs(); }

void TLXForm::UnselectSense() { definitions_->UnselectSense(); }

void TLXForm::ShowRelation(TRelationType type) { relations_->ShowRelation(type); }

void TLXForm::RefreshRelation() { relations_->RefreshRelation(); }

void TLXForm::ShowNearest(const std::u16string& word) { relations_->ShowNearest(word); }

// ---- Sound and speech ----

void TLXForm::PlayPronunciation(int32_t offset, bool guarded) {
  // The sound file is looked for in the dictionary's folder. Without a dictionary the bare file
  // name is used.
  const std::u16string file =
      (Database ? FolderOf(Database->FileName()) : std::u16string()) + kSoundFileName;
  // Guarded playing reports a failure in a message box; unguarded playing lets the exception reach
  // the caller.
  if (guarded) {
    PlaySoundSafe(file, offset);
  } else {
    PlaySoundClip(*SoundPlayer, file, offset);
  }
}

void TLXForm::PlaySoundSafe(const std::u16string& fileName, int32_t offset) {
  try {
    PlaySoundClip(*SoundPlayer, fileName, offset);
  } catch (const std::exception&) {
    ShowMessageBox(u"Sound file not installed.", MB_ICONERROR);
  }
}

void TLXForm::PronLabelClick(TObject* sender) {
  // Works through the interface, so any sender that carries a clip will do; others are ignored.
  if (auto* clip = dynamic_cast<IPronunciationClip*>(sender))
    PlayPronunciation(clip->ClipOffset(), true);
}

void TLXForm::SpeechButClick(TObject*) {
  TBusyCursor busy;
  // Made at the first use and then kept. If no speaker could be made, nothing is spoken and the
  // next click tries again.
  if (!Voice) Voice = CreateSpeaker();
  if (Voice) Voice->Speak(KeyWord->Text());
}

// ---- Form-level handlers ----

void TLXForm::FormMouseWheel(TObject*, TShiftState, int wheelDelta, TPoint, bool& handled) {
  // A focused word list keeps the wheel for itself, and the definitions scroll only while the
  // first page is showing.
  if (!Synonyms || Synonyms->Focused() || Pages->ActivePageIndex() != 0) return;
  const WPARAM code = wheelDelta > 0 ? SB_LINEUP : SB_LINEDOWN;
  // Two lines for each wheel event, whatever the size of the delta; only its sign is used.
  Defs->Perform(WM_VSCROLL, code, 0);
  Defs->Perform(WM_VSCROLL, code, 0);
  handled = true;
}

void TLXForm::FormResize(TObject* sender) {
  HideSuggestions();
  if (IsDestroying() || IsLoading() || !DefPanel) return;
  // Setting the panel's height can bring on another resize. The flag is raised first, so that a
  // nested call changes nothing and just lowers it. The panel gets two fifths of the page in whole
  // pixels: 501 * 2 / 5 gives 200. A null sender leaves the height alone.
  if (!SkipResize) {
    SkipNextResize();
    if (sender) DefPanel->SetHeight(LexorinPage->Height() * 2 / 5);
  }
  SkipResize = false;
}

void TLXForm::LookupPanelResize(TObject*) {
  if (!KeyWord || !Panel3) return;
  // Stretches the box to 2 pixels short of Panel3: with Panel3 at 300 and the box at 60 the width
  // is 238.
  KeyWord->SetWidth(Panel3->Left() - KeyWord->Left() - 2);
}

// ---- Word-type buttons ----

void TLXForm::WTypeMouseDown(TObject* sender, TMouseButton button, TShiftState, int, int) {
  auto* b = dynamic_cast<TSpeedButton*>(sender);
  if (button != TMouseButton::mbLeft || !b || !b->Enabled()) return;
  // The mark is cleared before the call, so that WordTypeButClick handles it as a real click, and
  // set only afterwards, because an EnableWordTypeButtons on the way would wipe it.
  clickedOnMouseDown_ = nullptr;
  WordTypeButClick(b);
  clickedOnMouseDown_ = b;
}

void TLXForm::WordTypeButClick(TObject* sender) {
  auto* button = dynamic_cast<TSpeedButton*>(sender);
  if (!button) return;
  if (clickedOnMouseDown_ == button) {
    // The mouse-up of a press that acted on mouse-down: the button has toggled itself back.
    clickedOnMouseDown_ = nullptr;
    SyncWordTypeButtons();
    return;
  }
  TWordLookup* result = Result();
  if (!result) return;
  // A selected sense would keep narrowing the result, so it is dropped before the word-type filter
  // is set.
  if (SelectedSense) {
    UnselectSense();
    result->SelectSense(-1);
  }
  // Tag must hold the same number that WordTypeButton maps to this button, since it also indexes
  // FirstHeadingTop.
  const int type = int(button->Tag());
  TWordTypeButtons::TClick click = wordTypes_.Click(type);
  // wordTypes_ decides which button is down; the controls are made to follow it, whatever they
  // toggled to by themselves.
  SyncWordTypeButtons();
  result->SetTypeMask(click.filter);
  if (click.scrollToHeading) Defs->VertScrollBar().SetPosition(FirstHeadingTop[size_t(type)]);
  RefreshRelation();
}

// ---- Copy and Close ----

void TLXForm::CopyButtonClick(TObject*) {
  // Mode 1 copies and keeps the window open, mode 2 does nothing here, and any other value closes
  // with OK.
  switch (CopyMode) {
    case 1:
      CopyTextToClipboard(GetCopyText());
      break;
    case 2:
      break;
    default:
      SetModalResult(mrOk);
      // A modal result ends only a modal loop; a window shown normally has to be closed
      // explicitly.
      if (!IsModal()) Close();
      break;
  }
}

void TLXForm::CloseButtonClick(TObject*) {
  SetModalResult(mrCancel);
  if (!IsModal()) Close();
}

// ---- Handlers of the definitions and relation units ----

void TLXForm::DefsResize(TObject*) {
  if (!IsDestroying()) definitions_->DefsResize();
}

void TLXForm::DefPopupPopup(TObject*) { definitions_->DefPopupPopup(); }

void TLXForm::ViewTabsChange(TObject*) { relations_->ViewTabsChange(); }

void TLXForm::SynonymsClick(TObject*) { relations_->SynonymsClick(); }

void TLXForm::SynonymsDblClick(TObject*) { relations_->SynonymsDblClick(); }

void TLXForm::SynonymsDrawItem(TObject*, int index, const TRect& rect, TOwnerDrawState state) {
  relations_->SynonymsDrawItem(index, rect, state);
}

void TLXForm::SynonymsKeyPress(TObject*, char16_t& key) { relations_->SynonymsKeyPress(key); }

void TLXForm::ChangeOrder(TObject* sender) {
  if (auto* button = dynamic_cast<TSpeedButton*>(sender)) relations_->ChangeOrder(*button);
}

// ---- The keyword box ----

void TLXForm::KeyWordChange(TObject*) {
  const bool hasText = !TrimText(KeyWord->Text()).empty();
  SearchButton->SetEnabled(hasText);
  SpeechBut->SetEnabled(hasText && SpeechAvailable);
}

void TLXForm::KeyWordDropDown(TObject*) { HideSuggestions(); }

void TLXForm::KeyWordExit(TObject*) { HideSuggestions(); }

void TLXForm::KeyWordKeyDown(TObject*, uint16_t& key, TShiftState shift) {
  if (Database) Database->LoadIndex();
  const bool dropped = KeyWord->DroppedDown();
  if (key == VK_DELETE && dropped) {
    if (int entry = HighlightedHistoryEntry(); entry >= 0) DeleteHistoryEntry(entry);
  } else if (key == VK_RETURN && dropped) {
    // The highlighted entry becomes the text first, because the posted lookup reads the box. A
    // click event from the same choice finds the request pending and adds no second lookup.
    if (int entry = HighlightedHistoryEntry(); entry >= 0) SetKeyWordText(KeyWord->Item(entry));
    if (!TrimText(KeyWord->Text()).empty()) PostLookup();
  } else if (key == VK_BACK && (shift & ssCtrl)) {
    const std::u16string text = KeyWord->Text();
    // Only the first `keep` characters survive, including nothing beyond the cut: for "red apple"
    // a value of 4 leaves "red " with the caret at its end.
    const size_t keep = CtrlBackspaceKeeps(text, size_t(KeyWord->SelStart()));
    SetKeyWordText(text.substr(0, keep));
    KeyWord->SetSelStart(int(keep));
    // Called by hand so that the search and speech buttons follow the shortened text.
    KeyWordChange(KeyWord);
    key = 0;
    return;
  }
  // The list keys scroll the definitions, unless the open history list is being browsed.
  if (dropped || Synonyms->Focused()) return;
  WPARAM code;
  switch (key) {
    case VK_NEXT:
      code = SB_PAGEDOWN;
      break;
    case VK_PRIOR:
      code = SB_PAGEUP;
      break;
    case VK_DOWN:
      code = SB_LINEDOWN;
      break;
    case VK_UP:
      code = SB_LINEUP;
      break;
    default:
      return;
  }
  // Brings the page with the definitions to the front, so that the scrolling can be seen.
  Pages->SetActivePageIndex(0);
  KeyWord->SetDroppedDown(false);
  Defs->Perform(WM_VSCROLL, code, 0);
  // Consumes the key; otherwise Up and Down would also step through the box's history items.
  key = 0;
}

void TLXForm::KeyWordKeyPress(TObject*, char16_t& key) {
  // Ctrl+Backspace's own character; the key-down handler has done the deleting.
  if (key == 127) key = 0;
}

void TLXForm::KeyWordClick(TObject*) {
  // Moving through the open list raises clicks too; only a choice with the list closed starts a
  // lookup.
  if (!KeyWord->DroppedDown()) PostLookup();
}

void TLXForm::KeyWordSuggest(TObject*) {
  // Suggestions belong to a box in use: none are fetched for a hidden window or after the focus
  // has moved on.
  if (!Visible() || ActiveControl() != KeyWord) return;
  const std::u16string text(TrimText(KeyWord->Text()));
  switch (KeyWordSuggestAction(text, LastSuggested)) {
    case TSuggestAction::Nothing:
      break;
    case TSuggestAction::Clear:
      KeyWord->ClearSuggestions();
      break;
    case TSuggestAction::Ask:
      GetSuggestions(text, KeyWord->Suggestions());
      // Remembered only after GetSuggestions has returned, so a call that throws doesn't count as
      // asked.
      LastSuggested = text;
      break;
  }
}

void TLXForm::SearchButtonClick(TObject*) {
  // When the box takes a suggestion, this handler starts no lookup of its own.
  if (KeyWord->AcceptSuggestion()) return;
  KeyWord->SelectAll();
  LookupKeyWord();
}

// ---- History ----

namespace {

// Navigating holds from a Previous or Next click to the end of the lookup it starts, however
// that lookup ends.
struct TNavigation {
  // DoLookup clears the flag too, but only once the file is open; this guard covers the ways out
  // before that, such as an empty word or a missing dictionary.
  explicit TNavigation(bool& flag) : flag_(flag) { flag_ = true; }
  ~TNavigation() { flag_ = false; }
  bool& flag_;
};

}  // namespace

void TLXForm::PreviousButClick(TObject*) {
  // The current word is passed along because after a failed lookup it may not be in the history at
  // all.
  const int target = history_.PreviousTarget(CurrentWord);
  if (target < 0) return;
  SetKeyWordText(KeyWord->Item(target));
  {
    TNavigation navigating(Navigating);
    LookupKeyWord();
  }
  // Asked after the lookup, which has moved the position in the history.
  ForwardBut->SetEnabled(history_.CanGoForward());
}

void TLXForm::ForwardButClick(TObject*) {
  const int target = history_.NextTarget();
  if (target >= 0) {
    TNavigation navigating(Navigating);
    SetKeyWordText(KeyWord->Item(target));
    LookupKeyWord();
  }
  // Refreshed even without a target, so a button left enabled at the newest entry is disabled by
  // the click.
  ForwardBut->SetEnabled(history_.CanGoForward());
}

}  // namespace lx
