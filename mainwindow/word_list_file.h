// Text files of words, one a line, as people and other programs write them: the bookmarks and the
// Basic English lists. They may come in UTF-8 with or without its byte-order mark, in UTF-16
// with its mark, or in the ANSI code page, and a damaged file still gives what it can.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace lx {

// More than a word list ever holds; a larger file is read only this far.
inline constexpr size_t kMaxWordListFileBytes = 4 * 1024 * 1024;

// The lines of a file's bytes. A UTF-16 mark decodes the whole file as UTF-16; otherwise each
// line is UTF-8 when it is valid UTF-8 and the system's ANSI code page when it is not, so one
// damaged line costs only itself. Line ends (LF, CR LF) go; a final line end makes no empty line.
std::vector<std::u16string> DecodeWordListLines(std::string_view bytes);

// The lines of the file, from its first kMaxWordListFileBytes bytes (a line cut there is
// dropped). Raises EFileError when the file cannot be opened.
std::vector<std::u16string> ReadWordListFile(const std::u16string& fileName);

}  // namespace lx
