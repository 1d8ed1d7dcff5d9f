/*
 * Connects a lookup window to the two views that draw its lookup result. Calls run both ways: what
 * the window asks of its IDefinitionsLayout and IRelationLists is forwarded to the views, and what
 * the views need comes back through host objects that read the form's fields or call its
 * operations. Both units hold one shared definitions view, which lives until the last of them lets
 * go. References to the form and its fields are kept throughout, so the form must outlive these
 * objects, and its controls must exist before they are made.
 */
#include "window/win_lookup_views.h"

#include "ui/win_list_box.h"
#include "ui/win_lx_combo_box.h"
#include "ui/win_speed_button.h"
#include "ui/win_tab_control.h"
#include "window/win_lxform.h"
#include "window/win_def_controls.h"
#include "window/win_definitions_view.h"
#include "window/win_relation_view.h"

namespace lx {

namespace {

// What the definitions area asks the window.
class TFormDefinitionsHost : public IDefinitionsHost {
 public:
  explicit TFormDefinitionsHost(TLXForm& form) : form_(form) {}

  bool IsUsageAllowed(TUsageFlags flags) const override { return form_.IsUsageAllowed(flags); }
  bool ShowUsageLabel(TUsageFlags flags) const override { return form_.ShowUsageLabel(flags); }
  // Asked through the window, so that a descendant's FormatDisplayWord takes part; the window's
  // own version ends in TFormDefinitions below.
  std::u16string FormatDisplayWord(const std::u16string& word) override {
    return form_.FormatDisplayWord(word);
  }
  bool WantEntryHeader(int senseIndex, const std::u16string& typeName) override {
    return form_.WantEntryHeader(senseIndex, typeName);
  }
  TLXDatabase* Database() override { return form_.Database; }
  std::u16string CurrentWord() override { return form_.CurrentWord; }
  // Filled from the window's fields at each call, so an option changed there counts the next time
  // the view asks, with no notice needed.
  TDefsOptions DefsOptions() override {
    TDefsOptions o;
    o.ShowExamples = form_.ShowExamples;
    o.ShowDerived = form_.ShowDerived;
    o.ShowPron = form_.ShowPron;
    o.BoldBasic = form_.BoldBasic;
    o.EnglishVariety = form_.Usage.EnglishVariety;
    o.Masks = {form_.Usage.HideVulgar, form_.Usage.HiddenRegions, form_.Usage.LabelledRegions};
    return o;
  }
  TDefsColors DefsColors() override {
    return {form_.UsageColour, form_.ExampleColour, form_.PronColour, form_.HighlightColour};
  }
  void SkipNextResize() override { form_.SkipNextResize(); }
  // The text must be set, because the posted lookup reads its word from the keyword box. Posting
  // matters too: a lookup frees the area's controls, and the label whose click led here may be one
  // of them.
  void LookupPending(const std::u16string& word) override {
    form_.SetKeyWordText(word);
    form_.PostLookup();
  }
  std::u16string KeyWordText() override { return form_.GetKeyWordText(); }
  std::u16string CleanWord(const std::u16string& text) override { return form_.CleanWord(text); }
  void WordTypeFilterReset() override { form_.EnableWordTypeButtons(true); }
  void RefreshRelation() override { form_.RefreshRelation(); }
  void PronLabelClick(TPronLabel& label) override { form_.PlayPronunciation(label.Clip, true); }
  TNotifyEvent PronClickHandler() override { return form_.OnPronClick; }
  // Without this an item selected earlier would stay the window's choice for copying as soon as no
  // box has the focus.
  void DefEditEntered() override {
    if (form_.Synonyms) form_.Synonyms->SetItemIndex(-1);
  }
  void CopyTextToClipboard(const std::u16string& text) override { lx::CopyTextToClipboard(text); }

 private:
  TLXForm& form_;
};

// The area's view with its host; shared by both units, so either can go first.
struct TSharedDefinitions {
  // Both lists are filled by position, so their order must match the members of TDefsControls and
  // TDefsFields. The controls go in as pointers, the fields as references: what the view writes
  // lands in the form itself.
  explicit TSharedDefinitions(TLXForm& form)
      : Host(form),
        View(Host,
             TDefsControls{form.Defs, form.InfoPanel, form.DefPopup, form.DefMenLookup,
                           form.DefMenCopy, form.KeyWord, form.ViewTabs},
             TDefsFields{form.LaidOutWidth, form.FirstHeadingTop, form.FirstDefBox, form.LastDefBox,
                         form.FocusedDefBox, form.SelectedSense, form.FirstPronLabel,
                         form.HeadingUsage, form.HighlightCleared}) {}
  // Must stay declared before View, which is built with a reference to it and destroyed first.
  TFormDefinitionsHost Host;
  TDefinitionsView View;
};

class TFormDefinitions : public IDefinitionsLayout {
 public:
  explicit TFormDefinitions(std::shared_ptr<TSharedDefinitions> shared)
      : shared_(std::move(shared)) {}

