#include "tools/lx6build/morphology_builder.h"

#include <gtest/gtest.h>

namespace lx::wordnet {
namespace {

// Only the lemmas are filled in; the rest of the model keeps its defaults.
TSourceModel Lemmas(std::initializer_list<std::pair<TWordType, const char*>> lemmas) {
  TSourceModel m;
  for (const auto& [c, text] : lemmas) m.Lemmas.push_back({.Text = text, .WordType = c});
  return m;
}

// Each pair is form first, then base. The generated lines run the other way, with the base in
// front.
std::vector<TException> Exceptions(
    std::initializer_list<std::pair<const char*, const char*>> list) {
  std::vector<TException> out;
  for (const auto& [form, base] : list) out.push_back({form, base});
  return out;
}

bool HasLine(const std::string& text, const std::string& line) {
  // The line breaks on both sides make this a whole-line match, so a line with extra forms at its
  // end does not pass for the shorter one.
  return text.find("\n" + line + "\n") != std::string::npos;
}

// Whether any line begins with the base and a comma.
bool HasLineFor(const std::string& text, const std::string& base) {
  // The comma keeps "give" from matching the line of "give up".
  return text.find("\n" + base + ",") != std::string::npos;
}

TEST(Morphology, VerbLinesAndDoublingVerbs) {
  const TWordType v = wtVerb, n = wtNoun;
  TSourceModel model = Lemmas({{v, "go"},
                               {v, "cut"},
                               {v, "plan"},
                               {v, "plane"},
                               {n, "seed"},
                               {v, "shin"},
                               {v, "travel"},
                               {v, "program"},
                               {v, "programme"},
                               {v, "see"},
                               {v, "shine"},
                               {v, "die"},
                               {v, "sing"},
                               {v, "singe"},
                               {v, "extol"}});
  TExceptionLists exceptions;
  exceptions.Verbs = Exceptions({
      {"went", "go"},
      {"gone", "go"},
      {"cutting", "cut"},
      {"planned", "plan"},
      {"planning", "plan"},
      {"travelled", "travel"},
      {"travelling", "travel"},
      {"focussed", "focus"},
      {"focussing", "focus"},
      {"dreamt", "dream"},
      {"swam", "swim"},
      {"swum", "swim"},
      {"swimming", "swim"},
      {"came", "come"},
      {"beaten", "beat"},
      {"shone", "shine"},
      {"saw", "see"},
      {"seen", "see"},
      {"gave", "give"},
      {"given", "give"},
      {"gave up", "give up"},
      {"given up", "give up"},
      {"bogged down", "bog down"},
      {"bogging down", "bog down"},
      {"was", "be"},
      {"am", "be"},
      {"programmed", "program"},
      {"programming", "program"},
      {"programmes", "program"},
      {"dying", "die"},
      {"sang", "sing"},
      {"sung", "sing"},
      {"singing", "sing"},
      {"singing", "singe"},
      {"extolled", "extol"},
      {"extolled", "extoll"},
  });
  TWordLists lists;
  lists.American = {"planed",  "planing", "traveled", "traveling", "focused",    "focusing",
                    "dreamed", "seed",    "shined",   "programed", "programing", "programmed"};
  lists.British = {"planed",  "planing", "travelled", "travelling", "focused",    "focusing",
                   "dreamed", "dreamt",  "seed",      "shined",     "programmed", "programming"};
  TMorphologyTexts t = BuildMorphology(model, exceptions, lists);

  struct TCase {
    const char* Base;
    const char* Line;  // nullptr: the verb needs no line
  };
  const TCase cases[] = {
      {"go", "go,went,gone,going,goes"},
      {"cut", "cut,cut,cut,cutting,cuts"},  // the past is the verb itself
      {"plan", nullptr},                    // "planed" is the noun's verb
      {"travel", nullptr},
      // "programming" is the form of both, so both need a line to be found.
      {"program",
       "program,programed,programed,programing,programs,programmed,programming,programmes"},
      {"programme", "programme,programmed,programmed,programming,programmes"},
      {"focus", "focus,focused,focused,focusing,focuses,focussed,focussing"},
      {"dream", "dream,dreamed,dreamed,dreaming,dreams,dreamt"},
      {"swim", "swim,swam,swum,swimming,swims"},
      {"come", "come,came,come,coming,comes"},
      {"beat", "beat,beat,beaten,beating,beats"},
      {"shine", "shine,shone,shone,shining,shines"},  // "shined" is "shin"
      {"see", "see,saw,seen,seeing,sees"},            // "seed" is a word of its own
      {"give", "give,gave,given,giving,gives"},
      {"give up", nullptr},  // follows "give"
      {"bog down", "bog down,bogged down,bogged down,bogging down,bogs down"},
      {"be", "be,was,been,being,is,were"},
      // Lines the base-form search needs: "dying" cannot be traced back to "die" by the
      // rules, and the search stops at the lines that hold "singing" or "extolled".
      {"die", "die,died,died,dying,dies"},
      {"sing", "sing,sang,sung,singing,sings"},
      {"singe", "singe,singed,singed,singing,singes"},
      {"extol", "extol,extolled,extolled,extolling,extols"},
      {"extoll", nullptr},  // no verb of WordNet's
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Base);
    if (c.Line == nullptr) {
      EXPECT_FALSE(HasLineFor(t.IrregularVerbs, c.Base)) << t.IrregularVerbs;
    } else {
      EXPECT_TRUE(HasLine(t.IrregularVerbs, c.Line)) << t.IrregularVerbs;
    }
  }
  EXPECT_EQ(t.DoublingVerbs, "\nCUT\nEXTOL\nPLAN\nSWIM\n");
  EXPECT_EQ(t.BritishDoublingVerbs, "\nPROGRAM\nTRAVEL\n");
}

TEST(Morphology, NounAndAdjectiveTexts) {
  const TWordType a = wtAdjective;
  TSourceModel model = Lemmas({{a, "tall"},
                               {a, "nice"},
                               {a, "blue"},
                               {a, "big"},
                               {a, "high-pitched"},
                               {wtVerb, "foot"},
                               {wtNoun, "ginkgo"}});
  TExceptionLists exceptions;
  exceptions.Nouns = Exceptions({{"attorneys general", "attorney general"},
                                 {"axes", "ax"},
                                 {"axes", "axis"},
                                 {"mice", "mouse"},
                                 {"ginkgoes", "ginkgo"},
                                 {"feet", "foot"},
                                 {"boxes", "box"},
                                 {"anus", "anus"}});
  exceptions.Adjectives = Exceptions({{"bigger", "big"},
                                      {"biggest", "big"},
                                      {"better", "good"},
                                      {"best", "good"},
                                      {"happier", "happy"},
                                      {"happiest", "happy"},
                                      {"elder", "old"},
                                      {"eldest", "old"},
                                      {"better", "well"}});
  TWordLists lists;
  lists.American = {"taller", "tallest", "nicer",   "nicest", "bluer",
                    "older",  "oldest",  "ginkgos", "foots"};
  TMorphologyTexts t = BuildMorphology(model, exceptions, lists);
  // "ax" needs its line because "axes" is also the plural of "axis". A regular plural in the
  // word lists joins the line, unless it is a verb's form (foots).
  EXPECT_EQ(t.IrregularNouns,
            "\nattorney general,attorneys general\nax,axes\naxis,axes\nfoot,feet\n"
            "ginkgo,ginkgoes,ginkgos\nmouse,mice\n");
  EXPECT_EQ(t.IrregularAdjectives,
            "\nbig,bigger,biggest\ngood,better,best\nold,older,oldest,elder,eldest\nwell,better\n");
  // "bluest" is missing, so "blue" takes "more" and "most".
  EXPECT_EQ(t.ComparativeStems, "\nHAPPI\nNIC\nTALL\n");
  EXPECT_EQ(t.SoundsLikeGroups, "");
  EXPECT_EQ(BuildMorphology({}, {}, {}).IrregularNouns, "");
}

// Which regular plurals an irregular noun's line allows: the morpher's base-form search drops a
// regular base whose line allows neither the word nor, by an empty last field, its regular plural.
TEST(Morphology, NounLinesAllowTheRegularPluralsThatAreWords) {
  const TWordType n = wtNoun, v = wtVerb;
  TSourceModel model =
      Lemmas({{n, "bus"},      {v, "bus"},   {n, "foot"},   {v, "foot"},   {n, "taxon"},
              {n, "child"},    {n, "vas"},   {n, "vase"},   {n, "genu"},   {n, "genus"},
              {n, "index"},    {v, "index"}, {n, "dolmen"}, {n, "dolman"}, {n, "turkomen"},
              {n, "turkoman"}, {n, "goose"}, {v, "goose"},  {n, "hyrax"},  {n, "knife"}});
  TExceptionLists exceptions;
  exceptions.Nouns = Exceptions({{"busses", "bus"},
                                 {"feet", "foot"},
                                 {"taxa", "taxon"},
                                 {"children", "child"},
                                 {"vasa", "vas"},
                                 {"genua", "genu"},
                                 {"genus", "genus"},
                                 {"indices", "index"},
                                 {"geese", "goose"},
                                 {"hyraces", "hyrax"},
                                 {"knives", "knife"}});
  TWordLists lists;
  lists.American = {"bus",   "buses",   "foot",  "foots",  "child", "vase",  "vases",  "genus",
                    "index", "indexes", "goose", "gooses", "hyrax", "knife", "dolmen", "dolmens"};
  const std::string nouns = BuildMorphology(model, exceptions, lists).IrregularNouns;
  const char* const lines[] = {
      "bus,busses,buses",       // a verb's -s form is the plural too ...
      "foot,feet",              // ... unless the plural changes the stem
      "goose,geese",            //
      "index,indices,indexes",  //
      "taxon,taxa,",            // no word list knows "taxons": the mark
      "hyrax,hyraces,",         // nor "hyraxes", though it knows "hyrax"
      "child,children",         // a native irregular plural rules out "childs"
      "knife,knives",           //
      "vas,vasa",               // "vases" is the plural of "vase"
      "genu,genua",             // "genus" is a word of its own
      "dolman,dolmans",         // "dolmen" is no plural of "dolman"
  };
  for (const char* line : lines) EXPECT_TRUE(HasLine(nouns, line)) << line << "\n" << nouns;
  EXPECT_FALSE(HasLineFor(nouns, "turkoman")) << nouns;  // "turkomen" is its plural
}

TEST(Morphology, SpellingVariantsPairOneSidedWords) {
  TWordLists lists;
  // Only a word found in one list can be half of a pair. "travelled" is in both, so "traveled" has
  // no partner left. The capitalised names and the forms with an apostrophe give no line, nor do
  // "snowshed" and "mantes", although they differ from their British neighbours by "oe" for "e",
  // as "estrogen" does.
  lists.American = {"color",   "colored",  "organize", "center",   "traveled", "travelled", "Beria",
                    "color's", "skillful", "estrogen", "snowshed", "mantes",   "neutral"};
  lists.British = {"colour",   "coloured", "organise",  "centre",    "travelled", "Baeria",
                   "colour's", "skilful",  "oestrogen", "snowshoed", "mantoes",   "neutral"};
  EXPECT_EQ(BuildSpellingVariants(lists),
            "\ncenter=centre\ncolor=colour\ncolored=coloured\nestrogen=;oestrogen\n"
            "organize=;organise\nskillful=skilful\n");
}

TEST(Morphology, WordListsAndExceptionFilesLoad) {
  const std::string folder = LX_FIXTURE_DIR "/wordnet";
  TWordLists lists = LoadWordLists(folder + "/american-english", folder + "/british-english");
  EXPECT_EQ(lists.American, (std::unordered_set<std::string>{"color", "colored"}));
  // Carriage returns, blank lines and trailing spaces are dropped. Comparing whole sets would also
  // reveal an empty string that slipped in from the blank line.
  EXPECT_EQ(ParseWordList("list", "a\r\n\r\nb  \n"), (std::unordered_set<std::string>{"a", "b"}));
  TExceptionLists exceptions = LoadExceptionLists(folder);
  EXPECT_EQ(exceptions.Verbs.size(), 3u);
  EXPECT_EQ(exceptions.Adjectives.size(), 2u);
  // The byte FF cannot occur in UTF-8. One bad line refuses the whole list, even though "a" before
  // it is fine.
  EXPECT_THROW(ParseWordList("list", "a\n\xFF\n"), ESourceError);
}

}  // namespace
}  // namespace lx::wordnet
