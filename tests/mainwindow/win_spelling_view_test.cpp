// The spelling help in the real main window: the not-found view's rows of links, the Spelling
// button over the Nearest list and its menu, and the keyword box's suggestions while typing.
#include "mainwindow/win_spelling_view.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <windows.h>

#include <optional>
#include <string>
#include <vector>

#include "common/ini_settings.h"
#include "common/os_text.h"
#include "mainwindow/setting_data.h"
#include "mainwindow/shell_rules.h"
#include "mainwindow/win_free_di.h"
#include "tests/engine/fixture_db.h"
#include "tests/mainwindow/win_mainwindow_support.h"
#include "tests/mainwindow/win_portable_window_fixture.h"
#include "tests/ui/win_ui_support.h"
#include "ui/suggest_state.h"
#include "ui/win_label.h"
#include "ui/win_list_box.h"
#include "ui/win_lx_combo_box.h"
#include "ui/win_menu_item.h"
#include "ui/win_panel.h"
#include "ui/win_popup_menu.h"
#include "ui/win_scroll_box.h"
#include "ui/win_speed_button.h"
#include "ui/win_suggest_box.h"
#include "ui/win_url_label.h"

namespace lx {
namespace {

using ::testing::ElementsAre;

fixture::TFile WriteSpellingDictionary(const std::u16string& path) {
  // Each word with a sense of its own word type.
  fixture::TOptions options;
  std::vector<fixture::TWord> words;
  auto add = [&](const char16_t* w, TWordType type, TUsageFlags usage = 0) {
    fixture::AddWordWithOwnSense(words, options, w, type, usage);
  };
  add(u"happy", wtAdjective);
  add(u"unhappy", wtAdjective);
  add(u"happiness", wtNoun);
  add(u"unhappiness", wtNoun);
  add(u"receive", wtVerb);
  add(u"Q&A", wtNoun);
  add(u"hap", wtNoun);
  add(u"haply", wtAdverb);
  add(u"hapless", wtAdjective);
  add(u"hapshit", wtNoun, ufVulgar);
  add(u"happen", wtVerb);
  add(u"happy hour", wtNoun);
  return fixture::Write(path, words, options);
}

class SpellingView : public test::PortableWindowTest<SpellingView> {
 public:
  static constexpr const char16_t* kFolder = u"spelling_view";
  static void WriteDictionary(const std::u16string& path) { WriteSpellingDictionary(path); }

