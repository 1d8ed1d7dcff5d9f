/*
 * Compares four scheme colours for equality to find one that stands out from the window.
 */
#include "window/form_defaults.h"

namespace lx {

uint32_t ChooseHighlightColour(const TSchemeColours& c) {
  constexpr uint32_t kYellow = 0x00FFFF;
  if (c.window == c.highlight) return c.window == c.highlightText ? c.windowText : c.highlightText;
  if (c.windowText == c.highlight) {
    if (c.window != c.highlightText) return c.highlightText;
    // On a yellow window yellow would vanish too.
    return c.window != kYellow ? kYellow : c.highlight;
  }
  return c.highlight;
}

}  // namespace lx
