// Which usage-labelled words the lookup window shows and which it labels, for the user's English
// variety and the locale option: hide other locales, flag them, or show everything unflagged.
#pragma once

#include <cstdint>

#include "engine/word_tables.h"

namespace lx {

enum class TRegionMode : uint8_t { HideOthers = 0, FlagOthers = 1, ShowAll = 2 };

class TUsageFilter {
 public:
  static constexpr TUsageFlags kRegionBits = 0x3FF;
  static constexpr TUsageFlags kVulgarBits = ufVulgar | ufOffensive;
  static constexpr TUsageFlags kRegisterBits = 0x7C00;

  // Sets the variety (0 international, 1 Britain, 2 US, ... 9 Asia) and recomputes the masks
  // from it, HideVulgar and RegionMode. Other values raise ELexorinError.
  void SetEnglishVariant(int variety);
  // Whether a word with these flags is shown at all.
  bool IsUsageAllowed(TUsageFlags flags) const;
  // Whether a word with these flags carries its usage label.
  bool ShowUsageLabel(TUsageFlags flags) const;

  uint8_t EnglishVariety = 0;
  // Region bits (and labels) whose words are not shown / are shown with their label.
  TUsageFlags HiddenRegions = 0;
  TUsageFlags LabelledRegions = 0;
  bool HideVulgar = false;
  TRegionMode RegionMode = TRegionMode::HideOthers;
};

}  // namespace lx
