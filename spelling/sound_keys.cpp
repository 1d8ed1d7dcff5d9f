#include "spelling/sound_keys.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "common/casing.h"

namespace lx {

// ---- Spelling key ----

std::u16string SpellingKey(std::u16string_view w) {
  const size_t n = w.size();
  std::u16string out;
  out.reserve(n + 4);
  size_t i = 0;
  // The next units, or 0 past the end.
  auto at = [&](size_t k) -> char16_t { return k < n ? w[k] : u'\0'; };
  while (i < n) {
    const char16_t c = w[i];
    // A letter that repeats the one before it in the word is dropped, even when that one was
    // taken up by a group.
    if (i > 0 && c == w[i - 1]) {
      ++i;
      continue;
    }
    if (i == n - 1 || c < u'A' || c > u'Y') {
      out += c;
      ++i;
      continue;
    }
    const char16_t n1 = w[i + 1];
    const bool hasN2 = i + 2 < n;
    const char16_t n2 = at(i + 2);
    // What is written for the group at i and how many units it takes up.
    std::u16string_view written;
    size_t taken = 0;
    auto group = [&](std::u16string_view text, size_t units) {
      written = text;
      taken = units;
    };
    switch (c) {
      case u'A':
        if (n1 == u'E')
          group(u"E", 2);
        else if (n1 == u'R' && n2 == u'Y')
          group(u"RY", 3);
        break;
      case u'C':
        if (n1 == u'I' && n2 == u'O')
          group(u"TIO", 3);
        else if (n1 == u'H')
          group(u"C", 1);
        // A K after the C goes with it, unless the K ends the word.
        else
          group(u"K", n1 == u'K' && hasN2 ? 2 : 1);
        break;
      case u'D':
        if (n1 == u'G')
          group(u"G", 2);
        else
          group(u"T", 1);
        break;
      case u'E':
        if (n1 == u'R' && n2 == u'E')
          group(u"EAR", 3);
        else if (n1 == u'I')
          group(u"E", 2);
        else if (n1 == u'Y')
          group(u"Y", 2);
        break;
      case u'G':
        if (n1 == u'N')
          group(u"N", 2);
        else if (n1 == u'H' && n2 == u'T')
          group(u"T", 3);
        else if (n1 == u'U' && n2 == u'E')
          group(u"GE", 3);
        break;
      case u'I':
        if (n1 == u'E')
          group(u"E", 2);
        else if (n1 == u'A')
          group(u"A", 2);
        else if (n1 == u'S' && hasN2 && n2 != u'H')
          group(u"IZ", 2);
        break;
      case u'K':
        if (n1 == u'W') group(u"QU", 2);
        break;
      case u'M':
        if (n1 == u'B' || n1 == u'N') group(u"M", 2);
        break;
      case u'O':
        if (n1 == u'U' && (n2 == u'R' || n2 == u'S')) {
          written = {};
          taken = 3;
          out += u'U';
          out += n2;
        } else if (n1 == u'U' && n2 == u'G' && at(i + 3) == u'H') {
          group(u"AU", 4);
        } else if (n1 == u'U') {
          group(u"OA", 2);
        } else if (n1 == u'E') {
          group(u"E", 2);
        }
        break;
      case u'P':
        if (n1 == u'H') group(u"F", 2);
        break;
      case u'Q':
        // The unit after a Q that is no U is dropped.
        if (n1 == u'U')
          group(u"Q", 1);
        else
          group(u"QU", 2);
        break;
      case u'R':
        if (n1 == u'H') group(u"R", 2);
        break;
      case u'S':
        if (n1 == u'C' && n2 == u'H')
          group(u"SK", 3);
        else if (n1 == u'C')
          group(u"S", 2);
        break;
      case u'T':
        if (n1 == u'C' && n2 == u'H') group(u"CH", 3);
        break;
      case u'W':
        if (n1 == u'H') group(u"W", 2);
        break;
      case u'X':
        if (i == 0)
          group(u"Z", 1);
        else if (n1 == u'C')
          group(u"X", 2);
        break;
      case u'Y':
        if (n1 == u'S' || n1 == u'Z') group(u"IZ", 2);
        break;
      default:
        break;
    }
    if (taken == 0) {
      out += c;
      ++i;
    } else {
      out += written;
      i += taken;
    }
  }
  return out;
}

// ---- Metaphone key ----

namespace {

// The condition under which a rule's letters are coded (see MetaphoneRuleMatches).
enum TRuleKind : uint8_t {
  rkFirst = 0,                // at the start of the word
  rkAfter = 1,                // after the context
  rkBefore = 2,               // before the context
  rkBeforeVowel = 4,          // inside the word, before a vowel
  rkBetween = 5,              // inside the word, between the context's two letters
  rkAfterNotLast = 6,         // after the context, not the last letter
  rkBeforeThenNotVowel = 8,   // before the context and then a letter that is no vowel
  rkVowelBeforeNotAfter = 9,  // inside the word, after a vowel and before a letter that is none
  rkEnding = 10,              // before the context that ends the word
  rkAlways = 11,
};

struct TRule {
  std::string_view Letters;
  std::string_view Code;
  TRuleKind Kind;
  std::string_view Context;
};

// The rows of one letter stand together; of each group with the same letters the first row that
// matches anywhere in the word codes it. "0" is the sound spelled TH.
constexpr std::array<TRule, 63> MetaphoneRules{{
    {"AE", "E", rkFirst, ""},      {"GN", "N", rkFirst, ""},
    {"KN", "N", rkFirst, ""},      {"PN", "N", rkFirst, ""},
    {"WR", "R", rkFirst, ""},      {"PS", "S", rkFirst, ""},
    {"WH", "W", rkFirst, ""},      {"B", "B", rkAfterNotLast, "M"},
    {"B", "B", rkAlways, ""},      {"C", "X", rkBefore, "H"},
    {"C", "S", rkBefore, "I"},     {"C", "S", rkBefore, "E"},
    {"C", "S", rkBefore, "Y"},     {"C", "", rkBetween, "SE"},
    {"C", "", rkBetween, "SI"},    {"C", "K", rkAlways, ""},
    {"D", "J", rkBefore, "GE"},    {"D", "J", rkBefore, "GY"},
    {"D", "J", rkBefore, "GI"},    {"D", "T", rkAlways, ""},
    {"F", "F", rkAlways, ""},      {"G", "G", rkBefore, "G"},
    {"G", "", rkAfter, "G"},       {"G", "", rkBeforeThenNotVowel, "H"},
    {"G", "", rkEnding, "N"},      {"G", "", rkEnding, "NED"},
    {"G", "", rkBetween, "DE"},    {"G", "J", rkBefore, "I"},
    {"G", "J", rkBefore, "E"},     {"G", "J", rkBefore, "Y"},
    {"G", "K", rkAlways, ""},      {"H", "", rkVowelBeforeNotAfter, ""},
    {"H", "", rkAfter, "C"},       {"H", "", rkAfter, "S"},
    {"H", "", rkAfter, "P"},       {"H", "", rkAfter, "T"},
    {"H", "", rkAfter, "G"},       {"H", "", rkAlways, ""},
    {"J", "J", rkAlways, ""},      {"K", "", rkAfter, "C"},
    {"K", "K", rkAlways, ""},      {"L", "L", rkAlways, ""},
    {"M", "M", rkAlways, ""},      {"N", "N", rkAlways, ""},
    {"P", "F", rkBefore, "H"},     {"P", "P", rkAlways, ""},
    {"Q", "K", rkAlways, ""},      {"R", "R", rkAlways, ""},
    {"S", "X", rkBefore, "H"},     {"S", "S", rkAlways, ""},
    {"T", "X", rkBefore, "IA"},    {"T", "X", rkBefore, "IO"},
    {"T", "", rkBefore, "CH"},     {"T", "0", rkBefore, "H"},
    {"T", "T", rkAlways, ""},      {"V", "F", rkAlways, ""},
    {"W", "W", rkBeforeVowel, ""}, {"W", "", rkAlways, ""},
    {"X", "S", rkFirst, ""},       {"X", "KS", rkAlways, ""},
    {"Y", "Y", rkBeforeVowel, ""}, {"Y", "", rkAlways, ""},
    {"Z", "S", rkAlways, ""},
}};

bool IsVowel(char c) { return c == 'A' || c == 'E' || c == 'I' || c == 'O' || c == 'U'; }

// Whether the rule codes the letters at position p (0-based) of s.
bool MetaphoneRuleMatches(const TRule& rule, const std::string& s, size_t p) {
  const size_t n = s.size();
  const std::string_view context = rule.Context;
  const size_t c = context.size();
  if (p + rule.Letters.size() > n || s.compare(p, rule.Letters.size(), rule.Letters) != 0)
    return false;
  // 1-based position and length, as the conditions count them.
  const size_t pos = p + 1;
  auto before = [&] { return pos > c && s.compare(p - c, c, context) == 0; };
  auto after = [&] { return n - pos >= c && s.compare(p + 1, c, context) == 0; };
  auto inside = [&] { return pos >= 2 && pos < n; };
  switch (rule.Kind) {
    case rkFirst:
      return pos == 1;
    case rkAfter:
      return before();
    case rkBefore:
      return after();
    case rkBeforeVowel:
      return inside() && IsVowel(s[p + 1]);
    case rkBetween:
      return inside() && c == 2 && s[p - 1] == context[0] && s[p + 1] == context[1];
    case rkAfterNotLast:
      return pos < n && before();
    case rkBeforeThenNotVowel:
      // The G of "night" and "bought" is silent; before a vowel ("ghoul" inside a word) it is
      // coded by the later rows.
      return n - pos >= c + 1 && s.compare(p + 1, c, context) == 0 && !IsVowel(s[p + 1 + c]);
    case rkVowelBeforeNotAfter:
      return inside() && IsVowel(s[p - 1]) && !IsVowel(s[p + 1]);
    case rkEnding:
      return n - pos == c && s.compare(p + 1, c, context) == 0;
    case rkAlways:
      return true;
  }
  return false;
}

struct TPair {
  std::string_view Code;
  size_t Position;
};

void ApplyMetaphoneRules(const std::string& s, std::vector<TPair>& pairs) {
  size_t r = 0;
  while (r < MetaphoneRules.size()) {
    const TRule& rule = MetaphoneRules[r];
    bool matched = false;
    for (size_t p = 0; p < s.size(); ++p) {
      if (MetaphoneRuleMatches(rule, s, p)) {
        pairs.push_back({rule.Code, p});
        matched = true;
      }
    }
    ++r;
    // A row that matched keeps the rest of its group from coding the word.
    if (matched) {
      while (r < MetaphoneRules.size() && MetaphoneRules[r].Letters == rule.Letters) ++r;
    }
  }
}

}  // namespace

std::u16string MetaphoneKey(std::u16string_view word) {
  std::string letters;
  letters.reserve(word.size());
  for (char16_t c : word) {
    const char16_t u = UpperChar(c);
    if (u >= u'A' && u <= u'Z') letters += char(u);
  }
  // Doubles go, except G's; each letter is compared with the one before it before this step.
  std::string s;
  s.reserve(letters.size());
  for (size_t i = 0; i < letters.size(); ++i) {
    if (i == 0 || letters[i] == 'G' || letters[i] != letters[i - 1]) s += letters[i];
  }
  std::vector<TPair> pairs;
  ApplyMetaphoneRules(s, pairs);
  std::stable_sort(pairs.begin(), pairs.end(),
                   [](const TPair& a, const TPair& b) { return a.Position < b.Position; });
  std::u16string key;
  const bool codedFirst = !pairs.empty() && pairs.front().Position == 0;
  if (!codedFirst && !s.empty()) key += s[0] == 'C' ? u'K' : char16_t(s[0]);
  for (const TPair& pair : pairs) key.append(pair.Code.begin(), pair.Code.end());
  return key;
}

}  // namespace lx
