// The definitions area and the word list in a real window: the controls the layout makes, where
// they stand with the platform's own measures, what their clicks and keys do, and the drawing of
// the word list.
#include "window/win_definitions_view.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "common/utf8.h"
#include "engine/database.h"
#include "engine/word_lookup.h"
#include "tests/ui/win_ui_support.h"
#include "tests/window/window_fixture.h"
#include "ui/win_edit.h"
#include "ui/win_form.h"
#include "ui/win_graphics.h"
#include "ui/win_list_box.h"
#include "ui/win_menu_item.h"
#include "ui/win_panel.h"
#include "ui/win_popup_menu.h"
#include "ui/win_scroll_box.h"
#include "ui/win_speed_button.h"
#include "ui/win_tab_control.h"
#include "window/win_def_controls.h"
#include "window/win_relation_view.h"

namespace lx {
namespace {

using test::PumpPending;
using test::PumpUntil;
using ::testing::ElementsAre;
using TStrings = std::vector<std::u16string>;

// The window's side: options, the lookup in progress, and what the area asked it to do.
class TTestHost : public IDefinitionsHost, public IRelationHost {
 public:
  // The host owns the database and LookUp() queries it directly. The views reach the same object
  // through Database(), so a sense selected in the area can be read back here.
  TLXDatabase Db;
  std::u16string Word;
  TDefsOptions Options;
  TDefsColors Colors;
  // Each list records one route out of the views: Pending from LookupPending(), Listed from
  // LookupListWord(), Copied from the clipboard call. None of them starts a lookup, so Word and
  // the layout stay put while a test clicks on.
  TStrings Pending, Listed, Copied;
  int Refreshes = 0, TypeResets = 0, PlusMinusUpdates = 0;
  // Not owned. It is null until SetUp() has made the relation view and again once TearDown()
  // starts, so RefreshRelation() and UpdatePlusMinus() test it and then merely count.
  TRelationView* Relations = nullptr;

  // The options are copied into the filter at every question, so a test may change Options after
  // SetUp() and the next lookup or layout sees it. That copy in a const method is why filter_ is
  // mutable.
  bool IsUsageAllowed(TUsageFlags f) const override {
    filter_.Options = Options;
    return filter_.IsUsageAllowed(f);
  }
  bool ShowUsageLabel(TUsageFlags f) const override {
    filter_.Options = Options;
    return filter_.ShowUsageLabel(f);
  }
  TLXDatabase* Database() override { return &Db; }
  std::u16string CurrentWord() override { return Word; }
  TDefsOptions DefsOptions() override { return Options; }
  TDefsColors DefsColors() override { return Colors; }
  void SkipNextResize() override {}
  void LookupPending(const std::u16string& word) override { Pending.push_back(word); }
  std::u16string KeyWordText() override { return Word; }
  // Strips spaces and commas from the end and leaves the front alone: "plantigrade " becomes
  // "plantigrade". Text made of nothing else ends up empty, which the loop checks before it looks
  // at back().
  std::u16string CleanWord(const std::u16string& text) override {
    std::u16string r = text;
    while (!r.empty() && (r.back() == u' ' || r.back() == u',')) r.pop_back();
    return r;
  }
  void WordTypeFilterReset() override { ++TypeResets; }
  // Closes the circle between the two views: a sense selected in the definitions asks the host to
  // refresh, and the host passes that on to the word list. The count shows that one click asks
  // once.
  void RefreshRelation() override {
    ++Refreshes;
    if (Relations) Relations->RefreshRelation();
  }
  void PronLabelClick(TPronLabel&) override {}
  TNotifyEvent PronClickHandler() override { return {}; }
  void DefEditEntered() override {}
  void CopyTextToClipboard(const std::u16string& text) override { Copied.push_back(text); }

  TUsageMasks UsageMasks() override { return Options.Masks; }
  bool BoldBasic() override { return Options.BoldBasic; }
  // The flags alone decide and the word is ignored, so two rows with the same text can differ in
  // boldness.
  bool IsBoldWord(const std::u16string&, TUsageFlags flags) override { return flags & ufBasic; }
  int NearestCount() override { return 500; }
  void UpdatePlusMinus() override {
    ++PlusMinusUpdates;
    if (Relations) Relations->UpdatePlusMinus();
  }
  void LookupListWord(const std::u16string& word) override { Listed.push_back(word); }

