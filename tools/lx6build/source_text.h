// Small text helpers of the source readers: lines, blank-separated fields with checked numbers,
// and the few spelling operations WordNet's ASCII data needs.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace lx::wordnet {

// The lines of a text with their 1-based numbers; a CR before the LF is not part of a line.
class TLines {
 public:
  explicit TLines(std::string_view text) : text_(text) {}
  bool Next(std::string_view& line);
  size_t Number() const { return number_; }

 private:
  std::string_view text_;
  size_t pos_ = 0;
  size_t number_ = 0;
};

// The blank-separated fields of one line. Every read names what it expects, so that a bad
// line is refused with ESourceError saying what was wrong where.
class TFields {
 public:
  TFields(std::string_view line, const std::string& file, size_t lineNo)
      : rest_(line), file_(file), lineNo_(lineNo) {}
  std::string_view Next(std::string_view what);
  bool AtEnd();
  // The rest of the line after the blanks that follow the last field, without trailing blanks.
  std::string_view Rest();
  // A decimal (or hexadecimal) number of exactly `digits` digits, or of 1 to `digits` digits
  // when `exact` is false.
  uint32_t Decimal(std::string_view what, size_t digits, bool exact = true);
  uint32_t Hex(std::string_view what, size_t digits);
  size_t LineNo() const { return lineNo_; }
  [[noreturn]] void Fail(const std::string& problem) const;

 private:
  std::string_view rest_;
  const std::string& file_;
  size_t lineNo_;
};

// Raises ESourceError naming the line of the first byte that is not valid UTF-8.
void CheckUtf8(const std::string& file, std::string_view text);

// WordNet joins the words of a phrase with underscores.
std::string Underscored(std::string_view text);

inline char AsciiLower(char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; }
inline char AsciiUpper(char c) { return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c; }
std::string AsciiLowerCase(std::string_view text);
std::string AsciiUpperCase(std::string_view text);
bool EqualsIgnoringCase(std::string_view a, std::string_view b);

}  // namespace lx::wordnet
