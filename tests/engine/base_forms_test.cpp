#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "common/string_list.h"
#include "common/utf8.h"
#include "engine/morpher.h"

namespace lx {
namespace {

using M = TMorphText;
using Bases = std::vector<std::string>;

// Frames each text with a line feed at both ends, so that its first and last lines are delimited
// like those between them. Lists not named here stay unset.
TWordMorpher Morpher(std::initializer_list<std::pair<M, std::string>> lines) {
  TWordMorpher m;
  for (const auto& [which, text] : lines) m.SetText(which, "\n" + text + "\n");
  return m;
}

Bases Items(const TStringList<>& list) {
  Bases r;
  for (const auto& item : list) r.push_back(Utf16ToUtf8(item.String));
  return r;
}

// What one of the three finders gives for a word: the candidates, the form and the result.
struct TFound {
  Bases bases;
  // Starts as ifPlural, so that value after an adjective search means the finder did not set a
  // form. The noun finder takes no form and leaves it as it is.
  TInflectionForm form;
  int result;
};

enum class Kind { Noun, Verb, Adjective };

// Runs one finder on a fresh list. With `check` set, guesses that the word lists contradict are
// dropped; without it they are kept.
TFound Find(const TWordMorpher& m, Kind kind, const char* word, bool check) {
  TStringList<> list;
  TInflectionForm form = ifPlural;  // as the index search presets it
  int result = 0;
  switch (kind) {
    case Kind::Noun:
      result = m.GetNounBases(U(word), list, check);
      break;
    case Kind::Verb:
      result = m.GetVerbBases(U(word), list, check, form);
      break;
    case Kind::Adjective:
      result = m.GetAdjectiveBases(U(word), list, check, form);
      break;
  }
  return {Items(list), form, result};
}

// Fields are numbered from 0, the base, so a match returns 1 or more and 0 means not found. In the
// line of "x", "late" is field 8. The last argument selects the list: 1 is the irregular verbs, 0
// the irregular nouns.
TEST(IrregularBases, WholeFieldsAfterTheBase) {
  TWordMorpher m = Morpher({{M::IrregularVerbs,
                             "lie,lay,lain,lying,lies\nlay,laid,laid,laying,lays\n"
                             "bé,bà,été\nx,a,b,c,d,e,f,g,late"}});
  struct Case {
    const char* form;
    Bases bases;
    int field;
  } cases[] = {
      {"lay", {"lie"}, 1},          // the base "lay" itself never matches
      {"laid", {"lay", "lay"}, 2},  // twice in one line: the base twice, the last field
      {"lai", {}, 0},               // part of a field
      {"lying", {"lie"}, 3},
      {"été", {"bé"}, 2},
      {"late", {"x"}, 8},
      {"l", {}, 0},  // too short
      {"lay,laid", {}, 0},
      {"", {}, 0},
  };
  for (const auto& c : cases) {
    TStringList<> list;
    EXPECT_EQ(m.FindIrregularBases(U(c.form), list, 1), c.field) << c.form;
    EXPECT_EQ(Items(list), c.bases) << c.form;
  }
  TStringList<> list;
  EXPECT_EQ(m.FindIrregularBases(u"lay", list, 0), 0);  // another list
  EXPECT_EQ(m.FindIrregularBases(u"lay", list, 3), 0);  // no such list
  EXPECT_TRUE(list.Empty());
}

// "fish" is field 2 of the first line and field 1 of the second. The later line decides the
// result, even though its number is smaller, while the bases of both lines are collected.
TEST(IrregularBases, LastFieldOfTheLastMatchAcrossLines) {
  TWordMorpher m = Morpher({{M::IrregularNouns, "fish,fishes,fish\ncod,fish"}});
  TStringList<> list;
  EXPECT_EQ(m.FindIrregularBases(u"fish", list, 0), 1);
  EXPECT_EQ(Items(list), (Bases{"fish", "cod"}));
}

TEST(IrregularBases, DamagedTextsStayInBounds) {
  TWordMorpher m;
  // No framing line feeds at all, a line without base, a base that is not UTF-8.
  m.SetText(M::IrregularVerbs, "go,went\n,gone\n\xff\xfe,goes");
  const char* forms[] = {"went", "gone", "goes"};
  const int fields[] = {1, 0, 0};
  for (int i = 0; i < 3; ++i) {
    TStringList<> list;
    EXPECT_EQ(m.FindIrregularBases(U(forms[i]), list, 1), fields[i]) << forms[i];
    // The field number serves as the expected count too: the one good line matches at field 1 and
    // adds one base, the damaged ones add none.
    EXPECT_EQ(list.Count(), fields[i]) << forms[i];
  }
}

TEST(NounBases, Rules) {
  TWordMorpher bare;
  TWordMorpher listed = Morpher(
      {{M::IrregularNouns, "mouse,mice\ncactus,cacti,cactuses\nchild,children\nman,men\nTV,TVs"}});
  struct Case {
    const TWordMorpher* m;
    const char* word;
    Bases checked, unchecked;
    int result;  // with checking
  } cases[] = {
      {&bare, "ladies", {"lady", "ladie"}, {"lady", "ladie"}, 2},
      {&bare, "boxes", {"box", "boxe"}, {"box", "boxe"}, 2},
      {&bare, "churches", {"church", "churche"}, {"church", "churche"}, 2},
      {&bare, "flies", {"fly", "flie"}, {"fly", "flie"}, 2},
      {&bare, "cats", {"cat"}, {"cat"}, 1},
      {&bare, "days", {"day"}, {"day"}, 1},
      {&bare, "Cats", {"cat"}, {"cat"}, 1},
      {&bare, "glass", {}, {}, 0},
      {&bare, "citys", {}, {}, 0},
      {&bare, "pies", {"pie"}, {"pie"}, 1},  // too short for the "ies" rule
      {&bare, "s", {}, {}, 0},
      {&bare, "", {}, {}, 0},
      {&bare, "attorneys general", {"attorney general"}, {"attorney general"}, 1},
      {&listed, "mice", {"mouse"}, {"mouse"}, 1},
      {&listed, "Cacti", {"cactus"}, {"cactus"}, 1},
      // The regular rules follow an irregular line; a base they repeat comes once.
      {&listed, "cactuses", {"cactus", "cactuse"}, {"cactus", "cactuse"}, 1},
      {&listed, "TVs", {"TV"}, {"TV"}, 1},  // a line in capitals is tried as written
      {&listed, "men of war", {"man of war"}, {"man of war"}, 1},
      // The line of "child" holds no "childs": the guess contradicts it.
      {&listed, "childs", {}, {"child"}, 0},
  };
  for (const auto& c : cases) {
    TFound on = Find(*c.m, Kind::Noun, c.word, true);
    EXPECT_EQ(on.bases, c.checked) << c.word;
    EXPECT_EQ(on.result, c.result) << c.word;
    EXPECT_EQ(Find(*c.m, Kind::Noun, c.word, false).bases, c.unchecked) << c.word;
  }
}

// An irregular plural may be another noun's regular one; a line may allow the regular plural
// with an empty last field; nouns in "man" take "men".
TEST(NounBases, RegularPluralsBesideTheIrregularLines) {
  TWordMorpher m = Morpher({{M::IrregularNouns,
                             "synapsis,synapses\ntaxon,taxa,\nbus,busses\ninformation,\n"
                             "woman,women\ndolman,dolmans\nfoot,feet"}});
  struct Case {
    const char* word;
    Bases checked;
    int result;
  } cases[] = {
      {"synapses", {"synapsis", "synaps", "synapse"}, 1},
      {"taxons", {"taxon"}, 1},
      {"buses", {"buse"}, 1},  // the line of "bus" allows only "busses"
      {"busses", {"bus", "buss", "busse"}, 1},
      {"informations", {}, 0},  // an empty plural is no mark
      {"chairmen", {"chairman"}, 1},
      {"Women", {"woman"}, 1},
      {"dolmen", {}, 0},  // the line of "dolman" holds no "dolmen"
      {"foots", {}, 0},
      {"amen", {}, 0},  // too short for the "men" rule
  };
  for (const auto& c : cases) {
    TFound on = Find(m, Kind::Noun, c.word, true);
    EXPECT_EQ(on.bases, c.checked) << c.word;
    EXPECT_EQ(on.result, c.result) << c.word;
  }
}

// A regular guess returns the length of the whole list, here 2 for "x" and "cat". An irregular hit
// returns 1 whatever the list holds: three items after "mice".
TEST(NounBases, ResultCountsWhatTheCallerAlreadyHad) {
  TWordMorpher m = Morpher({{M::IrregularNouns, "mouse,mice"}});
  TStringList<> list;
  list.Add(u"x");
  EXPECT_EQ(m.GetNounBases(u"cats", list, true), 2);
  EXPECT_EQ(m.GetNounBases(u"mice", list, true), 1);
  EXPECT_EQ(Items(list), (Bases{"x", "cat", "mouse"}));
}

TEST(VerbBases, Rules) {
  TWordMorpher bare;
  TWordMorpher m = Morpher({{M::IrregularVerbs,
                             "go,went,gone,going,goes\ngive,gave,given,giving,gives\n"
                             "dream,dreamed,dreamed,dreaming,dreams,dreamt\n"
                             "do,did,done,doing,does,didst,doin,doth,dost"},
                            {M::DoublingVerbs, "PLAN"},
                            {M::BritishDoublingVerbs, "FULFIL\nTRAVEL"}});
  struct Case {
    const TWordMorpher* m;
    const char* word;
    TInflectionForm form;
    Bases checked, unchecked;
  } cases[] = {
      {&bare, "tried", ifPast, {"try", "trie", "tri"}, {"try", "trie", "tri"}},
      {&bare, "skied", ifPast, {"sky", "skie", "ski"}, {"sky", "skie", "ski"}},
      {&bare, "hoeing", ifPresentParticiple, {"hoe"}, {"hoe"}},
      {&bare, "tries", ifThirdPerson, {"try", "trie"}, {"try", "trie"}},
      {&bare, "walked", ifPast, {"walke", "walk"}, {"walke", "walk"}},
      {&bare, "making", ifPresentParticiple, {"make", "mak"}, {"make", "mak"}},
      {&bare, "seeing", ifPresentParticiple, {"see"}, {"see"}},
      {&bare, "walks", ifThirdPerson, {"walk"}, {"walk"}},
      {&bare, "bakes", ifThirdPerson, {"bake"}, {"bake", "bak"}},
      {&bare, "ing", ifPresentParticiple, {}, {}},
      {&bare, "a", ifThirdPerson, {}, {}},
      {&bare, "", ifThirdPerson, {}, {}},
      {&m, "planned", ifPast, {"plan"}, {"plan"}},
      {&m, "planning", ifPresentParticiple, {"plan"}, {"plan"}},
      {&m, "plans", ifThirdPerson, {"plan"}, {"plan"}},
      // A doubling verb cannot have lost a doubled consonant.
      {&m, "planed", ifPast, {"plane"}, {"plane", "plan"}},
      {&m, "planing", ifPresentParticiple, {"plane"}, {"plane", "plan"}},
      // British doubling verbs are bases in either spelling.
      {&m, "travelled", ifPast, {"travel"}, {"travel"}},
      {&m, "traveled", ifPast, {"travele", "travel"}, {"travele", "travel"}},
      {&m, "went", ifPast, {"go"}, {"go"}},
      {&m, "gone", ifPastParticiple, {"go"}, {"go"}},
      {&m, "going", ifPresentParticiple, {"go"}, {"go"}},
      {&m, "goes", ifThirdPerson, {"go"}, {"go"}},
      {&m, "dreamt", ifPast, {"dream"}, {"dream"}},
      {&m, "didst", ifPast, {"do"}, {"do"}},  // the second forms, and a field beyond them
      {&m, "doin", ifPresentParticiple, {"do"}, {"do"}},
      {&m, "doth", ifThirdPerson, {"do"}, {"do"}},
      {&m, "dost", ifPast, {"do"}, {"do"}},
      // "go" has its own past: a regular guess at it is dropped.
      {&m, "goed", ifPast, {"goe"}, {"goe", "go"}},
      {&m, "am", ifNone, {"be"}, {"be"}},
      {&m, "are", ifNone, {"be"}, {"be"}},
      {&m, "gave up", ifPast, {"giveUP"}, {"giveUP"}},
      {&m, "gives in", ifThirdPerson, {"giveIN"}, {"giveIN"}},
      {&m, "walked out", ifPast, {"walkeOUT", "walkOUT"}, {"walkeOUT", "walkOUT"}},
  };
  for (const auto& c : cases) {
    TFound on = Find(*c.m, Kind::Verb, c.word, true);
    EXPECT_EQ(on.bases, c.checked) << c.word;
    EXPECT_EQ(on.form, c.form) << c.word;
    EXPECT_EQ(Find(*c.m, Kind::Verb, c.word, false).bases, c.unchecked) << c.word;
  }
  EXPECT_EQ(Find(m, Kind::Verb, "am", true).result, 1);
  EXPECT_EQ(Find(m, Kind::Verb, "Am", true).bases, Bases{});  // only the exact words
}

// The spelling setting decides which base "fulfilled" gets: "fulfill" when not British, "fulfil"
// when British. "travelled" shows that other verbs of the same list lose the doubled letter in US
// spelling too.
TEST(VerbBases, ThreeBritishDoublersHaveAUsBaseInDoubleL) {
  TWordMorpher m = Morpher({{M::BritishDoublingVerbs, "FULFIL\nDISTIL\nTRAVEL"}});
  m.SetBritish(false);
  EXPECT_EQ(Find(m, Kind::Verb, "fulfilled", true).bases, Bases{"fulfill"});
  EXPECT_EQ(Find(m, Kind::Verb, "distilled", true).bases, Bases{"distill"});
  EXPECT_EQ(Find(m, Kind::Verb, "travelled", true).bases, Bases{"travel"});
  m.SetBritish(true);
  EXPECT_EQ(Find(m, Kind::Verb, "fulfilled", true).bases, Bases{"fulfil"});
}

TEST(AdjectiveBases, Rules) {
  TWordMorpher bare;
  TWordMorpher m =
      Morpher({{M::ComparativeStems, "TALL\nHAPPI\nGOOD\nCAGI"},
               {M::IrregularAdjectives,
                "good,better,best\nfar,farther,farthest,further,furthest\ncagey,cagier,cagiest"}});
  struct Case {
    const TWordMorpher* m;
    const char* word;
    TInflectionForm form;  // ifPlural: left as preset
    Bases checked, unchecked;
  } cases[] = {
      {&m, "taller", ifComparative, {"tall", "talle"}, {"tall", "talle"}},
      {&m, "tallest", ifSuperlative, {"tall", "talle"}, {"tall", "talle"}},
      {&m, "happier", ifComparative, {"happy", "happi", "happie"}, {"happy", "happi", "happie"}},
      {&m, "happiest", ifSuperlative, {"happy", "happi", "happie"}, {"happy", "happi", "happie"}},
      // "good" has its own comparative.
      {&m, "gooder", ifComparative, {"goode"}, {"good", "goode"}},
      {&m, "better", ifComparative, {"good"}, {"good", "bett", "bette"}},
      {&m, "best", ifSuperlative, {"good"}, {"good", "b", "be"}},
      {&m, "further", ifComparative, {"far"}, {"far", "furth", "furthe"}},
      {&m, "furthest", ifSuperlative, {"far"}, {"far", "furth", "furthe"}},
      // An irregular form that is also another adjective's regular one.
      {&m,
       "cagier",
       ifComparative,
       {"cagey", "cagy", "cagi", "cagie"},
       {"cagey", "cagy", "cagi", "cagie"}},
      {&bare, "bigger", ifPlural, {}, {"bigg", "bigge"}},
      {&bare, "ler", ifPlural, {}, {}},
      {&bare, "more beautiful", ifComparative, {"BEAUTIFUL"}, {"BEAUTIFUL"}},
      {&bare, "most beautiful", ifSuperlative, {"BEAUTIFUL"}, {"BEAUTIFUL"}},
      {&bare, "less happy", ifComparative, {"unHAPPY"}, {"unHAPPY"}},
      {&bare, "More beautiful", ifPlural, {}, {}},
      {&bare, "more ", ifComparative, {}, {}},
      {&bare, "", ifPlural, {}, {}},
  };
  for (const auto& c : cases) {
    TFound on = Find(*c.m, Kind::Adjective, c.word, true);
    EXPECT_EQ(on.bases, c.checked) << c.word;
    EXPECT_EQ(on.form, c.form) << c.word;
    EXPECT_EQ(Find(*c.m, Kind::Adjective, c.word, false).bases, c.unchecked) << c.word;
  }
  EXPECT_EQ(Find(m, Kind::Adjective, "better", true).result, 1);
}

}  // namespace
}  // namespace lx