 private:
  mutable test::TFakeHost filter_;
};

// Builds the form by hand with the controls the two views expect, and makes both views afresh for
// each test. Just the dictionary file is shared, so no selection, list or layout carries over from
// one test to the next.
class WindowViews : public test::UiTest {
 protected:
  // The file is written once for the suite; each test opens it again through its own host_.Db.
  static void SetUpTestSuite() { file_ = test::WriteWindowDictionary(u"window_views.lx6"); }

  void SetUp() override {
    test::UiTest::SetUp();
    host_.Db.SetFileName(file_.Path);
    // The form is the owner passed to every control below. The fixture keeps plain pointers to
    // them and deletes none itself, so they must not be used once form_ is reset.
    form_.reset(new TForm(nullptr));
    form_->SetClientSize(520, 460);
    form_->SetPosition(TPosition::poScreenCenter);
    TForm* f = form_.get();
    defs_ = new TScrollBox(f);
    defs_->SetParent(f);
    defs_->SetBorderStyle(false);
    defs_->SetColor(clWindow);
    defs_->SetBounds(0, 0, 440, 260);
    defs_->HorzScrollBar().SetVisible(false);
    info_ = new TPanel(f);
    info_->SetParent(f);
    info_->SetBounds(0, 260, 440, 18);
    info_->SetBevelOuter(TBevelCut::bvLowered);
    info_->Hide();
    popup_ = new TPopupMenu(f);
    lookupItem_ = new TMenuItem(f);
    lookupItem_->SetCaption(u"Lookup word");
    copyItem_ = new TMenuItem(f);
    copyItem_->SetCaption(u"Copy");
    popup_->Items()->Add(lookupItem_);
    popup_->Items()->Add(copyItem_);
    keyWord_ = new TEdit(f);
    keyWord_->SetParent(f);
    keyWord_->SetBounds(445, 0, 70, 21);
    tabs_ = new TTabControl(f);
    tabs_->SetParent(f);
    tabs_->SetBounds(0, 280, 440, 180);
    tabs_->SetTabStop(true);
    list_ = new TListBox(f);
    list_->SetParent(tabs_);
    list_->SetAlign(TAlign::alClient);
    list_->SetStyle(TListBoxStyle::lbOwnerDrawFixed);
    list_->SetItemHeight(13);
    list_->SetBorderStyle(false);
    plusMinus_ = new TPanel(f);
    plusMinus_->SetParent(tabs_);
    plusMinus_->SetBounds(385, 20, 49, 17);
    plusMinus_->Hide();
    plus_ = new TSpeedButton(f);
    plus_->SetParent(plusMinus_);
    plus_->SetBounds(0, 0, 24, 17);
    minus_ = new TSpeedButton(f);
    minus_->SetParent(plusMinus_);
    minus_->SetBounds(24, 0, 24, 17);

    TDefsControls dc;
    dc.Defs = defs_;
    dc.InfoPanel = info_;
    dc.DefPopup = popup_;
    dc.LookupItem = lookupItem_;
    dc.CopyItem = copyItem_;
    dc.KeyWord = keyWord_;
    dc.ViewTabs = tabs_;
    // The definitions view comes first because the relation view takes a reference to it. Both
    // also keep working on host_ and on the field values, which are members declared ahead of
    // them.
    view_ = std::make_unique<TDefinitionsView>(host_, dc, defsFields_.Refs());
    relations_ = std::make_unique<TRelationView>(
        host_, TRelationControls{tabs_, list_, plusMinus_, plus_, minus_}, *view_,
        relationFields_.Refs());
    // Set after both views exist, so a refresh asked for during their construction does not reach
    // a half-made object.
    host_.Relations = relations_.get();
    // As the window binds its published handlers.
    defs_->OnResize = [this](TObject*) { view_->DefsResize(); };
    popup_->OnPopup = [this](TObject*) { view_->DefPopupPopup(); };
    tabs_->OnChange = [this](TObject*) { relations_->ViewTabsChange(); };
    list_->OnDrawItem = [this](TObject*, int i, const TRect& r, TOwnerDrawState s) {
      relations_->SynonymsDrawItem(i, r, s);
    };
    list_->OnClick = [this](TObject*) { relations_->SynonymsClick(); };
    list_->OnDblClick = [this](TObject*) { relations_->SynonymsDblClick(); };
  }

