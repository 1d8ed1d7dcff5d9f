// The lookup window in a real window: lookups through its keys, buttons and deferred message,
// the history's drop-down, the word-type buttons, scrolling the definitions, copying, failures at
// the event boundary, sound clips and speech.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "common/errors.h"
#include "common/os_guard.h"
#include "common/utf8.h"
#include "engine/database.h"
#include "tests/common/win_test_support.h"
#include "tests/engine/fixture_db.h"
#include "tests/test_support.h"
#include "tests/ui/win_ui_support.h"
#include "ui/win_application.h"
#include "ui/win_button.h"
#include "ui/win_label.h"
#include "ui/win_list_box.h"
#include "ui/win_lx_combo_box.h"
#include "ui/win_page_control_ex.h"
#include "ui/win_panel.h"
#include "ui/win_scroll_box.h"
#include "ui/win_speed_button.h"
#include "ui/win_standard_classes.h"
#include "ui/win_tab_sheet.h"
#include "window/win_lxform.h"
#include "window/win_sound_player.h"
#include "window/win_speech.h"

namespace lx {
namespace {

using ::testing::ElementsAre;
using TStrings = std::vector<std::u16string>;

class TTestLXForm : public TLXForm {
 public:
  using TLXForm::TLXForm;
  // Records the text and leaves the list empty, without calling the base class, so the tests see
  // when the window asks and no suggestions appear in the box.
  void GetSuggestions(const std::u16string& text, TSuggestionList&) override {
    asked.push_back(text);
  }
  // Counts and then does the real lookup, which lets tests tell one deferred lookup from two that
  // end on the same word.
  bool DoLookup() override {
    ++lookups;
    return TLXForm::DoLookup();
  }
  TStrings asked;
  int lookups = 0;
};

// What the window asked of the relation lists.
class TRecordingRelations : public IRelationLists {
 public:
  void BuildViewTabs() override { calls.push_back("tabs"); }
  void UpdatePlusMinus() override { calls.push_back("plusminus"); }
  // Writes each word with a semicolon after it and then the index to select: the list of "walk"
  // gives "fill stroll; -1".
  void FillSynonymList(const TWordLookup::TWordList& source, int selectIndex) override {
    std::string words;
    for (int i = 0; i < source.Count(); ++i) words += Utf16ToUtf8(source[i]) + ";";
    calls.push_back("fill " + words + " " + std::to_string(selectIndex));
  }
  void ShowRelation(TRelationType type) override {
    calls.push_back("show " + std::to_string(type));
  }
  void RefreshRelation() override { calls.push_back("refresh"); }
  void ShowNearest(const std::u16string& word) override {
    calls.push_back("nearest " + Utf16ToUtf8(word));
  }
  void ViewTabsChange() override {}
  void ChangeOrder(TSpeedButton&) override {}
  void SynonymsDrawItem(int, const TRect&, TOwnerDrawState) override {}
  void SynonymsClick() override {}
  void SynonymsDblClick() override {}
  void SynonymsKeyPress(char16_t&) override {}
  std::vector<std::string> calls;
};

class TCountingSpeaker : public ISpeaker {
 public:
  // Keeps a reference to the test's list, so the list must outlive the voice. The speech test
  // drops the voice before its list goes out of scope.
  explicit TCountingSpeaker(TStrings& spoken) : spoken_(spoken) {}
  void Speak(const std::u16string& text) override { spoken_.push_back(text); }

 private:
  TStrings& spoken_;
};

class TRecordingPlayer : public ISoundPlayer {
 public:
  // Keeps a copy of the whole sound image, so a test can look into its bytes, and reports success.
  bool PlayData(const std::vector<uint8_t>& image) override {
    images.push_back(image);
    return true;
  }
  bool PlayFile(const std::u16string&) override { return true; }
  std::vector<std::vector<uint8_t>> images;
};

// A sound label as the definitions area makes them.
class TClipLabel : public TLabel, public IPronunciationClip {
 public:
  TClipLabel(TComponent* owner, int32_t clip) : TLabel(owner), clip_(clip) {}
  int32_t ClipOffset() const override { return clip_; }

