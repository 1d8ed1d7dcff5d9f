/*
 * Shows the entry of the current word as controls in a scroll box and keeps the selected and
 * highlighted senses in step with the lookup. ShowDefinitions clears the old controls, has
 * TDefinitionsLayout compute a plan of items, and MakeControls turns these into labels and boxes
 * wired to the host. The fields point at controls inside the scroll box, so they must be reset
 * whenever those are freed, which ClearDefs does. A sense is identified across layouts by its
 * index, held in its number label's Tag. Clicks on words and senses end in calls to the host,
 * which carries out lookups and refreshes the relation list.
 */
#include "window/win_definitions_view.h"

#include <vector>

#include "engine/database.h"
#include "engine/synset.h"
#include "engine/word_lookup.h"
#include "ui/win_drawing_off.h"
#include "ui/win_form.h"
#include "ui/win_menu_item.h"
#include "ui/win_panel.h"
#include "ui/win_popup_menu.h"
#include "ui/win_scroll_box.h"
#include "window/relation_lists.h"
#include "window/win_def_controls.h"
#include "window/win_text_measurer.h"

namespace lx {

namespace {

// Colours without a case of their own fall back to the one passed in, which MakeControl takes from
// the control's current font.
TColor ColorOf(TDefColor c, const TDefsColors& colors, TColor standard) {
  switch (c) {
    case TDefColor::Usage:
      return colors.Usage;
    case TDefColor::Example:
      return colors.Example;
    case TDefColor::Pron:
      return colors.Pron;
    case TDefColor::Navy:
      return clNavy;
    case TDefColor::Blue:
      return clBlue;
    default:
      return standard;
  }
}

}  // namespace

TDefinitionsView::TDefinitionsView(IDefinitionsHost& host, const TDefsControls& controls,
                                   TDefsFields fields)
    : host_(host), controls_(controls), fields_(fields) {}

TDefinitionsView::~TDefinitionsView() = default;

// The cast, here and in the accessors below, gives null when the field is empty or holds another
// kind of control, so callers must test the result.
TDefEdit* TDefinitionsView::FirstDefBox() const {
  return dynamic_cast<TDefEdit*>(fields_.FirstDefBox);
}
TDefEdit* TDefinitionsView::LastDefBox() const {
  return dynamic_cast<TDefEdit*>(fields_.LastDefBox);
}
TDefEdit* TDefinitionsView::FocusedDefBox() const {
  return dynamic_cast<TDefEdit*>(fields_.FocusedDefBox);
}
TSenseNumberLabel* TDefinitionsView::SelectedSense() const {
  return dynamic_cast<TSenseNumberLabel*>(fields_.SelectedSense);
}
TPronLabel* TDefinitionsView::FirstPronLabel() const {
  return dynamic_cast<TPronLabel*>(fields_.FirstPronLabel);
}

// The count is read again on each pass because a freed control drops out of its parent's list.
// Taking the last one leaves the indexes of the others unchanged.
void TDefinitionsView::FreeControls(TWinControl* parent) {
  while (parent->ControlCount() > 0) TComponent::Free(parent->Controls(parent->ControlCount() - 1));
}

void TDefinitionsView::ClearDefs() {
  TScrollBox& defs = *controls_.Defs;
  TDrawingOff drawingOff(defs);
  // Alignment is off while the controls go, so the box is not rearranged after each one.
  defs.DisableAlign();
  FreeControls(&defs);
  defs.EnableAlign();
  if (controls_.InfoPanel) controls_.InfoPanel->Hide();
  // These fields referred to controls that have just been freed; left as they were, the accessors
  // would cast dangling pointers.
  fields_.FirstPronLabel = nullptr;
  fields_.FirstDefBox = fields_.LastDefBox = fields_.FocusedDefBox = nullptr;
  fields_.SelectedSense = nullptr;
}

void TDefinitionsView::ShowDefinitions() {
  fields_.FirstPronLabel = nullptr;
  TScrollBox& defs = *controls_.Defs;
  if (TForm* form = defs.ParentForm(); form && !form->Visible()) host_.SkipNextResize();
  // DefsResize compares against this width, so a resize that changes the height alone does not
  // rebuild the entry.
  fields_.LaidOutWidth = defs.Width();
  // The old entry goes and the new one comes in one frame.
  TDrawingOff drawingOff(defs);
  ClearDefs();
  const std::u16string word = host_.CurrentWord();
  TLXDatabase* database = host_.Database();
  // With no word or no database the area stays empty, as ClearDefs left it.
  if (word.empty() || !database) return;

  // The bar is hidden before ClientWidth is read, so the layout gets the full width and is told
  // the bar's width separately. It is made visible again once the controls exist.
  defs.VertScrollBar().SetVisible(false);
  fields_.SelectedSense = nullptr;
  fields_.FocusedDefBox = nullptr;
  fields_.FirstHeadingTop = {};
  ShowInfoPanel(word);

  const TDefsOptions options = host_.DefsOptions();
  TDefsPlan plan;
  {
    // The measurer and the layout are needed just for computing the plan; they are gone before any
    // control is made.
    TWinTextMeasurer measurer(defs);
    TDefinitionsLayout layout(*database, host_, measurer, options);
    plan = layout.LayOut(word, defs.ClientWidth(), GetSystemMetrics(SM_CXVSCROLL));
  }
  const std::vector<TControl*> made = MakeControls(plan, options, host_.DefsColors());
  // The plan refers to its items by index, with a negative index for none, and made has the same
  // indexes as plan.Items.
  auto at = [&](int i) { return i < 0 ? nullptr : made[size_t(i)]; };
  fields_.FirstDefBox = static_cast<TDefEdit*>(at(plan.FirstDefBox));
  fields_.LastDefBox = static_cast<TDefEdit*>(at(plan.LastDefBox));
  fields_.FirstPronLabel = static_cast<TPronLabel*>(at(plan.FirstPronLabel));
  fields_.FirstHeadingTop = plan.FirstHeadingTop;
  fields_.HeadingUsage = plan.HeadingUsage;
  defs.VertScrollBar().SetVisible(true);
}

void TDefinitionsView::AddPronunciationAndUsage(const std::u16string& word, TWordType wordType,
                                                TLabel* headLabel, int numberWidth, int& y) {
  TLXDatabase* database = host_.Database();
  if (!database || !headLabel) return;
  TScrollBox& defs = *controls_.Defs;
  const TDefsOptions options = host_.DefsOptions();
  TDefsPlan plan;
  {
    TWinTextMeasurer measurer(defs);
    TDefinitionsLayout layout(*database, host_, measurer, options);
    plan =
        layout.LayOutPronunciationAndUsage(word, wordType, headLabel->BoundsRect(), numberWidth,
                                           defs.ClientWidth(), GetSystemMetrics(SM_CXVSCROLL), y);
  }
  // Making starts at item 1 because the heading already exists as headLabel. made[0] therefore
  // stays null, which is why the test below asks for an index above 0.
  const std::vector<TControl*> made = MakeControls(plan, options, host_.DefsColors(), 1);
  // A pronunciation label found earlier stays the first one; later calls do not replace it.
  if (plan.FirstPronLabel > 0 && !fields_.FirstPronLabel)
    fields_.FirstPronLabel = static_cast<TPronLabel*>(made[size_t(plan.FirstPronLabel)]);
  fields_.HeadingUsage = plan.HeadingUsage;
}

std::vector<TControl*> TDefinitionsView::MakeControls(const TDefsPlan& plan,
                                                      const TDefsOptions& options,
                                                      const TDefsColors& colors, size_t first) {
  TScrollBox& defs = *controls_.Defs;
  defs.DisableAlign();
  // The destructor turns alignment back on even if making a control throws.
  struct TEnable {
    TScrollBox& d;
    ~TEnable() { d.EnableAlign(); }
  } enable{defs};
  // The vector has a slot for every item, including those before first, so plan indexes can be
  // used on it directly.
  std::vector<TControl*> made(plan.Items.size(), nullptr);
  for (size_t i = first; i < plan.Items.size(); ++i)
    made[i] = MakeControl(plan.Items[i], &defs, options, colors);
  // Boxes and numbers know each other by item.
  for (size_t i = first; i < plan.Items.size(); ++i) {
    // Linking needs a second pass: a number and its gloss box refer to each other, so whichever is
    // made first cannot find the other yet. The static casts rely on the plan's indexes naming
    // items of the right kind.
    const TDefItem& item = plan.Items[i];
    if (auto* box = dynamic_cast<TDefEdit*>(made[i]); box && item.SenseLabel >= 0)
      box->SenseLabel = static_cast<TSenseNumberLabel*>(made[size_t(item.SenseLabel)]);
    if (auto* number = dynamic_cast<TSenseNumberLabel*>(made[i]); number && item.GlossBox >= 0)
      number->GlossBox = static_cast<TDefEdit*>(made[size_t(item.GlossBox)]);
  }
  return made;
}

TControl* TDefinitionsView::MakeControl(const TDefItem& item, TWinControl* parent,
                                        const TDefsOptions& options, const TDefsColors& colors) {
  const TRect& b = item.Bounds;
  // Changes just what the item asks for, so an item with no style of its own keeps the font the
  // control already has.
  auto style = [&](TControl* c) {
    TFont& font = c->Font();
    if (item.Style.Styles || item.Style.PronFont || item.Style.Small)
      ApplyTextStyle(font, item.Style);
    if (item.Color != TDefColor::Default) font.SetColor(ColorOf(item.Color, colors, font.Color()));
    if (!item.Hint.empty()) {
      c->SetHint(item.Hint);
      c->SetShowHint(true);
    }
    if (item.HandCursor) c->SetCursor(crHandPoint);
  };
  // The order matters. The area's font is assigned before the item's style, which it would
  // otherwise overwrite, and the bounds are set after the caption so that the planned rectangle is
  // the one that stays.
  auto place = [&](TLabel* label) {
    label->SetShowAccelChar(false);
    label->SetParent(parent);
    // The info panel's labels too are in the area's font.
    if (parent != controls_.Defs) label->Font().Assign(controls_.Defs->Font());
    style(label);
    if (item.WordWrap) {
      label->SetAutoSize(false);
      label->SetWordWrap(true);
    }
    label->SetCaption(item.Caption);
    label->SetBounds(b.left, b.top, b.Width(), b.Height());
    return label;
  };
  // The word is read from the sender's caption at the time of the click, so one handler serves
  // every label that looks up its own caption.
  auto lookUpCaption = [this](TObject* sender) {
    LookUp(SuperscriptToMark(static_cast<TLabel*>(sender)->Caption()));
  };

  switch (item.Kind) {
    case TDefItemKind::Heading: {
      auto* label = new TLabelWithHeadLink(parent);
      label->HeadWord = item.Word;
      place(label);
      // Capturing the label is sound because the handler is stored in the label itself and goes
      // with it.
      label->OnDblClick = [this, label](TObject*) {
        if (!label->HeadWord.empty()) LookUp(label->HeadWord);
      };
      return label;
    }
    case TDefItemKind::SoundClip: {
      auto* label = new TPronLabel(parent);
      label->Clip = item.Clip;
      place(label);
      label->OnClick = [this, label](TObject*) { host_.PronLabelClick(*label); };
      return label;
    }
    case TDefItemKind::Pronunciation: {
      auto* label = new TPronLabel(parent);
      place(label);
      // If the host supplies no handler, the label is plain text: no hand cursor, no word and no
      // click.
      if (TNotifyEvent click = host_.PronClickHandler()) {
        label->SetCursor(crHandPoint);
        label->Text = item.Word;
        label->OnClick = std::move(click);
      }
      return label;
    }
    case TDefItemKind::Usage:
    case TDefItemKind::UsageEquivalent: {
      auto* label = new TUsageLabel(parent);
      place(label);
      // A plain usage line has no click handler; Text is set just for the equivalent, whose click
      // reads it.
      if (item.Kind == TDefItemKind::UsageEquivalent) {
        label->Text = item.Word;
        label->OnClick = [this, label](TObject*) { LookUp(label->Text); };
      }
      return label;
    }
    case TDefItemKind::Gloss:
    case TDefItemKind::Examples: {
      auto* box = new TDefEdit(parent, b.left, b.top, b.Width(), b.Height());
      box->Form = this;
      box->SetParent(parent);
      box->SetPopupMenu(controls_.DefPopup);
      style(box);
      box->SetText(item.Caption);
      // Example boxes get no focus events, so FocusedDefBox never refers to one of them.
      if (item.Kind == TDefItemKind::Gloss) {
        box->OnEnter = [this, box](TObject*) { DefEditEnter(box); };
        box->OnExit = [this, box](TObject*) { DefEditExit(box); };
      }
      box->SetVisible(item.Visible);
      return box;
    }
    case TDefItemKind::SenseNumber: {
      auto* number = new TSenseNumberLabel(parent, b.left, b.top, b.Width(), b.Height());
      number->SetParent(parent);
      style(number);
      number->SetCaption(item.Caption);
      number->WordType = item.WordType;
      // The label must paint its own background, or the colour that HighlightSensesWith sets would
      // not show.
      number->SetTransparent(false);
      // This index ties the label to the lookup result; clicks, GetCurrentSense and the
      // reselection in DefsResize all read it.
      number->SetTag(item.SenseIndex);
      number->OnClick = [this, number](TObject*) { SenseNumberClick(number); };
      return number;
    }
    case TDefItemKind::DerivedWord: {
      // SingleClick decides which of the two events gets the handler; the other stays unset.
      auto* label = place(new TLabel(parent));
      (item.SingleClick ? label->OnClick : label->OnDblClick) = lookUpCaption;
      return label;
    }
    case TDefItemKind::InfoCaption:
    case TDefItemKind::InfoLink: {
      auto* label = new TLabelWithHeadLink(parent);
      place(label);
      if (item.Kind == TDefItemKind::InfoLink) label->OnClick = lookUpCaption;
      return label;
    }
    default:
      return place(new TLabel(parent));
  }
}

void TDefinitionsView::ShowInfoPanel(const std::u16string& word) {
  TPanel* panel = controls_.InfoPanel;
  TLXDatabase* database = host_.Database();
  if (!panel || !database) return;
  // The scroll box is measured, not the panel, because MakeControl gives the panel's labels the
  // scroll box's font.
  TWinTextMeasurer measurer(*controls_.Defs);
  const TInfoPanelPlan plan =
      BuildInfoPanel(word, database->WordLookup(), database->Morpher(), measurer);
  if (!plan.Visible) {
    panel->Hide();
    return;
  }
  panel->DisableAlign();
  FreeControls(panel);
  panel->EnableAlign();
  panel->Show();
  const TDefsColors colors = host_.DefsColors();
  const TDefsOptions options = host_.DefsOptions();
  for (const TDefItem& item : plan.Items) MakeControl(item, panel, options, colors);
  if (plan.ClientHeight > 0) {
    // The plan gives a client height, so the panel's border is added. A panel 60 high with a
    // client height of 56 has a frame of 4, and a planned 80 makes it 84. A planned height of 0
    // leaves the panel's height alone.
    const int frame = panel->Height() - panel->ClientHeight();
    panel->SetHeight(plan.ClientHeight + frame);
  }
}

void TDefinitionsView::LookUp(const std::u16string& word) { host_.LookupPending(word); }

void TDefinitionsView::Highlight(TSenseNumberLabel* label, bool on) {
  // Switching off returns to the area's own font colour, for the number and for its gloss box if
  // it has one.
  const TColor color = on ? host_.DefsColors().Highlight : controls_.Defs->Font().Color();
  label->Font().SetColor(color);
  if (label->GlossBox) label->GlossBox->Font().SetColor(color);
}

void TDefinitionsView::UnselectSense() {
  if (TSenseNumberLabel* selected = SelectedSense()) Highlight(selected, false);
  fields_.SelectedSense = nullptr;
}

const TSynset* TDefinitionsView::GetCurrentSense() const {
  TLXDatabase* database = host_.Database();
  if (!database || host_.CurrentWord().empty()) return nullptr;
  const TSenseNumberLabel* selected = SelectedSense();
  // Without a selection -1 is passed on. The lx:: is needed because the member function of the
  // same name hides the free one.
  return lx::GetCurrentSense(database->WordLookup(), selected ? int(selected->Tag()) : -1);
}

void TDefinitionsView::SenseNumberClick(TSenseNumberLabel* label) {
  TLXDatabase* database = host_.Database();
  if (!database || !label) return;
  const TSenseNumberLabel* selected = SelectedSense();
  // The old index must be read before UnselectSense clears the field, as ClickSenseNumber needs
  // both the old and the new one.
  const int previous = selected ? int(selected->Tag()) : -1;
  UnselectSense();
  const TSenseClick click = ClickSenseNumber(database->WordLookup(), previous, int(label->Tag()));
  // A negative result means that no sense is selected after the click, so the field stays null as
  // UnselectSense left it.
  if (click.Selected >= 0) {
    fields_.SelectedSense = label;
    Highlight(label, true);
  }
  if (click.TypeFilterReset) host_.WordTypeFilterReset();
  // This comes last so that the host finds the new selection already in place when it rebuilds the
  // relation list.
  host_.RefreshRelation();
}

void TDefinitionsView::DefsResize() {
  TScrollBox& defs = *controls_.Defs;
  TLXDatabase* database = host_.Database();
  // There is nothing to lay out again without senses or when the width is unchanged, and a box
  // being destroyed must not get new controls.
  if (defs.IsDestroying() || !database || database->WordLookup().Senses().Empty() ||
      defs.Width() == fields_.LaidOutWidth)
    return;
  if (TForm* form = defs.ParentForm(); form && form->IsDestroying()) return;
  // The selected sense is found again by its index: the new layout's controls may differ in
  // number and order (a pronunciation that now fits beside its heading, say).
  const TSenseNumberLabel* current = SelectedSense();
  // The index is copied out now because ShowDefinitions frees the label that current points to.
  const int selected = current ? int(current->Tag()) : -1;
  ShowDefinitions();
  if (selected < 0) return;
  for (size_t i = 0; i < defs.ControlCount(); ++i) {
    auto* number = dynamic_cast<TSenseNumberLabel*>(defs.Controls(i));
    if (number && number->Tag() == selected) {
      // Just the field and the colours are restored. ClickSenseNumber is not called, so the
      // lookup's own selection is not changed by a resize.
      fields_.SelectedSense = number;
      Highlight(number, true);
      break;
    }
  }
}

void TDefinitionsView::HighlightSensesWith(const std::u16string& word) {
  // When nothing is highlighted, clearing again would walk through all the controls for no result.
  // The flag is set in advance and taken back as soon as one number is highlighted.
  if (word.empty() && fields_.HighlightCleared) return;
  fields_.HighlightCleared = true;
  TLXDatabase* database = host_.Database();
  // Without a database the set is empty, no sense matches, and existing highlights are removed.
  const TWordTypes types = database ? database->WordLookup().TypeSet() : 0;
  TScrollBox& defs = *controls_.Defs;
  bool scrolled = false;
  for (size_t i = 0; i < defs.ControlCount(); ++i) {
    auto* number = dynamic_cast<TSenseNumberLabel*>(defs.Controls(i));
    if (!number) continue;
    // The hint holds the sense's words one per line, which is the form SenseHasSynonym reads. The
    // cheaper type test comes first and leaves out senses whose word type is not in the current
    // set.
    if (!word.empty() && (types & WordTypeBit(number->WordType)) &&
        SenseHasSynonym(number->Hint(), word)) {
      number->SetColor(clAqua);
      number->Font().SetColor(clRed);
      fields_.HighlightCleared = false;
      // Scrolling stops at the first match; following every match would leave the last one in
      // view.
      if (!scrolled) {
        defs.ScrollInView(number);
        scrolled = true;
      }
    } else if (number->Color() != clWindow) {
      number->SetColor(clWindow);
      number->Font().SetColor(defs.Font().Color());
    }
  }
}

void TDefinitionsView::DefEditEnter(TDefEdit* box) {
  fields_.FocusedDefBox = box;
  box->SetSelLength(0);
  host_.DefEditEntered();
}

void TDefinitionsView::DefEditExit(TDefEdit* box) {
  // The test keeps a newer value: if another box has already been entered, the exit of this one
  // must not clear it.
  if (fields_.FocusedDefBox == box) fields_.FocusedDefBox = nullptr;
}

void TDefinitionsView::DefPopupPopup() {
  TPopupMenu* menu = controls_.DefPopup;
  if (!menu) return;
  auto* box = dynamic_cast<TDefEdit*>(menu->PopupComponent());
  // The items act on the box by its window: a new layout may have freed it since.
  HWND handle = box ? box->Handle() : nullptr;
  auto boxOf = [handle] { return dynamic_cast<TDefEdit*>(TWinControl::FromHandle(handle)); };
  if (controls_.LookupItem) {
    // The state is worked out at each opening of the menu, and Lookup is disabled when the menu
    // was not opened on a definition box or nothing is selected.
    controls_.LookupItem->SetEnabled(box && box->SelLength() > 0);
    controls_.LookupItem->OnClick = [boxOf](TObject*) {
      if (TDefEdit* b = boxOf()) b->LookupSelection();
    };
  }
  if (controls_.CopyItem) {
    // The handler is replaced at each opening so that it acts on the box the menu was opened on.
    // Copy needs no selection, since CopySelection then takes the whole text.
    controls_.CopyItem->OnClick = [boxOf](TObject*) {
      if (TDefEdit* b = boxOf()) b->CopySelection();
    };
  }
}

}  // namespace lx
