// The lookup window made from its form resource with its definitions area and word list: a
// lookup fills both, and their clicks reach the window's own lookups and fields.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <windows.h>

#include <vector>

#include "engine/database.h"
#include "tests/ui/win_ui_support.h"
#include "tests/window/window_fixture.h"
#include "ui/win_list_box.h"
#include "ui/win_lx_combo_box.h"
#include "ui/win_panel.h"
#include "ui/win_scroll_box.h"
#include "ui/win_standard_classes.h"
#include "ui/win_tab_control.h"
#include "window/win_lxform.h"
#include "window/win_def_controls.h"

namespace lx {
namespace {

using ::testing::ElementsAre;

// One window, made from its resource, serves all tests of the suite, so each test starts with a
// lookup of its own and does not count on what the display held before.
class LookupViews : public test::UiTest {
 protected:
  static void SetUpTestSuite() {
    TLXForm::DeclareClass(ComponentClasses());
    file_ = new fixture::TFile(test::WriteWindowDictionary(u"window_lookup_views.lx6"));
    db_ = new TLXDatabase;
    db_->SetFileName(file_->Path);
    // release() hands the form over to the static pointer, and TearDownTestSuite() frees it. The
    // classes are declared beforehand because creating the form from its resource needs them.
    form_ = CreateForm<TLXForm>().release();
    form_->Database = db_;
    form_->Show();
  }
  static void TearDownTestSuite() {
    // The form goes before the database, since its Database field still points there.
    TComponent::Free(form_);
    delete db_;
    delete file_;
    test::PumpPending();
  }

  // Returns the first direct child of that type and caption, or null. ClickOn() does not check for
  // null.
  template <class T>
  static T* Find(TWinControl* parent, const std::u16string& caption) {
    for (size_t i = 0; i < parent->ControlCount(); ++i)
      if (auto* c = dynamic_cast<T*>(parent->Controls(i)); c && c->Caption() == caption) return c;
    return nullptr;
  }
  static TSenseNumberLabel* Number(int sense) {
    for (size_t i = 0; i < form_->Defs->ControlCount(); ++i) {
      auto* n = dynamic_cast<TSenseNumberLabel*>(form_->Defs->Controls(i));
      if (n && n->Tag() == sense) return n;
    }
    return nullptr;
  }
  static void ClickOn(TControl* c, bool dbl = false) {
    test::Click(c->Parent()->Handle(), c->Left() + c->Width() / 2, c->Top() + c->Height() / 2, dbl);
  }

  static inline fixture::TFile* file_ = nullptr;
  static inline TLXDatabase* db_ = nullptr;
  static inline TLXForm* form_ = nullptr;
  // Bound when each test object is made, which is after SetUpTestSuite() has created the form.
  TLXForm& form = *form_;
};

TEST_F(LookupViews, ALookupFillsTheDefinitionsAndTheWordList) {
  form.LookupWord(u"bear");
  ASSERT_TRUE(Find<TLabelWithHeadLink>(form.Defs, u"Noun: bear"));
  ASSERT_TRUE(Find<TLabelWithHeadLink>(form.Defs, u"Verb: bear"));
  EXPECT_TRUE(dynamic_cast<TDefEdit*>(form.FirstDefBox));
  EXPECT_EQ(form.FirstDefBox->Text(), u"Massive plantigrade carnivorous mammal");
  EXPECT_GT(form.FirstHeadingTop[wtVerb], 0);
  EXPECT_EQ(form.LaidOutWidth, form.Defs->Width());
  EXPECT_TRUE(form.InfoPanel->Visible());
  EXPECT_THAT(form.ViewTabs->Tabs(), ElementsAre(u"Nearest", u"Synonyms"));
  EXPECT_EQ(form.ViewTabs->TabIndex(), 1);
  EXPECT_EQ(form.View, rtSynonyms);
  EXPECT_THAT(form.Synonyms->Items(),
              ElementsAre(u"bruin [vulgar]", u"carry", u"endure", u"take [archaic]", u"tolerate"));

  // A sense number selects its sense: the window's field, the result and the list follow.
  ClickOn(Number(2));
  EXPECT_EQ(form.SelectedSense, Number(2));
  EXPECT_EQ(db_->WordLookup().SelectedSense(), 2);
  EXPECT_THAT(form.Synonyms->Items(), ElementsAre(u"carry", u"take [archaic]"));
  // Number() searches the area again for each use, so the test holds no label across a selection.
  // The second click on the same number lifts the selection, and all 5 words return.
  ClickOn(Number(2));
  EXPECT_EQ(form.SelectedSense, nullptr);
  EXPECT_EQ(form.Synonyms->Count(), 5);

  // A list word looks itself up.
  form.Synonyms->SetItemIndex(1);
  form.SynonymsDblClick(form.Synonyms);
  EXPECT_EQ(form.CurrentWord, u"carry");
}

TEST_F(LookupViews, AClickOnADerivedWordLooksItUpAfterTheEvent) {
  form.LookupWord(u"bear");
  ClickOn(Find<TLabel>(form.Defs, u"bearable"));
  // The click fills the keyword box at once but leaves the lookup to a posted message, because a
  // lookup replaces the label whose click is still being handled. Hence the pump before
  // CurrentWord is read.
  EXPECT_EQ(form.GetKeyWordText(), u"bearable");
  ASSERT_TRUE(test::PumpUntil([&] { return form.CurrentWord == u"bearable"; }));
  // Not in the dictionary: the message and the index around the word.
  EXPECT_TRUE(Find<TLabel>(form.Defs, u"Word not found: bearable"));
  EXPECT_EQ(form.ViewTabs->TabIndex(), 0);
  EXPECT_EQ(form.View, 13);
  ASSERT_GE(form.Synonyms->Count(), 3);
  // The list shows the words around the missing one, and its first row is the one that pages
  // backwards.
  EXPECT_EQ(form.Synonyms->Item(0), u"..");
}

}  // namespace
}  // namespace lx
