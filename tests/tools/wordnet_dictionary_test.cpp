// The default dictionary the build makes from the installed WordNet, read through the engine.
#include <gtest/gtest.h>

#include <filesystem>
#include <unordered_set>

#include "common/stream.h"
#include "common/utf8.h"
#include "engine/database.h"
#include "engine/index_lookup.h"
#include "engine/search_key.h"
#include "engine/synset.h"
#include "tools/lx6build/source_text.h"
#include "tools/lx6build/wordnet_reader.h"

namespace lx::wordnet {
namespace {

// Checks the built dictionary against the WordNet it came from, reading it through the engine's
// own index and synset classes. One test looks up chosen words and compares their sense counts
// with the source model; the other walks the index block by block and follows the offsets it finds
// into the synsets. Both load the index, then hold an open scope whose stream the index, root and
// synset reads share. Without the dictionary or WordNet's noun data, both skip.
const std::u16string kDictionary = U(LX_BUILD_DIR "/data/lexo.lx6");
constexpr const char* kWordNet = "/usr/share/wordnet";

bool HaveDictionary() {
  return FileExists(kDictionary) && std::filesystem::exists(std::string(kWordNet) + "/data.noun");
}

// Moves the shared stream, so a caller cannot count on its position afterwards. The offset is
// filled in here, after the load, from the argument.
TSynset ReadSynset(const TLXDatabase& db, TStream& stream, int32_t offset) {
  stream.Seek(offset);
  TSynset s;
  s.LoadFromStream(stream, db.Compressor());
  s.Offset = offset;
  return s;
}

TEST(WordNetDictionary, SensesOfWordsAreThoseOfWordNet) {
  if (!HaveDictionary()) GTEST_SKIP() << "the dictionary has not been built";
  const TSourceModel model = LoadWordNet(kWordNet);
  TLXDatabase db;
  db.SetFileName(kDictionary);
  db.LoadIndex();
  TDatabaseOpenScope open(db);
  TStream& stream = open.Stream();

  // The record of a spelling holds every WordNet sense spelled exactly so, all word types.
  auto wordNetSenses = [&](const std::string& spelling) {
    size_t n = 0;
    const std::string lemma = AsciiLowerCase(spelling);
    for (const TSourceLemma& l : model.Lemmas) {
      if (l.Text != lemma) continue;
      for (uint32_t sense : l.Senses) {
        const TSourceSynset& s = model.Synsets[sense];
        // Word numbers start at 1, hence the minus one. The comparison adds 0 or 1: "polish" and
        // "Polish" share the lemma "polish", but each counts just the senses written its own way.
        n += s.Words[TSourceModel::WordNoOf(s, lemma) - 1].Text == spelling;
      }
    }
    return n;
  };
  auto record = [&](const std::u16string& word) -> TWordRootRef {
    db.IndexLookup()->LoadBlock(MakeSearchKey(word), stream);
    TIndexDiskRec& block = db.IndexLookup()->Current();
    // The key can land on another spelling, so the scan goes on until the word matches exactly. A
    // negative index skips the loop and gives an empty reference, which the callers' checks catch.
    for (int i = block.IndexOfKey(MakeSearchKey(word)); i >= 0 && i < block.Count(); ++i) {
      TIndexRec& rec = block.GetRec(i);
      if (rec.Word != word) continue;
      rec.LoadRootInfo(stream, db.Trailer.WordRecordBase);
      return rec.Root;
    }
    return {};
  };
  for (const char* word : {"dog", "run", "good", "polish", "Polish", "bank", "set", "well"}) {
    const TWordRootRef r = record(U(word));
    ASSERT_TRUE(r) << word;
    EXPECT_EQ(r->SynsetCount(), wordNetSenses(word)) << word;
  }
  const TWordRootRef dog = record(u"dog");
  // Fatal on a mismatch, because the lines below index senses 0 and 7.
  ASSERT_EQ(dog->SynsetCount(), 8) << "seven noun senses, one verb sense";
  TSynset first = ReadSynset(db, stream, dog->SynsetOffsets[0]);
  EXPECT_TRUE(first.Gloss.starts_with(u"a member of the genus Canis"));
  EXPECT_EQ(db.GetWordType(dog->SynsetOffsets[7]), wtVerb);
  bool canine = false;
  for (const TSynsetRelation& r : first.Relations) {
    if (r.RelType == rtTypeOf)
      canine |= ReadSynset(db, stream, int32_t(r.Target)).AllWords[0] == u"canine";
  }
  EXPECT_TRUE(canine);
  ASSERT_TRUE(record(u"happy")->SeeAlso.has_value());
  EXPECT_GE(record(u"happy")->SeeAlso->IndexOf(u"happiness:n"), 1);
}

TEST(WordNetDictionary, EveryEntryReadsBackAndReachesEverySynset) {
  if (!HaveDictionary()) GTEST_SKIP() << "the dictionary has not been built";
  TLXDatabase db;
  db.SetFileName(kDictionary);
  db.LoadIndex();
  TDatabaseOpenScope open(db);
  TStream& stream = open.Stream();
  TIndexLookup& index = *db.IndexLookup();

  std::unordered_set<int32_t> synsets;
  size_t entries = 0, dropped = 0;
  std::u16string previousLast;
  for (int b = 0; b < index.BlockKeys.Count(); ++b) {
    index.LoadBlock(index.BlockKeys[b], stream);
    TIndexDiskRec& block = index.Current();
    ASSERT_GT(block.Count(), 0);
    // A block's key is the shortest start of its first key above the block before.
    ASSERT_TRUE(block.Entries[0].starts_with(index.BlockKeys[b])) << b;
    // Strictly above, so block ranges never overlap: after a block ending in "cat", one starting
    // with "cow" gets the key "co", as "c" would sort before "cat".
    if (b > 0) ASSERT_GT(CompareOrdinal(index.BlockKeys[b], previousLast), 0) << b;
    previousLast = block.Entries[block.Count() - 1];
    for (int i = 0; i < block.Count(); ++i) {
      TIndexRec& rec = block.GetRec(i);
      rec.LoadRootInfo(stream, db.Trailer.WordRecordBase);
      ++entries;
      for (int32_t offset : rec.Root->SynsetOffsets) {
        // Synonyms lead to the same synset; the set keeps each offset once, so its size can be
        // compared with a synset total.
        synsets.insert(offset);
        EXPECT_TRUE(rec.WordTypes & WordTypeBit(db.GetWordType(offset)));
        TSynset s = ReadSynset(db, stream, offset);
        // The lookup drops a sense whose words lack the keyword.
        try {
          s.SetKeyWord(rec.Root->Keyword);
        } catch (const ELXKeyWordError&) {
          ++dropped;
        }
      }
    }
  }
  EXPECT_GE(entries, 147306u) << "one entry per spelling of WordNet's lemmas";
  EXPECT_EQ(dropped, 0u);
  EXPECT_EQ(synsets.size(), 117659u);
  // Every relation lands on a synset's start.
  size_t relations = 0;
  // A second pass, since a relation may point to a synset that the index walk reaches later.
  for (int32_t offset : synsets) {
    for (const TSynsetRelation& r : ReadSynset(db, stream, offset).Relations) {
      ++relations;
      ASSERT_TRUE(synsets.count(int32_t(r.Target))) << "relation of the synset at " << offset;
    }
  }
  // Without this floor, a dictionary that lost its relations would pass the loop above unchecked.
  EXPECT_GT(relations, 300000u);
}

}  // namespace
}  // namespace lx::wordnet
