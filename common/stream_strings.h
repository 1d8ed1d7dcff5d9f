// One string behind a length prefix in a binary stream: every text field of the dictionary file.
// The prefix counts bytes of the stored form (little-endian), nothing precedes or follows the
// bytes, and an empty string is the length 0 alone. Each call advances the stream past the string.
//
// The readers check the stored length against the bytes the stream still holds, so a damaged
// file raises ELXError instead of allocating or reading beyond its end.
#pragma once

#include <string>
#include <string_view>

namespace lx {

class TStream;

// 4-byte signed length, then the bytes unchanged (8-bit text in the ANSI code page); a length of
// 0 or less is the empty string.
std::string ReadStrLong(TStream& stream);
// ReadStrLong, decoded strictly as UTF-8 (invalid bytes give the empty text).
std::u16string ReadStrUTF8Long(TStream& stream);
// 1-byte length, UTF-8 / code page 1252; 2-byte length, UTF-8.
std::u16string ReadStrUTF8Byte(TStream& stream);
std::u16string ReadStr1252Byte(TStream& stream);
std::u16string ReadStrUTF8Word(TStream& stream);

void WriteStrLong(TStream& stream, std::string_view s);
// UTF-8 without a byte-order mark, framed by WriteStrLong.
void WriteStrUTF8Long(TStream& stream, std::u16string_view s);
// The writers of the short framings, for database builders. A text whose stored form does not
// fit the length prefix, or (1252) holds a character the code page lacks, raises ELXError and
// writes nothing.
void WriteStrUTF8Byte(TStream& stream, std::u16string_view s);
void WriteStr1252Byte(TStream& stream, std::u16string_view s);
void WriteStrUTF8Word(TStream& stream, std::u16string_view s);

}  // namespace lx
