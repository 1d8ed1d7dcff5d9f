/*
 * Checks how WordNet's text files become the source model: synsets, lemmas, relations, usage
 * labels and derived forms. One group of tests loads a small fixture directory once and reads the
 * shared model without changing it. Another feeds short texts straight to the reader, adding data
 * and index texts before Finish returns the model, to check refusals and word number limits. The
 * rest cover gloss splitting, see-also lines and exception lists. Relations and senses refer to
 * synsets by their index in the model, so the tests go back through SourceOffset to compare them
 * with WordNet's own numbers.
 */
#include "tools/lx6build/wordnet_reader.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace lx::wordnet {
namespace {

const std::string kFixture = LX_FIXTURE_DIR "/wordnet";

// Looks a synset up by part of speech and offset, because an offset is unique only within one data
// file: 3000 is used for both a noun and an adverb here. A fatal assertion cannot be used in a
// function that returns a value, so a miss is recorded and synset 0 stands in to keep the
// reference valid. An empty model makes at() throw.
const TSourceSynset& Find(const TSourceModel& m, TWordType c, uint32_t offset) {
  const int64_t i = m.FindSynset(c, offset);
  EXPECT_GE(i, 0) << offset;
  return m.Synsets.at(size_t(i < 0 ? 0 : i));
}

std::vector<std::string> Words(const TSourceSynset& s) {
  std::vector<std::string> words;
  for (const TSourceWord& w : s.Words) words.push_back(w.Text);
  return words;
}

class WordNetFixture : public testing::Test {
 protected:
  // The fixture is read once for the whole suite. The tests get it through M() as const, so none
  // of them can alter what the next one sees.
  static void SetUpTestSuite() { model_ = new TSourceModel(LoadWordNet(kFixture)); }
  static void TearDownTestSuite() {
    delete model_;
    model_ = nullptr;
  }
  static const TSourceModel& M() { return *model_; }
  static TSourceModel* model_;
};
TSourceModel* WordNetFixture::model_ = nullptr;

TEST_F(WordNetFixture, SynsetsHoldWordsGlossAndExamples) {
  // The terms are the nouns, verbs, adjectives and adverbs. Synsets lie in one list grouped by
  // type, so the verbs begin at index 12, right after the twelve nouns, and the adverbs end the
  // list.
  EXPECT_EQ(M().Synsets.size(), 12u + 6u + 5u + 1u);
  EXPECT_EQ(M().TypeEnd(wtNoun) - M().TypeBegin(wtNoun), 12u);
  EXPECT_EQ(M().TypeBegin(wtVerb), 12u);
  EXPECT_EQ(M().TypeEnd(wtAdverb), M().Synsets.size());

  const TSourceSynset& dog = Find(M(), wtNoun, 3000);
  // The words keep their order and capitals, unlike lemmas, which are in lower case. Word numbers
  // in pointers count along this order.
  EXPECT_EQ(Words(dog), (std::vector<std::string>{"dog", "domestic dog", "Canis familiaris"}));
  EXPECT_EQ(dog.Gloss, "a member of the genus Canis");
  EXPECT_EQ(dog.Examples,
            (std::vector<std::string>{"the dog barked all night", "a dog's life - anon"}));
  EXPECT_EQ(dog.LexFile, 5);
  EXPECT_EQ(LexFileName(dog.LexFile), "noun.animal");

  const TSourceSynset& satellite = Find(M(), wtAdjective, 1200);
  EXPECT_TRUE(satellite.Satellite);
  EXPECT_EQ(Words(satellite), (std::vector<std::string>{"felicitous", "glad"}));
  // WordNet writes an adjective's position as a marker in brackets after the word. The marker ends
  // up in Position and must not stay in Text, which is why "elect" is compared bare below.
  EXPECT_EQ(satellite.Words[1].Position, TAdjectivePosition::Predicative);
  EXPECT_EQ(Find(M(), wtAdjective, 1400).Words[0].Position, TAdjectivePosition::Attributive);
  EXPECT_EQ(Find(M(), wtAdjective, 1500).Words[0].Text, "elect");
  EXPECT_EQ(Find(M(), wtAdjective, 1500).Words[0].Position, TAdjectivePosition::Postnominal);
}

TEST_F(WordNetFixture, LemmasKeepTheIndexSenseOrder) {
  auto sleep = std::find_if(M().Lemmas.begin(), M().Lemmas.end(),
                            [](const TSourceLemma& l) { return l.Text == "sleep"; });
  ASSERT_NE(sleep, M().Lemmas.end());
  EXPECT_EQ(sleep->WordType, wtVerb);
  ASSERT_EQ(sleep->Senses.size(), 2u);
  // Senses follow the index file, not the data file: the synset at 2050 comes before the one at
  // 2000. Each sense is an index into Synsets, so SourceOffset is needed to get the file's number
  // back.
  EXPECT_EQ(M().Synsets[sleep->Senses[0]].SourceOffset, 2050u);
  EXPECT_EQ(M().Synsets[sleep->Senses[1]].SourceOffset, 2000u);
  EXPECT_EQ(sleep->TaggedSenses, 1);
  EXPECT_EQ(M().Lemmas.size(), 22u + 5u + 6u + 1u);
  // The two counts agree because no fixture lemma occurs under two parts of speech. A word that is
  // both noun and verb would have two lemmas but count once as distinct.
  EXPECT_EQ(M().DistinctLemmaCount(), M().Lemmas.size());
  // Word numbers start at 1 and the search is by lower-case lemma, so "canis familiaris" finds the
  // third word, "Canis familiaris".
  EXPECT_EQ(TSourceModel::WordNoOf(Find(M(), wtNoun, 3000), "canis familiaris"), 3);
}

TEST_F(WordNetFixture, PointersBecomeRelations) {
  // One expected relation: where it starts, the WordNet pointer it came from, the type it becomes
  // and where it ends. A word number of 0 stands for the whole synset; 1 and up name a single
  // word.
  struct TCase {
    TWordType FromClass;
    uint32_t From;
    TPointer Pointer;
    TRelationType Type;
    uint32_t To;
    uint8_t SourceWordNo, TargetWordNo;
  };
  using P = TPointer;
  const TWordType n = wtNoun, v = wtVerb, a = wtAdjective;
  // Several pointers fold into one relation type. Entailment and cause both become rtSeeAlso, and
  // verb group joins similar-to under rtSimilar. The original pointer is kept beside the type, so
  // the rows can still tell them apart.
  const TCase cases[] = {
      {n, 3000, P::Hypernym, rtTypeOf, 2000, 0, 0},
      {n, 3000, P::MemberHolonym, rtPartOf, 4000, 0, 0},
      {n, 3000, P::PartMeronym, rtParts, 5000, 0, 0},
      {n, 3000, P::Hyponym, rtTypes, 6000, 0, 0},
      {n, 4000, P::MemberMeronym, rtParts, 3000, 0, 0},
      {n, 11000, P::DerivationallyRelated, rtDerived, 1000, 1, 1},
      {n, 11000, P::Attribute, rtAttribs, 1000, 0, 0},
      {n, 11000, P::TopicDomain, rtTopic, 9000, 0, 0},
      {n, 10000, P::RegionDomain, rtTopic, 9000, 0, 0},
      {n, 9000, P::RegionMember, rtOnTopic, 10000, 0, 0},
      {n, 9000, P::TopicMember, rtOnTopic, 11000, 0, 0},
      {a, 1000, P::Antonym, rtAntonyms, 1100, 1, 1},
      {a, 1000, P::SimilarTo, rtSimilar, 1200, 0, 0},
      {a, 1400, P::ParticipleOf, rtParticiple, 2500, 1, 1},
      {v, 2000, P::VerbGroup, rtSimilar, 2050, 0, 0},
      {v, 2200, P::Entailment, rtSeeAlso, 2000, 0, 0},
      {v, 2300, P::Cause, rtSeeAlso, 2400, 0, 0},
      {wtAdverb, 3000, P::Pertainym, rtDerived, 1000, 1, 1},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.From) + " " + std::string(PointerSymbol(c.Pointer)));
    const TSourceSynset& s = Find(M(), c.FromClass, c.From);
    // This takes the first relation with the pointer, so a row can only describe the first of its
    // kind in a synset.
    auto r = std::find_if(s.Relations.begin(), s.Relations.end(),
                          [&](const TSourceRelation& x) { return x.Pointer == c.Pointer; });
    ASSERT_NE(r, s.Relations.end());
    EXPECT_EQ(r->Type, c.Type);
    // Target is an index into Synsets, whereas the row gives a file offset.
    EXPECT_EQ(M().Synsets[r->Target].SourceOffset, c.To);
    EXPECT_EQ(r->SourceWordNo, c.SourceWordNo);
    EXPECT_EQ(r->TargetWordNo, c.TargetWordNo);
  }
}

