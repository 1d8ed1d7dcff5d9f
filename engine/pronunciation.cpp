#include "engine/pronunciation.h"

#include <set>

#include "common/text_helpers.h"

namespace lx {

namespace {

using std::u16string;
using std::u16string_view;

// Varieties group into three ways of saying the vowels before an "r".
enum class TAccent { NorthAmerican, British, Other };

TAccent AccentOf(TEnglishVariety variety) {
  switch (variety) {
    case 2:
    case 3:
      return TAccent::NorthAmerican;
    case 1:
    case 5:
    case 7:
      return TAccent::British;
    default:
      return TAccent::Other;
  }
}

// How a symbol is shown and its example word for the key; "<" and ">" mark the letters that carry
// the sound and are dropped from the key. No example: the symbol gets no key entry.
struct TSymbolText {
  u16string_view Display;
  u16string_view Example;
};

struct TSymbol {
  char16_t Symbol;
  TSymbolText Text;
};

// The symbols that read the same in every variety.
constexpr TSymbol kSymbols[] = {
    {u'2', {u"ee", u"sl<ee>p"}},
    {u'3', {u"aa", u"<a>rm"}},
    {u'4', {u"oo", u"f<oo>d"}},
    {u'6', {u"\u00F3w", u"c<o>ld"}},  // ów
    {u'7', {u"eh", u"<ai>r"}},
    {u'A', {u"ey", u"d<ay>"}},
    {u'C', {u"ch", u""}},
    {u'D', {u"dh", u"<th>at"}},
    {u'E', {u"eu", u"coiff<eu>r"}},
    {u'F', {u"ehr", u"<air>"}},
    {u'I', {u"I", u"<eye>"}},
    {u'J', {u"\u00FBr", u"t<our>"}},  // ûr
    {u'K', {u"I(-u)r", u"f<ire>"}},
    {u'L', {u"o\u00D1", u"croiss<an>t"}},  // oÑ
    {u'M', {u"a\u00D1", u"mel<an>ge"}},    // aÑ
    {u'N', {u"ng", u"si<ng>"}},
    {u'O', {u"ow", u"<ow>n"}},
    {u'P', {u"or", u"f<or>"}},
    {u'R', {u"ur", u"t<ur>n"}},
    {u'S', {u"sh", u""}},
    {u'T', {u"th", u""}},
    {u'U', {u"eer", u"h<ere>"}},
    {u'W', {u"aw", u"n<ow>"}},
    {u'X', {u"xh", u"ba<ch>"}},
    {u'Y', {u"oy", u"b<oy>"}},
    {u'Z', {u"zh", u"mea<s>ure"}},
    {u'`', {u",", u""}},
    {u'a', {u"a", u"f<a>t"}},
    {u'e', {u"e", u"<e>gg"}},
    {u'i', {u"i", u"s<i>t"}},
    {u'u', {u"u", u"<a>gree"}},
    {u'\u00E3', {u"\u00E3", u"p<a>st"}},  // ã
    {u'\u00F3', {u"\u00F3", u"<o>n"}},    // ó
    {u'\u00FA', {u"\u00FA", u"<u>p"}},    // ú
    {u'\u00FB', {u"\u00FB", u"p<u>t"}},   // û
};

// `next` is the symbol after this one, 0 for the last.
TSymbolText SymbolText(const char16_t& symbol, char16_t next, TAccent accent) {
  const bool british = accent == TAccent::British;
  switch (symbol) {
    case u'5':  // an "r" that British speakers drop (inside a word it never gets here for them)
      return {accent == TAccent::NorthAmerican ? u"r" : u"(r)", u""};
    case u'H':
      if (!british) return {u"aw(-u)r", u"p<ower>"};
      return {next ? u"a\u00B7wu" : u"a\u00B7wu(r)", u"p<ower>"};  // a·wu
    case u'o':
      if (british && next != u'r') return {u"or", u"f<or>"};
      return {u"o", u"l<aw>"};
    default:
      break;
  }
  for (const TSymbol& s : kSymbols)
    if (s.Symbol == symbol) return s.Text;
  return {u16string_view(&symbol, 1), u""};
}

// Rewrites the symbols that depend on the variety into those of the table.
u16string RewriteForAccent(u16string_view pron, TAccent accent) {
  switch (accent) {
    case TAccent::NorthAmerican:
      return ReplaceAll(ReplaceAll(pron, u"\u00E3", u"a", true), u"1", u"4", true);
    case TAccent::British: {
      u16string r = ReplaceAll(pron, u"1", u"y4", true);
      if (!r.empty() && r.back() == u'F') {
        r.pop_back();
        r += u"7(r)";
      }
      return ReplaceAll(r, u"F", u"7", true);
    }
    default:
      return ReplaceAll(pron, u"1", u"(y)4", true);
  }
}

// Without leading and trailing blanks and control characters.
u16string_view Trimmed(u16string_view s) {
  while (!s.empty() && s.front() <= u' ') s.remove_prefix(1);
  while (!s.empty() && s.back() <= u' ') s.remove_suffix(1);
  return s;
}

bool KeepsNextTight(char16_t c) {
  return c == u' ' || c == u'\'' || c == u'(' || c == u',' || c == u'[' || c == u']' || c == u'`';
}

}  // namespace

std::u16string SelectFormVariant(std::u16string_view text, TEnglishVariety variety) {
  const size_t bar = text.find(u'|');
  if (bar == u16string_view::npos) return u16string(text);
  switch (AccentOf(variety)) {
    case TAccent::NorthAmerican:
      return u16string(text.substr(0, bar));
    case TAccent::British:
      return u16string(text.substr(bar + 1));
    default:
      return u16string(text);
  }
}

void BuildPronunciationKey(std::u16string_view pron, TEnglishVariety variety, std::u16string& hint,
                           std::u16string& display) {
  const TAccent accent = AccentOf(variety);
  const u16string symbols = RewriteForAccent(pron, accent);
  u16string shown, spaced, legend, suffix;
  size_t wrapAt = 40;
  std::set<u16string_view> examples;
  for (size_t i = 0; i < symbols.size(); ++i) {
    const char16_t c = symbols[i];
    const bool last = i + 1 == symbols.size();
    const char16_t next = last ? 0 : symbols[i + 1];
    if (c == u':') {
      shown += u" or ";
      spaced += u'\n';
      continue;
    }
    if (c == u'|') {
      shown += u" [N. Amer], ";
      spaced += u"[N. Amer]\n";
      suffix = u" [Brit]";
      continue;
    }
    if (c == u'5' && accent == TAccent::British && !last) continue;
    const TSymbolText t = SymbolText(symbols[i], next, accent);
    shown += t.Display;
    spaced += t.Display;
    // Brackets and quotes hug what they enclose.
    if (!spaced.empty() && !KeepsNextTight(spaced.back()) && next != u')') spaced += u' ';
    if (!t.Example.empty() && examples.insert(t.Example).second) {
      if (legend.size() > wrapAt) {
        legend += u'\n';
        wrapAt += 40;
      }
      legend += u'/';
      legend += t.Display;
      legend += u"/ ";
      legend += t.Example;
      legend += u' ';
    }
  }
  display = shown + suffix;
  hint = u16string(Trimmed(spaced)) + suffix;
  legend = ReplaceAll(ReplaceAll(legend, u"<", u"", true), u">", u"", true);
  if (!legend.empty()) hint += u"\n\nKey: " + u16string(Trimmed(legend));
}

}  // namespace lx