  // Takes things down in the reverse order of their making: first the host forgets the relation
  // view, then that view goes, then the definitions view it refers to, and last the form with the
  // controls both work on. The pump lets messages still queued run out before the base class
  // finishes.
  void TearDown() override {
    host_.Relations = nullptr;
    relations_.reset();
    view_.reset();
    form_.reset();
    PumpPending();
    test::UiTest::TearDown();
  }

  // Does the steps of a lookup in the order they depend on each other: the database result first,
  // then the definitions, the list and the tabs that are built from it. The view is set to the
  // synonyms beforehand so that the tabs mark that one; -1 leaves no list row selected.
  void LookUp(const std::u16string& word) {
    host_.Word = word;
    host_.Db.LookupWord(word);
    relations_->SetView(kViewSynonyms);
    view_->ShowDefinitions();
    relations_->FillSynonymList(host_.Db.WordLookup().Synonyms(), -1);
    relations_->BuildViewTabs();
  }

  // Needed before tests that click, press keys, move the focus or read pixels; pure layout tests
  // do without. A failed ASSERT here returns from this helper alone, and the calling test goes on.
  void ShowForm() {
    form_->Show();
    ASSERT_TRUE(PumpUntil([&] { return form_->Showing(); }));
    PumpPending();
  }

  // Looks at direct children and keeps their order, which is what lets tests take boxes[0] as the
  // first gloss and boxes[1] as its examples. The cast also accepts classes derived from T.
  template <class T>
  std::vector<T*> Children(TWinControl* parent) const {
    std::vector<T*> r;
    for (size_t i = 0; i < parent->ControlCount(); ++i)
      if (auto* c = dynamic_cast<T*>(parent->Controls(i))) r.push_back(c);
    return r;
  }
  // Returns the first exact match or null. ClickControl() dereferences its argument, so a caption
  // that is not laid out crashes a click rather than failing an expectation.
  template <class T>
  T* WithCaption(TWinControl* parent, const std::u16string& caption) const {
    for (T* c : Children<T>(parent))
      if (c->Caption() == caption) return c;
    return nullptr;
  }
  // The tag is the index of the sense in the whole result, from 0, and not the number shown: for
  // "bear", Number(2) carries the caption "1." because the numbering starts again under the verb
  // heading.
  TSenseNumberLabel* Number(int senseIndex) const {
    for (auto* n : Children<TSenseNumberLabel>(defs_))
      if (n->Tag() == senseIndex) return n;
    return nullptr;
  }
  // Measures with the area's own font on a fresh canvas, so the expected widths follow the
  // machine's fonts instead of fixed pixel counts. The style replaces the font's own; 0 means
  // plain.
  int TextWidth(const std::u16string& text, TFontStyles style = 0) {
    TCanvas canvas;
    canvas.Font().Assign(defs_->Font());
    canvas.Font().SetStyle(style);
    return canvas.TextWidth(text);
  }
  // Labels have no window of their own, so the click is sent to the parent's window at the middle
  // of the control, in the parent's coordinates. The parent must therefore have been shown.
  static void ClickControl(TControl* c, bool dbl = false) {
    TWinControl* parent = c->Parent();
    test::Click(parent->Handle(), c->Left() + c->Width() / 2, c->Top() + c->Height() / 2, dbl);
  }