TEST_F(WordNetFixture, UsageAndRegionDomainsBecomeLabels) {
  // Synset-level usage domain: every word, and the domain's pointer back goes with it.
  const TSourceSynset& pooch = Find(M(), wtNoun, 6000);
  EXPECT_EQ(pooch.Words[0].Usage, ufInformal);
  EXPECT_EQ(pooch.Words[1].Usage, ufInformal);
  EXPECT_EQ(pooch.Relations.size(), 1u);  // the hypernym alone
  EXPECT_TRUE(Find(M(), wtNoun, 7000).Relations.empty());

  EXPECT_EQ(Find(M(), wtNoun, 8000).Words[1].Usage, ufUK);
  // A word-level domain labels its word only.
  const TSourceSynset& chips = Find(M(), wtNoun, 12000);
  EXPECT_EQ(chips.Words[0].Usage, ufUK);
  EXPECT_EQ(chips.Words[1].Usage, 0u);
  EXPECT_TRUE(chips.Relations.empty());
  // A name stays a topic of its region; the topic domain is never a label.
  EXPECT_EQ(Find(M(), wtNoun, 10000).Words[0].Usage, 0u);
  EXPECT_EQ(Find(M(), wtNoun, 11000).Words[0].Usage, 0u);
  // What remains of the region's pointers: the name and the topic member.
  EXPECT_EQ(Find(M(), wtNoun, 9000).Relations.size(), 2u);
}