 private:
  int32_t clip_;
};

// The senses are positions in the synset list of WriteDictionary(): {0, 1} gives a word the first
// noun sense and the first verb sense.
fixture::TWord Word(std::u16string word, TWordTypes types, std::vector<int> senses) {
  fixture::TWord w(std::move(word), types);
  w.Senses = std::move(senses);
  return w;
}

constexpr TWordTypes kNoun = WordTypeBit(wtNoun);
constexpr TWordTypes kVerb = WordTypeBit(wtVerb);

fixture::TFile WriteDictionary(const std::u16string& path) {
  fixture::TOptions options;
  // The order matters, because words and relations refer to these entries by position: the
  // relation of "cat" names entry 4, which is "feline".
  options.Synsets = {
      {wtNoun, u"walk;stroll:the act of walking"},
      {wtVerb, u"walk;stroll:use one's feet to advance"},
      {wtNoun, u"dog;domestic dog:a domesticated canid"},
      {wtNoun, u"cat:a small feline", {fixture::TRelation(rtTypeOf, 4)}},
      {wtNoun, u"feline:an animal of the cat family"},
      {wtNoun, u"pear:a fruit"},
  };
  std::vector<fixture::TWord> words = {
      Word(u"walk", kNoun | kVerb, {0, 1}),
      Word(u"stroll", kNoun | kVerb, {0, 1}),
      Word(u"dog", kNoun, {2}),
      Word(u"cat", kNoun, {3}),
      Word(u"feline", kNoun, {4}),
      Word(u"pear", kNoun, {5}),
  };
  // The file is written twice. The first pass reveals where the synsets and sections lie; the
  // second adds a word built from those offsets. This relies on the synset sections keeping their
  // place when a word is added.
  const fixture::TFile probe = fixture::Write(path, words, options);
  // A good sense, then a pointer beyond every synset section.
  words.emplace_back(
      u"broken", kNoun, 0, u"dog",
      std::vector<int32_t>{probe.SynsetOffsets[2], probe.Trailer.SectionEnd[12] + 10});
  return fixture::Write(path, words, options);
}

// One window for the suite; each test starts with an empty history and an empty box.
class LXForm : public test::UiTest {
 protected:
  static void SetUpTestSuite() {
    TLXForm::DeclareClass(ComponentClasses());
    // A second registration is avoided when the suite is set up more than once in a process, as
    // with repeated test runs.
    if (!ComponentClasses().Find(u"TTestLXForm"))
      ComponentClasses().Register<TTestLXForm>(u"TTestLXForm", u"TLXForm");
    file_ = new fixture::TFile(WriteDictionary(TempPath(u"lxform_test.lx6")));
    db_ = new TLXDatabase;
    db_->SetFileName(file_->Path);
    form_ = CreateForm<TTestLXForm>().release();
    form_->Show();
  }
  static void TearDownTestSuite() {
    TComponent::Free(form_);
    delete db_;
    delete file_;
    test::PumpPending();
  }

  // Puts the shared window back to a blank state: no relation lists, an empty history with its
  // index at -1, no text, no current word and both history buttons off. The lookup counter is
  // cleared after that, so nothing done here is counted.
  void SetUp() override {
    test::UiTest::SetUp();
    form.Database = db_;
    form.SetRelationLists(nullptr);
    form.KeyWord->Clear();
    form.History().SetIndex(-1);
    form.SetKeyWordText(u"");
    form.CurrentWord.clear();
    form.ClearDisplay();
    form.PreviousBut->SetEnabled(false);
    form.ForwardBut->SetEnabled(false);
    form.lookups = 0;
    form.BringToFront();
    form.KeyWord->SetFocus();
    // Key presses reach the box when the window is in front and the box has the focus. Both may
    // take a moment, so the test waits up to 5 seconds and stops if they do not come.
    ASSERT_TRUE(test::PumpUntil(
        [&] { return GetForegroundWindow() == form.Handle() && form.KeyWord->Focused(); }, 5000));
  }
  void TearDown() override {
    // The form owns the relation lists, so passing null here drops the recorder a test may have
    // installed.
    form.SetRelationLists(nullptr);
    test::UiTest::TearDown();
  }

