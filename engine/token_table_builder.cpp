#include "engine/token_table_builder.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <queue>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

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

namespace {

constexpr uint32_t kNoCost = 1u << 30;

// A table as the shortest parse sees it: what each byte stands for (empty: itself), and a trie
// of the token strings so that each position finds every token that starts there in one walk.
class TParseTable {
 public:
  explicit TParseTable(std::span<const TTokenEntry> table) {
    for (const TTokenEntry& e : table) strings_[e.Code] = e.Text;
    Build();
  }

  const std::string& String(uint8_t code) const { return strings_[code]; }
  bool IsCode(uint8_t b) const { return !strings_[b].empty(); }
  size_t Count() const {
    return size_t(std::count_if(strings_.begin(), strings_.end(),
                                [](const std::string& s) { return !s.empty(); }));
  }
  size_t TableBytes() const {
    size_t n = 4;
    for (const std::string& s : strings_)
      if (!s.empty()) n += 2 + s.size();
    return n;
  }
  // A byte costs one when it stands for itself, two with the escape.
  uint32_t LiteralCost(uint8_t b) const {
    return b == TDataCompressor::kEscape || IsCode(b) ? 2 : 1;
  }
  void Set(uint8_t code, std::string text) {
    strings_[code] = std::move(text);
    Build();
  }

  // The fewest stored bytes for `text`. With `forward`, Forward()[i] is the fewest for the
  // text before i; Backward()[i] always holds the fewest for the text from i. `uses` counts the
  // tokens and `literals` the single bytes of one shortest parse. `without` is a code the parse
  // may not use.
  uint32_t Parse(std::string_view text, bool forward = false,
                 std::array<long long, 256>* uses = nullptr,
                 std::array<long long, 256>* literals = nullptr, int without = -1) {
    const size_t n = text.size();
    back_.assign(n + 1, 0);
    step_.assign(n, 0);
    for (size_t i = n; i-- > 0;) {
      uint32_t best = LiteralCost(uint8_t(text[i])) + back_[i + 1];
      uint8_t choice = 0;
      int node = 0;
      for (size_t j = i; j < n; ++j) {
        node = next_[size_t(node)][uint8_t(text[j])];
        if (node == 0) break;
        const int code = code_[size_t(node)];
        if (code > 0 && code != without && 1 + back_[j + 1] < best) {
          best = 1 + back_[j + 1];
          choice = uint8_t(code);
        }
      }
      back_[i] = best;
      step_[i] = choice;
    }
    if (uses || literals) {
      for (size_t i = 0; i < n;) {
        if (step_[i] != 0) {
          if (uses) ++(*uses)[step_[i]];
          i += strings_[step_[i]].size();
        } else {
          if (literals) ++(*literals)[uint8_t(text[i])];
          ++i;
        }
      }
    }
    if (forward) {
      fore_.assign(n + 1, kNoCost);
      fore_[0] = 0;
      for (size_t i = 0; i < n; ++i) {
        fore_[i + 1] = std::min(fore_[i + 1], fore_[i] + LiteralCost(uint8_t(text[i])));
        int node = 0;
        for (size_t j = i; j < n; ++j) {
          node = next_[size_t(node)][uint8_t(text[j])];
          if (node == 0) break;
          if (code_[size_t(node)] > 0) fore_[j + 1] = std::min(fore_[j + 1], fore_[i] + 1);
        }
      }
    }
    return back_[0];
  }
  const std::vector<uint32_t>& Forward() const { return fore_; }
  const std::vector<uint32_t>& Backward() const { return back_; }

  size_t StoredBytes(std::span<const std::string_view> texts) {
    size_t n = TableBytes();
    for (std::string_view t : texts) n += Parse(t);
    return n;
  }

 private:
  void Build() {
    next_.assign(1, {});
    code_.assign(1, 0);
    for (int c = 1; c < 256; ++c) {
      int node = 0;
      for (char ch : strings_[size_t(c)]) {
        int32_t& child = next_[size_t(node)][uint8_t(ch)];
        if (child == 0) {
          child = int32_t(next_.size());
          next_.push_back({});
          code_.push_back(0);
        }
        node = next_[size_t(node)][uint8_t(ch)];
      }
      if (node != 0) code_[size_t(node)] = int16_t(c);
    }
  }

