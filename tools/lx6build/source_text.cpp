/*
 * Splits source texts into lines and lines into space-separated fields, and holds the checks and
 * ASCII case helpers that go with them. One class walks a text line by line, counting as it goes;
 * the other consumes a line from the front, each read shortening what is left. The number readers
 * build on the plain field read, and a missing or malformed field throws an ESourceError with file
 * and line. Lines and fields are views, so the text must outlive them.
 */
#include "tools/lx6build/source_text.h"

#include "tools/lx6build/source_model.h"

namespace lx::wordnet {

// A final line feed yields no extra empty line, while empty lines in between are returned and
// counted. "a\r\nb" gives "a", then "b".
bool TLines::Next(std::string_view& line) {
  if (pos_ >= text_.size()) return false;
  size_t end = text_.find('\n', pos_);
  if (end == std::string_view::npos) end = text_.size();
  line = text_.substr(pos_, end - pos_);
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  // Without a closing line feed this ends one past the size, which the first test accepts as the
  // end.
  pos_ = end + 1;
  ++number_;
  return true;
}

std::string_view TFields::Next(std::string_view what) {
  size_t start = rest_.find_first_not_of(' ');
  // Fail throws, so the code below can rely on a non-space start.
  if (start == std::string_view::npos) Fail("the line ends before its " + std::string(what));
  rest_.remove_prefix(start);
  size_t end = rest_.find(' ');
  if (end == std::string_view::npos) end = rest_.size();
  std::string_view field = rest_.substr(0, end);
  rest_.remove_prefix(end);
  return field;
}

// Trailing spaces do not count as another field.
bool TFields::AtEnd() { return rest_.find_first_not_of(' ') == std::string_view::npos; }

// Trims spaces at both ends but keeps those inside; a blank remainder gives an empty view, not an
// error.
std::string_view TFields::Rest() {
  size_t start = rest_.find_first_not_of(' ');
  if (start == std::string_view::npos) return {};
  std::string_view rest = rest_.substr(start);
  rest.remove_suffix(rest.size() - (rest.find_last_not_of(' ') + 1));
  rest_ = {};
  return rest;
}

// Any nine digits fit in 32 bits, so a limit up to that cannot overflow the result.
uint32_t TFields::Decimal(std::string_view what, size_t digits, bool exact) {
  std::string_view field = Next(what);
  if (field.size() > digits || (exact && field.size() != digits)) {
    Fail("the " + std::string(what) + " \"" + std::string(field) + "\" should have " +
         (exact ? "" : "at most ") + std::to_string(digits) + " digits");
  }
  uint32_t value = 0;
  for (char c : field) {
    if (c < '0' || c > '9')
      Fail("the " + std::string(what) + " \"" + std::string(field) + "\" is not a number");
    value = value * 10 + uint32_t(c - '0');
  }
  return value;
}

uint32_t TFields::Hex(std::string_view what, size_t digits) {
  std::string_view field = Next(what);
  if (field.size() != digits) {
    Fail("the " + std::string(what) + " \"" + std::string(field) + "\" should have " +
         std::to_string(digits) + " hexadecimal digits");
  }
  uint32_t value = 0;
  for (char c : field) {
    uint32_t d;
    if (c >= '0' && c <= '9') {
      d = uint32_t(c - '0');
    } else if (c >= 'a' && c <= 'f') {
      d = uint32_t(c - 'a' + 10);
    } else if (c >= 'A' && c <= 'F') {
      d = uint32_t(c - 'A' + 10);
    } else {
      Fail("the " + std::string(what) + " \"" + std::string(field) +
           "\" is not a hexadecimal number");
    }
    // "1f" with two digits gives 1 * 16 + 15 = 31.
    value = value * 16 + d;
  }
  return value;
}

void TFields::Fail(const std::string& problem) const {
  throw ESourceError(file_, lineNo_, problem);
}

void CheckUtf8(const std::string& file, std::string_view text) {
  size_t i = 0;
  while (i < text.size()) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    size_t length = 1;
    uint32_t min = 0, cp = c;
    if (c >= 0x80) {
      // C0 and C1 could only start overlong forms, and bytes above F4 only code points past
      // 10FFFF.
      if (c >= 0xC2 && c <= 0xDF) {
        length = 2, min = 0x80, cp = c & 0x1F;
      } else if (c >= 0xE0 && c <= 0xEF) {
        length = 3, min = 0x800, cp = c & 0x0F;
      } else if (c >= 0xF0 && c <= 0xF4) {
        length = 4, min = 0x10000, cp = c & 0x07;
      } else {
        length = 0;
      }
      for (size_t k = 1; length != 0 && k < length; ++k) {
        // A sequence cut off by the end of the text reads as 0, which fails the continuation test.
        const unsigned char t = i + k < text.size() ? static_cast<unsigned char>(text[i + k]) : 0;
        if ((t & 0xC0) != 0x80) {
          length = 0;
        } else {
          cp = (cp << 6) | (t & 0x3F);
        }
      }
      // Rejects overlong forms and surrogates: E0 80 80 decodes to 0, below the minimum 0x800.
      if (length != 0 && (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))) {
        length = 0;
      }
    }
    if (length == 0) {
      size_t line = 1;
      // Line feeds are counted only on failure, up to the bad byte.
      for (size_t k = 0; k < i; ++k) line += text[k] == '\n';
      throw ESourceError(file, line, "the text is not valid UTF-8");
    }
    i += length;
  }
}

// Turns underscores into spaces: "ice_cream" becomes "ice cream".
std::string Underscored(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c == '_') c = ' ';
  }
  return out;
}

std::string AsciiLowerCase(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = AsciiLower(c);
  return out;
}

std::string AsciiUpperCase(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = AsciiUpper(c);
  return out;
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  // Case is folded byte by byte, so texts of different length cannot match.
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (AsciiLower(a[i]) != AsciiLower(b[i])) return false;
  }
  return true;
}

}  // namespace lx::wordnet
