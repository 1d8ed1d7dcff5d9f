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
    for (const TTokenEntry& e : table) EXPECT_EQ(t.find(char(e.Code)), std::string::npos);
    std::string s = c.Compress(t);
    EXPECT_EQ(c.Expand(s), t);
    plain += t.size();
    stored += s.size();
  }
  EXPECT_LT(stored * 2, plain);
  EXPECT_EQ(ChooseTokenTable(texts), table);  // deterministic
  EXPECT_EQ(ChooseTokenTable(texts, {.MaxEntries = 3}).size(), 3u);
}

TEST(TokenTable, NoFreeByteMeansNoTable) {
  std::string all;
  for (int b = 1; b < 256; ++b) all += std::string(4, char(b));
  std::vector<std::string> texts{all, all};
  EXPECT_TRUE(ChooseTokenTable(texts).empty());
  EXPECT_TRUE(ChooseTokenTable(std::vector<std::string>{}).empty());
}

}  // namespace
}  // namespace lx
