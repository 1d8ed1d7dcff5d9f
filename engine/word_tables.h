// The small vocabularies that label words everywhere: word types, relation names, usage flags,
// and the 3-byte file pointers of the database file.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/string_list.h"

namespace lx {

// ---- Word types ----

enum TWordType : std::uint8_t {
  wtNoun,
  wtVerb,
  wtAdjective,
  wtAdverb,
  wtPreposition,
  wtConjunction,
  wtPronoun,
  wtInterjection,
  wtAbbreviation,
  wtPrefix,
  wtCombiningForm,
  wtPhrase,
  wtOther,
};
constexpr int WordTypeCount = 13;

// A set of word types: bit n for type n.
using TWordTypes = std::uint16_t;
constexpr TWordTypes AllWordTypes = 8191;
constexpr TWordTypes WordTypeBit(TWordType t) { return TWordTypes(1u << t); }

extern const std::array<std::u16string_view, WordTypeCount> WordTypeNames;
// One unit each, compared case-sensitively: "c" is a conjunction, "C" a combining form.
extern const std::array<char16_t, WordTypeCount> WordTypeCodes;
// The type of a one-unit code, or -1.
int WordTypeFromCode(char16_t code);

// ---- Relations ----

enum TRelationType : std::uint8_t {
  rtAntonyms,
  rtAttribs,
  rtDerived,
  rtParts,
  rtTypeOf,
  rtTypes,
  rtPartOf,
  rtParticiple,
  rtSeeAlso,
  rtTopic,
  rtOnTopic,
  rtSimilar,
  rtSynonyms,  // the synonym view, not a stored relation
};
constexpr int RelationTypeCount = 13;

// A set of relation types: bit n for type n (4096 the synonyms).
using TRelationTypes = std::uint16_t;
constexpr TRelationTypes RelationTypeBit(TRelationType t) { return TRelationTypes(1u << t); }

extern const std::array<std::u16string_view, RelationTypeCount> RelationNames;

// ---- Usage flags ----

// Bits 0 to 17 are used; bits 0 to 9 are regions.
using TUsageFlags = std::uint32_t;
enum : TUsageFlags {
  ufNoRegion = 1u << 0,
  ufBritain = 1u << 1,
  ufUS = 1u << 2,
  ufCanada = 1u << 3,
  ufUK = 1u << 4,
  ufAustralia = 1u << 5,
  ufIreland = 1u << 6,
  ufNewZealand = 1u << 7,
  ufSouthAfrica = 1u << 8,
  ufAsia = 1u << 9,
  ufVulgar = 1u << 10,
  ufOffensive = 1u << 11,
  ufArchaic = 1u << 12,
  ufNonStandard = 1u << 13,
  ufDialect = 1u << 14,
  ufBasic = 1u << 15,
  ufInformal = 1u << 16,
  ufFormal = 1u << 17,
};

// Letter i stands for bit i; case-sensitive ("I" is bit 6, "i" bit 16).
extern const std::u16string_view UsageLetters;
// Used by position: 0 every label that is not a region (bits 10 to 17), 1 bits 10 to 14,
// 2 bits 12 to 15, 3 the basic word (bit 15), 4 the regions (bits 0 to 9).
extern const std::array<TUsageFlags, 5> UsageMasks;

// Letters not in UsageLetters are ignored.
TUsageFlags UsageLettersToFlags(std::u16string_view letters);
// Letters of bits 0 to 17, in bit order.
std::u16string UsageFlagsToLetters(TUsageFlags flags);
// The label text, long ("the British Isles and commonwealth except Canada") or short ("Brit").
std::u16string UsageFlagsToText(TUsageFlags flags, bool longForm);
// The region bits alone; every region when the flags name none.
TUsageFlags RegionFlags(TUsageFlags flags);
// The flags of a word met twice, once with each set.
TUsageFlags CombineUsageFlags(TUsageFlags a, TUsageFlags b);
// Adds Source's words to Dest with their flags OR extra; a word Dest holds already (by Dest's
// own IndexOf) gets the combination of both flag sets.
void MergeWordsWithFlags(TStringList<TUsageFlags>& dest, const TStringList<TUsageFlags>& source,
                         TUsageFlags extra);

// ---- File pointers ----

// A 24-bit unsigned value, three bytes little-endian (a 16-bit low part, then the high byte).
struct T3Byte {
  std::uint8_t Bytes[3];
};
static_assert(sizeof(T3Byte) == 3);
using T3ByteArray = std::vector<T3Byte>;
using TIntArray = std::vector<std::int32_t>;

constexpr std::int32_t ThreeBytesToInt(T3Byte b) {
  return std::int32_t(b.Bytes[0] | (b.Bytes[1] << 8) | (b.Bytes[2] << 16));
}
// Keeps bits 0 to 23 and drops the rest.
constexpr T3Byte IntToThreeBytes(std::int32_t value) {
  auto v = std::uint32_t(value);
  return T3Byte{{std::uint8_t(v), std::uint8_t(v >> 8), std::uint8_t(v >> 16)}};
}

}  // namespace lx
