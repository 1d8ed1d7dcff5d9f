// Putting text on the clipboard in more than one format at once.
#pragma once

#include <string>
#include <string_view>

namespace lx {

// Empties the clipboard and puts, in one opening, the fragment as "HTML Format" (see
// MakeCFHTML) and `text` as Unicode text. A failing step raises EOSError; the clipboard is
// closed again in every case.
void CopyHTMLToClipboard(std::u16string_view text, std::string_view htmlFragment);

}  // namespace lx