 protected:
  // The labels of the definitions area by their rows (tops), left to right.
  struct TShown {
    std::u16string Caption;
    int Left, Top;
    bool Link;
  };
  std::vector<TShown> Shown() const {
    std::vector<TShown> shown;
    for (size_t i = 0; i < w->Defs->ControlCount(); ++i) {
      auto* label = dynamic_cast<TLabel*>(w->Defs->Controls(i));
      if (!label) continue;
      shown.push_back({label->Caption(), label->Left(), label->Top(),
                       dynamic_cast<TUrlLabel*>(label) != nullptr});
    }
    return shown;
  }
  std::optional<TShown> Find(const std::u16string& caption) const {
    for (const TShown& s : Shown())
      if (s.Caption == caption) return s;
    return std::nullopt;
  }
};

TEST_F(SpellingView, NotFoundWordShowsItsStemsThenItsSuggestionsAsLinks) {
  w->LookupWord(u"unhappyness");
  EXPECT_EQ(w->NotFoundRows, 2);
  const std::optional<TShown> derived = Find(u"May be derived from ");
  const std::optional<TShown> also = Find(u"Also try ");
  ASSERT_TRUE(derived && also);
  const std::optional<TShown> unhappy = Find(u"unhappy");
  const std::optional<TShown> happy = Find(u"happy");
  const std::optional<TShown> unhappiness = Find(u"unhappiness");
  ASSERT_TRUE(unhappy && happy && unhappiness);
  // Rows 10 pixels apart under the "Word not found" line, links after their captions on one line.
  const int h = w->Defs->Controls(1)->Height();
  EXPECT_EQ(derived->Left, 5);
  EXPECT_EQ(derived->Top, h + 10);
  EXPECT_EQ(also->Top, 2 * (h + 10));
  EXPECT_TRUE(unhappy->Link && happy->Link && unhappiness->Link);
  EXPECT_EQ(unhappy->Top, derived->Top);
  EXPECT_GT(unhappy->Left, derived->Left);
  EXPECT_GT(happy->Left, unhappy->Left);
  EXPECT_EQ(unhappiness->Top, also->Top);
  // A stem is not offered again as a suggestion.
  int happies = 0;
  for (const TShown& s : Shown()) happies += s.Caption == u"happy";
  EXPECT_EQ(happies, 1);
  // The edition's web link goes below both rows.
  ASSERT_NE(w->WebSearchLink, nullptr);
  EXPECT_EQ(w->WebSearchLink->Top(), NotFoundLinkTop(w->WebSearchLink->Height(), 2));
  // The view is done with the lookup result.
  EXPECT_EQ(w->Database->WordLookup().FoundWords().Count(), 0);

  // A link looks its word up after the click.
  for (size_t i = 0; i < w->Defs->ControlCount(); ++i) {
    auto* link = dynamic_cast<TUrlLabel*>(w->Defs->Controls(i));
    if (link && link->Caption() == u"happy") {
      link->Click();
      break;
    }
  }
  ASSERT_TRUE(test::PumpUntil([&] { return w->CurrentWord == u"happy"; }));
  EXPECT_FALSE(Find(u"May be derived from "));
}

TEST_F(SpellingView, SuggestionsWithoutStemsTakeTheFirstRowAndShortWordsGetNone) {
  w->LookupWord(u"recieve");
  EXPECT_EQ(w->NotFoundRows, 1);
  const std::optional<TShown> tryLabel = Find(u"Try ");
  ASSERT_TRUE(tryLabel);
  EXPECT_EQ(tryLabel->Top, w->Defs->Controls(1)->Height() + 10);
  EXPECT_TRUE(Find(u"receive"));

  w->LookupWord(u"hx");
  EXPECT_EQ(w->NotFoundRows, 0);
  EXPECT_FALSE(Find(u"Try "));
  EXPECT_FALSE(Find(u"May be derived from "));
}

TEST_F(SpellingView, WindowsSpellingMethodsSearchThroughItsFieldsAndUsageFilter) {
  TStringList<> results;
  w->FindStems(u"unhappyness", results);
  w->SpellingSuggestions(u"recieve", results, false, false);
  EXPECT_EQ(results.Count(), 3);
  EXPECT_EQ(results[0], u"unhappy");
  EXPECT_EQ(results[2], u"receive");
  // The last search's result stays in the window's fields.
  w->SpellTypeMask = AllWordTypes;
  w->SpellDisplayForm.clear();
  TIndexRec entry(u"hapless", 0, 0, WordTypeBit(wtAdjective));
  w->SpellCandidateFound(entry);
  EXPECT_TRUE(w->SpellFound);
  EXPECT_EQ(w->SpellDisplayForm, u"hapless");
  // A vulgar word is offered only while vulgar words are shown.
  results.Clear();
  w->Usage.HideVulgar = true;
  w->SpellingSuggestions(u"hapsiht", results, false, false);
  EXPECT_EQ(results.IndexOf(u"hapshit"), -1);
  w->Usage.HideVulgar = false;
  w->SpellingSuggestions(u"hapsiht", results, false, false);
  EXPECT_NE(results.IndexOf(u"hapshit"), -1);
}

TEST_F(SpellingView, SpellingButtonStandsOverTheNearestListOnly) {
  w->Show();
  w->LookupWord(u"recieve");
  EXPECT_TRUE(w->SpellPanel->Visible());
  EXPECT_EQ(w->SpellPanel->Top(), w->Synonyms->Top() + 5);
  // Over the list, at its right, clear of its scroll bar.
  EXPECT_LT(w->SpellPanel->Left() + w->SpellPanel->Width(),
            w->Synonyms->Left() + w->Synonyms->Width());
  EXPECT_GT(w->SpellPanel->Left(), w->Synonyms->Left());

  w->LookupWord(u"happy");
  EXPECT_FALSE(w->SpellPanel->Visible());
  w->LookupWord(u"recieve");
  EXPECT_TRUE(w->SpellPanel->Visible());
  // An empty keyword clears the display, the button with it.
  w->LookupWord(u"");
  EXPECT_FALSE(w->SpellPanel->Visible());
  w->Hide();
}

// Down and Enter for the menu that the window's button opened.
HWND g_menuOwner = nullptr;
void CALLBACK ChooseFirstMenuItem(HWND, UINT, UINT_PTR id, DWORD) {
  KillTimer(nullptr, id);
  PostMessageW(g_menuOwner, WM_KEYDOWN, VK_DOWN, 0);
  PostMessageW(g_menuOwner, WM_KEYDOWN, VK_RETURN, 0);
}

std::vector<std::u16string> Captions(TPopupMenu& menu) {
  std::vector<std::u16string> captions;
  for (size_t i = 0; i < menu.Items()->Count(); ++i)
    captions.push_back(menu.Items()->Items(i)->Caption());
  return captions;
}

TEST_F(SpellingView, SpellingMenuListsTheSuggestionsAndLooksTheChosenOneUp) {
  w->Show();
  w->LookupWord(u"q&e");
  auto* view = dynamic_cast<TSpellingView*>(&w->SpellingHelp());
  ASSERT_NE(view, nullptr);
  view->FillSpellMenu();
  // The "&" of a word shows as itself.
  EXPECT_EQ(Captions(*w->SpellMen), std::vector<std::u16string>{u"Q&&A"});

  // The button opens the menu at its bottom left; Down and Enter choose the first item, whose
  // stored word is looked up.
  g_menuOwner = w->Handle();
  UINT_PTR timer = SetTimer(nullptr, 0, 200, ChooseFirstMenuItem);
  w->SpellButClick(w->SpellBut);
  KillTimer(nullptr, timer);
  test::PumpPending();
  EXPECT_EQ(w->CurrentWord, u"Q&A");
  EXPECT_EQ(w->ActiveControl(), w->KeyWord);

  // Without suggestions the one item says so and cannot be chosen.
  w->LookupWord(u"zzxq");
  view->FillSpellMenu();
  ASSERT_EQ(w->SpellMen->Items()->Count(), 1u);
  EXPECT_EQ(w->SpellMen->Items()->Items(0)->Caption(), u"(no suggestions)");
  EXPECT_FALSE(w->SpellMen->Items()->Items(0)->Enabled());
  w->Hide();
}

TEST_F(SpellingView, KeywordBoxOffersCompletionsThenSuggestions) {
  TSuggestionList suggestions;
  // Fewer than 8 completions of one word by one-word entries (the phrase "happy hour" has its
  // space elsewhere), then the separator, the suggestions of "happ" and the sound-alikes that
  // are no suggestion; the vulgar "hapshit" stays hidden.
  w->GetSuggestions(u"happ", suggestions);
  EXPECT_THAT(suggestions.Items(),
              ElementsAre(u"happen", u"happiness", u"happy", u"-", u"hap", u"hapless", u"haply"));
  // A one-word text is also completed by phrases that begin with it and a space.
  w->GetSuggestions(u"happy", suggestions);
  ASSERT_GE(suggestions.Count(), 2);
  EXPECT_EQ(suggestions[1], u"happy hour");

  // A damaged dictionary gives no suggestions and no message: they come from a timer.
  w->Database->SetFileName(*folder_ + u"missing.lx6");
  w->GetSuggestions(u"hapy", suggestions);
  EXPECT_TRUE(suggestions.Empty());
  EXPECT_TRUE(test::ReportedErrors().empty());
}

TEST_F(SpellingView, TypedTextOpensTheSuggestionsUnderTheBox) {
  w->Show();
  w->KeyWord->SetFocus();
  for (WORD vk : {WORD('H'), WORD('A'), WORD('P')}) test::PressKey(w->KeyWord->EditHandle(), vk);
  ASSERT_TRUE(test::PumpUntil([&] {
    return w->KeyWord->SuggestionsShowing() && w->KeyWord->SuggestBox() &&
           IsWindowVisible(w->KeyWord->SuggestBox()->Handle());
  }));
  EXPECT_EQ(w->KeyWord->SuggestBox()->List->Item(0), u"hap");
  w->KeyWord->HideSuggestions();
  w->Hide();
}

TEST_F(SpellingView, PastedPageGetsNeitherRowsNorSuggestionsAndTheWindowGoesOn) {
  const std::u16string page(10000, u'a');
  w->LookupWord(page);
  EXPECT_EQ(w->NotFoundRows, 0);
  TSuggestionList suggestions;
  w->GetSuggestions(page, suggestions);
  EXPECT_TRUE(suggestions.Empty());
  w->LookupWord(u"recieve");
  EXPECT_EQ(w->NotFoundRows, 1);
}

}  // namespace
}  // namespace lx
