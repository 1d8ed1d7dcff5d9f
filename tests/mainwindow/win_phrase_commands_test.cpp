// The phrase finder in the real main window: a captured word looked up through the widest
// entry around it, the "Possible collocations" menu of the phrases tried, and the window's view
// of the caller data that the resident process installs.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "desktop/caller_data.h"
#include "desktop/win_hand_back_window.h"
#include "tests/engine/fixture_db.h"
#include "tests/mainwindow/win_portable_window_fixture.h"
#include "ui/win_button.h"
#include "ui/win_lx_combo_box.h"
#include "ui/win_menu_item.h"
#include "ui/win_popup_menu.h"
#include "ui/win_speed_button.h"

namespace lx {
namespace {

using ::testing::ElementsAre;

fixture::TFile WritePhraseDictionary(const std::u16string& path) {
  fixture::TOptions options;
  std::vector<fixture::TWord> words;
  auto add = [&](const char16_t* w, TWordType type) {
    fixture::AddWordWithOwnSense(words, options, w, type);
  };
  add(u"bucket", wtNoun);
  add(u"kick", wtVerb);
  add(u"kick the bucket", wtVerb);
  add(u"Q&A", wtNoun);
  add(u"Q&A session", wtNoun);
  return fixture::Write(path, words, options);
}

// Keys for the menu that the window's button opened: Escape closes it, a count of Downs and
// Enter choose an item.
HWND g_menuOwner = nullptr;
int g_downs = 0;
void CALLBACK AnswerMenu(HWND, UINT, UINT_PTR id, DWORD) {
  KillTimer(nullptr, id);
  if (g_downs == 0) {
    PostMessageW(g_menuOwner, WM_KEYDOWN, VK_ESCAPE, 0);
    return;
  }
  for (int i = 0; i < g_downs; ++i) PostMessageW(g_menuOwner, WM_KEYDOWN, VK_DOWN, 0);
  PostMessageW(g_menuOwner, WM_KEYDOWN, VK_RETURN, 0);
}

class PhraseCommands : public test::PortableWindowTest<PhraseCommands> {
 public:
  static constexpr const char16_t* kFolder = u"phrase_commands";
  static void WriteDictionary(const std::u16string& path) { WritePhraseDictionary(path); }