TEST_F(WordNetFixture, DerivedFormsCoverBothDirections) {
  // Renders each derived form of a lemma as its see-also line, checking on the way that it is of
  // the link kind. The comparisons below therefore also fix the order of the forms.
  auto lines = [&](std::string_view lemma) {
    std::vector<std::string> out;
    for (const TDerivedForm& d : M().DerivedFormsOf(lemma)) {
      EXPECT_EQ(d.Kind, TDerivedForm::kLinkKind);
      out.push_back(d.SeeAlsoLine());
    }
    return out;
  };
  // The adverb's pertainym also lists it under its adjective.
  EXPECT_EQ(lines("happy"), (std::vector<std::string>{"happiness:n", "happily:r"}));
  EXPECT_EQ(lines("happiness"), (std::vector<std::string>{"happy:a"}));
  // This is the same pertainym seen from the adverb, so one pointer in the data serves both words.
  EXPECT_EQ(lines("happily"), (std::vector<std::string>{"happy:a"}));
  EXPECT_TRUE(lines("felicity").empty());  // the derivation belongs to "happiness" only
  EXPECT_TRUE(lines("dog").empty());
}

TEST(WordNetModel, SeeAlsoLines) {
  TDerivedForm d{.Text = "colourful", .WordTypes = WordTypeBit(wtAdjective), .Usage = ufBritain};
  // The word type letters follow the colon and the usage label follows the caret.
  EXPECT_EQ(d.SeeAlsoLine(), "colourful:a^B");
  d.WordTypes |= WordTypeBit(wtNoun);
  d.Usage = 0;
  // The noun letter comes first although its bit was added last, so the order is fixed by type and
  // not by when a bit was set. With no usage the caret goes too.
  EXPECT_EQ(d.SeeAlsoLine(), "colourful:na");
}

TEST(WordNetGloss, SplitsDefinitionAndExamples) {
  struct TCase {
    const char* Gloss;
    const char* Definition;
    std::vector<std::string> Examples;
  };
  const TCase cases[] = {
      {"a domesticated canine  ", "a domesticated canine", {}},
      {"be asleep; \"he sleeps\"; \"she slept late\"",
       "be asleep",
       {"he sleeps", "she slept late"}},
      {"change: \"conversion from Fahrenheit\"", "change", {"conversion from Fahrenheit"}},
      {"revenge; \"Vengeance is mine; I will repay --Romans 12:19\"",
       "revenge",
       {"Vengeance is mine; I will repay --Romans 12:19"}},
      {"change; \"the permutations taking place\" - Henry Miller",
       "change",
       {"the permutations taking place - Henry Miller"}},
      // A quote inside the definition is no example.
      {"progress (in the phrase \"make strides\"); \"big strides\"",
       "progress (in the phrase \"make strides\")",
       {"big strides"}},
      // Lost quotes: the pieces still become examples, without stray quotes.
      {"goods; \"she loaded her shopping\"women carrying shopping\"",
       "goods",
       {"she loaded her shopping", "women carrying shopping"}},
      {"utter; \"drop a hint\"; drop names\"", "utter", {"drop a hint", "drop names"}},
      {"notice; \"a notice of sale", "notice", {"a notice of sale"}},
      {"state; \"he was in bondage to fear:; \"a self freed\"",
       "state",
       {"he was in bondage to fear", "a self freed"}},
      {"\"only an example\"", "", {"only an example"}},
      {"", "", {}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Gloss);
    TGloss g = SplitGloss(c.Gloss);
    EXPECT_EQ(g.Definition, c.Definition);
    EXPECT_EQ(g.Examples, c.Examples);
  }
}

