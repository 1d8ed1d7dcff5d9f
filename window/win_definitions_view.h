// The definitions area of the lookup window as controls: it lays out the lookup result (through
// TDefinitionsLayout) into the window's scroll box and info panel, keeps the selected sense and
// the focused box, and answers the clicks of its labels and the keys of its boxes. The window
// owns it and the controls it works in, and tells it through a host interface what the
// window decides (the options, the lookup in progress, the usage filter).
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "ui/events.h"
#include "window/definitions_layout.h"

namespace lx {

class TForm;
class TScrollBox;
class TPanel;
class TPopupMenu;
class TMenuItem;
class TWinControl;
class TControl;
class TLabel;
class TCustomEdit;
class TLXDatabase;
class TDefEdit;
class TPronLabel;
class TSenseNumberLabel;
class TLabelWithHeadLink;
class TWinTextMeasurer;

// The window's controls that the area works in or hands the focus to.
struct TDefsControls {
  TScrollBox* Defs = nullptr;
  TPanel* InfoPanel = nullptr;
  // The boxes' popup menu and its two items ("Lookup word", "Copy").
  TPopupMenu* DefPopup = nullptr;
  TMenuItem* LookupItem = nullptr;
  TMenuItem* CopyItem = nullptr;
  // Where Tab and Shift+Tab leave a box for.
  TWinControl* KeyWord = nullptr;
  TWinControl* ViewTabs = nullptr;
};

// The window's fields that the area fills and reads. They stay the window's: it forgets the
// focused box and the selected sense itself, and other code reads them.
struct TDefsFields {
  int& LaidOutWidth;
  std::array<int, WordTypeCount>& FirstHeadingTop;
  TCustomEdit*& FirstDefBox;
  TCustomEdit*& LastDefBox;
  TCustomEdit*& FocusedDefBox;
  TLabel*& SelectedSense;
  TLabel*& FirstPronLabel;
  TUsageFlags& HeadingUsage;
  bool& HighlightCleared;
};

// The fields for a view on its own.
struct TDefsFieldValues {
  int LaidOutWidth = 0;
  std::array<int, WordTypeCount> FirstHeadingTop{};
  TCustomEdit* FirstDefBox = nullptr;
  TCustomEdit* LastDefBox = nullptr;
  TCustomEdit* FocusedDefBox = nullptr;
  TLabel* SelectedSense = nullptr;
  TLabel* FirstPronLabel = nullptr;
  TUsageFlags HeadingUsage = 0;
  bool HighlightCleared = false;
  TDefsFields Refs() {
    return {LaidOutWidth,  FirstHeadingTop, FirstDefBox,  LastDefBox,      FocusedDefBox,
            SelectedSense, FirstPronLabel,  HeadingUsage, HighlightCleared};
  }
};

// The colours of the area, set by the window's options.
struct TDefsColors {
  TColor Usage = clBlue;
  TColor Example = clNavy;
  TColor Pron = clMaroon;
  TColor Highlight = clHighlight;
};

class IDefinitionsHost : public IDefsHost {
 public:
  // The database whose lookup result is shown; none before the window has one.
  virtual TLXDatabase* Database() = 0;
  // The word of the current lookup; the area stays empty without one.
  virtual std::u16string CurrentWord() = 0;
  virtual TDefsOptions DefsOptions() = 0;
  virtual TDefsColors DefsColors() = 0;
  // The layout of a hidden window: its own resize to come is not to lay it out again.
  virtual void SkipNextResize() = 0;
  // Sets the keyword text to the word and starts its lookup after the current event.
  virtual void LookupPending(const std::u16string& word) = 0;
  virtual std::u16string KeyWordText() = 0;
  virtual std::u16string CleanWord(const std::u16string& text) = 0;
  // A sense click brought every word type back: the word-type buttons follow.
  virtual void WordTypeFilterReset() = 0;
  // The relation lists follow the selected sense.
  virtual void RefreshRelation() = 0;
  virtual void PronLabelClick(TPronLabel& label) = 0;
  // The window's handler for a click on the pronunciation, or none.
  virtual TNotifyEvent PronClickHandler() = 0;
  // A box took the focus: the word list drops its selection.
  virtual void DefEditEntered() = 0;
  virtual void CopyTextToClipboard(const std::u16string& text) = 0;
};

class TDefinitionsView {
 public:
  TDefinitionsView(IDefinitionsHost& host, const TDefsControls& controls, TDefsFields fields);
  ~TDefinitionsView();
  TDefinitionsView(const TDefinitionsView&) = delete;
  TDefinitionsView& operator=(const TDefinitionsView&) = delete;

  // Lays out the lookup result of the current word; clears the area without one.
  void ShowDefinitions();
  // Frees every control of the area, hides the info panel.
  void ClearDefs();
  void ShowInfoPanel(const std::u16string& word);

  // A width change lays the area out again, keeping the selected sense selected.
  void DefsResize();
  void SenseNumberClick(TSenseNumberLabel* label);
  void UnselectSense();
  // The synset of the selected sense, or of the only sense; none without a word or database.
  const TSynset* GetCurrentSense() const;
  // Marks the numbers of the senses (of the shown word types) that hold the word; an empty word
  // clears the marks.
  void HighlightSensesWith(const std::u16string& word);
  // The boxes' popup: "Lookup word" for a selection, both items bound to the box under it.
  void DefPopupPopup();

  // The pronunciation and usage block after a heading label of the area, as the layout makes it;
  // `y` is the top of what follows.
  void AddPronunciationAndUsage(const std::u16string& word, TWordType wordType, TLabel* headLabel,
                                int numberWidth, int& y);

  int LaidOutWidth() const { return fields_.LaidOutWidth; }
  int FirstHeadingTop(TWordType type) const { return fields_.FirstHeadingTop[type]; }
  TDefEdit* FirstDefBox() const;
  TDefEdit* LastDefBox() const;
  TDefEdit* FocusedDefBox() const;
  TSenseNumberLabel* SelectedSense() const;
  TPronLabel* FirstPronLabel() const;
  TUsageFlags HeadingUsage() const { return fields_.HeadingUsage; }
  bool HighlightCleared() const { return fields_.HighlightCleared; }
  IDefinitionsHost& Host() const { return host_; }
  const TDefsControls& Controls() const { return controls_; }

  // For the boxes.
  void DefEditEnter(TDefEdit* box);
  void DefEditExit(TDefEdit* box);

 private:
  // Makes the items from `first` on; returns the controls of all items (none before `first`).
  std::vector<TControl*> MakeControls(const TDefsPlan& plan, const TDefsOptions& options,
                                      const TDefsColors& colors, size_t first = 0);
  TControl* MakeControl(const TDefItem& item, TWinControl* parent, const TDefsOptions& options,
                        const TDefsColors& colors);
  void Highlight(TSenseNumberLabel* label, bool on);
  void FreeControls(TWinControl* parent);
  // Sets the keyword text and starts its lookup (labels' clicks).
  void LookUp(const std::u16string& word);

  IDefinitionsHost& host_;
  TDefsControls controls_;
  TDefsFields fields_;
};

}  // namespace lx
