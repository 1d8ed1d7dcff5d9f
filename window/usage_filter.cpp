/*
 * Turns the user's variety, HideVulgar and RegionMode into two stored region masks that the two
 * queries read, so SetEnglishVariant must run again after either option changes.
 */
#include "window/usage_filter.h"

#include "common/errors.h"

namespace lx {

namespace {

constexpr TUsageFlags Bit(int n) { return TUsageFlags(1) << n; }

}  // namespace

void TUsageFilter::SetEnglishVariant(int variety) {
  if (variety < 0 || variety > 9) throw ELexorinError("Invalid English variety");
  EnglishVariety = uint8_t(variety);
  HiddenRegions = HideVulgar ? kVulgarBits : 0;
  LabelledRegions = 0xF000;
  TUsageFlags* changed = nullptr;
  if (RegionMode == TRegionMode::HideOthers) {
    HiddenRegions |= kRegionBits;
    changed = &HiddenRegions;
  } else if (RegionMode == TRegionMode::FlagOthers) {
    LabelledRegions = kRegionBits;
    changed = &LabelledRegions;
  }
  // Variety 0 has no home region, so the full mask stays. For variety 2 under HideOthers without
  // HideVulgar, HiddenRegions goes from 0x3FF to 0x3FB.
  if (!changed || variety == 0) return;
  *changed &= ~Bit(variety);
  // Britain's words are at home in the commonwealth varieties, the UK's in Britain.
  if (variety >= 5 && variety <= 8) {
    *changed &= ~ufBritain;
  } else if (variety == 1) {
    *changed &= ~ufUK;
  }
}

bool TUsageFilter::IsUsageAllowed(TUsageFlags flags) const {
  if (HideVulgar && (flags & kVulgarBits)) return false;
  if ((flags & ~ufBasic) == 0) return true;
  return (RegionFlags(flags) & ~HiddenRegions) != 0;
}

bool TUsageFilter::ShowUsageLabel(TUsageFlags flags) const {
  if (EnglishVariety == 0) return true;
  // A word of the user's own variety gets its label only for a register bit.
  if (!(flags & Bit(EnglishVariety))) {
    TUsageFlags regions = RegionFlags(flags);
    if ((regions & ~LabelledRegions) == 0 || (regions & ~HiddenRegions) == 0) return true;
  }
  return (flags & kRegisterBits) != 0;
}

}  // namespace lx
