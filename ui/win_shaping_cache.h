// Uniscribe's caches of the fonts the controls use, kept for the life of the process.
//
// Uniscribe, which edit controls use to lay out their text, shares one cache per font
// description among all threads of the process. Wine's makes that cache with a fault: when two
// threads make the first cache of a description at the same moment, the one that loses the race
// frees its own cache but leaves it in the shared list, and the next thread that searches the
// list reads freed memory or links through it (a fault in memcmp or the heap, or a hang on the
// cache lock). Edit controls of windows that open on two threads at once do exactly that. A
// cache that exists before any control gets the font is found and never made again, so each font
// description gets one here, first laid out under a lock of our own. Harmless on Windows.
#pragma once

#include <windows.h>

namespace lx {

// Makes sure the description of `font` has a cache that lives until the library unloads.
void KeepShapingCache(HFONT font);

}  // namespace lx
