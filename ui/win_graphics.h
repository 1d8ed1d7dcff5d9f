// Colours, brushes and cursors as the platform needs them.
#pragma once

#include <windows.h>

#include "ui/types.h"

namespace lx {

// The RGB value of a colour; system colours are looked up now.
COLORREF ColorToRGB(TColor color);
// A solid brush of the colour, shared by the calling thread's controls and kept while its
// thread state lives (system colours use the system's own brushes).
HBRUSH BrushForColor(TColor color);

// The cursor of a cursor number: the standard ones, or one registered by SetCursorHandle.
HCURSOR CursorHandle(TCursor cursor);
// Registers a cursor under a number for the calling thread's controls (the library's own
// cursors use positive numbers).
void SetCursorHandle(TCursor cursor, HCURSOR handle);
bool HasCursorHandle(TCursor cursor);

inline RECT ToRECT(const TRect& r) { return {r.left, r.top, r.right, r.bottom}; }
inline TRect FromRECT(const RECT& r) { return {r.left, r.top, r.right, r.bottom}; }

}  // namespace lx
