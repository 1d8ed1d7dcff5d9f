// UTF-8 <-> UTF-16 conversion. Text inside the program is UTF-16 (std::u16string).
#pragma once

#include <string>
#include <string_view>

namespace lx {

// Strict decoding: returns false (and leaves `out` empty) when the bytes are not valid UTF-8
// (overlong forms, surrogates, values above U+10FFFF and truncated sequences are all invalid).
bool TryUtf8ToUtf16(std::string_view bytes, std::u16string& out);

// Strict decoding that gives the empty text for invalid input, as the file readers require.
std::u16string Utf8ToUtf16(std::string_view bytes);

// Encodes UTF-16 as UTF-8; an unpaired surrogate becomes U+FFFD.
std::string Utf16ToUtf8(std::u16string_view text);

// Convenience for literals and tests: ASCII/UTF-8 source text to UTF-16.
inline std::u16string U(std::string_view utf8) { return Utf8ToUtf16(utf8); }

}  // namespace lx
