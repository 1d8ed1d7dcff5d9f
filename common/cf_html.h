// The "HTML Format" clipboard text: a fixed header with byte offsets, then the fragment.
#pragma once

#include <string>
#include <string_view>

namespace lx {

// Builds the clipboard text for a UTF-8 HTML fragment. The fragment starts at byte 82 and
// EndFragment holds the length of the whole text, the fragment's closing line end included.
std::string MakeCFHTML(std::string_view fragment);

}  // namespace lx
