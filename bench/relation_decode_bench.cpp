// How fast synset records give up their relations: decoding a relation code and finding its
// length, over codes shaped like real ones.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>
#include <span>
#include <string>
#include <vector>

#include "engine/relation_coding.h"

namespace {

// Draws a symbol with the model's own frequencies.
size_t Draw(lx::TArithTable cum, std::mt19937& rng) {
  const uint32_t r = std::uniform_int_distribution<uint32_t>(0, cum[0] - 1u)(rng);
  size_t s = 0;
  while (cum[s + 1] > r) ++s;
  return s;
}

// The models are the statistics of the dictionary's relations, so lists drawn from them have
// the types, lengths and word numbers of real synsets. Each code is followed by the bytes a
// record holds after it.
std::vector<std::string> TypicalRecords(size_t count) {
  std::mt19937 rng(1234);
  std::vector<std::string> records;
  while (records.size() < count) {
    std::string types, wordNos;
    uint8_t previous = 12;
    for (;;) {
      const size_t t = Draw(lx::RelationTypeModel(nullptr, &previous, 0), rng);
      if (t == 12) break;
      types.push_back(static_cast<char>(t));
      previous = static_cast<uint8_t>(t);
    }
    if (types.size() > lx::kMaxSynsetRelations) continue;
    for (size_t i = 0; i < 2 * types.size(); ++i) {
      wordNos.push_back(static_cast<char>(Draw(lx::WordNumberModel(nullptr, nullptr, 0), rng)));
    }
    std::string record = lx::EncodeRelations(types, wordNos);
    record.append(3 * types.size() + 40, 'x');
    records.push_back(std::move(record));
  }
  return records;
}

const std::vector<std::string>& Records() {
  static const std::vector<std::string> records = TypicalRecords(4096);
  return records;
}

std::span<const uint8_t> AsBytes(const std::string& s) {
  return {reinterpret_cast<const uint8_t*>(s.data()), s.size()};
}

void BM_DecodeRelations(benchmark::State& state) {
  const auto& records = Records();
  std::string types, wordNos;
  size_t i = 0, relations = 0;
  for (auto _ : state) {
    const std::string& r = records[i++ % records.size()];
    benchmark::DoNotOptimize(lx::DecodeRelations(AsBytes(r), types, wordNos));
    relations += types.size();
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
  state.counters["relations/synset"] =
      benchmark::Counter(double(relations) / double(state.iterations()));
}
BENCHMARK(BM_DecodeRelations);

// The share of the above that goes to coding the list again for its length.
void BM_RelationCodeLength(benchmark::State& state) {
  const auto& records = Records();
  std::vector<std::pair<std::string, std::string>> lists;
  for (const std::string& r : records) {
    std::string types, wordNos;
    lx::DecodeRelations(AsBytes(r), types, wordNos);
    lists.emplace_back(std::move(types), std::move(wordNos));
  }
  size_t i = 0;
  for (auto _ : state) {
    const auto& [types, wordNos] = lists[i++ % lists.size()];
    benchmark::DoNotOptimize(lx::RelationCodeLength(types, wordNos));
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}
BENCHMARK(BM_RelationCodeLength);

}  // namespace
