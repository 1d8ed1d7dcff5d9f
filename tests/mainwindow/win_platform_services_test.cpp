// What the library's start-up installs for the engine: the user's default language, which
// decides the spelling that international English leads with, and the user locale's order of
// word lists. The build runs these tests again in a US and in a British locale.
#include "mainwindow/win_platform_services.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <cstdlib>
#include <memory>

#include "engine/database.h"
#include "engine/locale_compare.h"
#include "engine/morpher.h"
#include "mainwindow/win_free_di.h"
#include "tests/engine/fixture_db.h"
#include "tests/test_support.h"
#include "tests/ui/win_ui_support.h"
#include "ui/win_application.h"
#include "ui/win_scroll_box.h"
#include "window/win_lxform.h"

namespace lx {
namespace {

// The language the run set with LC_ALL, when it set one.
uint16_t ExpectedLanguage() {
  const char* expected = std::getenv("LX_EXPECT_LANGID");
  return expected ? uint16_t(std::strtoul(expected, nullptr, 16)) : 0;
}

bool UsEnglish() { return GetUserDefaultLangID() == MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US); }

TEST(PlatformServices, StartUpInstallsTheUserLanguageAndTheLocaleOrder) {
  RegisterMainWindowClasses();
  if (uint16_t expected = ExpectedLanguage()) {
    ASSERT_EQ(GetUserDefaultLangID(), expected);
  }
  EXPECT_EQ(UserDefaultLangId(), GetUserDefaultLangID());

  // The locale's order, not the stand-in's: it puts "coop" before "co-op".
  EXPECT_GT(CompareTextLocale(u"co-op", u"coop"), 0);
  EXPECT_LT(CompareTextDictionaryOrder(u"co-op", u"coop"), 0);
  struct {
    const char16_t *a, *b;
    int sign;
  } cases[] = {
      {u"Colour", u"colour", 0},  // case alone makes two words one
      {u"apple", u"Banana", -1},  // case ignored
      {u"ice cream", u"iceberg", -1},
      {u"\u00E9clair", u"fig", -1},  // an accent sorts with its letter
      // The locale holds these equal; a word list must keep both.
      {u"a\u00AD", u"a", 1},
      {u"\u00DF", u"ss", 1},
  };
  for (const auto& c : cases) {
    const int r = CompareTextLocale(c.a, c.b);
    EXPECT_EQ((r > 0) - (r < 0), c.sign) << "a case of " << int(&c - cases);
    const int back = CompareTextLocale(c.b, c.a);
    EXPECT_EQ((back > 0) - (back < 0), -c.sign) << "a case of " << int(&c - cases);
  }
}

class UserSpelling : public test::UiTest {
 protected:
  static void SetUpTestSuite() {
    RegisterMainWindowClasses();
    fixture::TOptions options;
    options.Synsets = {
        {wtVerb, u"travel;journey:undertake a journey"},
        {wtNoun, u"color;colour:any material used for its color\nthe color of the sky"},
    };
    options.MorphTexts[int(TMorphText::BritishDoublingVerbs)] = "\nTRAVEL\n";
    options.MorphTexts[int(TMorphText::SpellingVariants)] = "\ncolor=colour\n";
    fixture::TWord travel(u"travel", WordTypeBit(wtVerb));
    travel.Senses = {0};
    fixture::TWord color(u"color", WordTypeBit(wtNoun));
    color.Senses = {1};
    file_ = new fixture::TFile(
        fixture::Write(TempPath(u"platform_spelling.lx6"), {color, travel}, options));
  }
  static void TearDownTestSuite() { delete file_; }

  // The caption of the first heading and the texts of the boxes of a lookup in international
  // English, the variety a new window starts with.
  std::u16string Heading(const std::u16string& word, std::u16string* boxes = nullptr) {
    TLXDatabase database;
    database.SetFileName(file_->Path);
    TOwned<TLXForm> form(CreateForm<TLXForm>());
    form->Database = &database;
    form->SetEnglishVariant(0);
    form->LookupWord(word);
    std::u16string heading;
    for (size_t i = 0; i < form->Defs->ControlCount(); ++i) {
      TControl* c = form->Defs->Controls(i);
      if (heading.empty()) heading = c->Caption();
      if (boxes && c->IsWindowed()) *boxes += c->Text() + u"|";
    }
    form->Database = nullptr;
    return heading;
  }

  static inline fixture::TFile* file_ = nullptr;
};

TEST_F(UserSpelling, TheUsersLanguageLeadsInInflectionsGlossesAndExamples) {
  if (uint16_t expected = ExpectedLanguage()) {
    ASSERT_EQ(GetUserDefaultLangID(), expected);
  }
  std::u16string boxes;
  const std::u16string travel = Heading(u"travel");
  Heading(u"color", &boxes);
  if (UsEnglish()) {
    EXPECT_EQ(travel, u"Verb: travel (traveled,traveling, or [UK] travelled,travelling)");
    EXPECT_EQ(boxes, u"Any material used for its color|\"the color of the sky\"|");
  } else {
    EXPECT_EQ(travel, u"Verb: travel (travelled,travelling, or [US] traveled,traveling)");
    EXPECT_EQ(boxes, u"Any material used for its colour|\"the colour of the sky\"|");
  }
}

}  // namespace
}  // namespace lx
