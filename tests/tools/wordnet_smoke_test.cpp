// The real WordNet 3.0 and word lists of the build machine (Debian's wordnet-base, wamerican and
// wbritish), read whole.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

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
  if (!std::filesystem::exists(std::string(kWordNet) + "/data.noun") ||
      !std::filesystem::exists(kAmerican) || !std::filesystem::exists(kBritish)) {
    GTEST_SKIP() << "WordNet or the word lists are not installed";
  }
  TSourceModel model = LoadWordNet(kWordNet);
  EXPECT_EQ(model.Synsets.size(), 117659u);
  EXPECT_EQ(model.ClassEnd(TWordClass::Noun), 82115u);
  EXPECT_EQ(model.Lemmas.size(), 155287u);
  EXPECT_EQ(model.DistinctLemmaCount(), 147306u);

  auto dog = std::find_if(model.Lemmas.begin(), model.Lemmas.end(), [](const TSourceLemma& l) {
    return l.Text == "dog" && l.WordClass == TWordClass::Noun;
  });
  ASSERT_NE(dog, model.Lemmas.end());
  ASSERT_EQ(dog->Senses.size(), 7u);
  const TSourceSynset& first = model.Synsets[dog->Senses[0]];
  EXPECT_EQ(first.Words[2].Text, "Canis familiaris");
  EXPECT_EQ(first.Examples, std::vector<std::string>{"the dog barked all night"});
  EXPECT_TRUE(first.Gloss.starts_with("a member of the genus Canis"));

  // "chips" alone is British in the synset of french fries.
  const TSourceSynset& fries = model.Synsets[size_t(model.FindSynset(TWordClass::Noun, 7711080))];
  ASSERT_EQ(fries.Words.size(), 4u);
  EXPECT_EQ(fries.Words[3].Text, "chips");
  EXPECT_EQ(fries.Words[3].Usage, usage::UK);
  EXPECT_EQ(fries.Words[2].Usage, 0u);
  const auto& happy = model.DerivedFormsOf("happy");
  EXPECT_TRUE(std::any_of(happy.begin(), happy.end(),
                          [](const TDerivedForm& d) { return d.SeeAlsoLine() == "happily:r"; }));

  TMorphologyTexts t =
      BuildMorphology(model, LoadExceptionLists(kWordNet), LoadWordLists(kAmerican, kBritish));
  EXPECT_TRUE(HasLine(t.IrregularNouns, "mouse,mice"));
  EXPECT_TRUE(HasLine(t.IrregularVerbs, "go,went,gone,going,goes"));
  EXPECT_TRUE(HasLine(t.IrregularVerbs, "cut,cut,cut,cutting,cuts"));
  EXPECT_TRUE(HasLine(t.IrregularAdjectives, "good,better,best"));
  EXPECT_TRUE(HasLine(t.ComparativeStems, "TALL"));
  EXPECT_TRUE(HasLine(t.ComparativeStems, "HAPPI"));
  EXPECT_TRUE(HasLine(t.DoublingVerbs, "PLAN"));
  EXPECT_TRUE(HasLine(t.BritishDoublingVerbs, "TRAVEL"));
  EXPECT_TRUE(HasLine(t.SpellingVariants, "color=colour"));
  EXPECT_TRUE(HasLine(t.SpellingVariants, "organize=;organise"));
  for (const std::string* text :
       {&t.IrregularNouns, &t.IrregularVerbs, &t.IrregularAdjectives, &t.ComparativeStems,
        &t.DoublingVerbs, &t.BritishDoublingVerbs, &t.SpellingVariants}) {
    ASSERT_GT(text->size(), 1u);
    EXPECT_EQ(text->front(), '\n');
    EXPECT_EQ(text->back(), '\n');
    EXPECT_EQ(text->find("\n\n"), std::string::npos);
  }
}

}  // namespace
}  // namespace lx::wordnet
