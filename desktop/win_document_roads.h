// The direct road into the foreground program's document (GetSelectionDirect and
// GetDocumentTextAtPoint of win_desktop_roads.h) and the ways it takes besides the document
// models: the selection of a browser document, and the highlight test near the caret of a code
// editor.
#pragma once

#include <windows.h>

#include <cstdint>
#include <vector>

#include "desktop/caller_data.h"

namespace lx {

// Class names of other programs' windows that the roads recognise, compared exactly.
inline constexpr char16_t kBrowserDocumentClass[] = u"Internet Explorer_Server";
inline constexpr char16_t kWordDocumentClass[] = u"_WwG";

// The selected text of the browser document at a screen point; it is replaceable where the
// document may be edited there.
bool GetHtmlSelectionAtPoint(TStartLookupData& data, TScreenPoint point);

// Whether a pixel of the system's highlight colour lies in the 10 × 10 square around a point.
bool HighlightNearPoint(TScreenPoint point);

// A copy of a rectangle of the screen, one 0x00RRGGBB value per pixel, row by row from the top.
struct TScreenPixels {
  int Width = 0;
  int Height = 0;
  std::vector<uint32_t> Rgb;
};
// False for an empty rectangle, a screen that cannot be read, or a display with a palette.
bool GrabScreenRect(int x, int y, int width, int height, TScreenPixels& pixels);

}  // namespace lx
