#include "common/text_helpers.h"

#include <algorithm>
#include <array>

#include "common/casing.h"

namespace lx {

namespace {

// 0-based index -> 1-based position, npos -> 0.
int ToPosition(size_t index) {
  return index == std::string_view::npos ? 0 : static_cast<int>(index) + 1;
}

template <typename Char>
int PosFromImpl(std::basic_string_view<Char> sub, std::basic_string_view<Char> s, int offset) {
  if (sub.empty() || s.empty() || offset < 1) return 0;
  size_t start = static_cast<size_t>(offset) - 1;
  // The first test also protects the second, whose unsigned subtraction would wrap for a start
  // past the end. Searching "ab" in "xabab" from offset 3 starts at index 2, hits index 3 and
  // returns 4.
  if (start >= s.size() || s.size() - start < sub.size()) return 0;
  return ToPosition(s.find(sub, start));
}

template <typename Char>
int CharPosFromImpl(Char ch, std::basic_string_view<Char> s, int from) {
  size_t start = from < 1 ? 0 : static_cast<size_t>(from) - 1;
  if (start >= s.size()) return 0;
  return ToPosition(s.find(ch, start));
}

char AsciiLower(char c) { return (c >= 'A' && c <= 'Z') ? char(c + 32) : c; }

// Whether s holds `lowerText` at `at`, comparing s's ASCII letters lower-cased.
bool MatchesAsciiLower(std::string_view s, size_t at, std::string_view lowerText) {
  // `at` may equal s.size(), as when "<" is the last byte of a page; the order of the two tests
  // keeps the subtraction from wrapping.
  if (at > s.size() || s.size() - at < lowerText.size()) return false;
  for (size_t k = 0; k < lowerText.size(); ++k)
    if (AsciiLower(s[at + k]) != lowerText[k]) return false;
  return true;
}

size_t FindAsciiLower(std::string_view s, std::string_view lowerText, size_t from) {
  for (size_t at = from; at < s.size() && s.size() - at >= lowerText.size(); ++at)
    if (MatchesAsciiLower(s, at, lowerText)) return at;
  return std::string_view::npos;
}

// Horspool search over bytes through a folding table (identity or ASCII lower case): one table
// lookup per step and no copy of the text, which matters on whole HTML pages.
class TByteSearcher {
 public:
  // Stores the pattern already folded and derives how far the window may move for each folded byte
  // that can stand at its end. The last pattern byte is left out of the skip loop, since it would
  // get a skip of 0 and Find would never advance. For "abca" the skips are a=3, b=2, c=1 and 4 for
  // all other bytes.
  TByteSearcher(std::string_view pattern, bool caseSensitive) {
    for (int c = 0; c < 256; ++c)
      fold_[c] = static_cast<unsigned char>(
          caseSensitive ? c : static_cast<unsigned char>(AsciiLower(static_cast<char>(c))));
    pattern_.resize(pattern.size());
    for (size_t k = 0; k < pattern.size(); ++k) pattern_[k] = fold_[Byte(pattern[k])];
    size_t m = pattern_.size();
    skip_.fill(m);
    for (size_t k = 0; k + 1 < m; ++k) skip_[Byte(pattern_[k])] = m - 1 - k;
  }

  // The pattern must not be empty, or m - 1 would wrap; FastAnsiReplace returns early in that
  // case. Looking for "abca" in "xxxbabca", the window ends on "b" at position 0 and again at 2,
  // moves by 2 each time, and matches at 4.
  size_t Find(std::string_view s, size_t from) const {
    const size_t m = pattern_.size();
    const unsigned char last = Byte(pattern_[m - 1]);
    size_t pos = from;
    while (pos <= s.size() && s.size() - pos >= m) {
      unsigned char c = fold_[Byte(s[pos + m - 1])];
      if (c == last && Same(s.data() + pos, m - 1)) return pos;
      pos += skip_[c];
    }
    return std::string_view::npos;
  }

