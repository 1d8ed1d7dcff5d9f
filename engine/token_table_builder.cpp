#include "engine/token_table_builder.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string_view>
#include <unordered_map>

namespace lx {

namespace {

struct TCandidate {
  std::string_view Text;
  long long Gain;
};

// Orders by gain, then longer first, then by bytes, so ties never depend on hash order.
bool Better(const TCandidate& a, const TCandidate& b) {
  if (a.Gain != b.Gain) return a.Gain > b.Gain;
  if (a.Text.size() != b.Text.size()) return a.Text.size() > b.Text.size();
  return a.Text < b.Text;
}

// What an entry saves: each occurrence shrinks to one byte; the entry costs code, length and text.
long long GainOf(size_t occurrences, size_t length) {
  return static_cast<long long>(occurrences) * static_cast<long long>(length - 1) -
         static_cast<long long>(length + 2);
}

size_t CountWithoutOverlap(std::string_view text, std::string_view token) {
  size_t n = 0;
  for (size_t at = text.find(token); at != std::string_view::npos;
       at = text.find(token, at + token.size()))
    ++n;
  return n;
}

std::string ReplaceByCode(std::string_view text, std::string_view token, char code) {
  std::string out;
  out.reserve(text.size());
  size_t done = 0;
  for (size_t at = text.find(token); at != std::string_view::npos; at = text.find(token, done)) {
    out.append(text.substr(done, at - done));
    out.push_back(code);
    done = at + token.size();
  }
  out.append(text.substr(done));
  return out;
}

}  // namespace

std::vector<TTokenEntry> ChooseTokenTable(std::span<const std::string> texts,
                                          const TTokenTableOptions& options) {
  constexpr uint8_t kEscape = TDataCompressor::kEscape;
  std::array<bool, 256> occurs{};
  size_t total = 0;
  for (const std::string& t : texts) {
    for (char ch : t) occurs[static_cast<uint8_t>(ch)] = true;
    total += t.size();
  }
  std::vector<uint8_t> codes;
  for (int c = 1; c < 256; ++c)
    if (c != kEscape && !occurs[c]) codes.push_back(static_cast<uint8_t>(c));
  size_t limit = std::min({options.MaxEntries, codes.size(), TDataCompressor::kMaxEntries});
  size_t maxLength = std::min(options.MaxLength, TDataCompressor::kMaxTextLength);
  if (limit == 0 || maxLength < 2) return {};

  // Every stride-th text, separated by 0x00 so that no token spans two texts.
  size_t sampleBytes = std::max<size_t>(options.SampleBytes, 1);
  size_t stride = total > sampleBytes ? (total + sampleBytes - 1) / sampleBytes : 1;
  std::string sample;
  for (size_t i = 0; i < texts.size(); i += stride) {
    sample += texts[i];
    sample.push_back('\0');
  }

  // Bytes a token may not hold: the terminator, the escape, and the codes given out so far
  // (which is also how a chosen token's occurrences drop out of later counts).
  std::array<bool, 256> barred{};
  barred[0] = barred[kEscape] = true;

  std::vector<TTokenEntry> table;
  std::unordered_map<std::string_view, size_t> counts;
  std::vector<TCandidate> candidates;
  while (table.size() < limit) {
    counts.clear();
    const size_t n = sample.size();
    for (size_t i = 0; i < n; ++i) {
      for (size_t j = i; j < n && j - i < maxLength && !barred[static_cast<uint8_t>(sample[j])];) {
        ++j;
        if (j - i >= 2) ++counts[std::string_view(sample).substr(i, j - i)];
      }
    }
    // Overlapping counts flatter strings like "aaa"; the best few are counted exactly.
    candidates.clear();
    for (const auto& [text, count] : counts) {
      long long gain = GainOf(count, text.size());
      if (gain > 0) candidates.push_back({text, gain});
    }
    constexpr size_t kExact = 16;
    size_t top = std::min(kExact, candidates.size());
    std::partial_sort(candidates.begin(), candidates.begin() + top, candidates.end(), Better);
    candidates.resize(top);
    for (TCandidate& c : candidates)
      c.Gain = GainOf(CountWithoutOverlap(sample, c.Text), c.Text.size());
    auto best = std::min_element(candidates.begin(), candidates.end(), Better);
    if (best == candidates.end() || best->Gain <= 0) break;

    TTokenEntry entry{codes[table.size()], std::string(best->Text)};
    counts.clear();  // its keys point into the sample about to be replaced
    candidates.clear();
    sample = ReplaceByCode(sample, entry.Text, static_cast<char>(entry.Code));
    barred[entry.Code] = true;
    table.push_back(std::move(entry));
  }
  return table;
}

}  // namespace lx