 protected:
  void SetUp() override {
    LookupData() = TStartLookupData();
    PortableWindowTest::SetUp();
  }
  void TearDown() override {
    PortableWindowTest::TearDown();
    LookupData() = TStartLookupData();
    ResidentMode = nullptr;
  }
  // A word captured with its neighbours, as the roads leave it.
  static void Capture(const std::u16string& captured, const std::u16string& before,
                      const std::u16string& after, bool replaceable = true) {
    TStartLookupData& data = LookupData();
    data = TStartLookupData();
    data.SetCapturedText(captured);
    data.Before = before;
    data.After = after;
    data.ReplacePossible = replaceable;
  }
  // Opens the collocations menu and answers it; the visible captions it showed.
  std::vector<std::u16string> OpenMenu(int downs) {
    g_menuOwner = w->Handle();
    g_downs = downs;
    UINT_PTR timer = SetTimer(nullptr, 0, 200, AnswerMenu);
    w->DownButClick(w->DownBut);
    KillTimer(nullptr, timer);
    test::PumpPending();
    std::vector<std::u16string> captions;
    TMenuItem* items = w->CollocationMenu->Items();
    for (size_t i = 0; i < items->Count(); ++i)
      if (items->Items(i)->Visible()) captions.push_back(items->Items(i)->Caption());
    return captions;
  }
};

TEST_F(PhraseCommands, CapturedWordIsLookedUpThroughTheWidestEntry) {
  Capture(u"bucket", u"to kick the ", u".");
  w->StartCapturedLookup();
  EXPECT_EQ(w->CurrentWord, u"kick the bucket");
  // The hand-back replaces the whole phrase.
  EXPECT_EQ(LookupData().Captured, u"kick the bucket");
  EXPECT_EQ(w->CopyMode, 0);
  EXPECT_THAT(w->CollocationList,
              ElementsAre(u"to kick the bucket", u"kick the bucket", u"the bucket", u"bucket"));
  EXPECT_TRUE(w->DownBut->Enabled());
  EXPECT_EQ(w->ActiveControl(), w->KeyWord);

  // Another lookup in the window keeps the phrases but disables the button.
  w->LookupWord(u"kick");
  EXPECT_FALSE(w->DownBut->Enabled());
  EXPECT_EQ(w->CollocationList.size(), 4u);

  // Without an entry around it the word itself is looked up; without neighbours nothing is
  // offered.
  Capture(u"bucket,", u"", u"", false);
  w->StartCapturedLookup();
  EXPECT_EQ(w->CurrentWord, u"bucket");
  EXPECT_EQ(LookupData().Captured, u"bucket,");
  EXPECT_EQ(w->CopyMode, 1);
  EXPECT_TRUE(w->CollocationList.empty());
  EXPECT_FALSE(w->DownBut->Enabled());
}

TEST_F(PhraseCommands, CollocationsMenuOffersThePhrasesAndLooksTheChosenUp) {
  w->Show();
  Capture(u"bucket", u"to kick the ", u"");
  w->StartCapturedLookup();
  // Down twice and Enter choose the second phrase.
  EXPECT_THAT(OpenMenu(2),
              ElementsAre(u"to kick the bucket", u"kick the bucket", u"the bucket", u"bucket"));
  EXPECT_EQ(w->CurrentWord, u"kick the bucket");
  EXPECT_EQ(LookupData().Captured, u"kick the bucket");
  EXPECT_TRUE(w->DownBut->Enabled());

  // The items are kept: two phrases show two, their "&" as itself.
  Capture(u"Q&A", u"", u" session");
  w->StartCapturedLookup();
  EXPECT_EQ(w->CurrentWord, u"Q&A session");
  EXPECT_THAT(OpenMenu(0), ElementsAre(u"Q&&A session", u"Q&&A"));
  EXPECT_EQ(w->CollocationMenu->Items()->Count(), 4u);
  Capture(u"bucket", u"to kick the ", u"");
  w->StartCapturedLookup();
  EXPECT_EQ(OpenMenu(0).size(), 4u);
  w->Hide();
}

TEST_F(PhraseCommands, InstalledCallerDataDecidesCopyOrReplaceAndTakesTheReplacement) {
  InstallCallerData(*w);
  int tray = 0;
  ResidentMode = &tray;
  Capture(u"kick", u"", u"", true);
  w->StartCapturedLookup();
  EXPECT_EQ(w->CopyMode, 0);
  // A word the caller can take stays in Replace mode; Replace hands the keyword over.
  SendMessageW(w->Handle(), WM_SYNCCALLER, 0, 0);
  EXPECT_EQ(w->CopyMode, 0);
  w->CopyButtonClick(w->CopyButton);
  EXPECT_EQ(LookupData().Replacement, u"kick");

  // One it cannot take turns Replace into Copy, and nothing is handed back.
  LookupData().ReplacePossible = false;
  SendMessageW(w->Handle(), WM_SYNCCALLER, 0, 0);
  EXPECT_EQ(w->CopyMode, 1);
  EXPECT_EQ(w->CopyButton->Caption(), u"&Copy");
  w->CopyButtonClick(w->CopyButton);
  EXPECT_EQ(LookupData().Replacement, u"");

  // Leaving the window for the document restores the document's view.
  LookupData().ViewRestored = false;
  SendMessageW(w->Handle(), WM_ACTIVATEAPP, FALSE, 0);
  EXPECT_TRUE(LookupData().ViewRestored);
}

}  // namespace
}  // namespace lx
