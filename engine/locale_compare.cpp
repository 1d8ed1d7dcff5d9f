#include "engine/locale_compare.h"

#include <atomic>
#include <cstdint>

#include "common/casing.h"
#include "common/string_list.h"
#include "engine/search_key.h"

namespace lx {
namespace {

std::atomic<TLocaleCompare> installed{nullptr};

// Skipped in the first two passes, as a dictionary ignores them: co-op sorts with coop.
bool IsSkipped(char16_t c) { return c == u'-' || c == u'\'' || c == 0x2019 || c == 0xAD; }

// Letters and digits weigh above every other character, so "ice cream" precedes "iceberg".
// Computed from the upper-case form, so that texts differing only in case weigh the same.
uint32_t ComputeBaseWeight(char16_t c) {
  c = UpperChar(c);
  if (!IsAlphaNumericChar(c)) return c;
  if (c < 0x100 && KeyFoldTable[c] != 0) return 0x10000u + KeyFoldTable[c];
  return 0x10000u + c;
}

// Word lists are sorted with many comparisons, nearly all of Latin-1 text.
struct TLatinWeights {
  TLatinWeights() {
    for (char16_t c = 0; c < 0x100; ++c) {
      base[c] = ComputeBaseWeight(c);
      accent[c] = UpperChar(c);
    }
  }
  uint32_t base[0x100];
  uint32_t accent[0x100];
};

const TLatinWeights& LatinWeights() {
  static const TLatinWeights weights;
  return weights;
}

// Lexicographic by one weight per character that is not skipped.
template <bool kAccents>
int ComparePass(std::u16string_view a, std::u16string_view b, const TLatinWeights& latin) {
  auto weight = [&latin](char16_t c) -> uint32_t {
    if (c < 0x100) return kAccents ? latin.accent[c] : latin.base[c];
    return kAccents ? uint32_t(UpperChar(c)) : ComputeBaseWeight(c);
  };
  size_t i = 0, j = 0;
  for (;;) {
    while (i < a.size() && IsSkipped(a[i])) ++i;
    while (j < b.size() && IsSkipped(b[j])) ++j;
    if (i == a.size() || j == b.size()) return (i == a.size() ? 0 : 1) - (j == b.size() ? 0 : 1);
    const uint32_t x = weight(a[i++]), y = weight(b[j++]);
    if (x != y) return x < y ? -1 : 1;
  }
}

}  // namespace

void SetLocaleCompare(TLocaleCompare compare) { installed.store(compare); }

int CompareTextLocale(std::u16string_view a, std::u16string_view b) {
  if (const TLocaleCompare compare = installed.load(std::memory_order_relaxed))
    return compare(a, b);
  return CompareTextDictionaryOrder(a, b);
}

int CompareTextDictionaryOrder(std::u16string_view a, std::u16string_view b) {
  const TLatinWeights& latin = LatinWeights();
  if (int r = ComparePass<false>(a, b, latin)) return r;
  if (int r = ComparePass<true>(a, b, latin)) return r;
  return CompareOrdinalIgnoreCase(a, b);
}

}  // namespace lx
