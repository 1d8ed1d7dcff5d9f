#include "engine/compressor.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "common/errors.h"
#include "common/stream.h"

namespace lx {

namespace {

// Every occurrence of `from`, found left to right without overlap, becomes the one byte `to`.
void ReplaceAllByByte(std::string& text, std::string_view from, char to) {
  if (from.empty()) return;
  size_t hit = text.find(from);
  if (hit == std::string::npos) return;
  std::string out;
  out.reserve(text.size());
  size_t done = 0;
  while (hit != std::string::npos) {
    out.append(text, done, hit - done);
    out.push_back(to);
    done = hit + from.size();
    hit = text.find(from, done);
  }
  out.append(text, done, std::string::npos);
  text = std::move(out);
}

}  // namespace

TDataCompressor::TDataCompressor() { ResetStrings(); }

void TDataCompressor::ResetStrings() {
  strings_[0].clear();
  for (int c = 1; c < 256; ++c) strings_[c].assign(1, static_cast<char>(c));
  IndexStrings();
}

void TDataCompressor::IndexStrings() {
  for (size_t c = 0; c < 256; ++c) {
    const std::string& s = strings_[c];
    lengths_[c] = static_cast<uint8_t>(s.size());  // at most kMaxTextLength
    shortTexts_[c].fill('\0');
    std::memcpy(shortTexts_[c].data(), s.data(), std::min(s.size(), kShortText));
  }
}

void TDataCompressor::Clear() {
  ResetStrings();
  codes_.fill(0);
  count_ = 0;
}

void TDataCompressor::SetTable(std::span<const TTokenEntry> entries) {
  if (entries.size() > kMaxEntries) throw ELXError("Invalid token table");
  std::array<bool, 256> seen{};
  for (const TTokenEntry& e : entries) {
    if (e.Code == 0 || seen[e.Code] || e.Text.size() > kMaxTextLength)
      throw ELXError("Invalid token table");
    seen[e.Code] = true;
  }
  // Checked first, so a bad table leaves the current one intact.
  Clear();
  for (size_t i = 0; i < entries.size(); ++i) {
    codes_[i] = entries[i].Code;
    strings_[entries[i].Code] = entries[i].Text;
  }
  IndexStrings();
  count_ = static_cast<uint32_t>(entries.size());
}

void TDataCompressor::LoadFromStream(TStream& stream) {
  uint32_t count = stream.ReadU32();
  if (count > kMaxEntries) throw ELXError("Invalid token table");
  std::vector<TTokenEntry> entries(count);
  for (TTokenEntry& e : entries) {
    e.Code = stream.ReadU8();
    e.Text.resize(stream.ReadU8());
    stream.ReadExact(e.Text.data(), e.Text.size());
  }
  SetTable(entries);
}

void TDataCompressor::SaveToStream(TStream& stream) const {
  stream.WriteU32(count_);
  for (uint32_t i = 0; i < count_; ++i) {
    const std::string& s = strings_[codes_[i]];
    stream.WriteU8(codes_[i]);
    stream.WriteU8(static_cast<uint8_t>(s.size()));
    stream.Write(s.data(), s.size());
  }
}

std::string TDataCompressor::Expand(std::string_view text) const {
  if (count_ == 0) return std::string(text);
  text = text.substr(0, text.find('\0'));

  // Two passes over the same bytes: the first sizes the result exactly, so the second writes
  // into it without a check per token. The slack after it lets every short expansion be
  // copied as one fixed-size move; it is cut off at the end.
  const auto* begin = reinterpret_cast<const uint8_t*>(text.data());
  const auto* end = begin + text.size();
  size_t size = 0;
  for (const uint8_t* p = begin; p < end;) {
    const uint8_t b = *p++;
    if (b == kEscape) {
      if (p == end) break;  // a lone escape at the end stands for nothing
      ++p, ++size;
    } else {
      size += lengths_[b];
    }
  }
  std::string out(size + kShortText, '\0');
  char* to = out.data();
  for (const uint8_t* p = begin; p < end;) {
    const uint8_t b = *p++;
    if (b == kEscape) {
      if (p == end) break;
      *to++ = static_cast<char>(*p++);
      continue;
    }
    const size_t n = lengths_[b];
    if (n <= kShortText)
      std::memcpy(to, shortTexts_[b].data(), kShortText);
    else
      std::memcpy(to, strings_[b].data(), n);
    to += n;
  }
  out.resize(size);
  return out;
}

std::string TDataCompressor::EscapeText(std::string_view text, uint8_t escape) const {
  std::string out;
  out.reserve(text.size() + text.size() / 8);
  for (char ch : text) {
    uint8_t c = static_cast<uint8_t>(ch);
    if (c == escape || strings_[c].size() != 1) out.push_back(static_cast<char>(escape));
    out.push_back(ch);
  }
  return out;
}

std::string TDataCompressor::Compress(std::string_view text, uint8_t escape) const {
  if (count_ == 0) return std::string(text);
  if (text.empty()) return {};
  std::string out = EscapeText(text, escape);
  for (uint32_t i = 0; i < count_; ++i)
    ReplaceAllByByte(out, strings_[codes_[i]], static_cast<char>(codes_[i]));
  return out;
}

std::string TDataCompressor::CompressShortest(std::string_view text, uint8_t escape) const {
  if (count_ == 0 || text.empty()) return std::string(text);
  // The table's strings by their first byte, so each position tries only those that may match.
  std::array<std::vector<uint8_t>, 256> byFirst;
  // The escape byte always escapes, whatever the table gives it.
  for (uint32_t i = 0; i < count_; ++i) {
    const std::string& s = strings_[codes_[i]];
    if (!s.empty() && codes_[i] != escape) byFirst[static_cast<uint8_t>(s[0])].push_back(codes_[i]);
  }
  auto literalCost = [&](uint8_t c) -> uint32_t {
    const bool standsForItself =
        c != escape && strings_[c].size() == 1 && static_cast<uint8_t>(strings_[c][0]) == c;
    return standsForItself ? 1 : 2;
  };
  // cost[i]: the fewest stored bytes for text[i..]; step[i]: the code that starts it there, or
  // 0 for the byte itself.
  const size_t n = text.size();
  std::vector<uint32_t> cost(n + 1, 0);
  std::vector<uint8_t> step(n, 0);
  for (size_t i = n; i-- > 0;) {
    const uint8_t c = static_cast<uint8_t>(text[i]);
    uint32_t best = literalCost(c) + cost[i + 1];
    uint8_t choice = 0;
    for (uint8_t code : byFirst[c]) {
      const std::string& s = strings_[code];
      if (s.size() <= n - i && text.compare(i, s.size(), s) == 0 && 1 + cost[i + s.size()] < best) {
        best = 1 + cost[i + s.size()];
        choice = code;
      }
    }
    cost[i] = best;
    step[i] = choice;
  }
  std::string out;
  out.reserve(cost[0]);
  for (size_t i = 0; i < n;) {
    if (step[i] != 0) {
      out.push_back(static_cast<char>(step[i]));
      i += strings_[step[i]].size();
      continue;
    }
    if (literalCost(static_cast<uint8_t>(text[i])) == 2) out.push_back(static_cast<char>(escape));
    out.push_back(text[i++]);
  }
  return out;
}

bool TDataCompressor::SameTable(const TDataCompressor& other) const {
  if (count_ != other.count_) return false;
  for (uint32_t i = 0; i < count_; ++i)
    if (codes_[i] != other.codes_[i] || strings_[codes_[i]] != other.strings_[codes_[i]])
      return false;
  return true;
}

bool TDataCompressor::IsRoundTripTable() const {
  std::array<bool, 256> isCode{};
  for (uint32_t i = 0; i < count_; ++i) isCode[codes_[i]] = true;
  if (isCode[kEscape]) return false;
  for (uint32_t i = 0; i < count_; ++i) {
    const std::string& s = strings_[codes_[i]];
    if (s.size() < 2) return false;
    for (char ch : s) {
      uint8_t c = static_cast<uint8_t>(ch);
      if (c == 0 || c == kEscape || isCode[c]) return false;
    }
  }
  return true;
}

}  // namespace lx
