// Searching the morphology texts of the dictionary file. Those texts are UTF-8 byte strings
// kept exactly as stored: each begins with a line feed and ends every line with one, so a line
// is found by searching for a line feed, its start and the separator that must follow.
//
// The searches also accept a first line without its leading line feed and a last line without
// its trailing one, so a text damaged at either end still answers for its intact lines. A
// search text that holds a line feed itself never matches: it would span two lines.
#pragma once

#include <string>
#include <string_view>

namespace lx::morph {

// Where the line that begins with `head` starts (the offset of its first byte), or npos.
// `head` is the start of a line including the byte that must follow it, e.g. "go,".
size_t FindLineStart(std::string_view text, std::string_view head);

// The content of the line of `base` in an irregular text (from the base to the line end,
// without the line feed); found means the text has a line that begins with base + ",".
bool FindIrregularLine(std::string_view text, std::string_view base, std::string_view& line);

// Whether `line` is a whole line of the text. The empty line never is.
bool IsLineOf(std::string_view text, std::string_view line);

// Field n (1-based, counted after the base) of a line: the bytes after its n-th comma up to the
// next comma or the line's end; empty when the line has fewer fields.
std::string_view LineField(std::string_view line, int n);

}  // namespace lx::morph
