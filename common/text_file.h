// A whole text file in one call, with the byte-order mark handled.
#pragma once

#include <string>
#include <string_view>

namespace lx {

// The 8-bit encodings our text files use. Ansi is the system's ANSI code page (AnsiCodePage,
// 1252 where there is no system to ask); it has no byte-order mark. Utf8 files begin with
// EF BB BF when we write them.
enum class TTextEncoding { Ansi, Utf8 };

// The file decoded with `encoding`, after the encoding's byte-order mark when it is there. UTF-8
// is decoded strictly: invalid bytes make the whole text empty. With dropCR every carriage return
// goes and trailing line feeds are removed. The file is read with other writers denied; one that
// cannot be opened raises EFileError.
std::u16string LoadTextFile(const std::u16string& fileName, TTextEncoding encoding, bool dropCR);
std::u16string LoadTextFileUTF8(const std::u16string& fileName, bool dropCR);

// Replaces the file with `text` encoded (characters the code page lacks become "?"), after the
// encoding's byte-order mark. Raises EFileError when the file cannot be created or written.
void SaveTextFile(const std::u16string& fileName, std::u16string_view text,
                  TTextEncoding encoding = TTextEncoding::Ansi);
void SaveTextFileUTF8(const std::u16string& fileName, std::u16string_view text);

}  // namespace lx
