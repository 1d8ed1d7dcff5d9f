// The failure report of the functions that open a lookup window for a host program.
#pragma once

#include <cstddef>

namespace lx {

// The report's text is built in a buffer of this many UTF-16 units, its terminator included; a
// longer message is cut.
inline constexpr size_t kExportErrorBufferSize = 300;

// Call only inside a catch block. Writes the report of the exception in flight into the buffer:
// "Error: DLL not successfully initialized" for a list-index error, else "Error: " and the
// exception's message. Returns the number of units before the terminator.
size_t FormatExportError(wchar_t (&buffer)[kExportErrorBufferSize]) noexcept;

// Call only inside a catch block. Shows the report in a task-modal warning box without owner,
// captioned "Could not show Lexorin".
void ShowExportError() noexcept;

}  // namespace lx
