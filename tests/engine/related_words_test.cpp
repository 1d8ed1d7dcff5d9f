/*
 * Looks up words in a small database written for each test and checks which words their relations
 * lead to, in what form, and when synsets are read again. SetUp writes the file and installs a
 * callback that counts synset reads; LookUp then has to run before the results are queried. The
 * lookup result lives inside db_ and keeps its loaded relations between calls, so the order of
 * requests within a test decides the expected counts.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "common/errors.h"
#include "engine/database.h"
#include "engine/synset.h"
#include "engine/word_lookup.h"
#include "tests/engine/fixture_db.h"
#include "tests/test_support.h"

namespace lx {
namespace {

using TStrings = std::vector<std::u16string>;
using fixture::TRelation;

constexpr TWordTypes kNoun = WordTypeBit(wtNoun);
constexpr TWordTypes kAdjective = WordTypeBit(wtAdjective);
constexpr TRelationTypes kSynonymsBit = RelationTypeBit(rtSynonyms);

// Indexes into the list Synsets() returns, so the two must stay in the same order. They serve as
// relation targets, as the senses of a word and as indexes into file_.SynsetOffsets.
enum : int {
  kHot,
  kSpicy,
  kCold,
  kChilly,
  kWarm,
  kTorrid,
  kFrosty,
  kCat,
  kFeline,
  kPaw,
  kHouseCat,
  kKitten,
  kBroken,
};

// Both senses of "hot" share the antonym cold, which tests merging of duplicates. Chilly and
// frosty name each other as similar, a cycle that a deep load has to leave. The last entry gives a
// raw offset instead of a target index.
std::vector<fixture::TSynsetData> Synsets() {
  // Targets by index; TargetWordNo 2 names "fiery", 5 is beyond the target's words.
  return {
      {wtAdjective,
       u"hot;heated:high in temperature",
       {{rtAntonyms, kCold}, {rtSimilar, kWarm, 0, 2}, {rtSimilar, kTorrid, 0, 5}}},
      {wtAdjective, u"hot;spicy:producing a burning taste", {{rtAntonyms, kCold}}},
      {wtAdjective, u"cold;frigid:low in temperature", {{rtSimilar, kChilly}, {rtAntonyms, kHot}}},
      {wtAdjective, u"chilly;nippy:uncomfortably cool", {{rtSimilar, kFrosty}}},
      {wtAdjective, u"warm;fiery:giving off heat"},
      {wtAdjective, u"torrid;scorching:extremely hot"},
      {wtAdjective, u"frosty;icy:cold as frost", {{rtSimilar, kChilly}}},
      {wtNoun,
       u"cat;true cat:a feline mammal",
       {{rtTypeOf, kFeline}, {rtParts, kPaw}, {rtTypes, kHouseCat}}},
      {wtNoun, u"feline;felid:any of the cat family"},
      {wtNoun, u"paw;pad:a clawed foot"},
      {wtNoun, u"tabby;mouser:a cat kept as a pet", {{rtTypes, kKitten}}},
      {wtNoun, u"kitten:a young cat"},
      {wtNoun, u"broken:a sense whose relation points nowhere", {{rtAntonyms, 0, 0, 0, 0xFFFFF0}}},
  };
}

// The order of the senses matters: SelectSense(1) on "hot" is expected to pick kSpicy, the second
// index given.
fixture::TWord Word(std::u16string word, TWordTypes types, std::vector<int> senses) {
  fixture::TWord w(std::move(word), types);
  w.Senses = std::move(senses);
  return w;
}

class RelatedWords : public ::testing::Test {
 protected:
  void SetUp() override {
    fixture::TOptions options;
    options.Synsets = Synsets();
    // Only these three words are entered. The other synsets are reached through relations, and
    // "cats" has to be resolved to "cat".
    file_ = fixture::Write(TempPath(u"related.lx6"),
                           {Word(u"hot", kAdjective, {kHot, kSpicy}), Word(u"cat", kNoun, {kCat}),
                            Word(u"broken", kNoun, {kBroken})},
                           options);
    db_.SetFileName(file_.Path);
    // Counts the call and leaves the synset pointer as it is, so the tests can tell a fresh load
    // from a reused one.
    db_.OnReadSynset = [this](int32_t, std::unique_ptr<TSynset>&) {
      ++reads_;
      return true;
    };
  }

  TStrings Words(const TWordLookup::TWordList& list) const {
    TStrings r;
    for (const auto& item : list) r.push_back(item.String);
    return r;
  }

  TStrings Related(TRelationTypes types) { return Words(result().GetRelatedWordsSet(types)); }
  TStrings Deep(TRelationType type, int depth, bool& more) {
    return Words(result().GetRelatedWordsDeep(type, depth, more));
  }
  void LookUp(const std::u16string& word) {
    db_.LookupWord(word);
    // Reset after the lookup, so that reads made by the lookup itself do not count.
    reads_ = 0;
  }
  TWordLookup& result() { return db_.WordLookup(); }

  fixture::TFile file_;
  // Declared after file_ and therefore destroyed before it, since members are destroyed in reverse
  // order.
  TLXDatabase db_;
  int reads_ = 0;
};

TEST_F(RelatedWords, OneTypeOrASetWithTheSynonymsReusedWhileNothingChanges) {
  LookUp(u"hot");
  ASSERT_EQ(result().ShownSenses().Count(), 2);
  // Both senses name cold as antonym: read once, its words once.
  EXPECT_EQ(Related(RelationTypeBit(rtAntonyms)), (TStrings{u"cold", u"frigid"}));
  EXPECT_EQ(reads_, 1);
  EXPECT_EQ(result().LastRelationSet(), RelationTypeBit(rtAntonyms));
  EXPECT_FALSE(result().Dirty());
  EXPECT_EQ(Related(RelationTypeBit(rtAntonyms)), (TStrings{u"cold", u"frigid"}));
  EXPECT_EQ(reads_, 1);
  // Similar senses have not been requested yet, but the relation is already reported, and the
  // count checked below shows that asking read nothing.
  EXPECT_TRUE(result().HasRelation(rtSimilar));
  EXPECT_FALSE(result().HasRelation(rtParts));

  // The synonyms bit alone is the synonym list; with another type it adds the synonyms, and
  // they do not stay behind in the antonyms.
  EXPECT_EQ(Related(kSynonymsBit), (TStrings{u"heated", u"spicy"}));
  EXPECT_EQ(Related(kSynonymsBit | RelationTypeBit(rtAntonyms)),
            (TStrings{u"cold", u"frigid", u"heated", u"spicy"}));
  EXPECT_EQ(Words(result().GetRelatedWords(rtAntonyms)), (TStrings{u"cold", u"frigid"}));
  // Three requests with differing sets have passed since the first load, and none of them read
  // cold again.
  EXPECT_EQ(reads_, 1);

  // A target word number keeps that word alone, unless the target has fewer words.
  EXPECT_EQ(Words(result().GetRelatedWords(rtSimilar)),
            (TStrings{u"fiery", u"scorching", u"torrid"}));
  // One read each for warm and torrid on top of the first. Word 2 of warm gives "fiery" alone;
  // torrid has two words, so number 5 gives both.
  EXPECT_EQ(reads_, 3);

  // A change of the shown senses or the selection loads again.
  result().SetTypeMask(AllWordTypes);
  EXPECT_TRUE(result().Dirty());
  Related(RelationTypeBit(rtAntonyms));
  EXPECT_EQ(reads_, 4);
  result().SelectSense(1);
  // Only the spicy sense is selected now. It has no similar senses, so the wider set still costs
  // one read, for cold.
  EXPECT_EQ(Related(RelationTypeBit(rtAntonyms) | RelationTypeBit(rtSimilar)),
            (TStrings{u"cold", u"frigid"}));
  EXPECT_EQ(reads_, 5);
  // The selected sense counts as shown, and so does cold, which was loaded as its antonym; the
  // unselected sense does not.
  EXPECT_TRUE(result().IsSynsetShown(file_.SynsetOffsets[kSpicy]));
  EXPECT_FALSE(result().IsSynsetShown(file_.SynsetOffsets[kHot]));
  EXPECT_TRUE(result().IsSynsetShown(file_.SynsetOffsets[kCold]));
}

// The path is hot, cold, chilly, frosty, with two words per synset: depth 1 gives 2 words, depth 2
// gives 4 and depth 3 gives 6. The flag "more" tells whether a further level would add anything.
TEST_F(RelatedWords, DeepLoadsFollowTheRelationLevelByLevel) {
  LookUp(u"hot");
  bool more = false;
  // Antonyms first, then their similar senses; frosty points back to chilly, so level 3 ends.
  EXPECT_EQ(Deep(rtAntonyms, 1, more), (TStrings{u"cold", u"frigid"}));
  EXPECT_TRUE(more);
  EXPECT_EQ(Deep(rtAntonyms, 2, more), (TStrings{u"chilly", u"cold", u"frigid", u"nippy"}));
  EXPECT_TRUE(more);
  EXPECT_EQ(result().LastDepth(), 2);
  // Preset to the opposite of the expected answer, so the check fails if the call does not write
  // the flag.
  more = true;
  EXPECT_EQ(Deep(rtAntonyms, 3, more).size(), 6u);
  EXPECT_FALSE(more);
  // Cold, chilly and frosty: chilly is not added a second time when frosty points back to it.
  ASSERT_EQ(result().RelatedSynsets().size(), 3u);
  EXPECT_EQ(Deep(rtAntonyms, 5, more).size(), 6u);
  EXPECT_FALSE(more);

  // The same request again reads nothing and gives the same answer about more.
  LookUp(u"cat");
  EXPECT_EQ(Deep(rtTypes, 1, more), (TStrings{u"mouser", u"tabby"}));
  EXPECT_TRUE(more);
  const int reads = reads_;
  more = false;
  EXPECT_EQ(Deep(rtTypes, 1, more), (TStrings{u"mouser", u"tabby"}));
  EXPECT_TRUE(more);
  EXPECT_EQ(reads_, reads);
  EXPECT_EQ(Deep(rtTypes, 2, more).size(), 3u);
  EXPECT_FALSE(more);
  // Synonyms have no levels to follow, so a depth of 4 still gives just the other word of the cat
  // synset.
  EXPECT_EQ(Words(result().GetRelatedWordsDeep(rtSynonyms, 4, more)), TStrings{u"true cat"});
}

// A kind or a more general term of "cats" is plural too, but the parts of cats stay as stored:
// "paw", not "paws".
TEST_F(RelatedWords, TargetsOfAPluralAreInflectedWhereTheRelationKeepsTheKind) {
  LookUp(u"cats");
  ASSERT_EQ(result().Senses().Count(), 1);
  EXPECT_EQ(result().GetSense(0).Form, ifPlural);
  EXPECT_EQ(Words(result().GetRelatedWords(rtTypeOf)), (TStrings{u"felids", u"felines"}));
  EXPECT_EQ(Words(result().GetRelatedWords(rtTypes)), (TStrings{u"mousers", u"tabbies"}));
  EXPECT_EQ(Words(result().GetRelatedWords(rtParts)), (TStrings{u"pad", u"paw"}));
  // Deeper levels keep the form.
  bool more = false;
  EXPECT_EQ(Deep(rtTypes, 2, more), (TStrings{u"kittens", u"mousers", u"tabbies"}));

  db_.InflectResults = false;
  // Marks the loaded relations dirty, so the next request builds its words under the new setting.
  result().SetTypeMask(AllWordTypes);
  EXPECT_EQ(Words(result().GetRelatedWords(rtTypeOf)), (TStrings{u"felid", u"feline"}));
}

TEST_F(RelatedWords, ABadTargetFailsCleanlyAndLoadsAgainNextTime) {
  LookUp(u"broken");
  // The second round shows that a failed load is not kept as a finished one: the same request
  // throws again instead of returning a partial or empty list.
  for (int attempt = 0; attempt < 2; ++attempt) {
    try {
      result().GetRelatedWords(rtAntonyms);
      ADD_FAILURE() << "no error";
    } catch (const ELXError& e) {
      EXPECT_STREQ(e.what(), "Invalid database pointer");
    }
    EXPECT_TRUE(result().Dirty());
    // The database must not stay open when the error leaves the call.
    EXPECT_EQ(db_.OpenCount(), 0);
  }
  // This sense has no parts, so the bad antonym target is not followed and the result is empty
  // without an error. The lookup of "hot" then shows that the same database object still works.
  EXPECT_TRUE(Related(RelationTypeBit(rtParts)).empty());
  LookUp(u"hot");
  EXPECT_EQ(Related(RelationTypeBit(rtAntonyms)), (TStrings{u"cold", u"frigid"}));
}

}  // namespace
}  // namespace lx
