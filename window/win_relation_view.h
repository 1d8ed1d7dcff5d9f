// The word list of the lookup window under its tab strip: the views of the lookup result
// (relation_lists), the owner-drawn list with bold basic words and blue usage labels, the "+"
// and "-" buttons that follow a relation deeper, and the "Nearest" list of index neighbours.
// The window owns it and the controls; its published handlers call the ones here.
#pragma once

#include <cstdint>
#include <string>

#include "common/string_list.h"
#include "engine/word_tables.h"
#include "ui/types.h"
#include "window/relation_lists.h"

namespace lx {

class TTabControl;
class TListBox;
class TPanel;
class TSpeedButton;
class TLXDatabase;
class TDefinitionsView;

struct TRelationControls {
  TTabControl* ViewTabs = nullptr;
  TListBox* Synonyms = nullptr;
  TPanel* PlusMinus = nullptr;
  TSpeedButton* Plus = nullptr;
  TSpeedButton* Minus = nullptr;
};

// The window's fields of the shown view (0..11 a relation type, kViewSynonyms, kViewNearest)
// and its depth; whether "+" and "-" are enabled is the buttons' own state.
struct TRelationFields {
  uint8_t& View;
  int& Depth;
};

struct TRelationFieldValues {
  uint8_t View = kViewSynonyms;
  int Depth = 1;
  TRelationFields Refs() { return {View, Depth}; }
};

class IRelationHost {
 public:
  virtual ~IRelationHost() = default;
  virtual TLXDatabase* Database() = 0;
  virtual TUsageMasks UsageMasks() = 0;
  virtual bool BoldBasic() = 0;
  // Whether a list word is drawn bold; `flags` are its item's usage flags, whose basic-word bit
  // the list keeps only while BoldBasic is on.
  virtual bool IsBoldWord(const std::u16string& word, TUsageFlags flags) = 0;
  // How many index neighbours Nearest asks for on each side.
  virtual int NearestCount() = 0;
  // The window's own update of the "+"/"-" panel, which calls UpdatePlusMinus here first.
  virtual void UpdatePlusMinus() = 0;
  // Looks a list word up and gives the keyword box the focus.
  virtual void LookupListWord(const std::u16string& word) = 0;
};

class TRelationView {
 public:
  TRelationView(IRelationHost& host, const TRelationControls& controls,
                TDefinitionsView& definitions, TRelationFields fields);

  int View() const { return fields_.View; }
  void SetView(int view) { fields_.View = uint8_t(view); }
  int Depth() const { return fields_.Depth; }
  // The fields and the buttons as one state.
  TRelationState State() const;

  // Tabs of the views the result offers; the shown one selected, without a change event.
  void BuildViewTabs();
  // The window's base behaviour of UpdatePlusMinus.
  void UpdatePlusMinus();
  void FillSynonymList(const TStringList<TUsageFlags>& source, int selectIndex);
  void ShowRelation(int view);
  // After the word-type filter or the selected sense changed.
  void RefreshRelation();
  // The index words around `word` (the last search's when empty), the word selected in the
  // middle of the list.
  void ShowNearest(const std::u16string& word);
  // The selected item with no-break spaces as spaces, or empty.
  std::u16string GetSelectedSynonym() const;
  // For the window's ClearDisplay.
  void ClearTabs();
  void ClearList();

  // Handlers.
  void ViewTabsChange();
  // `tag` is the button's: 1 for "+", -1 for "-".
  void ChangeOrder(int tag);
  void ChangeOrder(TSpeedButton& button);
  void SynonymsDrawItem(int index, const TRect& rect, TOwnerDrawState state);
  void SynonymsClick();
  void SynonymsDblClick();
  void SynonymsKeyPress(char16_t& key);

 private:
  TLXDatabase* LookupDatabase() const;
  bool NearestTabSelected() const;
  int SelectedTabView() const;
  void Apply(const TRelationState& state);

  IRelationHost& host_;
  TRelationControls controls_;
  TDefinitionsView& definitions_;
  TRelationFields fields_;
};

}  // namespace lx
