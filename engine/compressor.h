// The token compressor of the dictionary file: stored texts are UTF-8 in which frequent byte
// sequences stand as single code bytes, and "/" makes the byte after it stand for itself. Each
// database object owns the table its file brought (TLXDatabase::Compressor), so databases on
// different threads never share one.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace lx {

class TStream;

// One entry of a token table: the code byte and the bytes it stands for.
struct TTokenEntry {
  uint8_t Code = 0;
  std::string Text;
  bool operator==(const TTokenEntry&) const = default;
};

class TDataCompressor {
 public:
  static constexpr uint8_t kEscape = '/';
  // The file stores counts and lengths in these bounds; codes are 1..255.
  static constexpr size_t kMaxEntries = 255;
  static constexpr size_t kMaxTextLength = 255;

  TDataCompressor();

  // Reads a table (32-bit count, then code, length byte and bytes per entry) and replaces the
  // current one. A table that runs past the stream's end, has more than 255 entries, a code 0 or
  // a code twice raises ELXError and leaves the current table as it was.
  void LoadFromStream(TStream& stream);
  void SaveToStream(TStream& stream) const;

  // For a builder: replaces the table by `entries` in this order. The same format limits as
  // LoadFromStream apply (ELXError, table unchanged). Whether the entries round-trip is the
  // caller's business; see IsRoundTripTable.
  void SetTable(std::span<const TTokenEntry> entries);
  // Back to the empty table: every byte stands for itself and nothing is processed.
  void Clear();

  // Stored form to plain bytes. With the empty table the text comes back unchanged; otherwise
  // expansion stops at the first 0x00 of `text`.
  std::string Expand(std::string_view text) const;
  // Plain bytes to the stored form (no terminator). Writers pass the default escape.
  std::string Compress(std::string_view text, uint8_t escape = kEscape) const;
  // For writers: the shortest stored form that Expand gives back as `text`, parsing it into
  // tokens and single bytes by least stored length instead of replacing in table order. Never
  // longer than Compress; the same as `text` with the empty table.
  std::string CompressShortest(std::string_view text, uint8_t escape = kEscape) const;
  // The first step of Compress: escape every byte that would not stand for itself.
  std::string EscapeText(std::string_view text, uint8_t escape = kEscape) const;

  // Whether `other` holds the same entries in the same order.
  bool SameTable(const TDataCompressor& other) const;

  uint32_t Count() const { return count_; }
  // The code of entry `index` (< Count()) in table order.
  uint8_t Code(size_t index) const { return codes_[index]; }
  // What byte `b` expands to (byte 0 has no expansion and gives the empty string).
  const std::string& String(uint8_t b) const { return strings_[b]; }

  // Whether every text without 0x00 compressed under this table expands back to itself: no code
  // is the escape byte, and each entry's string is at least 2 bytes long and holds no 0x00, no
  // escape byte and no code of the table.
  bool IsRoundTripTable() const;

 private:
  void ResetStrings();
  // Fills the expansion tables below from strings_.
  void IndexStrings();

  std::array<std::string, 256> strings_;
  // What Expand reads: each byte's expansion length, and its first kShortText bytes in a fixed
  // slot, so that short expansions are copied as one fixed-size move.
  static constexpr size_t kShortText = 16;
  std::array<uint8_t, 256> lengths_{};
  std::array<std::array<char, kShortText>, 256> shortTexts_{};
  std::array<uint8_t, 256> codes_{};
  uint32_t count_ = 0;
};

}  // namespace lx
