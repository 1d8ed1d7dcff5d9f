// Casing and the alphanumeric test by generated tables (tools/gen_unicode_tables.py), so both
// builds give what the platform gives for one UTF-16 unit.
#include "common/casing.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace lx {
namespace {

struct CaseRun {
  char16_t first, last;
  std::int32_t delta;
  std::uint8_t step;
};

struct CharRange {
  char16_t first, last;
};

#include "common/casing_tables.inc"

// For std::upper_bound over runs sorted by their first unit.
template <class Run>
constexpr bool StartsAfter(char16_t c, const Run& run) {
  return c < run.first;
}

template <std::size_t N>
constexpr char16_t MapByRuns(const CaseRun (&runs)[N], char16_t c) {
  // The last run that starts at or before c.
  const CaseRun* next = std::upper_bound(runs, runs + N, c, StartsAfter<CaseRun>);
  if (next == runs) return c;
  const CaseRun& r = next[-1];
  if (c > r.last || (c - r.first) % r.step != 0) return c;
  return char16_t(c + r.delta);
}

// Latin-1 is what most words are made of; it gets a direct table.
template <std::size_t N>
constexpr std::array<char16_t, 256> Latin1Table(const CaseRun (&runs)[N]) {
  std::array<char16_t, 256> t{};
  for (unsigned c = 0; c < 256; ++c) t[c] = MapByRuns(runs, char16_t(c));
  return t;
}

constexpr std::array<char16_t, 256> kUpperLatin1 = Latin1Table(kUpperRuns);
constexpr std::array<char16_t, 256> kLowerLatin1 = Latin1Table(kLowerRuns);

}  // namespace

char16_t UpperChar(char16_t c) { return c < 256 ? kUpperLatin1[c] : MapByRuns(kUpperRuns, c); }

char16_t LowerChar(char16_t c) { return c < 256 ? kLowerLatin1[c] : MapByRuns(kLowerRuns, c); }

std::u16string UpperCase(std::u16string_view text) {
  std::u16string r(text);
  for (auto& c : r) c = UpperChar(c);
  return r;
}

std::u16string LowerCase(std::u16string_view text) {
  std::u16string r(text);
  for (auto& c : r) c = LowerChar(c);
  return r;
}

bool IsAlphaNumericChar(char16_t c) {
  const CharRange* next =
      std::upper_bound(std::begin(kAlnumRanges), std::end(kAlnumRanges), c, StartsAfter<CharRange>);
  return next != std::begin(kAlnumRanges) && c <= next[-1].last;
}

}  // namespace lx