 private:
  static unsigned char Byte(char c) { return static_cast<unsigned char>(c); }
  // Folds only the text, because pattern_ was folded in the constructor. Find passes m - 1, having
  // compared the last byte itself.
  bool Same(const char* text, size_t count) const {
    for (size_t k = 0; k < count; ++k)
      if (fold_[Byte(text[k])] != Byte(pattern_[k])) return false;
    return true;
  }

  std::array<unsigned char, 256> fold_;
  // Indexed by folded bytes, so a text byte must go through fold_ before it is looked up here.
  std::array<size_t, 256> skip_;
  std::string pattern_;
};

bool StartsWith(std::u16string_view s, std::u16string_view prefix) {
  return s.substr(0, prefix.size()) == prefix;
}

const char kHexDigits[] = "0123456789ABCDEF";

}  // namespace

int CharPos(char16_t ch, std::u16string_view s) { return CharPosFrom(ch, s, 1); }

int CharPosFrom(char16_t ch, std::u16string_view s, int from) {
  return CharPosFromImpl(ch, s, from);
}

int CharPosFromA(char ch, std::string_view s, int from) { return CharPosFromImpl(ch, s, from); }

int LastCharPos(char16_t ch, std::u16string_view s) { return ToPosition(s.rfind(ch)); }

int PosFrom(std::u16string_view sub, std::u16string_view s, int offset) {
  return PosFromImpl(sub, s, offset);
}

int PosFromA(std::string_view sub, std::string_view s, int offset) {
  return PosFromImpl(sub, s, offset);
}

int CountChar(char16_t ch, std::u16string_view s) {
  int n = 0;
  for (char16_t c : s) n += c == ch;
  return n;
}

std::u16string LastWord(std::u16string_view s) {
  if (s.size() < 2) return {};
  // Cutting off the final character keeps a trailing space from counting as the separator: "look
  // up " gives "up " with its space. The size test above keeps size() - 1 from wrapping on empty
  // text.
  size_t space = s.substr(0, s.size() - 1).rfind(u' ');
  if (space == std::u16string_view::npos) return {};
  return std::u16string(s.substr(space + 1));
}

std::u16string ReverseWide(std::u16string_view s) { return std::u16string(s.rbegin(), s.rend()); }

std::u16string_view TrimText(std::u16string_view s) {
  size_t begin = 0, end = s.size();
  while (begin < end && s[begin] <= u' ') ++begin;
  while (end > begin && s[end - 1] <= u' ') --end;
  return s.substr(begin, end - begin);
}

std::u16string AddBackslash(std::u16string_view s) {
  std::u16string r(s);
  if (!r.empty() && r.back() != u'\\') r += u'\\';
  return r;
}

std::u16string FolderOf(std::u16string_view fileName) {
  const size_t slash = fileName.find_last_of(u"\\/:");
  return slash == std::u16string_view::npos ? std::u16string()
                                            : std::u16string(fileName.substr(0, slash + 1));
}

std::u16string ReplaceAll(std::u16string_view s, std::u16string_view oldText,
                          std::u16string_view newText, bool caseSensitive) {
  if (oldText.empty()) return std::u16string(s);
  // UpperChar maps one unit to one, so positions found in the upper-cased copies hold in s.
  std::u16string upperText, upperOld;
  // The search runs on these views, but the output is cut from s, so text outside the matches
  // keeps its case. The upper-cased copies are declared outside the branch because the views point
  // into them until the loop ends.
  std::u16string_view text = s, pattern = oldText;
  if (!caseSensitive) {
    upperText = UpperCase(s);
    upperOld = UpperCase(oldText);
    text = upperText;
    pattern = upperOld;
  }
  std::u16string r;
  r.reserve(s.size());
  size_t pos = 0;
  for (size_t hit; (hit = text.find(pattern, pos)) != std::u16string_view::npos;) {
    r.append(s.substr(pos, hit - pos));
    r.append(newText);
    // Continuing behind the match makes hits non-overlapping: replacing "aa" by "b" in "aaa" gives
    // "ba".
    pos = hit + pattern.size();
  }
  r.append(s.substr(pos));
  return r;
}

std::string FastAnsiReplace(std::string_view s, std::string_view oldText, std::string_view newText,
                            bool caseSensitive) {
  // An empty oldText must leave here, as TByteSearcher needs at least one byte.
  if (oldText.empty() || s.size() < oldText.size()) return std::string(s);
  TByteSearcher searcher(oldText, caseSensitive);
  size_t pos = 0;
  size_t hit = searcher.Find(s, 0);
  if (hit == std::string_view::npos) return std::string(s);
  std::string r;
  // The extra eighth is only a guess for replacements that lengthen the text; the string still
  // grows if it is not enough.
  r.reserve(newText.size() > oldText.size() ? s.size() + s.size() / 8 : s.size());
  do {
    r.append(s.data() + pos, hit - pos);
    r.append(newText);
    pos = hit + oldText.size();
  } while ((hit = searcher.Find(s, pos)) != std::string_view::npos);
  r.append(s.data() + pos, s.size() - pos);
  return r;
}

std::u16string ReplaceAllChars(std::u16string_view s, char16_t oldChar, char16_t newChar) {
  std::u16string r(s);
  for (char16_t& c : r)
    if (c == oldChar) c = newChar;
  return r;
}

std::u16string EscapeSQLQuotes(std::u16string_view s) { return ReplaceAll(s, u"'", u"''", true); }

namespace {
bool IsHighSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool IsLowSurrogate(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }
}  // namespace

bool SplitsSurrogatePair(std::u16string_view text, size_t length) {
  return length > 0 && length < text.size() && IsHighSurrogate(text[length - 1]);
}

std::u16string_view CutUtf16(std::u16string_view text, size_t maxUnits) {
  size_t n = std::min(text.size(), maxUnits);
  if (SplitsSurrogatePair(text, n)) --n;
  return text.substr(0, n);
}

int CharacterCount(std::u16string_view text) {
  int n = 0;
  for (size_t i = 0; i < text.size(); ++i, ++n) {
    if (IsHighSurrogate(text[i]) && i + 1 < text.size() && IsLowSurrogate(text[i + 1])) ++i;
  }
  return n;
}

bool IsURL(std::u16string_view s) {
  // Six units cover the longest prefix, "HTTPS:", so a long text is not upper-cased as a whole. A
  // longer prefix in the list would need a larger cut.
  std::u16string head = UpperCase(s.substr(0, 6));
  for (std::u16string_view prefix : {u"WWW.", u"HTTP:", u"HTTPS:", u"FTP:", u"FILE:"})
    if (StartsWith(head, prefix)) return true;
  return false;
}

bool IsLink(std::u16string_view s) {
  if (IsURL(s)) return true;
  for (std::u16string_view prefix : {u"./", u".\\", u"/", u"\\", u"../", u"..\\"})
    if (StartsWith(s, prefix)) return true;
  return false;
}

std::u16string AddHttpPrefix(std::u16string_view s) {
  if (s.empty() || s.find(u"://") != std::u16string_view::npos || s[0] == u'.' || s[0] == u'/' ||
      s[0] == u'\\')
    return std::u16string(s);
  return u"http://" + std::u16string(s);
}

std::u16string FillWordTemplate(std::u16string_view templ, std::u16string_view word) {
  return ReplaceAll(templ, u"%s", word, false);
}

bool HasWordPlaceholder(std::u16string_view templ) {
  return templ.find(u"%s") != std::u16string_view::npos ||
         templ.find(u"%S") != std::u16string_view::npos;
}

std::string URLEncodeToUTF8(std::string_view bytes) {
  std::string r;
  r.reserve(bytes.size());
  for (char ch : bytes) {
    // The unsigned value keeps c >> 4 within 0 to 15 for bytes of 128 and above, where a signed
    // char would give a negative index. The two UTF-8 bytes C3 A9 become "%C3%A9".
    unsigned char c = static_cast<unsigned char>(ch);
    if (c == '-' || c == '_' || (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') ||
        (c >= 'a' && c <= 'z')) {
      r += ch;
    } else {
      r += '%';
      r += kHexDigits[c >> 4];
      r += kHexDigits[c & 15];
    }
  }
  return r;
}

std::u16string URLEncode(std::string_view bytes) {
  std::string ascii = URLEncodeToUTF8(bytes);
  return std::u16string(ascii.begin(), ascii.end());
}

std::string URLDecode(std::string_view s) {
  std::string r;
  r.reserve(s.size());
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '+') {
      r += ' ';
    } else if (s[i] == '%' && s.size() - i > 2) {
      r += static_cast<char>(HexToInt64(s.substr(i + 1, 2)) & 0xFF);
      i += 2;
    } else {
      r += s[i];
    }
  }
  return r;
}