  void ShowDefinitions() override { View().ShowDefinitions(); }
  void ClearDefs() override { View().ClearDefs(); }
  void ShowInfoPanel(const std::u16string& word) override { View().ShowInfoPanel(word); }
  // Calls the free function directly. The window's FormatDisplayWord forwards to this method, so
  // going back through the window would never end.
  std::u16string FormatDisplayWord(const std::u16string& word) override {
    return lx::FormatDisplayWord(word);
  }
  void AddPronunciationAndUsage(const std::u16string& word, TWordType wordType, TLabel* headLabel,
                                int numberWidth, int& y) override {
    View().AddPronunciationAndUsage(word, wordType, headLabel, numberWidth, y);
  }
  void UnselectSense() override { View().UnselectSense(); }
  void DefsResize() override { View().DefsResize(); }
  void DefPopupPopup() override { View().DefPopupPopup(); }

 private:
  TDefinitionsView& View() { return shared_->View; }
  std::shared_ptr<TSharedDefinitions> shared_;
};

// What the word list asks the window.
class TFormRelationHost : public IRelationHost {
 public:
  explicit TFormRelationHost(TLXForm& form) : form_(form) {}
  TLXDatabase* Database() override { return form_.Database; }
  TUsageMasks UsageMasks() override {
    return {form_.Usage.HideVulgar, form_.Usage.HiddenRegions, form_.Usage.LabelledRegions};
  }
  bool BoldBasic() override { return form_.BoldBasic; }
  bool IsBoldWord(const std::u16string& word, TUsageFlags flags) override {
    return form_.IsBoldListWord(word, flags);
  }
  int NearestCount() override { return form_.NearestCount; }
  void UpdatePlusMinus() override { form_.UpdatePlusMinus(); }
  // Runs the lookup at once, unlike LookupPending. The list has been refilled by the time this
  // returns, so an item index taken before the call no longer holds.
  void LookupListWord(const std::u16string& word) override {
    form_.LookupWord(word);
    if (form_.KeyWord) form_.KeyWord->SetFocus();
  }

 private:
  TLXForm& form_;
};

class TFormRelations : public IRelationLists {
 public:
  TFormRelations(TLXForm& form, std::shared_ptr<TSharedDefinitions> shared)
      : shared_(std::move(shared)),
        host_(form),
        view_(
            host_,
            TRelationControls{form.ViewTabs, form.Synonyms, form.PlusMinus, form.Plus, form.Minus},
            shared_->View, TRelationFields{form.View, form.Depth}) {}

  void BuildViewTabs() override { view_.BuildViewTabs(); }
  void UpdatePlusMinus() override { view_.UpdatePlusMinus(); }
  void FillSynonymList(const TWordLookup::TWordList& source, int selectIndex) override {
    view_.FillSynonymList(source, selectIndex);
  }
  void ShowRelation(TRelationType type) override { view_.ShowRelation(type); }
  void RefreshRelation() override { view_.RefreshRelation(); }
  void ShowNearest(const std::u16string& word) override { view_.ShowNearest(word); }
  void ViewTabsChange() override { view_.ViewTabsChange(); }
  void ChangeOrder(TSpeedButton& button) override { view_.ChangeOrder(button); }
  void SynonymsDrawItem(int index, const TRect& rect, TOwnerDrawState state) override {
    view_.SynonymsDrawItem(index, rect, state);
  }
  void SynonymsClick() override { view_.SynonymsClick(); }
  void SynonymsDblClick() override { view_.SynonymsDblClick(); }
  void SynonymsKeyPress(char16_t& key) override { view_.SynonymsKeyPress(key); }

 private:
  // The order of these three members counts: view_ is built from host_ and from the view inside
  // shared_, so both must exist before it and outlast it.
  std::shared_ptr<TSharedDefinitions> shared_;
  TFormRelationHost host_;
  TRelationView view_;
};

}  // namespace

TLookupViews MakeLookupViews(TLXForm& form) {
  auto shared = std::make_shared<TSharedDefinitions>(form);
  TLookupViews views;
  // The first unit takes a copy of the pointer and the second takes over the local one, which
  // leaves exactly two owners.
  views.Relations = std::make_unique<TFormRelations>(form, shared);
  views.Definitions = std::make_unique<TFormDefinitions>(std::move(shared));
  return views;
}

void InstallLookupViews(TLXForm& form) {
  // A form without these areas keeps the window's stand-ins.
  if (!form.Defs || !form.InfoPanel || !form.ViewTabs || !form.Synonyms) return;
  // Both units come from a single call so that they share one view. Taken from separate calls, the
  // word list would mark senses in a view other than the one the window shows.
  TLookupViews views = MakeLookupViews(form);
  form.SetDefinitionsLayout(std::move(views.Definitions));
  form.SetRelationLists(std::move(views.Relations));
}

}  // namespace lx
