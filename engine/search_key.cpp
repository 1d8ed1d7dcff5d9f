/*
 * Makes the keys that words are compared by. MakeSearchKey upper-cases each unit, then expands
 * ligatures, looks up units below U+0100 in a table built at compile time and reduces others to an
 * ASCII fit. The table's zero entries also mark the word boundaries for FindWholeWord, so changing
 * one alters both keys and matches.
 */
#include "engine/search_key.h"

#include "common/casing.h"
#include "common/codepage.h"

namespace lx {
namespace {

constexpr std::array<std::uint8_t, 256> BuildKeyFoldTable() {
  std::array<std::uint8_t, 256> t{};
  for (int c = '0'; c <= '9'; ++c) t[c] = std::uint8_t(c);
  for (int c = 'A'; c <= 'Z'; ++c) t[c] = t[c + 32] = std::uint8_t(c);
  // The Windows-1252 letters among the C1 controls, as the code page places them.
  t[0x8A] = t[0x9A] = 'S';
  t[0x8E] = t[0x9E] = 'Z';
  t[0x9F] = 'Y';
  t[0xB2] = '2';
  t[0xB3] = '3';
  t[0xB5] = 0xB5;
  // Latin-1 letters to their base letter, both cases; Æ, ß, ×, ÷ and the lower-case eth are 0.
  struct Fold {
    int first, last;
    std::uint8_t base;
  };
  constexpr Fold folds[] = {{0xC0, 0xC5, 'A'}, {0xC7, 0xC7, 'C'}, {0xC8, 0xCB, 'E'},
                            {0xCC, 0xCF, 'I'}, {0xD0, 0xD0, 'D'}, {0xD1, 0xD1, 'N'},
                            {0xD2, 0xD6, 'O'}, {0xD8, 0xD8, 'O'}, {0xD9, 0xDC, 'U'},
                            {0xDD, 0xDD, 'Y'}, {0xDE, 0xDE, 0xDE}};
  for (const Fold& f : folds)
    for (int c = f.first; c <= f.last; ++c) {
      // É (0xC9) and é (0xC9 + 32 = 0xE9) both become "E". 0xD0 leaves its lower-case place at 0,
      // and thorn keeps a code of its own in each case, 0xDE and 0xFE.
      t[c] = f.base;
      if (c != 0xD0) t[c + 32] = f.base == 0xDE ? 0xFE : f.base;
    }
  // ÿ is set by itself because the place 32 below it is ß, which no range covers.
  t[0xFF] = 'Y';
  return t;
}

// Appends what one upper-cased unit contributes to a key; false at "[", where the key ends.
bool AppendKeyUnit(std::u16string& key, char16_t c) {
  if (c == u'[') return false;
  // These come before the table because its entries for Æ and ß are 0, which would drop the
  // letters instead of expanding them.
  switch (c) {
    case 0xC6:
      key += u"AE";
      return true;
    case 0x152:
      key += u"OE";
      return true;
    case 0xDF:
      key += u"SS";
      return true;
    default:
      break;
  }
  if (c < 0x100) {
    if (std::uint8_t f = KeyFoldTable[c]) key += char16_t(f);
    return true;
  }
  if ((c >= 0x2000 && c <= 0x2011) || c == 0x202F) return true;  // spaces and hyphens
  switch (c) {
    case 0x1D6B:
      key += u"UE";
      return true;
    case 0xFB00:
      key += u"FF";
      return true;
    case 0xFB01:
      key += u"FI";
      return true;
    case 0xFB02:
      key += u"FL";
      return true;
    case 0xFB03:
      key += u"FFI";
      return true;
    case 0xFB04:
      key += u"FFL";
      return true;
    case 0xFB05:
      key += u"FT";
      return true;
    case 0xFB06:
      key += u"ST";
      return true;
    case 0xE70E:
      key += u"TT";
      return true;
    default:
      break;
  }
  // One unit always converts to one ASCII character or the default.
  int fit = AsciiBestFit(c);
  // A unit without an ASCII fit enters the key unchanged, while one whose fit has a zero entry
  // adds nothing.
  if (fit < 0)
    key += c;
  else if (std::uint8_t f = KeyFoldTable[fit])
    key += char16_t(f);
  return true;
}

bool IsBlankOrControl(char16_t c) { return c <= u' '; }

bool IsSeparator(char16_t c) { return c < 0x100 && KeyFoldTable[c] == 0; }

}  // namespace

constinit const std::array<std::uint8_t, 256> KeyFoldTable = BuildKeyFoldTable();

std::u16string MakeSearchKey(std::u16string_view word) {
  std::u16string key;
  key.reserve(word.size() + 2);
  for (char16_t c : word)
    if (!AppendKeyUnit(key, UpperChar(c))) break;
  if (!key.empty()) return key;
  // Nothing survived: a word of punctuation is its own key, a blank one has none.
  std::size_t first = 0;
  while (first < word.size() && IsBlankOrControl(word[first])) ++first;
  // The word is copied whole and unfolded, blanks included. This also covers a word that starts
  // with "[", since its key ended before the first unit.
  if (first < word.size()) key.assign(word);
  return key;
}

std::u16string MakeMorphKey(std::u16string_view word) {
  std::u16string key;
  key.reserve(word.size());
  for (char16_t c : word) {
    // The brackets are let through first because their table entries are 0. For the rest the table
    // only filters: é has a nonzero entry and stays é, ß has 0 and is dropped.
    if (c == u'[' || c == u']') {
      key += c;
    } else if (c < 0x100 && KeyFoldTable[c] != 0) {
      key += c >= u'a' && c <= u'z' ? char16_t(c - 32) : c;
    }
  }
  return key;
}

bool IsPatternQuery(std::u16string_view query) {
  if (query.size() == 1) return query[0] == u'*' || query[0] == u'?';
  return query.find_first_of(u"*?#@[$\\{+^") != std::u16string_view::npos;
}

int FindWholeWord(std::u16string_view word, std::u16string_view text) {
  if (word.empty()) return 0;
  std::u16string t = UpperCase(text), w = UpperCase(word);
  // Stepping one unit past a failed match keeps later ones in reach: "cat" in "concat cat" fails
  // at offset 3, where "N" precedes it, and is found at offset 7, returned as 8.
  for (std::size_t p = t.find(w); p != std::u16string::npos; p = t.find(w, p + 1)) {
    std::size_t after = p + w.size();
    if ((p == 0 || IsSeparator(t[p - 1])) && (after == t.size() || IsSeparator(t[after])))
      return int(p + 1);
  }
  return 0;
}

std::u16string GuessLanguageCode(std::u16string_view text) {
  struct Script {
    char16_t first, last;
    const char16_t* code;
  };
  // Checked in this order: Hebrew goes before the wider block it sits in.
  static constexpr Script kScripts[] = {
      {0x0590, 0x05FF, u"he"}, {0x0900, 0x097F, u"bn"}, {0x0C80, 0x0CFF, u"kn"},
      {0x0B80, 0x0BFF, u"ta"}, {0x1700, 0x171F, u"tl"}, {0x0A80, 0x0AFF, u"gu"},
      {0x0E00, 0x0E7F, u"th"}, {0x1780, 0x17FF, u"km"}, {0x0C00, 0x0C7F, u"te"},
      {0x0300, 0x03FF, u"el"}, {0x0400, 0x04FF, u"ru"}, {0x0500, 0x05FF, u"am"},
      {0x0600, 0x07FF, u"ar"}, {0x1000, 0x10FF, u"ge"}, {0x1100, 0x11FF, u"ko"},
      {0x3000, 0x30FF, u"ja"}, {0xAC00, 0xD6FF, u"ko"}, {0xFB00, 0xFEFF, u"ar"},
  };
  // The first unit inside a listed range decides. Units outside them all are passed over, so
  // Chinese characters before kana do not keep a text from being "ja".
  for (char16_t c : text) {
    if (c < 0x100) continue;
    for (const Script& s : kScripts)
      if (c >= s.first && c <= s.last) return s.code;
  }
  if (IsCodePage1252Text(text)) return u"en";
  if (CanEncodeInCharset(text, 136) || CanEncodeInCharset(text, 134)) return u"zh";
  return {};
}

}  // namespace lx
