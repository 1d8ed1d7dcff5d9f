/*
 * Turns groups of four characters into three bytes through a lookup table built at compile time.
 * Full groups pass through a fixed buffer that is flushed when full; the last group is handled
 * apart, because only there can "=" shorten the output.
 */
#include "common/base64.h"

#include <array>

#include "common/stream.h"

namespace lx {

namespace {

constexpr std::array<unsigned char, 256> MakeBase64Table() {
  std::array<unsigned char, 256> t{};
  // "/" gets its value from this fill, as no later line sets it.
  for (auto& v : t) v = 63;
  for (int k = 0; k < 26; ++k) {
    t['A' + k] = static_cast<unsigned char>(k);
    t['a' + k] = static_cast<unsigned char>(26 + k);
  }
  for (int k = 0; k < 10; ++k) t['0' + k] = static_cast<unsigned char>(52 + k);
  t['+'] = 62;
  return t;
}

constexpr std::array<unsigned char, 256> kBase64Values = MakeBase64Table();

uint32_t Value(char c) { return kBase64Values[static_cast<unsigned char>(c)]; }

}  // namespace

void Base64DecodeToStream(std::string_view s, TStream& stream) {
  if (s.size() % 4 != 0) throw EBase64Error();
  // An empty text passes the length test and has to leave here, or s.size() - 4 would wrap round.
  if (s.empty()) return;
  // Decoded in chunks so a large image neither goes to the stream a byte at a time nor needs a
  // second copy of itself in memory.
  std::array<unsigned char, 3 * 1024> chunk;
  size_t used = 0;
  const size_t lastGroup = s.size() - 4;
  for (size_t g = 0; g < lastGroup; g += 4) {
    uint32_t bits =
        (Value(s[g]) << 18) | (Value(s[g + 1]) << 12) | (Value(s[g + 2]) << 6) | Value(s[g + 3]);
    chunk[used++] = static_cast<unsigned char>(bits >> 16);
    chunk[used++] = static_cast<unsigned char>(bits >> 8);
    chunk[used++] = static_cast<unsigned char>(bits);
    if (used == chunk.size()) {
      stream.Write(chunk.data(), used);
      used = 0;
    }
  }
  std::string_view last = s.substr(lastGroup);
  uint32_t bits = (Value(last[0]) << 18) | (Value(last[1]) << 12);
  size_t count = 1;
  if (last[2] != '=') {
    bits |= Value(last[2]) << 6;
    count = 2;
    if (last[3] != '=') {
      bits |= Value(last[3]);
      count = 3;
    }
  }
  // "TQ==" gives 19 << 18 | 16 << 12, whose top byte is 77, "M", with count 1. There is room for
  // it, as the loop leaves at most 3069 of the 3072 bytes used.
  for (size_t k = 0; k < count; ++k)
    chunk[used++] = static_cast<unsigned char>(bits >> (16 - 8 * k));
  stream.Write(chunk.data(), used);
}

}  // namespace lx
