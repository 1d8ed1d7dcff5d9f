#include "engine/token_table_builder.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <queue>
#include <string_view>
#include <unordered_map>

namespace lx {

namespace {

// A token's place in the queue: what it may save at most (its overlapping count's gain), or
// what it saves exactly when Exact is the number of tokens chosen when that was counted.
struct TCandidate {
  long long Gain;
  std::string_view Text;
  size_t Exact = SIZE_MAX;
};

// Orders by gain, then longer first, then by bytes, so ties never depend on hash order.
bool Better(const TCandidate& a, const TCandidate& b) {
  if (a.Gain != b.Gain) return a.Gain > b.Gain;
  if (a.Text.size() != b.Text.size()) return a.Text.size() > b.Text.size();
  return a.Text < b.Text;
}

struct TWorse {
  bool operator()(const TCandidate& a, const TCandidate& b) const { return Better(b, a); }
};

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
  size_t total = 0;
  for (const std::string& t : texts) total += t.size();
  const size_t maxLength = std::min(options.MaxLength, TDataCompressor::kMaxTextLength);
  const size_t maxEntries = std::min(options.MaxEntries, TDataCompressor::kMaxEntries);
  if (maxEntries == 0 || maxLength < 2) return {};

  // Every stride-th text, separated by 0x00 so that no token spans two texts.
  const size_t sampleBytes = std::max<size_t>(options.SampleBytes, 1);
  const size_t stride = total > sampleBytes ? (total + sampleBytes - 1) / sampleBytes : 1;
  std::string original;
  for (size_t i = 0; i < texts.size(); i += stride) {
    original += texts[i];
    original.push_back('\0');
  }

  // Codes: first the bytes no text holds, then rare ones, fewest first. A rare byte costs an
  // escape wherever it occurs, so it is given out only to a token that saves more than that.
  std::array<size_t, 256> occurrences{};
  for (char ch : original) ++occurrences[static_cast<uint8_t>(ch)];
  std::vector<uint8_t> codes;
  for (int c = 1; c < 256; ++c) {
    const bool rare = occurrences[size_t(c)] * options.RareByteShare <= original.size();
    if (c != kEscape && rare) codes.push_back(static_cast<uint8_t>(c));
  }
  std::stable_sort(codes.begin(), codes.end(),
                   [&](uint8_t a, uint8_t b) { return occurrences[a] < occurrences[b]; });
  const size_t limit = std::min(maxEntries, codes.size());
  if (limit == 0) return {};

  // Bytes a token may not hold: the terminator, the escape, and every byte that may become a
  // code (so no string is counted across a chosen token, and a rare byte may still be given
  // out after tokens were chosen).
  std::array<bool, 256> barred{};
  barred[0] = barred[kEscape] = true;
  for (uint8_t c : codes) barred[c] = true;
  auto isBarred = [&](char ch) { return barred[static_cast<uint8_t>(ch)]; };

  // Overlapping counts of every string of 2 to maxLength bytes, keyed by views into the
  // original sample, which stays as it is while `text` has the chosen tokens replaced.
  std::unordered_map<std::string_view, long long> counts;
  for (size_t i = 0; i < original.size(); ++i)
    for (size_t j = i; j < original.size() && j - i < maxLength && !isBarred(original[j]);)
      if (++j - i >= 2) ++counts[std::string_view(original).substr(i, j - i)];
  // Counts only fall as tokens are chosen, so a string that saves nothing now never will.
  std::priority_queue<TCandidate, std::vector<TCandidate>, TWorse> queue;
  for (auto it = counts.begin(); it != counts.end();) {
    const long long gain = GainOf(size_t(it->second), it->first.size());
    if (gain <= 0) {
      it = counts.erase(it);
    } else {
      queue.push({gain, it->first});
      ++it;
    }
  }

  std::string text = original;
  std::vector<TTokenEntry> table;
  std::vector<TCandidate> tooShort;
  while (table.size() < limit) {
    // Long tokens first: replaced before the short ones, they keep the long strings whole.
    size_t minLength = 2, phaseEnd = 0;
    for (const TTokenLengthPhase& phase : options.Phases) {
      phaseEnd += phase.Tokens;
      if (table.size() < phaseEnd) {
        minLength = std::max<size_t>(phase.MinLength, 2);
        break;
      }
    }
    // Every key is at least what its string saves now, so the first string whose exact
    // saving was counted for this choice and still leads the queue is the best one.
    std::optional<TCandidate> best;
    while (!queue.empty()) {
      TCandidate top = queue.top();
      queue.pop();
      const auto found = counts.find(top.Text);
      const long long bound =
          found == counts.end() ? 0 : GainOf(size_t(found->second), top.Text.size());
      if (bound <= 0) continue;
      if (top.Text.size() < minLength) {
        tooShort.push_back({bound, top.Text});
      } else if (top.Exact == table.size()) {
        best = top;
        break;
      } else if (bound < top.Gain) {
        queue.push({bound, top.Text});
      } else {
        const long long exact = GainOf(CountWithoutOverlap(text, top.Text), top.Text.size());
        queue.push({std::min(exact, bound), top.Text, table.size()});
      }
    }
    for (const TCandidate& c : tooShort) queue.push(c);
    tooShort.clear();
    const uint8_t code = codes[table.size()];
    if (!best || best->Gain <= static_cast<long long>(occurrences[code])) break;

    // Strings that overlap a replaced occurrence are gone: the code byte now stands there.
    const std::string_view token = best->Text;
    std::vector<bool> covered(text.size(), false);
    std::vector<size_t> starts;
    for (size_t at = text.find(token); at != std::string::npos;
         at = text.find(token, at + token.size())) {
      starts.push_back(at);
      std::fill(covered.begin() + ptrdiff_t(at), covered.begin() + ptrdiff_t(at + token.size()),
                true);
    }
    size_t from = 0;
    for (size_t at : starts) {
      const size_t first = std::max(from, at + 1 > maxLength ? at + 1 - maxLength : 0);
      for (size_t i = first; i < at + token.size(); ++i) {
        bool overlaps = false;
        for (size_t j = i; j < text.size() && j - i < maxLength && !isBarred(text[j]);) {
          overlaps = overlaps || covered[j];
          if (++j - i >= 2 && overlaps) {
            const auto it = counts.find(std::string_view(text).substr(i, j - i));
            if (it != counts.end()) --it->second;
          }
        }
      }
      from = at + token.size();
    }
    TTokenEntry entry{code, std::string(token)};
    text = ReplaceByCode(text, entry.Text, static_cast<char>(entry.Code));
    table.push_back(std::move(entry));
  }
  return table;
}

}  // namespace lx