// Builds a reader from tiny texts; the noun text always holds synset 1 ("thing").
TSourceModel Read(const std::string& noun, const std::string& nounIndex = "",
                  const std::string& verb = "") {
  TWordNetReader reader;
  reader.AddDataText(wtNoun, "data.noun", "00000001 03 n 01 thing 0 000 | an entity\n" + noun);
  reader.AddIndexText(wtNoun, "index.noun", nounIndex);
  reader.AddDataText(wtVerb, "data.verb", verb);
  return reader.Finish();
}

TEST(WordNetReader, RefusesMalformedLines) {
  struct TCase {
    std::string Noun, Index, Verb;
    std::string File;
    size_t Line;
    std::string Problem;
  };
  // A valid second synset lets the later rows get past the noun data, so that the fault lies in
  // the index or the verb text. Those two texts have no line put before them, so their lines count
  // from 1.
  const std::string ok = "00000002 03 n 01 item 0 000 | a thing\n";
  // The last four digits of a pointer are two hexadecimal word numbers, source then target. "0201"
  // is source word 2 and target word 1, which fails because the synset has one word. "0200" is
  // refused earlier, as only one of the pair is set.
  const TCase cases[] = {
      {"0000002 03 n 01 item 0 000 | x\n", "", "", "data.noun", 2,
       "the synset offset \"0000002\" should have 8 digits"},
      {"00000002 03 v 01 item 0 000 | x\n", "", "", "data.noun", 2,
       "synset type \"v\" does not belong in a noun data file"},
      {"00000002 03 n 00 000 | x\n", "", "", "data.noun", 2, "a synset needs at least one word"},
      {"00000002 03 n 01 item 0 001 ?? 00000001 n 0000 | x\n", "", "", "data.noun", 2,
       "unknown pointer symbol \"??\""},
      {"00000002 03 n 01 item 0 001 @ 00000001 n 0200 | x\n", "", "", "data.noun", 2,
       "pointer word numbers must both be 0 or both be set"},
      {"00000002 03 n 01 item 0 001 @ 00000001 n 0201 | x\n", "", "", "data.noun", 2,
       "pointer source word 2 is beyond the synset's 1 words"},
      {"00000002 03 n 01 item 0 001 @ 00000001 n 0102 | x\n", "", "", "data.noun", 2,
       "pointer target word 2 is beyond the 1 words of synset 00000001"},
      {"00000002 03 n 01 item 0 001 @ 00000009 n 0000 | x\n", "", "", "data.noun", 2,
       "pointer @ names noun synset 00000009, which is not in the data"},
      {"00000002 03 n 01 item 0 000 a thing\n", "", "", "data.noun", 2,
       "expected \"|\" before the gloss"},
      {"00000002 03 n 01 item 0 001 @ 00000001 n\n", "", "", "data.noun", 2,
       "the line ends before its pointer source/target word numbers"},
      {"00000002 03 n 01 it;em 0 000 | x\n", "", "", "data.noun", 2,
       "the word \"it;em\" holds \":\", \";\" or \"^\""},
      {"00000002 03 n 01 item 0 000 | x\n00000001 03 n 01 other 0 000 | y\n", "", "", "data.noun",
       3, "synset offset 00000001 is used twice"},
      {ok + "00000003 03 n 01 it\xC3 0 000 | x\n", "", "", "data.noun", 3,
       "the text is not valid UTF-8"},
      {ok, "item n 1 0 1 0 00000001\n", "", "index.noun", 1,
       "lemma \"item\" is not a word of synset 00000001"},
      {ok, "item n 1 0 1 0 00000005\n", "", "index.noun", 1,
       "lemma \"item\" names synset 00000005, which is not in the noun data"},
      {ok, "item n 2 0 2 0 00000002\n", "", "index.noun", 1,
       "the line ends before its synset offset"},
      {ok, "item n 1 0 1 0 00000002 00000001\n", "", "index.noun", 1,
       "more synset offsets than the synset count says"},
      {ok, "item n 1 0 2 0 00000002\n", "", "index.noun", 1,
       "the sense count differs from the synset count"},
      {ok, "item v 1 0 1 0 00000002\n", "", "index.noun", 1,
       "part of speech \"v\" does not belong in a noun index file"},
      {ok, "", "00000005 29 v 01 sleep 0 000 01 08 00 | rest\n", "data.verb", 1,
       "a verb frame must begin with \"+\""},
      {ok, "", "00000005 29 v 01 sleep 0 000 | rest\n", "data.verb", 1,
       "the verb frame count \"|\" should have 2 digits"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Problem);
    try {
      // Each stage runs inside this one call, so it does not matter to the test which of them
      // throws. Returning normally means the bad text was accepted.
      Read(c.Noun, c.Index, c.Verb);
      ADD_FAILURE() << "accepted";
    } catch (const ESourceError& e) {
      EXPECT_EQ(e.file(), c.File);
      EXPECT_EQ(e.line(), c.Line);
      EXPECT_EQ(e.problem(), c.Problem);
      EXPECT_EQ(std::string(e.what()),
                c.File + ", line " + std::to_string(c.Line) + ": " + c.Problem);
    }
  }
}