  // The keys go to the edit window inside the combo box, not to the box itself.
  HWND Edit() { return form.KeyWord->EditHandle(); }
  TStrings History() { return form.KeyWord->Items(); }
  void LookUp(std::initializer_list<const char16_t*> words) {
    for (const char16_t* w : words) form.LookupWord(w);
  }
  // Key presses take virtual key codes, and for letters and digits those equal the upper-case
  // ASCII codes: 'c' is sent as 'C'. Other characters would need a different mapping.
  void Type(const char* text) {
    for (const char* c = text; *c; ++c) test::PressKey(Edit(), WORD(toupper(*c)));
  }
  // A left click in the middle of a windowless control.
  static void ClickOn(TControl* c) {
    test::Click(c->Parent()->Handle(), c->Left() + c->Width() / 2, c->Top() + c->Height() / 2);
  }
  // Opens the history list with one entry highlighted.
  void DropDownAt(int entry) {
    form.KeyWord->SetDroppedDown(true);
    ASSERT_TRUE(test::PumpUntil([&] { return form.KeyWord->DroppedDown(); }, 2000));
    // Moves the highlight without choosing the entry: this message sends no selection notice, so
    // no lookup starts from it.
    SendMessageW(form.KeyWord->ListHandle(), LB_SETCURSEL, WPARAM(entry), 0);
  }
  // The definitions made taller than the area, scrolled to the top.
  TControlScrollBar& TallDefinitions() {
    auto* tall = new TPanel(form.Defs);
    tall->SetParent(form.Defs);
    tall->SetBounds(0, 0, 50, 3000);
    // The bars take in the new 3000-pixel panel before the position is set and before a test
    // scrolls.
    form.Defs->UpdateScrollBars();
    TControlScrollBar& bar = form.Defs->VertScrollBar();
    bar.SetPosition(0);
    return bar;
  }
  // Hands over the errors reported so far and empties the shared list, so a later check sees new
  // ones alone.
  std::vector<std::string> TakeErrors() {
    std::vector<std::string> errors = test::ReportedErrors();
    test::ReportedErrors().clear();
    return errors;
  }

