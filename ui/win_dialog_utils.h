// Small procedures the dialogs share.
#pragma once

#include <string>
#include <vector>

namespace lx {

class TWinControl;
class TSaveDialog;

// Enables or disables every direct child of `parent`; grandchildren keep their own state (a
// disabled container disables them on the screen anyway).
void EnableChildControls(TWinControl* parent, bool enable);

// Asks for a text file owned by `owner` (may be null) and saves the lines there, each ended by a
// line break, in UTF-8 with its byte-order mark. False when the user cancelled; a file that
// cannot be written raises EFileError.
bool SaveStringsAsTextFile(const std::vector<std::u16string>& strings, TWinControl* owner);
// The same with a dialog of the caller's (the options and the filter are set here).
bool SaveStringsAsTextFile(const std::vector<std::u16string>& strings, TWinControl* owner,
                           TSaveDialog& dialog);

}  // namespace lx