TEST(WordNetReader, WordNumbersBeyondTheCodingWidenToTheSynset) {
  // The word count is hexadecimal: 1c is 28, matching the words the loop adds.
  std::string many = "00000002 03 n 1c";
  for (int i = 1; i <= 28; ++i) many += " w" + std::to_string(i) + " 0";
  // The first pointer starts at word 1c, which is 28, and the second at 1b, which is 27. They lie
  // on either side of the largest word number a relation can hold.
  many += " 002 @ 00000001 n 1c01 ! 00000001 n 1b01 | many words\n";
  many += "00000003 03 n 01 x 0 001 ! 00000002 n 011c | one word\n";
  TSourceModel m = Read(many);
  const TSourceSynset& s = m.Synsets[size_t(m.FindSynset(wtNoun, 2))];
  ASSERT_EQ(s.Words.size(), 28u);
  EXPECT_EQ(s.Relations[0].SourceWordNo, 0);  // word 28
  // Only the end that is too large widens to 0; the other keeps its word. The model can therefore
  // hold a pair with a single 0, although the reader refuses such a pair in the text.
  EXPECT_EQ(s.Relations[0].TargetWordNo, 1);
  EXPECT_EQ(s.Relations[1].SourceWordNo, 27);
  const TSourceSynset& x = m.Synsets[size_t(m.FindSynset(wtNoun, 3))];
  // The same limit applies to a target: 011c names word 1 and word 28, so the target becomes the
  // whole synset.
  EXPECT_EQ(x.Relations[0].SourceWordNo, 1);
  EXPECT_EQ(x.Relations[0].TargetWordNo, 0);
}

TEST(WordNetReader, MissingFileIsNamed) {
  try {
    LoadWordNet(kFixture + "/absent");
    ADD_FAILURE() << "accepted";
  } catch (const ESourceError& e) {
    EXPECT_EQ(e.file(), kFixture + "/absent/data.noun");
    EXPECT_EQ(e.line(), 0u);
    EXPECT_EQ(e.problem(), "cannot be opened");
  }
}

TEST(WordNetExceptions, ParsesFormsWithEveryBase) {
  std::vector<TException> list =
      ParseExceptionList("noun.exc", ReadSourceFile(kFixture + "/noun.exc"));
  // A form with two bases yields one entry for each, so "axes" gives "ax" at index 1 and "axis" at
  // index 2.
  ASSERT_EQ(list.size(), 5u);
  EXPECT_EQ(list[0].Form, "attorneys general");
  EXPECT_EQ(list[0].Base, "attorney general");
  EXPECT_EQ(list[1].Base, "ax");
  EXPECT_EQ(list[2].Form, "axes");
  EXPECT_EQ(list[2].Base, "axis");
  try {
    ParseExceptionList("verb.exc", "went go\r\nalone\n");
    ADD_FAILURE() << "accepted";
  } catch (const ESourceError& e) {
    EXPECT_EQ(std::string(e.what()), "verb.exc, line 2: the line ends before its base form");
  }
}

}  // namespace
}  // namespace lx::wordnet