  static inline fixture::TFile* file_ = nullptr;
  static inline TLXDatabase* db_ = nullptr;
  static inline TTestLXForm* form_ = nullptr;
  TTestLXForm& form = *form_;
};

TEST_F(LXForm, ALookupShowsTheWordAndRecordsItOnlyWhenFound) {
  // The spaces around the word are cut before the lookup: CurrentWord ends up as "walk".
  form.SetKeyWordText(u" walk ");
  EXPECT_TRUE(form.LookupKeyWord());
  EXPECT_EQ(form.CurrentWord, u"walk");
  EXPECT_TRUE(form.NounButton->Enabled());
  EXPECT_TRUE(form.VerbButton->Enabled());
  EXPECT_FALSE(form.AdjButton->Enabled());
  EXPECT_FALSE(form.AdvButton->Enabled());
  // The button is for text not looked up yet, so a finished lookup disables it.
  EXPECT_FALSE(form.SearchButton->Enabled());
  EXPECT_FALSE(form.PreviousBut->Enabled());
  // The lookup opens the database and must have closed it again by its end, and the wait cursor
  // must be gone. The failure tests check the same count.
  EXPECT_EQ(db_->OpenCount(), 0);
  EXPECT_EQ(Application().ScreenCursor(), crDefault);

  form.LookupWord(u"dog");
  EXPECT_TRUE(form.PreviousBut->Enabled());
  EXPECT_FALSE(form.ForwardBut->Enabled());
  EXPECT_TRUE(form.HistoryUpdated);

  // Reset by hand, because the window sets the flag but does not clear it between lookups; a word
  // that is not found must leave it alone.
  form.HistoryUpdated = false;
  form.LookupWord(u"  zzz ");
  // A missing word still becomes the current word, trimmed, although it does not enter the
  // history.
  EXPECT_EQ(form.CurrentWord, u"zzz");
  ASSERT_EQ(form.Defs->ControlCount(), 1u);
  EXPECT_EQ(form.Defs->Controls(0)->Caption(), u"Word not found: zzz");
  EXPECT_FALSE(form.NounButton->Enabled());
  EXPECT_FALSE(form.HistoryUpdated);

  // A blank text clears the display and leaves the history and its buttons.
  form.LookupWord(u"   ");
  EXPECT_EQ(form.Defs->ControlCount(), 0u);
  // "zzz" is absent, and the index stays on "dog", the last word that was found.
  EXPECT_THAT(History(), ElementsAre(u"walk", u"dog"));
  EXPECT_EQ(form.HistoryIndex(), 1);
  EXPECT_TRUE(form.PreviousBut->Enabled());
  EXPECT_FALSE(form.SpeechBut->Enabled());
}

TEST_F(LXForm, TheFirstRelationViewFollowsTheResult) {
  auto* relations = new TRecordingRelations;
  // Ownership passes to the form. The plain pointer stays valid for reading until TearDown()
  // clears the lists.
  form.SetRelationLists(std::unique_ptr<IRelationLists>(relations));
  form.LookupWord(u"walk");
  // The list of synonyms leaves out the word looked up, and it is filled before the tabs are
  // built.
  EXPECT_THAT(relations->calls, ElementsAre("fill stroll; -1", "tabs"));
  EXPECT_EQ(form.View, rtSynonyms);
  relations->calls.clear();
  form.LookupWord(u"cat");  // no synonyms, a Type of relation
  EXPECT_THAT(relations->calls, ElementsAre("show 4", "tabs"));
  EXPECT_EQ(form.View, rtTypeOf);
  relations->calls.clear();
  // With neither synonyms nor a relation, no fill is asked for, so the form has to empty the list
  // itself. The leftover row shows that it does.
  form.Synonyms->SetItems({u"left over"});
  form.LookupWord(u"pear");  // neither
  EXPECT_THAT(relations->calls, ElementsAre("tabs"));
  EXPECT_EQ(form.View, rtSynonyms);
  EXPECT_EQ(form.Synonyms->Count(), 0);
  relations->calls.clear();
  form.LookupWord(u"zzz");
  EXPECT_THAT(relations->calls, ElementsAre("tabs", "nearest ", "plusminus"));
}

TEST_F(LXForm, TypingAndEnterLookUpThroughTheDefaultButton) {
  Type("cat");
  EXPECT_EQ(form.GetKeyWordText(), u"cat");
  EXPECT_TRUE(form.SearchButton->Enabled());
  EXPECT_EQ(form.SpeechBut->Enabled(), form.SpeechAvailable);
  test::PressKey(Edit(), VK_RETURN);
  EXPECT_EQ(form.CurrentWord, u"cat");
  EXPECT_THAT(History(), ElementsAre(u"cat"));
  EXPECT_FALSE(form.SearchButton->Enabled());
}

TEST_F(LXForm, EnterInTheOpenHistoryLooksUpTheHighlightedEntryOnceAfterTheEvent) {
  // Leaves "walk" as entry 0 of the history and the window on "cat", so the highlighted entry
  // differs from the current word.
  LookUp({u"walk", u"dog", u"cat"});
  form.lookups = 0;
  DropDownAt(0);
  test::PressKey(Edit(), VK_RETURN);
  ASSERT_TRUE(test::PumpUntil([&] { return form.CurrentWord == u"walk"; }, 3000));
  // Run after the word has changed, so that a second queued lookup would get its turn and show in
  // the count.
  test::PumpPending();
  EXPECT_EQ(form.lookups, 1);
  // Chosen from the list, the word is looked up like a new one and moves from the front to the end
  // of the history.
  EXPECT_THAT(History(), ElementsAre(u"dog", u"cat", u"walk"));
  EXPECT_TRUE(form.KeyWord->Focused());
  EXPECT_FALSE(form.KeyWord->DroppedDown());
}

TEST_F(LXForm, AChoiceOfTheBoxLooksUpAfterTheEventAndFocusesTheBox) {
  LookUp({u"walk", u"dog"});
  form.lookups = 0;
  // The focus is moved away first; otherwise the check at the end would hold without the window
  // doing anything.
  form.SearchButton->SetFocus();
  form.SetKeyWordText(u"walk");
  form.KeyWordClick(form.KeyWord);
  // Two choices before the message is handled lead to one lookup, and none runs inside the event
  // itself.
  form.KeyWordClick(form.KeyWord);
  EXPECT_EQ(form.lookups, 0);
  ASSERT_TRUE(test::PumpUntil([&] { return form.lookups > 0; }, 3000));
  test::PumpPending();
  EXPECT_EQ(form.lookups, 1);
  EXPECT_TRUE(form.KeyWord->Focused());
}

TEST_F(LXForm, DeleteInTheOpenHistoryRemovesTheHighlightedEntryAndKeepsThePosition) {
  LookUp({u"walk", u"dog", u"cat"});
  form.PreviousButClick(form.PreviousBut);  // at "dog"
  ASSERT_EQ(form.HistoryIndex(), 1);
  DropDownAt(0);
  // Entry 0 lies before the current entry 1, so the index drops to 0 and still means "dog".
  // Without that shift Previous and Next would step from the wrong place.
  test::PressKey(Edit(), VK_DELETE);
  EXPECT_THAT(History(), ElementsAre(u"dog", u"cat"));
  EXPECT_EQ(form.HistoryIndex(), 0);
  EXPECT_FALSE(form.PreviousBut->Enabled());
  EXPECT_TRUE(form.ForwardBut->Enabled());
  // The current entry itself: Next still goes to the one after it.
  DropDownAt(0);
  test::PressKey(Edit(), VK_DELETE);
  EXPECT_THAT(History(), ElementsAre(u"cat"));
  // Removing the current entry 0 sets the index to -1, just before "cat". Next adds one and lands
  // on entry 0 instead of skipping it.
  EXPECT_EQ(form.HistoryIndex(), -1);
  form.KeyWord->SetDroppedDown(false);
  form.ForwardButClick(form.ForwardBut);
  EXPECT_EQ(form.CurrentWord, u"cat");
  EXPECT_EQ(form.HistoryIndex(), 0);
  EXPECT_FALSE(form.ForwardBut->Enabled());
}

TEST_F(LXForm, PreviousAndNextStepThroughTheHistoryWithoutReorderingIt) {
  LookUp({u"walk", u"dog", u"cat"});
  // The buttons move the index through walk, dog, cat and leave the order alone, unlike a lookup
  // typed or chosen by the user.
  ClickOn(form.PreviousBut);
  EXPECT_EQ(form.CurrentWord, u"dog");
  EXPECT_TRUE(form.ForwardBut->Enabled());
  ClickOn(form.PreviousBut);
  EXPECT_EQ(form.CurrentWord, u"walk");
  EXPECT_FALSE(form.PreviousBut->Enabled());
  ClickOn(form.PreviousBut);  // disabled: nothing happens
  EXPECT_EQ(form.CurrentWord, u"walk");
  ClickOn(form.ForwardBut);
  EXPECT_EQ(form.CurrentWord, u"dog");
  EXPECT_THAT(History(), ElementsAre(u"walk", u"dog", u"cat"));
  // The flag marks a lookup that comes from the buttons. Were it left set, the next ordinary
  // lookup would not be recorded.
  EXPECT_FALSE(form.Navigating);
  // A new word after going back: the word gone back to moves to the end before it.
  form.LookupWord(u"pear");
  EXPECT_THAT(History(), ElementsAre(u"walk", u"cat", u"dog", u"pear"));
  EXPECT_FALSE(form.ForwardBut->Enabled());
}

TEST_F(LXForm, AWordTypeButtonFiltersOnItsPressAndReleasesOnTheNext) {
  form.LookupWord(u"walk");
  TWordLookup& result = db_->WordLookup();
  ASSERT_EQ(result.ShownSenses().Count(), 2);
  ClickOn(form.VerbButton);
  EXPECT_TRUE(form.VerbButton->Down());
  ASSERT_EQ(result.ShownSenses().Count(), 1);
  EXPECT_EQ(result.ShownSenses().Objects(0)->WordType, wtVerb);
  // The buttons exclude each other: pressing Noun releases Verb and changes the filter to nouns in
  // one step.
  ClickOn(form.NounButton);
  EXPECT_TRUE(form.NounButton->Down());
  EXPECT_FALSE(form.VerbButton->Down());
  // Pressing the button that is down lets it up and removes the filter, so both senses show again.
  ClickOn(form.NounButton);
  EXPECT_FALSE(form.NounButton->Down());
  EXPECT_EQ(result.ShownSenses().Count(), 2);
  // A disabled type does nothing; a new lookup releases the buttons.
  ClickOn(form.AdjButton);
  EXPECT_EQ(result.ShownSenses().Count(), 2);
  // Left pressed on purpose, so that the lookup of the same word has a button to release.
  ClickOn(form.VerbButton);
  form.LookupWord(u"walk");
  EXPECT_FALSE(form.VerbButton->Down());
}

TEST_F(LXForm, CtrlBackspaceDeletesThePreviousWordWithoutTypingACharacter) {
  form.SetKeyWordText(u"hello big world");
  // The text is 15 characters long, so this puts the caret at its end.
  form.KeyWord->SetSelStart(15);
  test::PressKey(Edit(), VK_BACK, ssCtrl);
  // The space before the deleted word stays; the next press takes that space together with "big".
  // Ctrl+Backspace also produces character 127, which an edit would insert, and the exact
  // comparison shows that it was swallowed.
  EXPECT_EQ(form.GetKeyWordText(), u"hello big ");
  test::PressKey(Edit(), VK_BACK, ssCtrl);
  EXPECT_EQ(form.GetKeyWordText(), u"hello ");
  test::PressKey(Edit(), VK_BACK, ssCtrl);
  EXPECT_EQ(form.GetKeyWordText(), u"");
  EXPECT_FALSE(form.SearchButton->Enabled());
}

TEST_F(LXForm, ListKeysAndTheWheelScrollTheDefinitions) {
  TControlScrollBar& bar = TallDefinitions();
  // The box keeps the focus, and its Page Down and arrow keys are passed on to the definitions,
  // which here have plenty to scroll.
  test::PressKey(Edit(), VK_NEXT);
  const int paged = bar.Position();
  EXPECT_GT(paged, 0);
  test::PressKey(Edit(), VK_UP);
  EXPECT_LT(bar.Position(), paged);
  const int before = bar.Position();
  // The wheel amount sits in the high word of the parameter; the cast turns -120 into 0xFF88,
  // which reads as negative again and scrolls down.
  SendMessageW(form.Handle(), WM_MOUSEWHEEL, MAKEWPARAM(0, WORD(-WHEEL_DELTA)), 0);
  EXPECT_GT(bar.Position(), before);
  EXPECT_TRUE(form.KeyWord->Focused());
  // Removes the tall panel, which belongs to the shared window.
  form.ClearDefs();
}

// The open history is browsed with the list keys, as any drop-down list is, rather than closed
// by them: otherwise the keyboard could never reach an entry, and Enter and Delete act on the
// highlighted one. Closed, the keys scroll the definitions (the test before). (Which entry the
// open list highlights also follows the mouse pointer, so the test does not count rows.)
TEST_F(LXForm, ListKeysInTheOpenHistoryAreLeftToTheListAndLeaveTheDefinitions) {
  LookUp({u"walk", u"dog", u"cat"});
  // Made after the lookups, since each of them rebuilds the contents of the area.
  TControlScrollBar& bar = TallDefinitions();
  DropDownAt(0);
  for (uint16_t vk : {VK_DOWN, VK_UP, VK_NEXT, VK_PRIOR}) {
    // The handler takes the key by reference and could set it to 0 to swallow it, so it gets a
    // copy and vk stays intact for the real key press.
    uint16_t key = vk;
    form.KeyWordKeyDown(form.KeyWord, key, 0);
    EXPECT_EQ(key, vk) << "the key goes on to the list";
    test::PressKey(Edit(), vk);
    EXPECT_TRUE(form.KeyWord->DroppedDown()) << vk;
    EXPECT_EQ(bar.Position(), 0) << vk;
  }
  form.KeyWord->SetDroppedDown(false);
}

TEST_F(LXForm, AFailedLookupIsReportedAndLeavesTheWindowReady) {
  form.SetKeyWordText(u"broken");
  // Enables the search button as typing would. Its state after the failure then shows that the
  // lookup reset it on the way out.
  form.KeyWordChange(form.KeyWord);
  form.PostLookup();
  // The lookup runs from a posted message, so its exception cannot reach the test. It ends at the
  // event boundary, which reports it as text.
  ASSERT_TRUE(test::PumpUntil([&] { return !test::ReportedErrors().empty(); }, 3000));
  EXPECT_THAT(TakeErrors(), ElementsAre("Invalid database pointer"));
  EXPECT_EQ(db_->OpenCount(), 0);
  EXPECT_EQ(Application().ScreenCursor(), crDefault);
  EXPECT_FALSE(form.SearchButton->Enabled());
  EXPECT_FALSE(form.Navigating);
  // Reached by Previous, the flag goes as well.
  LookUp({u"dog", u"cat"});
  // Swaps the entry under the history: "broken" takes the place of "dog" without a lookup, and
  // Previous from "cat" runs into it.
  form.KeyWord->DeleteItem(0);
  form.KeyWord->InsertItem(0, u"broken");
  ClickOn(form.PreviousBut);
  EXPECT_THAT(TakeErrors(), ElementsAre("Invalid database pointer"));
  EXPECT_FALSE(form.Navigating);
  EXPECT_EQ(db_->OpenCount(), 0);
  form.SetKeyWordText(u"dog");
  EXPECT_TRUE(form.LookupKeyWord());
}

TEST_F(LXForm, TheLookupFailureReachesTheLexorinMessageBox) {
  // Without a reporter the failure goes to the message box the user would see. The answerer closes
  // the box, which would otherwise block the pump.
  SetErrorReporter(nullptr);
  {
    test::TMessageBoxAnswerer answerer;
    form.SetKeyWordText(u"broken");
    form.PostLookup();
    ASSERT_TRUE(test::PumpUntil([&] { return !answerer.Boxes().empty(); }, 10000));
    test::PumpPending();
    auto boxes = answerer.Boxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].caption, L"Lexorin");
    EXPECT_EQ(boxes[0].text, L"Invalid database pointer");
  }
  // Puts the recording reporter back, because the other tests read their errors from that list.
  SetErrorReporter([](const std::string& m) { test::ReportedErrors().push_back(m); });
  EXPECT_EQ(db_->OpenCount(), 0);
}

