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
  if (length <= 0) return {};
  if (length > stream.Remaining())
    throw ELXError("Damaged database file: string length beyond end of data");
  std::string bytes(static_cast<size_t>(length), '\0');
  stream.ReadExact(bytes.data(), bytes.size());
  return bytes;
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

}  // namespace lx
