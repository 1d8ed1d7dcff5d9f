// The real WordNet 3.0 and word lists of the build machine (Debian's wordnet-base, wamerican and
// wbritish), read whole.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "common/utf8.h"
#include "engine/morpher.h"
#include "engine/search_key.h"
#include "tools/lx6build/morphology_builder.h"
#include "tools/lx6build/wordnet_reader.h"

namespace lx::wordnet {
namespace {

constexpr const char* kWordNet = "/usr/share/wordnet";
constexpr const char* kAmerican = "/usr/share/dict/american-english";
constexpr const char* kBritish = "/usr/share/dict/british-english";

bool HasLine(const std::string& text, const std::string& line) {
  return text.find("\n" + line + "\n") != std::string::npos;
}

TEST(WordNetSmoke, ReadsTheWholeDatabaseAndItsMorphology) {
  // The noun data file stands for the whole WordNet installation here. Both word lists are needed
  // as well, because the morphology is built from them.
  if (!std::filesystem::exists(std::string(kWordNet) + "/data.noun") ||
      !std::filesystem::exists(kAmerican) || !std::filesystem::exists(kBritish)) {
    GTEST_SKIP() << "WordNet or the word lists are not installed";
  }
  TSourceModel model = LoadWordNet(kWordNet);
  EXPECT_EQ(model.Synsets.size(), 117659u);
  // Nouns come first in the list, so the end of their range is also their number.
  EXPECT_EQ(model.TypeEnd(wtNoun), 82115u);
  // A lemma is counted once for each part of speech it has, while the distinct count looks at the
  // text alone. The difference, 7981, comes from words that occur under more than one type.
  EXPECT_EQ(model.Lemmas.size(), 155287u);
  EXPECT_EQ(model.DistinctLemmaCount(), 147306u);

  auto dog = std::find_if(model.Lemmas.begin(), model.Lemmas.end(), [](const TSourceLemma& l) {
    return l.Text == "dog" && l.WordType == wtNoun;
  });
  ASSERT_NE(dog, model.Lemmas.end());
  ASSERT_EQ(dog->Senses.size(), 7u);
  const TSourceSynset& first = model.Synsets[dog->Senses[0]];
  EXPECT_EQ(first.Words[2].Text, "Canis familiaris");
  EXPECT_EQ(first.Examples, std::vector<std::string>{"the dog barked all night"});
  EXPECT_TRUE(first.Gloss.starts_with("a member of the genus Canis"));

  // "chips" alone is British in the synset of french fries.
  const TSourceSynset& fries = model.Synsets[size_t(model.FindSynset(wtNoun, 7711080))];
  // This check is fatal because the fourth word is read next.
  ASSERT_EQ(fries.Words.size(), 4u);
  EXPECT_EQ(fries.Words[3].Text, "chips");
  EXPECT_EQ(fries.Words[3].Usage, ufUK);
  EXPECT_EQ(fries.Words[2].Usage, 0u);
  const auto& happy = model.DerivedFormsOf("happy");
  EXPECT_TRUE(std::any_of(happy.begin(), happy.end(),
                          [](const TDerivedForm& d) { return d.SeeAlsoLine() == "happily:r"; }));

  TExceptionLists exceptions = LoadExceptionLists(kWordNet);
  // The lists are made from three sources together: the model, WordNet's exception lists and the
  // two national word lists. The morpher is then given the seven texts before it inflects
  // anything.
  TMorphologyTexts t = BuildMorphology(model, exceptions, LoadWordLists(kAmerican, kBritish));
  TWordMorpher morpher;
  morpher.SetText(TMorphText::IrregularNouns, t.IrregularNouns);
  morpher.SetText(TMorphText::IrregularVerbs, t.IrregularVerbs);
  morpher.SetText(TMorphText::IrregularAdjectives, t.IrregularAdjectives);
  morpher.SetText(TMorphText::ComparativeStems, t.ComparativeStems);
  morpher.SetText(TMorphText::DoublingVerbs, t.DoublingVerbs);
  morpher.SetText(TMorphText::BritishDoublingVerbs, t.BritishDoublingVerbs);
  morpher.SetText(TMorphText::SpellingVariants, t.SpellingVariants);
  struct TCase {
    const char* Word;
    TInflectionForm Form;
    const char* Us;
    const char* British;
  };
  // Only "travel" differs between the two columns, doubling its l in British spelling. "plan"
  // doubles in both, which shows that the British list adds to the common rule and does not
  // replace it.
  const TCase cases[] = {
      {"mouse", ifPlural, "mice", "mice"},
      {"go", ifPast, "went", "went"},
      {"go", ifPastParticiple, "gone", "gone"},
      {"cut", ifPast, "cut", "cut"},
      {"plan", ifPast, "planned", "planned"},
      {"travel", ifPast, "traveled", "travelled"},
      {"die", ifPresentParticiple, "dying", "dying"},
      {"good", ifComparative, "better", "better"},
      {"tall", ifSuperlative, "tallest", "tallest"},
      {"big", ifComparative, "bigger", "bigger"},
  };
  for (const TCase& c : cases) {
    for (bool british : {false, true}) {
      // The setting stays on the morpher until it is changed, so it is made before each call. The
      // loop ends with British on, and the conversions below name their variety themselves.
      morpher.SetBritish(british);
      EXPECT_EQ(Utf16ToUtf8(morpher.Inflect(U(c.Word), c.Form)), british ? c.British : c.Us)
          << c.Word << " " << int(c.Form) << (british ? " British" : " US");
    }
  }
  EXPECT_EQ(morpher.ConvertSpelling(U("the color of the organized center"), kVarietyInternational),
            U("the colour of the organised centre"));
  // Canadian takes "colour" and "centre" but keeps "organized", so it is neither plain US nor
  // plain British spelling.
  EXPECT_EQ(morpher.ConvertSpelling(U("the color of the organized center"), kVarietyCanadian),
            U("the colour of the organized centre"));

  // The base-form search finds the base of (nearly) every form the exception lists give.
  std::unordered_set<std::string> lemmas[3];
  for (const TSourceLemma& l : model.Lemmas) {
    // The array has a place for nouns, verbs and adjectives, indexed by type. The test keeps
    // adverbs out, as they would fall past its end.
    if (l.WordType <= wtAdjective) lemmas[l.WordType].insert(l.Text);
  }
  // Counts the exceptions whose base the morpher fails to find from the irregular form. Each type
  // has its own search call, and a form may give several bases, any of which may match.
  auto misses = [&](const std::vector<TException>& list, TWordType type) {
    int missed = 0;
    for (const TException& e : list) {
      // An entry is left out if its form is its own base, or if the base is no lemma of that type
      // in the model.
      if (e.Form == e.Base || !lemmas[type].count(e.Base)) continue;
      TStringList<> bases;
      // The verb and adjective searches take this argument, but its value is not looked at
      // afterwards; only the bases count.
      TInflectionForm form = ifPast;
      if (type == wtNoun) morpher.GetNounBases(U(e.Form), bases, true);
      if (type == wtVerb) morpher.GetVerbBases(U(e.Form), bases, true, form);
      if (type == wtAdjective) morpher.GetAdjectiveBases(U(e.Form), bases, true, form);
      bool found = false;
      for (int i = 0; i < bases.Count(); ++i) {
        // Comparing search keys means that spellings the index treats as equal count as found.
        found = found || MakeSearchKey(bases[i]) == MakeSearchKey(U(e.Base));
      }
      missed += !found;
    }
    return missed;
  };
  EXPECT_EQ(misses(exceptions.Nouns, wtNoun), 0);
  EXPECT_EQ(misses(exceptions.Adjectives, wtAdjective), 0);
  // A few verbs have more second forms than a line has places (chivvied, chevied).
  EXPECT_LE(misses(exceptions.Verbs, wtVerb), 5);

  for (const std::string* text :
       {&t.IrregularNouns, &t.IrregularVerbs, &t.IrregularAdjectives, &t.ComparativeStems,
        &t.DoublingVerbs, &t.BritishDoublingVerbs, &t.SpellingVariants}) {
    // A text holding just one newline fails here, so each list must have some content.
    ASSERT_GT(text->size(), 1u);
    // With a newline at both ends, a search for an entry between two newlines also matches the
    // first and last lines. The check for doubled newlines rules out empty entries.
    EXPECT_EQ(text->front(), '\n');
    EXPECT_EQ(text->back(), '\n');
    EXPECT_EQ(text->find("\n\n"), std::string::npos);
  }
}

}  // namespace
}  // namespace lx::wordnet