TEST_F(LXForm, CopyTakesTheSelectedListWordWithoutItsLabel) {
  form.LookupWord(u"walk");
  form.SetCopyMode(1);
  // The row holds a no-break space and a label; the copy turns the first into a plain space and
  // cuts the second, giving "lorry van".
  form.Synonyms->SetItems({u"stroll", u"lorry\u00A0van [Brit]"});
  form.Synonyms->SetItemIndex(1);
  form.CopyButtonClick(form.CopyButton);
  EXPECT_EQ(test::ClipboardUnicode(), u"lorry van");
  // With no row selected, mode 1 falls back to the current word. Mode 2, further down, takes the
  // current word even though a row is selected.
  form.Synonyms->SetItemIndex(-1);
  form.CopyButtonClick(form.CopyButton);
  EXPECT_EQ(test::ClipboardUnicode(), u"walk");
  form.SetCopyMode(2);
  form.Synonyms->SetItemIndex(0);
  form.CopyButtonClick(form.CopyButton);
  EXPECT_EQ(test::ClipboardUnicode(), u"walk");
  EXPECT_TRUE(form.Visible());
  // The mode belongs to the shared window, so it is put back for the tests that follow.
  form.SetCopyMode(0);
}

TEST_F(LXForm, ASoundLabelPlaysItsClipOrSaysTheFileIsMissing) {
  // A sound file beside a database file of its own folder.
  const std::u16string folder = TempPath(u"lxform_sounds");
  CreateDirectoryW(reinterpret_cast<const wchar_t*>(folder.c_str()), nullptr);
  // The 44 bytes are the header of a WAVE file: "RIFF" at 0, "WAVEfmt " at 8 and "data" at 36. The
  // first clip therefore starts at offset 44, the value the label carries.
  std::vector<uint8_t> sound(44);
  std::copy_n("RIFF", 4, sound.begin());
  std::copy_n("WAVEfmt ", 8, sound.begin() + 8);
  std::copy_n("data", 4, sound.begin() + 36);
  // The first two bytes are the length, low byte first: 47, which is the 44 bytes of header plus 3
  // samples.
  for (uint8_t b : {47, 0, 1, 2, 3}) sound.push_back(b);  // a clip of 3 samples
  fixture::WriteBytes(folder + u"/sounds_free.bin", sound);
  TLXDatabase withSounds;
  // No database file is written at this path; its folder is what matters, because the sound file
  // is looked for beside it.
  withSounds.SetFileName(folder + u"/lexo.lx6");
  TRecordingPlayer player;
  form.SoundPlayer = &player;
  TClipLabel label(nullptr, 44);
  form.Database = &withSounds;
  form.PronLabelClick(&label);
  ASSERT_EQ(player.images.size(), 1u);
  EXPECT_EQ(player.images[0].size(), 47u);
  // The size field of a RIFF header counts the bytes after its first 8, so an image of 47 bytes
  // has 39 here.
  EXPECT_EQ(player.images[0][4], 39);

  // The fixture's folder has no sound file: each click says so, and nothing plays.
  form.Database = db_;
  {
    test::TMessageBoxAnswerer answerer;
    form.PronLabelClick(&label);
    form.PronLabelClick(&label);
    auto boxes = answerer.Boxes();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].text, L"Sound file not installed.");
    EXPECT_EQ(boxes[0].caption, L"Lexorin");
    EXPECT_EQ(boxes[0].owner, form.Handle());
  }
  EXPECT_EQ(player.images.size(), 1u);
  // Called directly with false, the missing file comes back as an exception instead of a message
  // box.
  EXPECT_THROW(form.PlayPronunciation(44, false), EFileError);
  // The recording player is a local object, so the form must let go of it before the test returns.
  form.SoundPlayer = &SystemSoundPlayer();
}

