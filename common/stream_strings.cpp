/*
 * Moves length-prefixed strings between memory and a binary stream. Reading takes the prefix,
 * passes it to ReadBytes for the range check, then decodes the bytes to UTF-16 where the caller
 * wants text. Writing converts first and measures afterwards, because the prefix and its limits
 * count stored bytes, not UTF-16 units.
 */
#include "common/stream_strings.h"

#include <cstdint>
#include <limits>

#include "common/codepage.h"
#include "common/errors.h"
#include "common/stream.h"
#include "common/utf8.h"

namespace lx {

namespace {

// Reads `length` bytes, refusing a length that runs past the end of the data.
std::string ReadBytes(TStream& stream, int64_t length) {
  // Only the signed 4-byte prefix can be negative; returning here keeps such a value out of the
  // size_t cast below.
  if (length <= 0) return {};
  // The prefix is already consumed, so Remaining() counts only what follows it. Testing before the
  // allocation keeps a damaged prefix from requesting up to 2 GB.
  if (length > stream.Remaining())
    throw ELXError("Damaged database file: string length beyond end of data");
  std::string bytes(static_cast<size_t>(length), '\0');
  stream.ReadExact(bytes.data(), bytes.size());
  return bytes;
}

// Writes `bytes` behind a little-endian length prefix of `prefixSize` bytes (1 or 2).
void WriteShortFramed(TStream& stream, std::string_view bytes, size_t prefixSize) {
  size_t limit = prefixSize == 1 ? 0xFF : 0xFFFF;
  // The test comes before the prefix is written, so a refused string leaves the stream unchanged.
  // 128 letters of two UTF-8 bytes each make 256 bytes and do not fit a 1-byte prefix.
  if (bytes.size() > limit) throw ELXError("String too long for the database file");
  if (prefixSize == 1)
    stream.WriteU8(static_cast<uint8_t>(bytes.size()));
  else
    stream.WriteU16(static_cast<uint16_t>(bytes.size()));
  stream.Write(bytes.data(), bytes.size());
}

}  // namespace

std::string ReadStrLong(TStream& stream) { return ReadBytes(stream, stream.ReadI32()); }

std::u16string ReadStrUTF8Long(TStream& stream) { return Utf8ToUtf16(ReadStrLong(stream)); }

std::u16string ReadStrUTF8Byte(TStream& stream) {
  return Utf8ToUtf16(ReadBytes(stream, stream.ReadU8()));
}

std::u16string ReadStr1252Byte(TStream& stream) {
  return Cp1252ToUtf16(ReadBytes(stream, stream.ReadU8()));
}

std::u16string ReadStrUTF8Word(TStream& stream) {
  return Utf8ToUtf16(ReadBytes(stream, stream.ReadU16()));
}

void WriteStrLong(TStream& stream, std::string_view s) {
  if (s.size() > static_cast<size_t>(std::numeric_limits<int32_t>::max()))
    throw ELXError("String too long for the database file");
  stream.WriteI32(static_cast<int32_t>(s.size()));
  stream.Write(s.data(), s.size());
}

void WriteStrUTF8Long(TStream& stream, std::u16string_view s) {
  WriteStrLong(stream, Utf16ToUtf8(s));
}

void WriteStrUTF8Byte(TStream& stream, std::u16string_view s) {
  WriteShortFramed(stream, Utf16ToUtf8(s), 1);
}

void WriteStr1252Byte(TStream& stream, std::u16string_view s) {
  bool usedDefault = false;
  std::string bytes = Utf16ToCp1252(s, &usedDefault);
  // The conversion writes "?" for what the page lacks; only a faithful text may be stored.
  if (usedDefault) throw ELXError("Text cannot be stored in code page 1252");
  WriteShortFramed(stream, bytes, 1);
}

void WriteStrUTF8Word(TStream& stream, std::u16string_view s) {
  WriteShortFramed(stream, Utf16ToUtf8(s), 2);
}

}  // namespace lx
