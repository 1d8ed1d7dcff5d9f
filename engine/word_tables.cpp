/*
 * Ties word types, relations and usage bits to names, letters and masks, turns usage flags into
 * letters or text, narrows them to regions and joins two sets. Position carries the meaning in the
 * name and letter tables: an index is an enum value or a bit number, so their order must not
 * change. Merging word lists uses the joining rule for a word already present.
 */
#include "engine/word_tables.h"

namespace lx {

const std::array<std::u16string_view, WordTypeCount> WordTypeNames = {
    u"Noun",           u"Verb",    u"Adjective",    u"Adverb",       u"Preposition",
    u"Conjunction",    u"Pronoun", u"Interjection", u"Abbreviation", u"Prefix",
    u"Combining form", u"Phrase",  u"Other"};

const std::array<char16_t, WordTypeCount> WordTypeCodes = {u'n', u'v', u'a', u'r', u'p', u'c', u'o',
                                                           u'i', u'b', u'f', u'C', u'P', u'x'};

// The position in WordTypeCodes is the TWordType value: 'c' gives 5, 'C' gives 10.
int WordTypeFromCode(char16_t code) {
  for (int t = 0; t < WordTypeCount; ++t)
    if (WordTypeCodes[t] == code) return t;
  return -1;
}

const std::array<std::u16string_view, RelationTypeCount> RelationNames = {
    u"Antonyms",   u"Attribs",  u"Derived", u"Parts",   u"Type of", u"Types",   u"Part of",
    u"Participle", u"See also", u"Topic",   u"OnTopic", u"Similar", u"Synonyms"};

const std::u16string_view UsageLetters = u"0BACEUINZSVOHXDFif";

const std::array<TUsageFlags, 5> UsageMasks = {0x3FC00, 0x7C00, 0xF000, 0x8000, 0x3FF};

namespace {
constexpr TUsageFlags kRegions = 0x3FF;
constexpr TUsageFlags kLabels = 0x3FC00;
}  // namespace

// A letter's position is its bit: "Ai" gives bits 2 and 16, 0x10004. Order and repeats are lost.
TUsageFlags UsageLettersToFlags(std::u16string_view letters) {
  TUsageFlags flags = 0;
  for (char16_t c : letters) {
    std::size_t bit = UsageLetters.find(c);
    if (bit != std::u16string_view::npos) flags |= TUsageFlags(1) << bit;
  }
  return flags;
}

std::u16string UsageFlagsToLetters(TUsageFlags flags) {
  std::u16string r;
  for (std::size_t bit = 0; bit < UsageLetters.size(); ++bit)
    if (flags & (TUsageFlags(1) << bit)) r += UsageLetters[bit];
  return r;
}

// Each part ends in a comma and a space, and the last pair is trimmed off. ufNoRegion and ufBasic
// add no text, so alone they give an empty string.
std::u16string UsageFlagsToText(TUsageFlags flags, bool longForm) {
  auto has = [flags](TUsageFlags f) { return (flags & f) != 0; };
  std::u16string r;
  if (has(ufBritain)) {
    if (!longForm)
      r = u"Brit, ";
    else if (has(ufCanada))
      r = u"British Isles and commonwealth, ";
    else
      r = u"British Isles and commonwealth except Canada, ";
  } else if (has(ufUK)) {
    r = u"UK, ";
  }
  // Must come before the US part, whose long texts bring their own article where they need one.
  if (longForm && !r.empty()) r = u"the " + r;
  if (has(ufUS)) {
    if (has(ufCanada))
      r += longForm ? u"North America, " : u"N. Amer, ";
    else
      r += longForm ? u"the US, " : u"US, ";
  } else if (has(ufCanada)) {
    if (!longForm)
      r += u"Cdn, ";
    else if (!has(ufBritain))
      r += u"Canada, ";
  }
  struct Label {
    TUsageFlags flag;
    std::u16string_view longText, shortText;
  };
  // Hides the file's kLabels mask within this function; the order here is the order in the text.
  static constexpr Label kLabels[] = {
      {ufAustralia, u"Australia", u"Austral"},
      {ufNewZealand, u"New Zealand", u"NZ"},
      {ufIreland, u"Ireland", u"Ireland"},
      {ufSouthAfrica, u"S.Africa", u"S.Africa"},
      {ufAsia, u"Asia", u"Asia"},
      {ufVulgar, u"vulgar", u"vulgar"},
      {ufOffensive, u"offensive", u"offensive"},
      {ufArchaic, u"archaic", u"archaic"},
      {ufNonStandard, u"non-standard", u"non-standard"},
      {ufDialect, u"dialect", u"dialect"},
      {ufInformal, u"informal", u"informal"},
      {ufFormal, u"formal", u"formal"},
  };
  for (const Label& l : kLabels)
    if (has(l.flag)) {
      r += longForm ? l.longText : l.shortText;
      r += u", ";
    }
  if (!r.empty()) r.resize(r.size() - 2);
  // US with informal reads "the US and informal"; the short form keeps "US, informal".
  if (longForm) {
    std::size_t last = r.rfind(u", ");
    if (last != std::u16string::npos) r.replace(last, 2, u" and ");
  }
  return r;
}

TUsageFlags RegionFlags(TUsageFlags flags) {
  TUsageFlags r = flags & ~kLabels;
  return r ? r : kRegions;
}

// Regions add up, while labels other than ufBasic stay only if both sets have them. Britain with
// US clears the regions: 0x10004 and 0x10002 join to 0x10006 and end as 0x10000.
TUsageFlags CombineUsageFlags(TUsageFlags a, TUsageFlags b) {
  TUsageFlags basic = (a | b) & ufBasic;
  // One unlabelled occurrence makes the word unlabelled.
  if ((a & ~ufBasic) == 0 || (b & ~ufBasic) == 0) return basic;
  TUsageFlags r = basic | (a & b) | ((a | b) & kRegions);
  if ((r & ufBritain) && (r & ufUS)) r &= ~kRegions;
  return r;
}

void MergeWordsWithFlags(TStringList<TUsageFlags>& dest, const TStringList<TUsageFlags>& source,
                         TUsageFlags extra) {
  for (const auto& item : source) {
    // Joined before the insert, so a new word gets extra as well as one already in dest.
    const TUsageFlags flags = item.Object | extra;
    bool added;
    const int i = dest.AddObjectIfAbsent(item.String, flags, added);
    if (!added) dest.Objects(i) = CombineUsageFlags(dest.Objects(i), flags);
  }
}

}  // namespace lx