TEST_F(LXForm, SpeechMakesTheVoiceOnceAndSpeaksTheKeyword) {
  TStrings spoken;
  int made = 0;
  // A voice kept from an earlier test would be used again, and the factory below would not be
  // called.
  form.Voice.reset();
  form.CreateSpeaker = [&] {
    ++made;
    return std::make_unique<TCountingSpeaker>(spoken);
  };
  form.SetKeyWordText(u"walk");
  form.SpeechButClick(form.SpeechBut);
  form.SpeechButClick(form.SpeechBut);
  EXPECT_EQ(made, 1);
  EXPECT_THAT(spoken, ElementsAre(u"walk", u"walk"));
  // The voice refers to the local list spoken, so it is dropped while that list still exists.
  form.Voice.reset();
}

TEST_F(LXForm, TheSystemVoiceFailsHereAtTheEventBoundaryAndRestoresTheCursor) {
  form.Voice.reset();
  form.CreateSpeaker = [] { return CreateSystemSpeaker(); };
  form.LookupWord(u"walk");
  // Checked after a lookup; where the system offers no speech the button would stay disabled and
  // the click would do nothing.
  if (!form.SpeechAvailable) GTEST_SKIP() << "no speech on this system";
  form.SetKeyWordText(u"walk");
  form.KeyWordChange(form.KeyWord);
  ASSERT_TRUE(form.SpeechBut->Enabled());
  // A real click, and not a direct call, sends a failure through the event boundary, where it is
  // reported and the cursor is restored.
  ClickOn(form.SpeechBut);
  std::vector<std::string> errors = TakeErrors();
  // Wine's voice exists but cannot speak; a real system speaks without an error.
  if (!errors.empty()) {
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_THAT(errors[0], ::testing::StartsWith("The text cannot be spoken"));
  }
  EXPECT_EQ(Application().ScreenCursor(), crDefault);
  form.Voice.reset();
}

