/*
 * Checks the fixed tables and small conversions that word data relies on: type codes, usage flags
 * as letters and as label text, and three-byte file pointers. Usage flags share one integer, with
 * regions in bits 0 to 9 and other labels in bits 10 to 17, and the two groups combine by
 * different rules. Merging word lists builds on that combination, so a changed rule shows up in
 * both tests.
 */
#include "engine/word_tables.h"

#include <gtest/gtest.h>

#include "common/utf8.h"

namespace lx {
namespace {

TEST(WordTables, WordTypesAndRelations) {
  EXPECT_EQ(WordTypeNames[wtCombiningForm], u"Combining form");
  EXPECT_EQ(WordTypeNames[wtOther], u"Other");
  EXPECT_EQ(std::u16string(WordTypeCodes.begin(), WordTypeCodes.end()), u"nvarpcoibfCPx");
  // Codes are case-sensitive: c and C are different word types.
  EXPECT_EQ(WordTypeFromCode(u'c'), wtConjunction);
  EXPECT_EQ(WordTypeFromCode(u'C'), wtCombiningForm);
  EXPECT_EQ(WordTypeFromCode(u'z'), -1);
  // Doubling the last type's bit and subtracting 1 sets that bit and all below it, so this holds
  // only while wtOther is the highest type.
  EXPECT_EQ(WordTypeBit(wtOther) * 2 - 1, AllWordTypes);
  EXPECT_EQ(RelationNames[rtTypeOf], u"Type of");
  EXPECT_EQ(RelationNames[rtSynonyms], u"Synonyms");
  EXPECT_EQ(RelationTypeBit(rtSynonyms), 4096);
}

TEST(UsageFlags, LettersBothWays) {
  // Q is not a usage letter and is skipped without an error.
  EXPECT_EQ(UsageLettersToFlags(u"BiQ"), ufBritain | ufInformal);
  EXPECT_EQ(UsageLettersToFlags(u""), 0u);
  EXPECT_EQ(UsageLettersToFlags(u"IFf"), ufIreland | ufBasic | ufFormal);
  // Letters come out in bit order, whatever order the flags were given in.
  EXPECT_EQ(UsageFlagsToLetters(ufNoRegion | ufBasic | ufFormal), u"0Ff");
  EXPECT_EQ(UsageFlagsToLetters(0xFFFFFFFF), UsageLetters);  // bits above 17 give nothing
  for (TUsageFlags bit = 0; bit < 18; ++bit)
    EXPECT_EQ(UsageLettersToFlags(UsageFlagsToLetters(1u << bit)), 1u << bit);
}

TEST(UsageFlags, LabelTexts) {
  struct Case {
    TUsageFlags flags;
    bool longForm;
    const char* text;
  } cases[] = {
      {ufBritain, true, "the British Isles and commonwealth except Canada"},
      {ufBritain | ufCanada, true, "the British Isles and commonwealth"},
      {ufBritain | ufCanada, false, "Brit, Cdn"},
      {ufBritain, false, "Brit"},
      {ufUS | ufCanada, false, "N. Amer"},
      {ufUS | ufCanada, true, "North America"},
      {ufUS, true, "the US"},
      {ufCanada, true, "Canada"},
      {ufUK | ufInformal, true, "the UK and informal"},
      {ufUK | ufInformal, false, "UK, informal"},
      {ufAustralia | ufNewZealand | ufArchaic, false, "Austral, NZ, archaic"},
      {ufAustralia | ufNewZealand | ufArchaic, true, "Australia, New Zealand and archaic"},
      {ufIreland | ufNewZealand, false, "NZ, Ireland"},
      {ufBritain | ufUS | ufVulgar, true,
       "the British Isles and commonwealth except Canada, the US and vulgar"},
      {ufSouthAfrica | ufAsia | ufOffensive | ufNonStandard | ufDialect | ufFormal, false,
       "S.Africa, Asia, offensive, non-standard, dialect, formal"},
      {ufNoRegion | ufBasic, true, ""},
      {0, false, ""},
  };
  // Britain's long text says "except Canada" unless ufCanada is set too, and US with Canada
  // collapses into North America. Long texts put "and" before the last part, short ones use commas
  // throughout. Parts follow a fixed order, so New Zealand precedes Ireland.
  for (const auto& k : cases)
    EXPECT_EQ(Utf16ToUtf8(UsageFlagsToText(k.flags, k.longForm)), k.text) << k.flags;
}

TEST(UsageFlags, RegionsAndCombination) {
  // Flags without a region count as valid in every region, hence all ten bits.
  EXPECT_EQ(RegionFlags(ufArchaic), 0x3FFu);
  EXPECT_EQ(RegionFlags(ufUS | ufArchaic), ufUS);
  EXPECT_EQ(RegionFlags(0), 0x3FFu);
  EXPECT_EQ(UsageMasks[0], 0x3FC00u);
  EXPECT_EQ(UsageMasks[4], 0x3FFu);

  // With ufBasic on either side the result is ufBasic alone.
  EXPECT_EQ(CombineUsageFlags(ufBritain | ufBasic, ufUS), ufBasic);
  // Regions are united, while a label such as ufVulgar survives only if both sides have it.
  EXPECT_EQ(CombineUsageFlags(ufVulgar | ufUS, ufVulgar | ufAustralia),
            ufVulgar | ufUS | ufAustralia);
  EXPECT_EQ(CombineUsageFlags(ufInformal, 0), 0u);
  EXPECT_EQ(CombineUsageFlags(ufBasic, ufInformal | ufUS), ufBasic);
  EXPECT_EQ(CombineUsageFlags(ufInformal | ufUK, ufFormal), ufUK);  // labels not shared drop
  // Britain and US together cover too much to be a restriction, so the regions vanish, and
  // ufArchaic is on one side only.
  EXPECT_EQ(CombineUsageFlags(ufBritain | ufCanada, ufUS | ufArchaic), 0u);
}

TEST(UsageFlags, MergeWordsCombinesWordsMetTwice) {
  TNonAnsiStringList<TUsageFlags> dest, source;
  dest.AddObject(u"colour", ufBritain);
  dest.AddObject(u"lift", ufBritain | ufInformal);
  source.AddObject(u"color", ufUS);
  source.AddObject(u"colour", ufUS);
  source.AddObject(u"Lift", 0);
  // The last argument is added to each source word's flags before combining. For "colour", Britain
  // meets US plus informal: the regions cancel and the unshared label drops, leaving 0.
  MergeWordsWithFlags(dest, source, ufInformal);
  ASSERT_EQ(dest.Count(), 4);
  EXPECT_EQ(dest[0], u"colour");
  EXPECT_EQ(dest.Objects(0), 0u);  // Britain and US together name no region
  // "lift" has no exact match in source, so its flags stay as they were.
  EXPECT_EQ(dest.Objects(1), ufBritain | ufInformal);
  EXPECT_EQ(dest[2], u"color");
  EXPECT_EQ(dest.Objects(2), ufUS | ufInformal);
  EXPECT_EQ(dest[3], u"Lift");  // ordinal: another word than "lift"
  EXPECT_EQ(dest.Objects(3), ufInformal);
}

TEST(FilePointers, ThreeBytesLittleEndian) {
  T3Byte b = IntToThreeBytes(0x123456);
  EXPECT_EQ(b.Bytes[0], 0x56);
  EXPECT_EQ(b.Bytes[1], 0x34);
  EXPECT_EQ(b.Bytes[2], 0x12);
  EXPECT_EQ(ThreeBytesToInt(b), 0x123456);
  EXPECT_EQ(ThreeBytesToInt(IntToThreeBytes(0x7F123456)), 0x123456);  // bits above 23 drop
  // There is no sign extension on the way back, so -1 returns as a positive number.
  EXPECT_EQ(ThreeBytesToInt(IntToThreeBytes(-1)), 0xFFFFFF);
  EXPECT_EQ(ThreeBytesToInt(T3Byte{{0, 0, 0}}), 0);
}

}  // namespace
}  // namespace lx
