// Searching the morphology texts of the dictionary file. Those texts are UTF-8 byte strings
// kept exactly as stored: each begins with a line feed and ends every line with one, so a line
// is found by searching for a line feed, its start and the separator that must follow.
//
// The searches also accept a first line without its leading line feed and a last line without
// its trailing one, so a text damaged at either end still answers for its intact lines. A
// search text that holds a line feed itself never matches: it would span two lines.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace lx::morph {

// Two texts one after the other, made in one allocation (the rules join stems and endings).
inline std::u16string Concat(std::u16string_view a, std::u16string_view b) {
  std::u16string r;
  r.reserve(a.size() + b.size());
  r += a;
  r += b;
  return r;
}

// Where the line that begins with `head` starts (the offset of its first byte), or npos.
// `head` is the start of a line including the byte that must follow it, e.g. "go,".
size_t FindLineStart(std::string_view text, std::string_view head);

// The content of the line of `base` in an irregular text (from the base to the line end,
// without the line feed); found means the text has a line that begins with base + ",".
bool FindIrregularLine(std::string_view text, std::string_view base, std::string_view& line);

// Whether `line` is a whole line of the text. The empty line never is.
bool IsLineOf(std::string_view text, std::string_view line);

// Field n (1-based, counted after the base) of a line: the bytes after its n-th comma up to the
// next comma or the line's end; empty when the line has fewer fields.
std::string_view LineField(std::string_view line, int n);

// The same searches answered from an index of one text instead of a scan, with the same results.
// It holds offsets into the text, never pointers, so it stays valid while the text moves along
// with it; every call takes the text it was built from, and a changed text needs a new Build.
class TTextIndex {
 public:
  // One key of the text: its bytes, the start of its line and, for a field, its number.
  struct TKey {
    uint32_t Start = 0;
    uint32_t Length = 0;
    uint32_t LineStart = 0;
    uint32_t Field = 0;
  };

  void Build(std::string_view text);
  void Clear();

  bool FindIrregularLine(std::string_view text, std::string_view base,
                         std::string_view& line) const;
  bool IsLineOf(std::string_view text, std::string_view line) const;
  // Every field after a line's base that is exactly `field`, in text order: where its line
  // starts and its number (1 for the field after the first comma).
  std::span<const TKey> FieldsEqualTo(std::string_view text, std::string_view field) const;

 private:
  // Sorted by their bytes; equal keys in text order.
  std::vector<TKey> bases_, lines_, fields_;
};

}  // namespace lx::morph
