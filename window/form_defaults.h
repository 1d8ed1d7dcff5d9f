// Defaults the lookup window takes from the system: the colour of a selected sense, readable on
// the user's colour scheme, and whether the system can speak.
#pragma once

#include <cstdint>

namespace lx {

// Plain RGB values, 0x00BBGGRR.
struct TSchemeColours {
  uint32_t window = 0;
  uint32_t windowText = 0;
  uint32_t highlight = 0;
  uint32_t highlightText = 0;
};

// The highlight colour, unless it would not show on the window colour: then the window-text or
// highlight-text colour, or yellow.
uint32_t ChooseHighlightColour(const TSchemeColours& scheme);

// Speech needs Windows XP (5.1) or later.
constexpr bool SpeechAvailableOn(unsigned major, unsigned minor) {
  return major > 5 || (major == 5 && minor >= 1);
}

}  // namespace lx