int64_t HexToInt64(std::string_view s) {
  if (!s.empty() && (s.back() == 'H' || s.back() == 'h')) s.remove_suffix(1);
  s = s.substr(0, 255);
  // Unsigned, so that shifting out high digits is well defined; sixteen "F" digits come back as -1
  // after the cast.
  uint64_t value = 0;
  for (char c : s) {
    unsigned digit;
    if (c >= '0' && c <= '9')
      digit = unsigned(c - '0');
    else if (c >= 'A' && c <= 'F')
      digit = unsigned(c - 'A' + 10);
    else if (c >= 'a' && c <= 'f')
      digit = unsigned(c - 'a' + 10);
    else
      return 0;
    value = (value << 4) | digit;  // more than 16 digits keep the low 64 bits
  }
  return static_cast<int64_t>(value);
}

std::u16string DecodeHTMLEntities(std::u16string_view s) {
  std::u16string r = ReplaceAll(s, u"&gt;", u">", false);
  r = ReplaceAll(r, u"&lt;", u"<", false);
  r = ReplaceAll(r, u"&amp;", u"&", false);
  return ReplaceAll(r, u"&quot;", u"\"", false);
}

// Copies the text between tags and skips the tags themselves, with i marking the first byte not
// yet handled. For tag "b", "<b>x</b>y" becomes "xy", or "y" with removeContent.
std::string RemoveHTMLTag(std::string_view html, std::string_view tagName, bool removeContent) {
  if (tagName.empty()) return std::string(html);
  std::string name(tagName);
  for (char& c : name) c = AsciiLower(c);
  tagName = name;
  const std::string close = "/" + name + ">";
  const std::string closeTag = "<" + close;
  std::string r;
  r.reserve(html.size());
  size_t i = 0;
  while (i < html.size()) {
    size_t lt = html.find('<', i);
    if (lt == std::string_view::npos) break;
    r.append(html.substr(i, lt - i));
    // i must stand on the "<" before the breaks below, so that the final append copies an
    // unfinished tag together with everything after it.
    i = lt;
    size_t afterName = lt + 1 + tagName.size();
    // The byte after the name is checked so that "b" does not match "<br>".
    if (MatchesAsciiLower(html, lt + 1, tagName) && afterName < html.size() &&
        (html[afterName] == ' ' || html[afterName] == '>')) {
      size_t gt = html.find('>', afterName);
      if (gt == std::string_view::npos) break;  // unterminated: keep the rest as it is
      size_t next = gt + 1;
      if (removeContent) {
        size_t end = FindAsciiLower(html, closeTag, next);
        if (end == std::string_view::npos) break;  // no closing tag: keep the rest
        next = end + closeTag.size();
      }
      i = next;
    } else if (MatchesAsciiLower(html, lt + 1, close)) {
      i = lt + 1 + close.size();
    } else {
      // Some other tag or a bare "<": only this character is copied, and the scan resumes right
      // behind it.
      r += '<';
      i = lt + 1;
    }
  }
  r.append(html.substr(i));
  return r;
}

}  // namespace lx
