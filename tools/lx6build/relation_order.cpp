#include "tools/lx6build/relation_order.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <numeric>

#include "engine/relation_coding.h"

namespace lx::wordnet {

namespace {

constexpr size_t kListMark = 12;  // the context of the first type and the end of the list
constexpr size_t kStates = kListMark + 1;
// The largest search: remaining counts of every type times the type coded last.
constexpr size_t kMaxSearchStates = size_t(1) << 20;

using TBitTable = std::array<std::array<double, kStates>, kStates>;

// Bits[previous][next] of the relation-type model; 12 as next is the end of the list.
const TBitTable& Bits() {
  static const TBitTable table = [] {
    TBitTable t{};
    for (size_t prev = 0; prev < kStates; ++prev) {
      const uint8_t context = uint8_t(prev);
      const TArithTable row = RelationTypeModel(nullptr, &context, 0);
      for (size_t next = 0; next < kStates; ++next) {
        const double frequency = double(row[next]) - double(row[next + 1]);
        t[prev][next] = frequency > 0 ? std::log2(double(row[0]) / frequency)
                                      : std::numeric_limits<double>::infinity();
      }
    }
    return t;
  }();
  return table;
}

// The relations of each type present, in their order, and the types in first-seen order.
struct TTypeRuns {
  std::vector<size_t> Types;
  std::array<std::vector<TSourceRelation>, kListMark> ByType;
};

TTypeRuns SplitByType(const std::vector<TSourceRelation>& relations) {
  TTypeRuns runs;
  for (const TSourceRelation& r : relations) {
    const size_t t = std::min<size_t>(r.Type, kListMark - 1);
    if (runs.ByType[t].empty()) runs.Types.push_back(t);
    runs.ByType[t].push_back(r);
  }
  return runs;
}

// Exact search over every merge of the per-type runs: the state is how many of each type are
// left (mixed radix) and which type came last.
std::vector<size_t> BestMerge(const TTypeRuns& runs) {
  const TBitTable& bits = Bits();
  const size_t k = runs.Types.size();
  std::vector<size_t> radix(k);
  size_t counts = 1;
  for (size_t i = 0; i < k; ++i) {
    radix[i] = counts;
    counts *= runs.ByType[runs.Types[i]].size() + 1;
  }
  const size_t lasts = k + 1;  // index k: nothing coded yet
  std::vector<double> cost(counts * lasts, -1);
  std::vector<uint8_t> choice(counts * lasts, 0);
  auto left = [&](size_t state, size_t i) {
    return state / radix[i] % (runs.ByType[runs.Types[i]].size() + 1);
  };
  // States with fewer relations left have smaller numbers, so one ascending pass solves them.
  for (size_t state = 0; state < counts; ++state) {
    for (size_t last = 0; last < lasts; ++last) {
      const size_t prev = last == k ? kListMark : runs.Types[last];
      double best = state == 0 ? bits[prev][kListMark] : std::numeric_limits<double>::infinity();
      uint8_t pick = 0;
      for (size_t i = 0; i < k; ++i) {
        if (left(state, i) == 0) continue;
        const double c = bits[prev][runs.Types[i]] + cost[(state - radix[i]) * lasts + i];
        if (c < best) best = c, pick = uint8_t(i);
      }
      cost[state * lasts + last] = best;
      choice[state * lasts + last] = pick;
    }
  }
  std::vector<size_t> order;
  size_t state = counts - 1, last = k;
  while (state != 0) {
    const size_t i = choice[state * lasts + last];
    order.push_back(runs.Types[i]);
    state -= radix[i];
    last = i;
  }
  return order;
}

// Too many mixes to search: each type's run stays whole, the runs in the cheapest order found
// by always taking the cheapest next run.
std::vector<size_t> GroupedOrder(const TTypeRuns& runs) {
  const TBitTable& bits = Bits();
  std::vector<size_t> pending = runs.Types, order;
  size_t prev = kListMark;
  while (!pending.empty()) {
    auto next = std::min_element(pending.begin(), pending.end(),
                                 [&](size_t a, size_t b) { return bits[prev][a] < bits[prev][b]; });
    prev = *next;
    order.insert(order.end(), runs.ByType[prev].size(), prev);
    pending.erase(next);
  }
  return order;
}

}  // namespace

double RelationTypeBits(const std::vector<TSourceRelation>& relations) {
  const TBitTable& bits = Bits();
  double total = 0;
  size_t prev = kListMark;
  for (const TSourceRelation& r : relations) {
    const size_t t = std::min<size_t>(r.Type, kListMark - 1);
    total += bits[prev][t];
    prev = t;
  }
  return total + bits[prev][kListMark];
}

void OrderRelationsForCoding(std::vector<TSourceRelation>& relations) {
  if (relations.size() < 2) return;
  const TTypeRuns runs = SplitByType(relations);
  size_t states = runs.Types.size() + 1;
  for (size_t t : runs.Types) {
    states *= runs.ByType[t].size() + 1;
    if (states > kMaxSearchStates) break;
  }
  const std::vector<size_t> types =
      states > kMaxSearchStates ? GroupedOrder(runs) : BestMerge(runs);
  std::array<size_t, kListMark> taken{};
  std::vector<TSourceRelation> ordered;
  ordered.reserve(relations.size());
  for (size_t t : types) ordered.push_back(runs.ByType[t][taken[t]++]);
  // A search that found nothing better keeps the order given.
  if (RelationTypeBits(ordered) < RelationTypeBits(relations)) relations = std::move(ordered);
}

}  // namespace lx::wordnet