  static fixture::TFile file_;
  TTestHost host_;
  TOwned<TForm> form_;
  TScrollBox* defs_ = nullptr;
  TPanel* info_ = nullptr;
  TPopupMenu* popup_ = nullptr;
  TMenuItem* lookupItem_ = nullptr;
  TMenuItem* copyItem_ = nullptr;
  TEdit* keyWord_ = nullptr;
  TTabControl* tabs_ = nullptr;
  TListBox* list_ = nullptr;
  TPanel* plusMinus_ = nullptr;
  TSpeedButton* plus_ = nullptr;
  TSpeedButton* minus_ = nullptr;
  // Handed to the views through Refs(), so these values are declared before view_ and relations_
  // and outlive them.
  TDefsFieldValues defsFields_;
  TRelationFieldValues relationFields_;
  std::unique_ptr<TDefinitionsView> view_;
  std::unique_ptr<TRelationView> relations_;
};

fixture::TFile WindowViews::file_;

TEST_F(WindowViews, ASmallResultLaidOutWithThePlatformsMeasures) {
  LookUp(u"bear");
  auto* noun = WithCaption<TLabelWithHeadLink>(defs_, u"Noun: bear");
  auto* verb = WithCaption<TLabelWithHeadLink>(defs_, u"Verb: bear");
  ASSERT_TRUE(noun && verb);
  EXPECT_EQ(noun->Left(), 0);
  EXPECT_EQ(noun->Top(), 0);
  EXPECT_TRUE(noun->Font().Style() & fsBold);
  EXPECT_EQ(noun->HeadWord, u"bear");
  EXPECT_EQ(noun->Width(), TextWidth(u"Noun: bear", fsBold));

  // Numbers are "99." wide (plus one); boxes start a fifth of that further and end before the
  // scroll bar; a line is as high as the plain heading.
  const int numW = TextWidth(u"99.") + 1;
  const int indent = numW + numW / 5;
  const int h = noun->Height();
  auto boxes = Children<TDefEdit>(defs_);
  // An ASSERT, since the lines below index into the vector.
  ASSERT_GE(boxes.size(), 4u);
  TDefEdit* gloss = boxes[0];
  EXPECT_EQ(gloss->Text(), u"Massive plantigrade carnivorous mammal");
  EXPECT_EQ(gloss->Left(), indent);
  EXPECT_EQ(gloss->Top(), h + 2);
  // With a scroll bar of 17 pixels and an indent of 25, the box would be 440 - 17 - 2 - 25 = 396
  // wide. Room for the bar is kept whether or not it is showing.
  EXPECT_EQ(gloss->Width(), 440 - GetSystemMetrics(SM_CXVSCROLL) - 2 - indent);
  // The layout's line count is the box's own.
  for (TDefEdit* box : boxes) {
    if (!box->Visible()) continue;
    // Catches a layout that counts wrapped lines differently from the edit control: one line too
    // few would cut off text, one too many would leave a gap. The text is printed because the loop
    // covers all boxes.
    EXPECT_EQ(box->Height(), box->LineCount() * h) << Utf16ToUtf8(box->Text());
  }
  TDefEdit* examples = boxes[1];
  EXPECT_EQ(examples->Top(), gloss->Top() + gloss->Height());
  EXPECT_EQ(examples->Font().Color(), host_.Colors.Example);

  TSenseNumberLabel* first = Number(0);
  ASSERT_TRUE(first);
  EXPECT_EQ(first->Caption(), u"1.");
  EXPECT_EQ(first->Width(), numW);
  EXPECT_EQ(first->Top(), gloss->Top());
  // The number label spans the gloss and the examples together, so a click beside either of them
  // hits the sense.
  EXPECT_EQ(first->Height(), gloss->Height() + examples->Height());
  EXPECT_EQ(first->Alignment(), TAlignment::taRightJustify);
  EXPECT_EQ(first->GlossBox, gloss);
  EXPECT_EQ(gloss->SenseLabel, first);
  EXPECT_EQ(examples->SenseLabel, first);
  EXPECT_EQ(Number(2)->Caption(), u"1.");
  // The hint lists the words of the sense one to a line, with usage labels in brackets, as the
  // word list shows them.
  EXPECT_EQ(Number(2)->Hint(), u"carry\ntake [archaic]");
  EXPECT_EQ(view_->FirstDefBox(), gloss);
  EXPECT_EQ(view_->LastDefBox()->SenseLabel, Number(3));
  EXPECT_EQ(view_->FirstHeadingTop(wtVerb), verb->Top());

  // Clips right of the heading, the respelling after them in its own face.
  auto* clip = dynamic_cast<TPronLabel*>(view_->FirstPronLabel());
  ASSERT_TRUE(clip);
  EXPECT_EQ(clip->Caption(), u"\u266B [UK]");
  EXPECT_EQ(clip->Left(), noun->Left() + noun->Width() + 4);
  EXPECT_EQ(clip->Clip, 5000);
  EXPECT_EQ(clip->Cursor(), crHandPoint);
  std::vector<TPronLabel*> prons;
  // Sound clips and respellings are both TPronLabel; the typeface tells them apart here.
  for (auto* p : Children<TPronLabel>(defs_))
    if (p->Font().Name() == u"Times New Roman") prons.push_back(p);
  ASSERT_EQ(prons.size(), 2u);
  EXPECT_EQ(prons[0]->Top(), 0);
  EXPECT_EQ(prons[0]->Font().Color(), host_.Colors.Pron);

  auto* usage = WithCaption<TUsageLabel>(defs_, u"Usage: US");
  auto* equivalent = WithCaption<TUsageLabel>(defs_, u" (elsewhere: tolerate)");
  ASSERT_TRUE(usage && equivalent);
  EXPECT_EQ(usage->Left(), numW);
  EXPECT_EQ(equivalent->Left(), usage->Left() + usage->Width());
  EXPECT_TRUE(equivalent->Font().Style() & fsItalic);
  EXPECT_EQ(usage->Font().Color(), host_.Colors.Usage);

  // The derived words; the followable one underlined.
  auto* derived = WithCaption<TLabel>(defs_, u"Derived:");
  ASSERT_TRUE(derived);
  EXPECT_GT(derived->Top(), Number(3)->Top());
  auto* bearable = WithCaption<TLabel>(defs_, u"bearable");
  ASSERT_TRUE(bearable);
  EXPECT_TRUE(bearable->Font().Style() & fsUnderline);
  EXPECT_EQ(bearable->Font().Color(), clBlue);

  // The info panel.
  EXPECT_TRUE(info_->Visible());
  TStrings captions;
  for (auto* l : Children<TLabelWithHeadLink>(info_)) captions.push_back(l->Caption());
  EXPECT_THAT(captions, ElementsAre(u"Sounds like: ", u"bare", u" or ", u"bere",
                                    u"Sometimes confused with: ", u"beer"));
  EXPECT_EQ(info_->ClientHeight(), Children<TLabelWithHeadLink>(info_)[0]->Height() + 4);

  // Nothing without a word.
  host_.Word.clear();
  view_->ShowDefinitions();
  EXPECT_EQ(defs_->ControlCount(), 0u);
  EXPECT_FALSE(info_->Visible());
  EXPECT_EQ(view_->FirstDefBox(), nullptr);
}

// Seven clicks give six pending words: the single click on "bearer" adds nothing. The order of the
// recorded words shows which click asked for which lookup.
TEST_F(WindowViews, ClicksOnLabelsLookUpTheirWords) {
  LookUp(u"bear");
  ShowForm();
  ClickControl(WithCaption<TLabel>(defs_, u"bearable"));
  ClickControl(WithCaption<TLabel>(defs_, u"bearer"));  // needs a double-click
  ClickControl(WithCaption<TLabel>(defs_, u"bearer"), true);
  ClickControl(WithCaption<TLabel>(defs_, u"bearer\u00B2"));
  ClickControl(WithCaption<TUsageLabel>(defs_, u" (elsewhere: tolerate)"));
  ClickControl(WithCaption<TLabelWithHeadLink>(defs_, u"Verb: bear"), true);
  ClickControl(WithCaption<TLabelWithHeadLink>(info_, u"beer"));
  EXPECT_THAT(host_.Pending,
              ElementsAre(u"bearable", u"bearer", u"bearer[2]", u"tolerate", u"bear", u"beer"));

  // A selection of a box, cleaned; the whole text copied without one.
  TDefEdit* gloss = view_->FirstDefBox();
  // "Massive " takes characters 0 to 7, so the selection starts at the p; 11 letters and the space
  // after them make 12.
  gloss->SetSelStart(8);
  gloss->SetSelLength(12);  // "plantigrade " with its space
  gloss->LookupSelection();
  EXPECT_EQ(host_.Pending.back(), u"plantigrade");
  // One selected character is too little for a lookup: had "p" been asked for, it would now be the
  // last pending word.
  gloss->SetSelLength(1);
  gloss->LookupSelection();
  EXPECT_EQ(host_.Pending.back(), u"plantigrade");
  gloss->SetSelLength(0);
  gloss->CopySelection();
  EXPECT_THAT(host_.Copied, ElementsAre(u"Massive plantigrade carnivorous mammal"));

  // The popup acts on the box under it.
  popup_->SetPopupComponent(gloss);
  // Called directly, without opening the menu. The selection is empty after the copy above, so
  // there is nothing to look up and the item must be disabled.
  view_->DefPopupPopup();
  EXPECT_FALSE(lookupItem_->Enabled());
  gloss->SetSelStart(0);
  gloss->SetSelLength(7);
  view_->DefPopupPopup();
  EXPECT_TRUE(lookupItem_->Enabled());
  // The view put its own handler on the item, and the lookup takes the selection of the box the
  // popup was opened on: characters 0 to 6, "Massive".
  lookupItem_->OnClick(lookupItem_);
  EXPECT_EQ(host_.Pending.back(), u"Massive");
}

TEST_F(WindowViews, ASelectedSenseStaysSelectedWhenTheAreaIsLaidOutAgain) {
  host_.Options.EnglishVariety = 0;
  LookUp(u"hot");
  ShowForm();
  TSenseNumberLabel* second = Number(1);
  ASSERT_TRUE(second);
  ClickControl(second);
  EXPECT_EQ(view_->SelectedSense(), second);
  EXPECT_EQ(host_.Db.WordLookup().SelectedSense(), 1);
  EXPECT_EQ(second->Font().Color(), host_.Colors.Highlight);
  EXPECT_EQ(second->GlossBox->Font().Color(), host_.Colors.Highlight);
  EXPECT_EQ(host_.Refreshes, 1);

  // Narrow enough for the respelling to split into two labels: the controls before the sense
  // change, the sense does not.
  const size_t before = defs_->ControlCount();
  defs_->SetWidth(150);
  PumpPending();
  EXPECT_EQ(defs_->ControlCount(), before + 1);
  // Fetched again because the new layout makes new labels; the pointer in second belongs to the
  // earlier layout and must not be read any more.
  TSenseNumberLabel* again = view_->SelectedSense();
  ASSERT_TRUE(again);
  EXPECT_EQ(again->Tag(), 1);
  EXPECT_EQ(again->Font().Color(), host_.Colors.Highlight);
  EXPECT_EQ(again->GlossBox->Font().Color(), host_.Colors.Highlight);
  EXPECT_EQ(view_->LaidOutWidth(), 150);

  // A second click on the selected sense selects every sense again.
  ClickControl(again);
  EXPECT_EQ(view_->SelectedSense(), nullptr);
  EXPECT_EQ(host_.Db.WordLookup().SelectedSense(), -1);
  EXPECT_NE(again->Font().Color(), host_.Colors.Highlight);
}

TEST_F(WindowViews, KeysOfABoxSelectItsSenseAndLeaveIt) {
  LookUp(u"bear");
  ShowForm();
  TDefEdit* gloss = view_->FirstDefBox();
  gloss->SetFocus();
  // Focus is waited for before the keys are pressed, since the keys act on the focused box.
  ASSERT_TRUE(PumpUntil([&] { return gloss->Focused(); }));
  test::PressKey(gloss->Handle(), VK_RETURN);
  EXPECT_EQ(view_->SelectedSense(), gloss->SenseLabel);
  EXPECT_EQ(view_->FocusedDefBox(), gloss);
  // Up on the first box stays; Down leaves for the next box.
  test::PressKey(gloss->Handle(), VK_UP);
  PumpPending();
  EXPECT_TRUE(gloss->Focused());
  test::PressKey(gloss->Handle(), VK_DOWN);
  ASSERT_TRUE(PumpUntil([&] { return !gloss->Focused(); }));
  EXPECT_EQ(view_->FocusedDefBox(), nullptr);
  // Tab goes to the word list's tabs, Shift+Tab to the keyword box.
  TDefEdit* next = Children<TDefEdit>(defs_)[1];
  ASSERT_TRUE(next->Focused());
  test::PressKey(next->Handle(), VK_TAB);
  ASSERT_TRUE(PumpUntil([&] { return tabs_->Focused(); }));
  gloss->SetFocus();
  test::PressKey(gloss->Handle(), VK_TAB, ssShift);
  ASSERT_TRUE(PumpUntil([&] { return keyWord_->Focused(); }));
}

TEST_F(WindowViews, BoxesOfAnEarlierLayoutLeaveTheTabOrder) {
  LookUp(u"bear");
  const size_t first = Children<TDefEdit>(defs_).size();
  LookUp(u"dog");
  LookUp(u"hot");
  std::vector<TWinControl*> stops;
  form_->CollectTabStops(stops);
  size_t boxes = 0;
  for (TWinControl* c : stops)
    if (c->Parent() == defs_) ++boxes;
  // Makes sure the check below means something: "bear" has more boxes than "hot", so boxes left
  // over from it would raise the count. The second check ties the tab stops to the boxes now in
  // the area.
  EXPECT_GT(first, boxes);
  EXPECT_EQ(boxes, Children<TDefEdit>(defs_).size());
}

TEST_F(WindowViews, TheWordListShowsTheViewsAndFollowsARelationDeeper) {
  LookUp(u"dog");
  EXPECT_THAT(tabs_->Tabs(), ElementsAre(u"Nearest", u"Synonyms", u"Type of", u"Types"));
  EXPECT_EQ(tabs_->TabIndex(), 1);
  EXPECT_THAT(list_->Items(), ElementsAre(u"Canis familiaris", u"domestic dog"));
  EXPECT_FALSE(plusMinus_->Visible());

  // The index counts the tabs shown, here the third, while View() holds the relation itself. The
  // change handler is called directly, so the test does not depend on the tab control's
  // notification.
  tabs_->SetTabIndex(2);
  relations_->ViewTabsChange();
  EXPECT_EQ(relations_->View(), int(rtTypeOf));
  EXPECT_THAT(list_->Items(), ElementsAre(u"canid", u"canine"));
  EXPECT_TRUE(plusMinus_->Visible());
  EXPECT_EQ(plusMinus_->Top(), list_->Top() + 5);
  EXPECT_TRUE(plus_->Enabled());
  EXPECT_FALSE(minus_->Enabled());
  char16_t key = u'+';
  relations_->SynonymsKeyPress(key);
  // A key that was used is set to 0 so that the list does not also act on it. At depth 1 the minus
  // further down has nothing to do and keeps its value.
  EXPECT_EQ(key, 0);
  EXPECT_EQ(relations_->Depth(), 2);
  EXPECT_TRUE(minus_->Enabled());
  // Going one level deeper adds the next ancestors to the list and keeps those of the first level.
  EXPECT_THAT(list_->Items(), ElementsAre(u"canid", u"canine", u"carnivore"));
  relations_->ChangeOrder(-1);
  EXPECT_EQ(relations_->Depth(), 1);
  EXPECT_FALSE(minus_->Enabled());
  key = u'-';
  relations_->SynonymsKeyPress(key);
  EXPECT_EQ(key, u'-');

  list_->SetItemIndex(1);
  relations_->SynonymsDblClick();
  EXPECT_THAT(host_.Listed, ElementsAre(u"canine"));

  // Nearest: the word in the middle, paged by the first and last items.
  tabs_->SetTabIndex(0);
  relations_->ViewTabsChange();
  EXPECT_EQ(relations_->View(), kViewNearest);
  EXPECT_FALSE(plusMinus_->Visible());
  ASSERT_GE(list_->ItemIndex(), 0);
  EXPECT_EQ(list_->Item(list_->ItemIndex()), u"dog");
  EXPECT_EQ(list_->Item(0), u"..");
  // The ".." row turns the page instead of looking a word up: the selection moves to "animal", and
  // Listed still holds just the "canine" of the earlier double-click.
  list_->SetItemIndex(0);
  relations_->SynonymsDblClick();
  EXPECT_EQ(list_->Item(list_->ItemIndex()), u"animal");
  EXPECT_THAT(host_.Listed, ElementsAre(u"canine"));

  // A filter that hides the shown view falls back to the synonyms.
  relations_->SetView(rtTypeOf);
  // With verbs alone let through, "dog" has no relation left to show. The view goes back to the
  // synonyms although that tab is missing too, which leaves "Nearest" as the one tab.
  host_.Db.WordLookup().SetTypeMask(WordTypeBit(wtVerb));
  relations_->RefreshRelation();
  EXPECT_EQ(relations_->View(), kViewSynonyms);
  EXPECT_THAT(tabs_->Tabs(), ElementsAre(u"Nearest"));
}

TEST_F(WindowViews, AListWordMarksTheSensesThatHoldIt) {
  LookUp(u"bear");
  EXPECT_THAT(list_->Items(),
              ElementsAre(u"bruin [vulgar]", u"carry", u"endure", u"take [archaic]", u"tolerate"));
  // "carry" stands in the hint of Number(2) and not in the verb's other sense, so one number turns
  // aqua and the other keeps the window colour.
  list_->SetItemIndex(1);
  relations_->SynonymsClick();
  EXPECT_EQ(Number(2)->Color(), clAqua);
  EXPECT_EQ(Number(2)->Font().Color(), clRed);
  EXPECT_EQ(Number(3)->Color(), clWindow);
  EXPECT_FALSE(view_->HighlightCleared());
  // Row 3 reads "take [archaic]"; it still finds its sense, so the label does not get in the way
  // of the match.
  list_->SetItemIndex(3);
  relations_->SynonymsClick();
  EXPECT_EQ(Number(2)->Color(), clAqua);
  list_->SetItemIndex(-1);
  relations_->SynonymsClick();
  EXPECT_EQ(Number(2)->Color(), clWindow);
  EXPECT_TRUE(view_->HighlightCleared());
}

TEST_F(WindowViews, TheListDrawsLabelsInBlueAfterTheWord) {
  // Takes the British bit out of the ten low bits, so words of the other regions get a label,
  // among them the US one. It has to be set before the lookup, which fills the list with labelled
  // text.
  host_.Options.Masks.LabelledRegions = 0x3FF & ~TUsageFlags(ufBritain);
  LookUp(u"hot");
  EXPECT_THAT(list_->Items(), ElementsAre(u"heated [US]", u"spicy"));
  ShowForm();
  // Selects the other row, so that row 0 is painted in its normal colours and not in those of a
  // selection.
  list_->SetItemIndex(1);
  RedrawWindow(list_->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
  PumpPending();
  const TRect item = list_->ItemRect(0);
  TCanvas canvas;
  canvas.Font().Assign(list_->Font());
  // The word starts 2 pixels inside the row; pixels left of this column belong to the word, the
  // rest to the label.
  const int wordEnd = item.left + 2 + canvas.TextWidth(u"heated");
  HDC dc = GetDC(list_->Handle());
  // On a display with fewer colours the drawn blue is the nearest one available, so the comparison
  // uses that too.
  const COLORREF blue = GetNearestColor(dc, RGB(0, 0, 255));
  int blueBefore = 0, blueAfter = 0;
  for (int y = item.top; y < item.bottom; ++y)
    for (int x = item.left; x < item.right; ++x)
      if (GetPixel(dc, x, y) == blue) ++(x < wordEnd ? blueBefore : blueAfter);
  ReleaseDC(list_->Handle(), dc);
  EXPECT_EQ(blueBefore, 0);
  EXPECT_GT(blueAfter, 0);
}

TEST_F(WindowViews, OnlyBasicWordsAreDrawnBold) {
  // The same word twice, basic and then plain: the plain one after the bold one has less ink.
  list_->SetItems({u"mmmmmmmm", u"mmmmmmmm"});
  // The row's data carries the usage flags that the drawing passes to IsBoldWord(). The items are
  // set directly, so no lookup is needed.
  list_->SetItemData(0, intptr_t(ufBasic));
  list_->SetItemData(1, 0);
  list_->SetItemIndex(-1);
  ShowForm();
  RedrawWindow(list_->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
  PumpPending();
  HDC dc = GetDC(list_->Handle());
  auto ink = [&](int index) {
    const TRect item = list_->ItemRect(index);
    // The top right corner is taken as the background, which holds because the text is far shorter
    // than the row. With no row selected, both rows have the same background.
    const COLORREF background = GetPixel(dc, item.right - 1, item.top);
    int n = 0;
    for (int y = item.top; y < item.bottom; ++y)
      for (int x = item.left; x < item.right; ++x) n += GetPixel(dc, x, y) != background;
    return n;
  };
  const int bold = ink(0), plain = ink(1);
  ReleaseDC(list_->Handle(), dc);
  EXPECT_GT(plain, 0);
  // A margin of a fifth keeps a few stray pixels from passing as bold: with 100 plain pixels, the
  // bold row needs at least 121.
  EXPECT_GT(bold, plain + plain / 5);
}

}  // namespace
}  // namespace lx
