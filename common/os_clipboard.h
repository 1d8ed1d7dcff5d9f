// The clipboard's text: reading it, and putting text on it alone or with an HTML form.
#pragma once

#include <string>
#include <string_view>

namespace lx {

// The clipboard's Unicode text; empty when it holds none. EOSError "Cannot open the clipboard"
// when another program keeps it open.
std::u16string ClipboardText();

// Empties the clipboard and puts the text on it as Unicode text. A failing step raises EOSError
// naming it ("Cannot open the clipboard", "Cannot empty the clipboard", "Out of memory for the
// clipboard", "Cannot put the text on the clipboard").
void SetClipboardText(std::u16string_view text);

// Empties the clipboard and puts, in one opening, the fragment as "HTML Format" (see
// MakeCFHTML) and `text` as Unicode text. A failing step raises EOSError with the system's
// message; the clipboard is closed again in every case.
void CopyHTMLToClipboard(std::u16string_view text, std::string_view htmlFragment);

}  // namespace lx