TEST_F(LXForm, SuggestionsAreAskedForEachNewTextWhileTheBoxIsActive) {
  // Cleared because the window compares each text with the last one it asked about, and that value
  // survives from earlier tests.
  form.LastSuggested.clear();
  form.asked.clear();
  Type("wa");
  ASSERT_TRUE(test::PumpUntil([&] { return !form.asked.empty(); }, 3000));
  // One question for two letters: the window waits for a pause in the typing, so "w" alone is not
  // asked about.
  EXPECT_THAT(form.asked, ElementsAre(u"wa"));
  form.KeyWordSuggest(form.KeyWord);
  EXPECT_EQ(form.asked.size(), 1u);
  // A pattern with an asterisk is not asked about, and LastSuggested keeps the last text that was.
  form.SetKeyWordText(u"w*");
  form.KeyWordSuggest(form.KeyWord);
  EXPECT_EQ(form.asked.size(), 1u);
  EXPECT_EQ(form.LastSuggested, u"wa");
}

TEST_F(LXForm, ResizingSplitsThePageAndFitsTheKeywordBox) {
  const TRect old = form.BoundsRect();
  form.SetBounds(old.left, old.top, old.Width() + 60, old.Height() + 80);
  // The definitions get two fifths of the page, with the remainder dropped: 160 pixels of a page
  // 400 high, 160 of one 401 high.
  EXPECT_EQ(form.DefPanel->Height(), form.LexorinPage->Height() * 2 / 5);
  EXPECT_EQ(form.KeyWord->Width(), form.Panel3->Left() - form.KeyWord->Left() - 2);
  // A height the split would not be expected to give, so its survival shows that the resize was
  // skipped. The flag covers one resize and clears itself.
  form.DefPanel->SetHeight(100);
  form.SkipNextResize();
  form.SetBounds(old.left, old.top, old.Width(), old.Height());
  EXPECT_EQ(form.DefPanel->Height(), 100);
  EXPECT_FALSE(form.SkipResize);
  form.SetBoundsRect(old);
}

TEST_F(LXForm, TheEnglishVarietySetsTheSpelling) {
  form.SetEnglishVariant(2);
  EXPECT_FALSE(db_->Morpher().British());
  form.SetEnglishVariant(1);
  EXPECT_TRUE(db_->Morpher().British());
  EXPECT_EQ(form.Usage.EnglishVariety, 1);
  // The database keeps the British setting of the call before, as the last check shows. SetUp()
  // gives the form its database back for the next test.
  form.Database = nullptr;
  form.SetEnglishVariant(2);  // without a database only the filter changes
  EXPECT_EQ(form.Usage.EnglishVariety, 2);
  EXPECT_TRUE(db_->Morpher().British());
}

}  // namespace
}  // namespace lx
