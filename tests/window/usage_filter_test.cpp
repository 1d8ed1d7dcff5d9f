/*
 * Checks how an English variety, a region mode and the vulgar switch combine into two bit masks,
 * and how those settings decide whether a word is shown and labelled. The mode and switch are set
 * before the variety, whose setter works the masks out. The later tests ask the finished filter
 * about single combinations of usage flags.
 */
#include "window/usage_filter.h"

#include <gtest/gtest.h>

#include "common/errors.h"

namespace lx {
namespace {

TUsageFilter Filter(int variety, TRegionMode mode, bool hideVulgar = false) {
  TUsageFilter f;
  f.HideVulgar = hideVulgar;
  f.RegionMode = mode;
  // Set last, because the masks are computed from the other two settings.
  f.SetEnglishVariant(variety);
  return f;
}

TEST(UsageFilter, MasksFollowTheVarietyAndTheLocaleOption) {
  using M = TRegionMode;
  struct Case {
    int variety;
    M mode;
    bool hideVulgar;
    TUsageFlags hidden, labelled;
  } cases[] = {
      {2, M::HideOthers, false, 0x3FB, 0xF000},  // US: every other region hidden
      {2, M::FlagOthers, false, 0, 0x3FB},      {2, M::ShowAll, true, 0xC00, 0xF000},
      {5, M::HideOthers, true, 0xFDD, 0xF000},  // Australia keeps Britain's words too
      {7, M::FlagOthers, false, 0, 0x37D},      // New Zealand likewise
      {1, M::FlagOthers, false, 0, 0x3ED},      // Britain keeps the UK's words
      {4, M::HideOthers, false, 0x3EF, 0xF000}, {0, M::HideOthers, false, 0x3FF, 0xF000},
      {0, M::FlagOthers, true, 0xC00, 0x3FF},
  };
  // Variety n keeps region bit n. For Australia 0x3FF loses bit 5 and Britain's bit 1, leaving
  // 0x3DD, and hiding vulgar words adds 0xC00, giving 0xFDD. Variety 0 keeps no region bit.
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.variety << " mode " << int(c.mode));
    TUsageFilter f = Filter(c.variety, c.mode, c.hideVulgar);
    EXPECT_EQ(f.EnglishVariety, c.variety);
    EXPECT_EQ(f.HiddenRegions, c.hidden);
    EXPECT_EQ(f.LabelledRegions, c.labelled);
  }
  TUsageFilter f;
  // The valid varieties end at 9, so both neighbours of the range are tried.
  EXPECT_THROW(f.SetEnglishVariant(10), ELexorinError);
  EXPECT_THROW(f.SetEnglishVariant(-1), ELexorinError);
}

TEST(UsageFilter, WordsOfHiddenRegionsAndVulgarWordsAreNotAllowed) {
  TUsageFilter us = Filter(2, TRegionMode::HideOthers);
  EXPECT_TRUE(us.IsUsageAllowed(0));
  EXPECT_TRUE(us.IsUsageAllowed(ufBasic));
  EXPECT_TRUE(us.IsUsageAllowed(ufUS));
  EXPECT_FALSE(us.IsUsageAllowed(ufBritain));
  // One region that is not hidden is enough to keep a word.
  EXPECT_TRUE(us.IsUsageAllowed(ufBritain | ufUS));
  // A label without a region counts as every region.
  EXPECT_TRUE(us.IsUsageAllowed(ufInformal));
  EXPECT_TRUE(us.IsUsageAllowed(ufVulgar));
  EXPECT_TRUE(Filter(2, TRegionMode::ShowAll).IsUsageAllowed(ufBritain));
  TUsageFilter clean = Filter(2, TRegionMode::ShowAll, true);
  EXPECT_FALSE(clean.IsUsageAllowed(ufVulgar));
  // The vulgar test is separate from the region test: belonging to US does not save an offensive
  // word.
  EXPECT_FALSE(clean.IsUsageAllowed(ufOffensive | ufUS));
  EXPECT_TRUE(clean.IsUsageAllowed(ufArchaic));
}

TEST(UsageFilter, LabelsShowForOtherRegionsAndRegisters) {
  TUsageFilter flag = Filter(2, TRegionMode::FlagOthers);
  EXPECT_TRUE(flag.ShowUsageLabel(ufBritain));
  EXPECT_FALSE(flag.ShowUsageLabel(ufUS));
  // The word's own region needs no label, but the archaic register does.
  EXPECT_TRUE(flag.ShowUsageLabel(ufUS | ufArchaic));
  EXPECT_FALSE(flag.ShowUsageLabel(ufInformal));
  EXPECT_TRUE(flag.ShowUsageLabel(ufDialect));
  // HideOthers leaves Britain out of LabelledRegions, yet the label is still wanted, so that mask
  // alone does not decide this answer.
  EXPECT_TRUE(Filter(2, TRegionMode::HideOthers).ShowUsageLabel(ufBritain));
  // International English labels everything.
  EXPECT_TRUE(Filter(0, TRegionMode::FlagOthers).ShowUsageLabel(0));
  EXPECT_TRUE(Filter(0, TRegionMode::FlagOthers).ShowUsageLabel(ufInformal));
}

}  // namespace
}  // namespace lx
