#include "engine/token_table_builder.h"

#include <gtest/gtest.h>

#include <random>

#include "engine/compressor.h"

namespace lx {
namespace {

std::vector<std::string> SmallCorpus() {
  std::vector<std::string> texts;
  const char* words[] = {"the", "of",    "a",    "domestic", "animal", "that", "is",    "used",
                         "for", "naïve", "with", "/",        "plant",  "or",   "state", "being"};
  std::mt19937 rng(7);
  for (int i = 0; i < 400; ++i) {
    std::string t;
    for (int w = 3 + rng() % 10; w > 0; --w) t += std::string(words[rng() % 16]) + " ";
    texts.push_back(t);
  }
  return texts;
}

TEST(TokenTable, ChosenTableCompressesAndRoundTrips) {
  std::vector<std::string> texts = SmallCorpus();
  std::vector<TTokenEntry> table = ChooseTokenTable(texts);
  ASSERT_FALSE(table.empty());
  TDataCompressor c;
  c.SetTable(table);
  EXPECT_TRUE(c.IsRoundTripTable());
  size_t plain = 0, stored = 0;
  for (const std::string& t : texts) {
    std::string s = c.Compress(t);
    EXPECT_EQ(c.Expand(s), t);
    plain += t.size();
    stored += s.size();
  }
  EXPECT_LT(stored * 2, plain);
  EXPECT_EQ(ChooseTokenTable(texts), table);  // deterministic
  EXPECT_EQ(ChooseTokenTable(texts, {.MaxEntries = 3}).size(), 3u);
}

// A byte the texts hold becomes a code only when its token saves more than escaping the byte
// wherever it stands costs; the free bytes go first.
TEST(TokenTable, RareBytesBecomeCodesOnlyWhenTheySave) {
  std::string all;
  for (int b = 1; b < 256; ++b) all += std::string(4, char(b));
  std::vector<std::string> texts{all, all};
  EXPECT_TRUE(ChooseTokenTable(texts).empty());
  EXPECT_TRUE(ChooseTokenTable(std::vector<std::string>{}).empty());

  // Every byte but "~" is common (in texts of one byte, so no token comes of them); "~" stands
  // in 50 places.
  std::vector<std::string> rare;
  for (int b = 1; b < 256; ++b)
    if (b != '/' && b != '~') rare.insert(rare.end(), 400, std::string(1, char(b)));
  rare.insert(rare.end(), 50, "~");
  for (int i = 0; i < 300; ++i) rare.push_back("abcdef");
  const std::vector<TTokenEntry> table = ChooseTokenTable(rare);
  ASSERT_EQ(table.size(), 1u);
  EXPECT_EQ(table[0], (TTokenEntry{'~', "abcdef"}));
  TDataCompressor c;
  c.SetTable(table);
  EXPECT_TRUE(c.IsRoundTripTable());
  EXPECT_EQ(c.Compress("x~abcdef"), "x/~~");
  EXPECT_EQ(c.Expand(c.Compress("x~abcdef")), "x~abcdef");
  // Ten times "abcdef" save 42 bytes, less than the 50 escapes "~" would need.
  rare.resize(rare.size() - 290);
  EXPECT_TRUE(ChooseTokenTable(rare).empty());
}

// Long strings are chosen before the short strings inside them would break them up.
TEST(TokenTable, LongTokensComeFirst) {
  std::vector<std::string> texts;
  for (int i = 0; i < 200; ++i) texts.push_back("a genus of plants; the end " + std::to_string(i));
  const std::vector<TTokenEntry> table = ChooseTokenTable(texts, {.Phases = {{1, 8}}});
  ASSERT_FALSE(table.empty());
  EXPECT_GE(table[0].Text.size(), 8u);
  EXPECT_NE(table[0].Text.find("genus of"), std::string::npos);
}

size_t StoredShortest(const std::vector<TTokenEntry>& table,
                      const std::vector<std::string>& texts) {
  TDataCompressor c;
  c.SetTable(table);
  size_t n = 0;
  for (const std::string& t : texts) {
    const std::string s = c.CompressShortest(t);
    EXPECT_EQ(c.Expand(s), t);
    n += s.size();
  }
  return n;
}

TEST(TokenTable, RefinedTableStoresNoMoreAndRoundTrips) {
  const std::vector<std::string> texts = SmallCorpus();
  const std::vector<TTokenEntry> greedy = ChooseTokenTable(texts, {.MaxEntries = 12});
  const std::vector<TTokenEntry> refined = RefineTokenTable(texts, greedy);
  EXPECT_LT(StoredShortest(refined, texts), StoredShortest(greedy, texts));
  EXPECT_LE(refined.size(), TDataCompressor::kMaxEntries);
  for (const TTokenEntry& e : refined) {
    EXPECT_NE(e.Code, 0);
    EXPECT_NE(e.Code, TDataCompressor::kEscape);
    EXPECT_GE(e.Text.size(), 2u);
    EXPECT_EQ(e.Text.find_first_of(std::string("\0/", 2)), std::string::npos) << e.Text;
  }
  EXPECT_EQ(RefineTokenTable(texts, greedy), refined);  // deterministic
  EXPECT_EQ(RefineTokenTable(texts, greedy, {.Rounds = 0}), greedy);
}

// Odd texts and tables give a table within the limits that stores no worse; a table the
// refinement cannot keep to them comes back as it was.
TEST(TokenTable, RefinementTakesOddInputs) {
  const std::string longText(255, 'x');
  struct TCase {
    const char* name;
    std::vector<std::string> texts;
    std::vector<TTokenEntry> table;
  } cases[] = {
      {"no texts", {}, {}},
      {"empty texts", {"", ""}, {{1, "ab"}}},
      {"one-byte texts", {"a", "b", "/"}, {}},
      {"long strings", std::vector<std::string>(20, longText + "y"), {{1, longText}}},
  };
  for (const TCase& c : cases) {
    const std::vector<TTokenEntry> refined = RefineTokenTable(c.texts, c.table);
    EXPECT_LE(StoredShortest(refined, c.texts), StoredShortest(c.table, c.texts)) << c.name;
    for (const TTokenEntry& e : refined) {
      EXPECT_TRUE(e.Code != 0 && e.Code != TDataCompressor::kEscape) << c.name;
      EXPECT_TRUE(e.Text.size() >= 2 && e.Text.size() <= 255) << c.name;
    }
  }
  const std::vector<std::string> texts(50, "abcabc");
  const std::vector<TTokenEntry> refused[] = {
      {{'/', "ab"}}, {{1, "a/"}}, {{1, "ab"}, {1, "bc"}}, {{2, "a"}}};
  for (const auto& table : refused) EXPECT_EQ(RefineTokenTable(texts, table), table);
}

// With every byte in use, a string can still become a code on its own first byte: "q" then
// stands for "quiz", and only a "q" elsewhere needs the escape.
TEST(TokenTable, RefinementPutsAStringOnItsOwnFirstByte) {
  std::vector<std::string> texts;
  for (int b = 1; b < 256; ++b)
    if (b != '/' && b != 'q') texts.insert(texts.end(), 400, std::string(1, char(b)));
  texts.insert(texts.end(), 300, "quiz");
  ASSERT_TRUE(ChooseTokenTable(texts).empty());
  const std::vector<TTokenEntry> refined = RefineTokenTable(texts, {});
  ASSERT_FALSE(refined.empty());
  EXPECT_EQ(refined[0], (TTokenEntry{'q', "quiz"}));
  TDataCompressor c;
  c.SetTable(refined);
  EXPECT_EQ(c.CompressShortest("quiz"), "q");
  EXPECT_EQ(c.CompressShortest("aqua"), "a/qua");
  EXPECT_EQ(c.Expand("a/qua"), "aqua");
}

}  // namespace
}  // namespace lx