  std::array<std::string, 256> strings_;
  std::vector<std::array<int32_t, 256>> next_;
  std::vector<int16_t> code_;
  std::vector<uint32_t> back_, fore_;
  std::vector<uint8_t> step_;
};

// Every stride-th text, so that the sample holds about `bytes`.
std::vector<std::string_view> SampleTexts(std::span<const std::string> texts, size_t bytes) {
  size_t total = 0;
  for (const std::string& t : texts) total += t.size();
  const size_t stride = total > bytes && bytes > 0 ? (total + bytes - 1) / bytes : 1;
  std::vector<std::string_view> sample;
  for (size_t i = 0; i < texts.size(); i += stride) sample.emplace_back(texts[i]);
  return sample;
}

// A string's hash, grown one byte at a time as a walk along the text extends it.
constexpr uint64_t kHashStart = 14695981039346656037ull;
uint64_t HashOn(uint64_t h, char ch) { return (h ^ uint8_t(ch)) * 1099511628211ull; }

// Calls visit(i, j, hash, saving) for each string text[i..j) of 2 to maxLength bytes (no
// 0x00, no escape) whose use as a token there would make the whole text's parse shorter.
template <typename Visit>
void ForEachSaving(TParseTable& parse, std::string_view text, size_t maxLength, Visit visit) {
  const uint32_t total = parse.Parse(text, true);
  const std::vector<uint32_t>& fore = parse.Forward();
  const std::vector<uint32_t>& back = parse.Backward();
  auto usable = [](char ch) { return ch != '\0' && uint8_t(ch) != TDataCompressor::kEscape; };
  for (size_t i = 0; i < text.size(); ++i) {
    if (!usable(text[i])) continue;
    uint64_t h = HashOn(kHashStart, text[i]);
    for (size_t j = i + 1; j < text.size() && j - i < maxLength && usable(text[j]);) {
      h = HashOn(h, text[j++]);
      const long long saving = (long long)total - fore[i] - 1 - back[j];
      if (saving > 0) visit(i, j, h, saving);
    }
  }
}

// The strings that would save most as new tokens under the current table. A fixed-size sketch
// of hashed sums first bounds what each string may save, so only the few strings above the
// bound get sums of their own.
std::vector<std::string> SeedCandidates(TParseTable& parse,
                                        std::span<const std::string_view> sample,
                                        const TTokenRefineOptions& options) {
  // About four slots a sample byte, at most 4 Mi: small samples get a small sketch.
  size_t bytes = 0;
  for (std::string_view t : sample) bytes += t.size();
  int bits = 10;
  while (bits < 22 && (size_t(1) << bits) < bytes * 4) ++bits;
  std::vector<uint32_t> sketch(size_t(1) << bits, 0);
  auto slotOf = [bits](uint64_t h) { return size_t(h >> (64 - bits)); };
  for (std::string_view t : sample)
    ForEachSaving(parse, t, options.MaxLength, [&](size_t, size_t, uint64_t h, long long saving) {
      uint32_t& slot = sketch[slotOf(h)];
      slot = uint32_t(std::min<long long>(slot + saving, UINT32_MAX));
    });
  // Keep the strings whose slots are among the highest, a few times as many as are wanted.
  std::vector<uint32_t> sorted(sketch);
  const size_t room = std::min(sorted.size() - 1, options.Candidates * 2);
  std::nth_element(sorted.begin(), sorted.begin() + ptrdiff_t(room), sorted.end(),
                   std::greater<>());
  const uint32_t bound = std::max<uint32_t>(sorted[room], 1);
  // Keyed by hash: two strings of one 64-bit hash would only share an estimate.
  std::unordered_map<uint64_t, std::pair<long long, std::string_view>> sums;
  for (std::string_view t : sample)
    ForEachSaving(parse, t, options.MaxLength,
                  [&](size_t i, size_t j, uint64_t h, long long saving) {
                    if (sketch[slotOf(h)] <= bound) return;
                    auto& sum = sums[h];
                    if (sum.second.empty()) sum.second = t.substr(i, j - i);
                    sum.first += saving;
                  });
  std::vector<std::pair<long long, std::string_view>> ranked;
  for (const auto& [h, sum] : sums) {
    const long long net = sum.first - (long long)(sum.second.size() + 2);
    if (net > 0) ranked.emplace_back(net, sum.second);
  }
  std::sort(ranked.begin(), ranked.end(), [](const auto& a, const auto& b) {
    return a.first != b.first ? a.first > b.first : a.second < b.second;
  });
  if (ranked.size() > options.Candidates) ranked.resize(options.Candidates);
  std::vector<std::string> out;
  out.reserve(ranked.size());
  for (const auto& r : ranked) out.emplace_back(r.second);
  return out;
}

bool Overlaps(std::string_view a, std::string_view b) {
  return a.find(b) != a.npos || b.find(a) != b.npos;
}

}  // namespace

