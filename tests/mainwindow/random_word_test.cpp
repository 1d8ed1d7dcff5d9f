// The random word: drawn from random index blocks among the entries the usage filter allows,
// and bounded when none is allowed.
#include "mainwindow/random_word.h"

#include <gtest/gtest.h>

#include <random>
#include <set>
#include <string>

#include "engine/database.h"
#include "tests/engine/fixture_db.h"
#include "tests/test_support.h"

namespace lx {
namespace {

class RandomWord : public ::testing::Test {
 protected:
  // The database is written once for the whole suite and the tests only read it. The path lives on
  // the heap until TearDownTestSuite deletes it.
  static void SetUpTestSuite() {
    std::vector<fixture::TWord> words;
    for (const char16_t* w : {u"apple", u"bee", u"cat", u"dog", u"eel", u"fig", u"gnu", u"hen",
                              u"ink", u"jam"})
      words.emplace_back(w);
    // Two vulgar entries in a block of their own.
    words.emplace_back(u"zzbad", WordTypeBit(wtNoun), ufVulgar);
    words.emplace_back(u"zzworse", WordTypeBit(wtNoun), ufVulgar);
    fixture::TOptions options;
    // At four entries per block the twelve words span several blocks, so a draw has to pick a
    // block as well as an entry within it.
    options.EntriesPerBlock = 4;
    path_ = new std::u16string(fixture::Write(TempPath(u"random_word.lx6"), words, options).Path);
  }
  static void TearDownTestSuite() { delete path_; }
  static inline std::u16string* path_ = nullptr;
};

TEST_F(RandomWord, DrawsAllowedEntriesFromEveryBlock) {
  TLXDatabase db;
  db.SetFileName(*path_);
  // The fixed seed makes the sequence of draws the same on each run.
  std::mt19937 generator(7);
  // Returns a number from 0 to n - 1. Because of the modulo, n must not be zero.
  auto next = [&](uint32_t n) { return uint32_t(generator() % n); };
  const auto clean = [](TUsageFlags f) { return (f & ufVulgar) == 0; };
  std::set<std::u16string> seen;
  for (int i = 0; i < 300; ++i) {
    auto word = GetRandomWord(db, clean, next);
    ASSERT_TRUE(word.has_value());
    seen.insert(*word);
  }
  // Ten of the twelve entries pass the filter, and 300 draws must have produced ten different
  // words.
  EXPECT_EQ(seen.size(), 10u);
  EXPECT_EQ(seen.count(u"zzbad"), 0u);
  // GetRandomWord has to release the database on its way out, whether it found a word or, as in
  // the next test, gave up.
  EXPECT_EQ(db.OpenCount(), 0);
}

TEST_F(RandomWord, GivesUpWhenNothingIsAllowed) {
  TLXDatabase db;
  db.SetFileName(*path_);
  int calls = 0;
  auto word = GetRandomWord(db, [](TUsageFlags) { return false; }, [&](uint32_t n) {
    ++calls;
    return 0u * n;
  });
  EXPECT_FALSE(word.has_value());
  // Each block tried costs one number to choose the block and kRandomWordTries numbers to choose
  // entries in it. The exact count proves that the search ends even though the filter refuses
  // everything.
  EXPECT_EQ(calls, kRandomWordBlocks * (1 + kRandomWordTries));
  EXPECT_EQ(db.OpenCount(), 0);
}

}  // namespace
}  // namespace lx
