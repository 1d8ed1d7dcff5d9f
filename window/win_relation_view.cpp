#include "window/win_relation_view.h"

#include <algorithm>
#include <vector>

#include "engine/database.h"
#include "engine/word_lookup.h"
#include "ui/win_busy_cursor.h"
#include "ui/win_list_box.h"
#include "ui/win_panel.h"
#include "ui/win_speed_button.h"
#include "ui/win_tab_control.h"
#include "window/lookup_text.h"
#include "window/win_definitions_view.h"

namespace lx {

TRelationView::TRelationView(IRelationHost& host, const TRelationControls& controls,
                             TDefinitionsView& definitions, TRelationFields fields)
    : host_(host), controls_(controls), definitions_(definitions), fields_(fields) {}

// A snapshot for the list functions to work on; changes to it have no effect until Apply. A
// missing button counts as disabled.
TRelationState TRelationView::State() const {
  TRelationState s;
  s.View = fields_.View;
  s.Depth = fields_.Depth;
  s.PlusEnabled = controls_.Plus && controls_.Plus->Enabled();
  s.MinusEnabled = controls_.Minus && controls_.Minus->Enabled();
  return s;
}

// The counterpart of State. It must run before anything that reads the fields again, such as
// another State call or the building of the tabs.
void TRelationView::Apply(const TRelationState& s) {
  fields_.View = uint8_t(s.View);
  fields_.Depth = s.Depth;
  if (controls_.Plus) controls_.Plus->SetEnabled(s.PlusEnabled);
  if (controls_.Minus) controls_.Minus->SetEnabled(s.MinusEnabled);
}

TLXDatabase* TRelationView::LookupDatabase() const { return host_.Database(); }

// Gives -1 when no tab is selected or there are no tabs, as after ClearTabs. The view is found
// from the caption, not the index, so it doesn't depend on which tabs are present.
int TRelationView::SelectedTabView() const {
  const int index = controls_.ViewTabs->TabIndex();
  const std::vector<std::u16string> tabs = controls_.ViewTabs->Tabs();
  if (index < 0 || index >= int(tabs.size())) return -1;
  return ViewOfCaption(tabs[size_t(index)]);
}

bool TRelationView::NearestTabSelected() const { return SelectedTabView() == kViewNearest; }

// Without a database only the Nearest tab is offered. The captions are set before the index, which
// refers to them.
void TRelationView::BuildViewTabs() {
  TLXDatabase* database = LookupDatabase();
  TViewTabs tabs;
  if (database)
    tabs = lx::BuildViewTabs(database->WordLookup(), fields_.View);
  else
    tabs.Captions.emplace_back(kNearestCaption);
  controls_.ViewTabs->SetTabs(tabs.Captions);
  controls_.ViewTabs->SetTabIndex(tabs.Selected);
  host_.UpdatePlusMinus();
}

void TRelationView::UpdatePlusMinus() {
  TPanel* panel = controls_.PlusMinus;
  if (!panel) return;
  const bool visible = State().PlusMinusVisible();
  panel->SetVisible(visible);
  if (!visible) return;
  const TPoint at = PlusMinusPlace(controls_.Synonyms->BoundsRect(), panel->Width(),
                                   GetSystemMetrics(SM_CXVSCROLL));
  panel->SetBounds(at.x, at.y, panel->Width(), panel->Height());
  // Over the list: a sibling made later lies below the earlier ones, and the list would hide it.
  panel->BringToFront();
  // Depth 1 is the lowest, so minus is off there and on from depth 2. This overrides what Apply
  // set, but only while the panel is visible.
  if (controls_.Minus) controls_.Minus->SetEnabled(fields_.Depth > 1);
}

void TRelationView::FillSynonymList(const TStringList<TUsageFlags>& source, int selectIndex) {
  const TFilledWordList list =
      FillWordList(source, selectIndex, host_.UsageMasks(), host_.BoldBasic());
  TListBox& box = *controls_.Synonyms;
  std::vector<std::u16string> texts;
  std::vector<intptr_t> flags;
  texts.reserve(list.Items.size());
  flags.reserve(list.Items.size());
  for (const auto& item : list.Items) {
    texts.push_back(item.Text);
    flags.push_back(intptr_t(item.Object));
  }
  box.SetItems(texts, flags);
  box.SetItemIndex(list.Selected);
  definitions_.HighlightSensesWith(u"");
}

void TRelationView::ShowRelation(int view) {
  TLXDatabase* database = LookupDatabase();
  if (!database) return;
  TBusyCursor busy;
  TRelationState state = State();
  const TWordLookup::TWordList list = ShowRelationList(database->WordLookup(), state, view);
  Apply(state);
  FillSynonymList(list, -1);
}

// The corrected state is applied first because ShowRelation takes its own snapshot from the
// fields. The tabs are rebuilt last, so that the selected one matches the view that was finally
// shown.
void TRelationView::RefreshRelation() {
  TLXDatabase* database = LookupDatabase();
  if (!database) return;
  TRelationState state = State();
  RefreshRelationView(database->WordLookup(), state);
  Apply(state);
  ShowRelation(state.View);
  BuildViewTabs();
}

void TRelationView::ShowNearest(const std::u16string& word) {
  TLXDatabase* database = LookupDatabase();
  if (!database) return;
  fields_.View = kViewNearest;
  const TNearestWords nearest = NearestWords(*database, word, host_.NearestCount());
  FillSynonymList(nearest.Words, nearest.Selected);
  // The word in the middle of the list.
  TListBox& box = *controls_.Synonyms;
  // With a client height of 200 and items 16 high, 200 / 32 gives 6 rows above the word: item 20
  // puts item 14 on top, while item 3 would give -3 and is held at 0. The minimum of 1 prevents a
  // division by zero.
  const int itemHeight = std::max(1, box.ItemHeight());
  box.SetTopIndex(std::max(0, box.ItemIndex() - box.ClientHeight() / (2 * itemHeight)));
}

std::u16string TRelationView::GetSelectedSynonym() const {
  const TListBox& box = *controls_.Synonyms;
  const int index = box.ItemIndex();
  if (index < 0 || index >= box.Count()) return {};
  return NoBreakSpacesToSpaces(box.Item(index));
}

void TRelationView::ClearTabs() { controls_.ViewTabs->SetTabs({}); }

void TRelationView::ClearList() { controls_.Synonyms->Clear(); }

// A newly chosen tab starts at depth 1. With no valid tab the list stays as it is, but the plus
// and minus panel is still updated.
void TRelationView::ViewTabsChange() {
  fields_.Depth = 1;
  const int view = SelectedTabView();
  if (view == kViewNearest) {
    ShowNearest(u"");
  } else if (view >= 0) {
    fields_.View = uint8_t(view);
    ShowRelation(view);
  }
  host_.UpdatePlusMinus();
}

// On the Nearest tab there is no depth to change, so the list is just shown again. Otherwise only
// views numbered below rtSynonyms go on; the keys pass 1 for plus and -1 for minus, the buttons
// their own tag.
void TRelationView::ChangeOrder(int tag) {
  if (NearestTabSelected()) {
    ShowNearest(u"");
    return;
  }
  TLXDatabase* database = LookupDatabase();
  const int view = SelectedTabView();
  if (!database || view < 0 || view >= rtSynonyms) return;
  TBusyCursor busy;
  TRelationState state = State();
  const TWordLookup::TWordList list = ChangeRelationDepth(database->WordLookup(), state, view, tag);
  Apply(state);
  FillSynonymList(list, -1);
}

void TRelationView::ChangeOrder(TSpeedButton& button) { ChangeOrder(int(button.Tag())); }

void TRelationView::SynonymsDrawItem(int index, const TRect& rect, TOwnerDrawState state) {
  TListBox& box = *controls_.Synonyms;
  if (index < 0 || index >= box.Count()) return;
  TCanvas& canvas = box.Canvas();
  canvas.FillRect(rect);
  const TItemParts parts = SplitItemLabel(box.Item(index));
  if (host_.IsBoldWord(parts.Word, TUsageFlags(box.ItemData(index))))
    canvas.Font().SetStyle(canvas.Font().Style() | fsBold);
  canvas.TextOut(rect.left + 2, rect.top, parts.Word);
  if (parts.Label.empty()) return;
  const TColor color = canvas.Font().Color();
  if (!(state & odSelected)) canvas.Font().SetColor(clBlue);
  canvas.TextOut(canvas.PenPos().x + 1, rect.top, parts.Label);
  canvas.Font().SetColor(color);
}

// Marks senses only in the synonyms view and only while no sense is selected. An invalid index
// passes an empty word, which clears the marks.
void TRelationView::SynonymsClick() {
  if (fields_.View != kViewSynonyms || definitions_.SelectedSense()) return;
  const TListBox& box = *controls_.Synonyms;
  const int index = box.ItemIndex();
  definitions_.HighlightSensesWith(index >= 0 && index < box.Count() ? box.Item(index) : u"");
}

void TRelationView::SynonymsDblClick() {
  const TListBox& box = *controls_.Synonyms;
  const int index = box.ItemIndex();
  if (index < 0 || index >= box.Count()) return;
  const std::u16string selected = GetSelectedSynonym();
  if (selected == kNearestPager) {
    // Only the pagers of the Nearest list do something: they page it.
    if (controls_.ViewTabs->TabIndex() != 0) return;
    // An empty target means there is no page to go to, and the list stays. Otherwise the target
    // word, without its label, becomes the centre of a new Nearest list.
    const std::u16string target = NearestPageTarget(box.Items(), index);
    if (!target.empty()) ShowNearest(ItemWord(target));
    return;
  }
  const std::u16string word = ItemWord(selected);
  if (!word.empty()) host_.LookupListWord(word);
}

// Setting the key to 0 marks it as used. Enter without a selection, or plus or minus while the
// panel is hidden or the button is disabled, leaves the key for the list's own handling.
void TRelationView::SynonymsKeyPress(char16_t& key) {
  switch (key) {
    case u'\r':
      if (controls_.Synonyms->ItemIndex() >= 0) {
        key = 0;
        SynonymsDblClick();
      }
      break;
    case u'+':
    case u'-': {
      TSpeedButton* button = key == u'+' ? controls_.Plus : controls_.Minus;
      if (controls_.PlusMinus && controls_.PlusMinus->Visible() && button && button->Enabled()) {
        key = 0;
        ChangeOrder(button == controls_.Plus ? 1 : -1);
      }
      break;
    }
    default:
      break;
  }
}

}  // namespace lx
