// Whichever read or write of the dictionary file fails, and however it fails, the operation ends
// with a typed error that says what went wrong, the file is closed, and nothing the failure cut
// short is kept: the object answers the next call as if the failure had never happened.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/errors.h"
#include "common/stream.h"
#include "engine/database.h"
#include "engine/index_lookup.h"
#include "engine/synset.h"
#include "engine/word_lookup.h"
#include "tests/engine/fixture_db.h"
#include "tests/failing_stream.h"
#include "tests/test_support.h"

namespace lx {
namespace {

// The database's file streams, failing as the plan says.
class TFaultyDatabase : public TLXDatabase {
 public:
  explicit TFaultyDatabase(TFaultPlan& plan) : plan_(plan) {}

 protected:
  std::unique_ptr<TStream> CreateStream(bool forWrite) override {
    return std::make_unique<TFailingStream>(TLXDatabase::CreateStream(forWrite), plan_);
  }

 private:
  TFaultPlan& plan_;
};

constexpr int kFillers = 1200;

// A dictionary of many pages and blocks: "walk" has senses far apart in the file, and "mice"
// is found through the irregular nouns.
const fixture::TFile& Dictionary() {
  static const fixture::TFile file = [] {
    fixture::TOptions options;
    options.EntriesPerBlock = 8;
    options.MorphTexts[0] = "mouse,mice\n";
    std::vector<fixture::TWord> words;
    for (int i = 0; i < kFillers; ++i) {
      const std::u16string name = U("filler" + std::to_string(1000 + i));
      options.Synsets.emplace_back(
          wtNoun, name + u":a word that only takes room in the file, page after page");
      fixture::TWord w(name);
      w.Senses = {i};
      words.push_back(std::move(w));
    }
    options.Synsets.emplace_back(wtNoun, u"walk;walkway:a path set aside for walking");
    options.Synsets.emplace_back(wtVerb, u"walk;stroll:use one's feet to advance");
    options.Synsets.emplace_back(wtNoun, u"mouse:a small rodent");
    fixture::TWord walk(u"walk", WordTypeBit(wtNoun) | WordTypeBit(wtVerb));
    walk.Senses = {5, kFillers, 600, kFillers + 1};
    options.Synsets[600].Text = u"walk;filler1600:the act of walking, or a filler";
    fixture::TWord mouse(u"mouse");
    mouse.Senses = {kFillers + 2};
    words.push_back(walk);
    words.push_back(mouse);
    return fixture::Write(TempPath(u"io_failure.lx6"), words, options);
  }();
  return file;
}

const std::vector<std::u16string> kWords = {u"walks", u"mice", u"filler2199"};

// What a lookup found, as one text.
std::string Summary(const TLXDatabase& db) {
  std::string s;
  const auto& senses = db.WordLookup().Senses();
  for (int i = 0; i < senses.Count(); ++i) {
    const TSynset& synset = *senses.Objects(i);
    s += Utf16ToUtf8(synset.KeyWord) + ": " + Utf16ToUtf8(synset.Gloss) + "\n";
  }
  return s;
}

std::vector<std::string> CleanLookups() {
  TLXDatabase db;
  db.SetFileName(Dictionary().Path);
  std::vector<std::string> found;
  for (const std::u16string& word : kWords) {
    db.LookupWord(word);
    found.push_back(Summary(db));
  }
  return found;
}

// Runs `step` under the armed plan and disarms it: whatever failed, the file is closed again
// and no stream is left. Returns the error's message, empty when nothing was raised.
template <class TStep>
std::string RunFailing(TLXDatabase& db, TFaultPlan& plan, TStep&& step) {
  std::string error;
  try {
    step();
  } catch (const ELexorinError& e) {
    error = e.what();
    EXPECT_NE(error, "");
  }
  EXPECT_EQ(db.OpenCount(), 0);
  EXPECT_EQ(plan.OpenStreams, 0);
  plan.Disarm();
  return error;
}

const TFaultPlan::TReads kReadFailures[] = {TFaultPlan::TReads::Short, TFaultPlan::TReads::Throw};

TEST(IoFailure, LoadIndexFailsCleanlyAndKeepsAnEmptyIndex) {
  TLXDatabase clean;
  clean.SetFileName(Dictionary().Path);
  clean.LoadIndex();
  ASSERT_GT(clean.IndexLookup()->BlockKeys.Count(), 30);
  for (const auto reads : kReadFailures) {
    for (int n = 1;; ++n) {
      SCOPED_TRACE(testing::Message() << "operation " << n << " reads " << int(reads));
      TFaultPlan plan;
      plan.Arm(n, reads);
      TFaultyDatabase db(plan);
      db.SetFileName(Dictionary().Path);
      const std::string error = RunFailing(db, plan, [&] { db.LoadIndex(); });
      if (plan.Failures == 0) {
        EXPECT_EQ(error, "");
        EXPECT_GT(n, 2);
        break;
      }
      if (error.empty()) {
        // The failure was read past: what was loaded is the file's.
        EXPECT_EQ(db.Trailer, clean.Trailer);
        EXPECT_EQ(db.IndexLookup()->BlockKeys.Count(), clean.IndexLookup()->BlockKeys.Count());
      } else {
        // Not tried again: lookups find nothing and fail nothing.
        EXPECT_EQ(db.IndexLookup()->BlockKeys.Count(), 0);
        db.LookupWord(u"walk");
        EXPECT_EQ(db.WordLookup().Senses().Count(), 0);
      }
    }
  }
}

TEST(IoFailure, LookupWordFailsCleanlyAndTheNextLookupIsWhole) {
  const std::vector<std::string> expected = CleanLookups();
  ASSERT_NE(expected[0], "");
  ASSERT_NE(expected[1], "");
  for (const auto reads : kReadFailures) {
    for (int n = 1;; ++n) {
      SCOPED_TRACE(testing::Message() << "operation " << n << " reads " << int(reads));
      TFaultPlan plan;
      TFaultyDatabase db(plan);
      db.SetFileName(Dictionary().Path);
      db.LoadIndex();
      plan.Arm(n, reads);
      std::vector<std::string> found;
      const std::string error = RunFailing(db, plan, [&] {
        for (const std::u16string& word : kWords) {
          db.LookupWord(word);
          found.push_back(Summary(db));
        }
      });
      // A failure read past gave whole results, never damaged ones.
      for (size_t i = 0; i < found.size(); ++i) EXPECT_EQ(found[i], expected[i]);
      if (plan.Failures == 0) {
        EXPECT_EQ(error, "");
        EXPECT_GT(n, 3);
        break;
      }
      for (size_t i = 0; i < kWords.size(); ++i) {
        db.LookupWord(kWords[i]);
        EXPECT_EQ(Summary(db), expected[i]) << Utf16ToUtf8(kWords[i]);
      }
    }
  }
}

TEST(IoFailure, SaveIndexFailsCleanlyAndKeepsTheTrailer) {
  const fixture::TFile& original = Dictionary();
  const std::u16string path = TempPath(u"io_failure_save.lx6");
  const std::vector<std::string> expected = CleanLookups();
  // Saved a little further on, so that a save moves the index section.
  const int64_t at = original.Trailer.IndexOffset + 8;
  auto save = [&](TLXDatabase& db) {
    TDatabaseOpenScope open(db, true);
    open.Stream().Seek(at);
    db.SaveIndex(open.Stream());
  };
  fixture::WriteBytes(path, original.Bytes);
  {
    TLXDatabase db;
    db.SetFileName(path);
    db.LoadIndex();
    save(db);
  }
  const std::vector<uint8_t> saved = fixture::ReadBytes(path);
  for (int n = 1;; ++n) {
    SCOPED_TRACE(testing::Message() << "operation " << n);
    fixture::WriteBytes(path, original.Bytes);
    TFaultPlan plan;
    TFaultyDatabase db(plan);
    db.SetFileName(path);
    db.LoadIndex();
    const TDatabaseTrailer before = db.Trailer;
    plan.Arm(n, TFaultPlan::TReads::Throw);
    const std::string error = RunFailing(db, plan, [&] { save(db); });
    if (plan.Failures == 0) {
      EXPECT_EQ(error, "");
      EXPECT_GT(n, 10);
      break;
    }
    EXPECT_NE(error, "");
    EXPECT_EQ(db.Trailer, before);
    // Saved again, the file is whole, and so are the lookups that read it.
    save(db);
    EXPECT_EQ(fixture::ReadBytes(path), saved);
    db.LookupWord(kWords[0]);
    EXPECT_EQ(Summary(db), expected[0]);
  }
}

}  // namespace
}  // namespace lx
