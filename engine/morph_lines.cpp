/*
 * Looks up whole lines and comma-separated fields in a line-framed text, either by scanning it or
 * through a sorted index. The scanning functions share FindHead, which pins a match to the start
 * of a line. TTextIndex::Build instead cuts the text once into bases, lines and fields, and its
 * lookups are binary searches over those keys. The keys are bare offsets, so each lookup must be
 * given the same bytes that Build saw.
 */
#include "engine/morph_lines.h"

#include <algorithm>
#include <limits>

namespace lx::morph {

namespace {

// `head` may end in the line feed that closes its line.
size_t FindHead(std::string_view text, std::string_view head) {
  // Only the first line can lack a line feed before it, so it is tried apart. The leading line
  // feed in the needle keeps "go," from matching inside "forgo,".
  if (text.starts_with(head)) return 0;
  std::string needle;
  needle.reserve(head.size() + 1);
  needle += '\n';
  needle += head;
  size_t p = text.find(needle);
  // The match begins at the line feed; the line itself starts one byte later.
  return p == std::string_view::npos ? p : p + 1;
}

}  // namespace

size_t FindLineStart(std::string_view text, std::string_view head) {
  if (head.empty() || head.find('\n') != std::string_view::npos) return std::string_view::npos;
  return FindHead(text, head);
}

bool FindIrregularLine(std::string_view text, std::string_view base, std::string_view& line) {
  if (base.empty() || base.find(',') != std::string_view::npos) return false;
  // The comma closes the base, so "go" does not find the line of "gold".
  std::string head(base);
  head += ',';
  size_t start = FindLineStart(text, head);
  if (start == std::string_view::npos) return false;
  size_t end = text.find('\n', start);
  if (end == std::string_view::npos) end = text.size();
  line = text.substr(start, end - start);
  return true;
}

bool IsLineOf(std::string_view text, std::string_view line) {
  if (line.empty() || line.find('\n') != std::string_view::npos) return false;
  std::string head(line);
  head += '\n';
  if (FindHead(text, head) != std::string_view::npos) return true;
  // The last line may lack its line feed.
  if (!text.ends_with(line)) return false;
  // An unclosed last line counts only if a whole line matches: in "\ncat\ndog" the byte before
  // "dog" is a line feed, while "og" has "d" before it and fails.
  return text.size() == line.size() || text[text.size() - line.size() - 1] == '\n';
}

std::string_view LineField(std::string_view line, int n) {
  if (n < 1) return {};
  size_t p = 0;
  // Each round steps past one comma. For "go,went,gone" and n = 2, p moves to 3, then to 8, and
  // the field is "gone".
  for (int i = 0; i < n; ++i) {
    p = line.find(',', p);
    if (p == std::string_view::npos) return {};
    ++p;
  }
  size_t end = line.find(',', p);
  if (end == std::string_view::npos) end = line.size();
  return line.substr(p, end - p);
}

// ---- TTextIndex ----

namespace {

std::string_view KeyText(std::string_view text, const TTextIndex::TKey& key) {
  return text.substr(key.Start, key.Length);
}

void SortKeys(std::string_view text, std::vector<TTextIndex::TKey>& keys) {
  // The stable sort keeps equal keys in text order, on which FindIrregularLine and FieldsEqualTo
  // both rely.
  std::stable_sort(keys.begin(), keys.end(), [text](const auto& a, const auto& b) {
    return KeyText(text, a) < KeyText(text, b);
  });
}

std::span<const TTextIndex::TKey> KeysEqualTo(std::string_view text,
                                              const std::vector<TTextIndex::TKey>& keys,
                                              std::string_view wanted) {
  // equal_range compares in both directions, key with text and text with key, hence two overloads.
  struct TLess {
    std::string_view text;
    bool operator()(const TTextIndex::TKey& a, std::string_view b) const {
      return KeyText(text, a) < b;
    }
    bool operator()(std::string_view a, const TTextIndex::TKey& b) const {
      return a < KeyText(text, b);
    }
  };
  const auto [first, last] = std::equal_range(keys.begin(), keys.end(), wanted, TLess{text});
  // The span points into the index's own vector, so the next Build or Clear ends its life.
  return {first, last};
}

}  // namespace

void TTextIndex::Clear() {
  bases_.clear();
  lines_.clear();
  fields_.clear();
}

void TTextIndex::Build(std::string_view text) {
  Clear();
  // Offsets are 32-bit; a text too long for them keeps no index and finds nothing.
  if (text.size() >= std::numeric_limits<uint32_t>::max()) return;
  const auto at = [](size_t offset) { return static_cast<uint32_t>(offset); };
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    if (end > start) lines_.push_back({at(start), at(end - start), at(start), 0});
    // The base runs to the first comma; a line without one has no base.
    size_t comma = text.substr(0, end).find(',', start);
    if (comma != std::string_view::npos && comma > start)
      bases_.push_back({at(start), at(comma - start), at(start), 0});
    // Empty fields get no key but still count: in "hit,,hit" the last field is number 2. Cutting
    // the text at `end` keeps the search inside this line while offsets stay relative to the whole
    // text.
    for (uint32_t field = 1; comma != std::string_view::npos; ++field) {
      const size_t from = comma + 1;
      comma = text.substr(0, end).find(',', from);
      const size_t to = comma == std::string_view::npos ? end : comma;
      if (to > from) fields_.push_back({at(from), at(to - from), at(start), field});
    }
    start = end + 1;
  }
  SortKeys(text, bases_);
  SortKeys(text, lines_);
  SortKeys(text, fields_);
}

bool TTextIndex::FindIrregularLine(std::string_view text, std::string_view base,
                                   std::string_view& line) const {
  if (base.empty()) return false;
  const auto found = KeysEqualTo(text, bases_, base);
  if (found.empty()) return false;
  // With duplicate bases the first line in the text wins, as in the scan.
  const size_t start = found.front().LineStart;
  size_t end = text.find('\n', start);
  if (end == std::string_view::npos) end = text.size();
  line = text.substr(start, end - start);
  return true;
}

bool TTextIndex::IsLineOf(std::string_view text, std::string_view line) const {
  return !line.empty() && !KeysEqualTo(text, lines_, line).empty();
}

std::span<const TTextIndex::TKey> TTextIndex::FieldsEqualTo(std::string_view text,
                                                            std::string_view field) const {
  if (field.empty()) return {};
  return KeysEqualTo(text, fields_, field);
}

}  // namespace lx::morph