std::vector<TTokenEntry> RefineTokenTable(std::span<const std::string> texts,
                                          std::vector<TTokenEntry> table,
                                          const TTokenRefineOptions& options) {
  constexpr uint8_t kEscape = TDataCompressor::kEscape;
  const size_t maxLength = std::min(options.MaxLength, TDataCompressor::kMaxTextLength);
  if (maxLength < 2 || options.Rounds == 0) return table;
  // Only a table the refinement can keep to its own limits: distinct codes, neither 0 nor the
  // escape, strings of 2 to 255 bytes without either.
  std::array<bool, 256> seen{};
  for (const TTokenEntry& e : table) {
    if (e.Code == 0 || e.Code == kEscape || seen[e.Code] || e.Text.size() < 2 ||
        e.Text.size() > TDataCompressor::kMaxTextLength ||
        e.Text.find_first_of(std::string_view("\0/", 2)) != std::string::npos)
      return table;
    seen[e.Code] = true;
  }
  const std::vector<std::string_view> sample = SampleTexts(texts, options.SampleBytes);
  const std::vector<std::string_view> trials = SampleTexts(texts, options.TrialBytes);
  TParseTable parse(table);

  TTokenRefineOptions seeding = options;
  seeding.MaxLength = maxLength;
  const std::vector<std::string> candidates = SeedCandidates(parse, trials, seeding);
  // The hash of every prefix of a candidate, so that a walk along the text stops where none
  // continues; the value is the candidate's index, or -1 for a prefix only.
  std::unordered_map<uint64_t, int> prefixes;
  for (size_t k = 0; k < candidates.size(); ++k) {
    uint64_t h = kHashStart;
    for (size_t n = 0; n < candidates[k].size(); ++n) {
      h = HashOn(h, candidates[k][n]);
      if (n >= 1) prefixes.emplace(h, -1);
    }
    prefixes[h] = int(k);
  }

  // Swaps go by estimates, so a round may also lose: the best table measured is kept (the first
  // measured is the one given).
  std::array<std::string, 256> bestStrings;
  size_t bestStored = SIZE_MAX;
  for (size_t round = 0; round <= options.Rounds; ++round) {
    // What each candidate would save, and what each token and byte is used for, now.
    std::array<long long, 256> uses{}, literals{};
    std::vector<long long> saves(candidates.size(), 0);
    size_t measured = parse.TableBytes();
    for (std::string_view t : sample) {
      const uint32_t total = parse.Parse(t, true, &uses, &literals);
      measured += total;
      const std::vector<uint32_t>& fore = parse.Forward();
      const std::vector<uint32_t>& back = parse.Backward();
      for (size_t i = 0; i + 1 < t.size(); ++i) {
        uint64_t h = HashOn(kHashStart, t[i]);
        for (size_t j = i + 1; j < t.size() && j - i < maxLength;) {
          h = HashOn(h, t[j++]);
          const auto it = prefixes.find(h);
          if (it == prefixes.end()) break;
          const long long saving = (long long)total - fore[i] - 1 - back[j];
          if (it->second >= 0 && saving > 0 && candidates[size_t(it->second)] == t.substr(i, j - i))
            saves[size_t(it->second)] += saving;
        }
      }
    }
    if (measured < bestStored) {
      bestStored = measured;
      for (int c = 1; c < 256; ++c) bestStrings[size_t(c)] = parse.String(uint8_t(c));
    }
    if (round == options.Rounds) break;
    std::unordered_set<std::string_view> current;
    for (int c = 1; c < 256; ++c)
      if (parse.IsCode(uint8_t(c))) current.insert(parse.String(uint8_t(c)));
    std::vector<std::pair<long long, size_t>> gains;
    for (size_t k = 0; k < candidates.size(); ++k)
      if (!current.count(candidates[k]))
        gains.emplace_back(saves[k] - (long long)(candidates[k].size() + 2), k);
    std::sort(gains.begin(), gains.end(), [](const auto& a, const auto& b) {
      return a.first != b.first ? a.first > b.first : a.second < b.second;
    });
    // A token's loss: its uses, each costing what its string costs without it.
    std::vector<std::pair<long long, uint8_t>> losses;
    for (int c = 1; c < 256; ++c) {
      if (!parse.IsCode(uint8_t(c))) continue;
      const std::string& s = parse.String(uint8_t(c));
      const long long alone = parse.Parse(s, false, nullptr, nullptr, c);
      losses.emplace_back(uses[size_t(c)] * (alone - 1) - (long long)(s.size() + 2), uint8_t(c));
    }
    std::sort(losses.begin(), losses.end());

    // Swaps: the best candidates for the tokens that save least, while a candidate saves more.
    // Strings inside one another share their savings, so one round takes only one of them.
    std::vector<std::string_view> taken;
    auto clashes = [&](std::string_view s) {
      return std::any_of(taken.begin(), taken.end(),
                         [&](std::string_view t) { return Overlaps(s, t); });
    };
    size_t changed = 0, next = 0, g = 0;
    for (; g < gains.size() && changed < options.SwapsPerRound && next < losses.size(); ++g) {
      const std::string_view s(candidates[gains[g].second]);
      if (clashes(s)) continue;
      if (gains[g].first <= losses[next].first) break;
      parse.Set(losses[next++].second, std::string(s));
      taken.push_back(s);
      ++changed;
    }
    // New codes, tried exactly: a candidate on its own first byte (the byte then needs the
    // escape only where the candidate does not follow), or on the byte least used alone.
    size_t tried = 0;
    size_t best = parse.StoredBytes(trials);
    for (; g < gains.size() && tried < options.TrialsPerRound; ++g) {
      // Every byte but the escape can be a code.
      if (parse.Count() >= 254 || gains[g].first <= 0) break;
      const std::string_view s(candidates[gains[g].second]);
      if (clashes(s)) continue;
      int rarest = -1;
      for (int c = 1; c < 256; ++c)
        if (c != kEscape && !parse.IsCode(uint8_t(c)) &&
            (rarest < 0 || literals[size_t(c)] < literals[size_t(rarest)]))
          rarest = c;
      std::vector<uint8_t> slots;
      const uint8_t own = uint8_t(s[0]);
      if (!parse.IsCode(own)) slots.push_back(own);
      if (rarest > 0 && uint8_t(rarest) != own) slots.push_back(uint8_t(rarest));
      for (uint8_t code : slots) {
        ++tried;
        parse.Set(code, std::string(s));
        const size_t stored = parse.StoredBytes(trials);
        if (stored < best) {
          best = stored;
          taken.push_back(s);
          ++changed;
          break;
        }
        parse.Set(code, std::string());
      }
    }
    if (changed == 0) break;
  }

  // The best table in the old one's order, new codes after it.
  std::vector<TTokenEntry> refined;
  std::array<bool, 256> listed{};
  for (const TTokenEntry& e : table)
    if (!bestStrings[e.Code].empty()) {
      refined.push_back({e.Code, bestStrings[e.Code]});
      listed[e.Code] = true;
    }
  for (int c = 1; c < 256; ++c)
    if (!bestStrings[size_t(c)].empty() && !listed[size_t(c)])
      refined.push_back({uint8_t(c), bestStrings[size_t(c)]});
  return refined;
}

}  // namespace lx
