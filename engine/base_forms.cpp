// Base forms of inflected words, for the index search and the spelling suggester. The index
// holds only base forms, so an inflected word is found through guesses at its base: the bases
// of the irregular lines that hold it, and the word with regular endings stripped.
#include <algorithm>

#include "common/casing.h"
#include "common/utf8.h"
#include "engine/morph_lines.h"
#include "engine/morpher.h"
#include "engine/search_key.h"

namespace lx {

namespace {

using std::u16string;
using std::u16string_view;

bool IsVowel(char16_t c) { return c == u'a' || c == u'e' || c == u'i' || c == u'o' || c == u'u'; }

// Whether the part of w before `end` ends in "s", "x", "z", "ch" or "sh": the endings that take
// "es" in the plural.
bool SibilantBefore(u16string_view w, size_t end) {
  if (end < 1 || end > w.size()) return false;
  char16_t c = w[end - 1];
  if (c == u's' || c == u'x' || c == u'z') return true;
  return c == u'h' && end >= 2 && (w[end - 2] == u'c' || w[end - 2] == u's');
}

u16string AsciiUpper(u16string_view s) {
  u16string r(s);
  for (auto& c : r)
    if (c >= u'a' && c <= u'z') c = char16_t(c - 32);
  return r;
}

using morph::Concat;

// The plural by the regular rule alone, as the noun rules below undo it.
u16string RegularPlural(u16string_view w) {
  if (SibilantBefore(w, w.size())) return Concat(w, u"es");
  if (w.size() >= 2 && w.back() == u'y' && !IsVowel(w[w.size() - 2]))
    return Concat(w.substr(0, w.size() - 1), u"ies");
  return Concat(w, u"s");
}

// The word's line in an irregular text, without its line feed.
bool FindWordLine(const TWordMorpher& morpher, TMorphText which, u16string_view word,
                  std::string_view& line) {
  // A word never takes fewer UTF-8 bytes than UTF-16 units: skip encoding one that cannot fit.
  return !word.empty() && word.size() < morpher.Text(which).size() &&
         morpher.FindIrregularLine(which, Utf16ToUtf8(word), line);
}

// The line after the first character of its base: what the checks search, so that the base's
// own start is never taken for a form of it.
std::string_view AfterFirstChar(std::string_view line) {
  size_t i = line.empty() ? 0 : 1;
  while (i < line.size() && (static_cast<unsigned char>(line[i]) & 0xC0) == 0x80) ++i;
  return line.substr(i);
}

TInflectionForm VerbFormOfField(int field) {
  switch (field) {
    case 2:
      return ifPastParticiple;
    case 3:
    case 6:
      return ifPresentParticiple;
    case 4:
    case 7:
      return ifThirdPerson;
    default:  // 1 and 5 are the pasts; nothing defines further fields
      return ifPast;
  }
}

// With the US spelling, these double only in British English; their US base ends in "ll".
bool IsUsDoubleL(u16string_view key) {
  return key == u"FULFIL" || key == u"DISTIL" || key == u"INSTIL";
}

// Appends the candidates of one word, each kind with its own check against the texts.
class TCandidates {
 public:
  TCandidates(const TWordMorpher& morpher, TStringList<>& list, bool check, u16string_view lower)
      : morpher_(morpher), list_(list), check_(check), lower_(lower), lower8_(Utf16ToUtf8(lower)) {}

  // An empty candidate (a word that was nothing but its ending) is never kept, nor is one the
  // list already holds in any case: each costs the index search a lookup.

  // Kept unless the candidate has a line in the irregular nouns that holds neither the word nor,
  // when the word is the candidate's regular plural, the mark that the regular plural is one too.
  void Noun(u16string x) {
    if (x.empty() || Listed(x)) return;
    if (!check_ || LineAllows(TMorphText::IrregularNouns, x)) list_.Add(std::move(x));
  }

  void Adjective(u16string x) {
    if (x.empty() || Listed(x)) return;
    if (!check_ || LineAllows(TMorphText::IrregularAdjectives, x)) list_.Add(std::move(x));
  }

  // Kept when inflecting it gives the word back, when it doubles in British spelling only (so
  // either spelling of its forms is the word's), or when the first occurrence of the word in
  // its irregular line ends a form.
  void Verb(u16string x, TInflectionForm form) {
    if (x.empty() || Listed(x)) return;
    if (!check_ || morpher_.InflectVerb(x, form) == lower_ || IsBritishDoubling(x) ||
        IrregularLineHasForm(x))
      list_.Add(std::move(x));
  }

  // A base whose doubled consonant was stripped along with the ending: a verb that doubles
  // cannot have lost it.
  void Undoubled(u16string x, TInflectionForm form) {
    if (x.empty() || Listed(x)) return;
    if (morpher_.IsLineOf(TMorphText::DoublingVerbs, Utf16ToUtf8(AsciiUpper(x)))) {
      if (!check_) list_.Add(std::move(x));
      return;
    }
    Verb(std::move(x), form);
  }

 private:
  // Spellings that differ in case only share a search key.
  bool Listed(u16string_view x) const {
    for (const auto& item : list_)
      if (CompareOrdinalIgnoreCase(item.String, x) == 0) return true;
    return false;
  }

  // True when x has no line, or when its line holds the word anywhere after the base's start. A
  // noun's line that ends in an empty field after its plurals ("taxon,taxa,") says that the
  // regular plural is one of them too.
  bool LineAllows(TMorphText which, u16string_view x) const {
    std::string_view line;
    if (!FindWordLine(morpher_, which, x, line)) return true;
    if (AfterFirstChar(line).find(lower8_) != std::string_view::npos) return true;
    return which == TMorphText::IrregularNouns && line.ends_with(',') &&
           !morph::LineField(line, 1).empty() && RegularPlural(x) == lower_;
  }

  bool IsBritishDoubling(u16string_view x) const {
    return morpher_.IsLineOf(TMorphText::BritishDoublingVerbs, Utf16ToUtf8(MakeMorphKey(x)));
  }

  bool IrregularLineHasForm(u16string_view x) const {
    std::string_view line;
    if (!FindWordLine(morpher_, TMorphText::IrregularVerbs, x, line)) return false;
    std::string_view rest = AfterFirstChar(line);
    size_t p = rest.find(lower8_);
    if (p == std::string_view::npos) return false;
    size_t end = p + lower8_.size();
    return end == rest.size() || rest[end] == ',';
  }

  const TWordMorpher& morpher_;
  TStringList<>& list_;
  const bool check_;
  const u16string_view lower_;
  const std::string lower8_;
};

}  // namespace

int TWordMorpher::FindIrregularBases(std::u16string_view form, TStringList<>& list,
                                     int listNo) const {
  if (form.size() < 2) return 0;
  const std::string& text = IrregularText(listNo);
  if (form.size() >= text.size()) return 0;
  const std::string field = Utf16ToUtf8(form);
  // A form is one field: with a comma or a line feed of its own it could only span several.
  if (field.find_first_of(",\n") != std::string::npos) return 0;
  int result = 0;
  for (const morph::TTextIndex::TKey& found : indexes_[listNo].FieldsEqualTo(text, field)) {
    const size_t baseEnd = text.find(',', found.LineStart);  // before the field at the latest
    u16string base =
        Utf8ToUtf16(std::string_view(text).substr(found.LineStart, baseEnd - found.LineStart));
    // A line without a base, or with a base that is not UTF-8, names nothing to look up.
    if (base.empty()) continue;
    list.Add(std::move(base));
    result = int(found.Field);
  }
  return result;
}

int TWordMorpher::GetNounBases(std::u16string_view word, TStringList<>& list, bool check) const {
  const u16string lower = LowerCase(word);
  // A noun's irregular plural may be another noun's regular one (synapses: synapsis and
  // synapse), so the regular rules follow the irregular lines; a regular base whose line does
  // not allow the word is still left out.
  const bool irregular = FindIrregularBases(lower, list, 0) > 0 ||
                         (lower != word && FindIrregularBases(word, list, 0) > 0);
  TCandidates add(*this, list, check, lower);
  const u16string_view l = lower;
  const size_t n = l.size();
  if (n > 4) {
    if (l.ends_with(u"ies") && l[n - 4] != u'e') add.Noun(Concat(l.substr(0, n - 3), u"y"));
    if (l.ends_with(u"es") && SibilantBefore(l, n - 2)) add.Noun(u16string(l.substr(0, n - 2)));
    // Nouns in "man" form their plural in "men" (chairmen, women); a singular that only looks
    // like such a plural (dolmen) is kept off its look-alike by that word's line.
    if (l.ends_with(u"men")) add.Noun(Concat(l.substr(0, n - 3), u"man"));
    // "attorneys general": the first word carries the plural. Its bases are always checked.
    size_t space = l.find(u' ');
    if (space != u16string_view::npos) {
      TStringList<> heads;
      if (GetNounBases(l.substr(0, space), heads, true) > 0)
        for (const auto& head : heads) add.Noun(Concat(head.String, l.substr(space)));
    }
  }
  if (n > 1 && l.back() == u's' && !SibilantBefore(l, n - 1) &&
      !(l[n - 2] == u'y' && !(n >= 3 && IsVowel(l[n - 3]))))
    add.Noun(u16string(l.substr(0, n - 1)));
  return irregular ? 1 : list.Count();
}

int TWordMorpher::GetVerbBases(std::u16string_view word, TStringList<>& list, bool check,
                               TInflectionForm& form) const {
  if (word == u"am" || word == u"are") {
    list.Add(u"be");
    form = ifNone;
    return 1;
  }
  const u16string lower = LowerCase(word);
  if (int field = FindIrregularBases(lower, list, 1); field > 0) {
    form = VerbFormOfField(field);
    return list.Count();
  }
  form = ifThirdPerson;
  TCandidates add(*this, list, check, lower);
  const u16string_view l = lower;
  const size_t n = l.size();
  if (n > 2) {
    const char16_t last = l.back();
    auto cut = [&](size_t count) { return u16string(l.substr(0, n - count)); };
    if (l.substr(n - 3, 2) == u"ie") {
      if (last == u'd' || last == u's') {
        if (last == u'd') form = ifPast;
        add.Verb(cut(3) + u'y', form);             // tried: try
        add.Verb(cut(1), form);                    // tied: tie
        if (last == u'd') add.Verb(cut(2), form);  // skied: ski
      }
    } else if (l[n - 2] == u'e') {
      if (last == u'd' || last == u's') {
        if (last == u'd') form = ifPast;
        if (n > 4 && l[n - 4] == l[n - 3] && IsDoublingVerb(l.substr(0, n - 3))) {
          if (!british_ && IsUsDoubleL(MakeMorphKey(l.substr(0, n - 3))))
            add.Verb(cut(2), form);  // fulfilled: fulfill
          else
            add.Verb(cut(3), form);  // planned: plan
        } else {
          add.Verb(cut(1), form);       // baked: bake
          add.Undoubled(cut(2), form);  // walked: walk
        }
      }
    } else if (l.ends_with(u"ing")) {
      form = ifPresentParticiple;
      if (n > 5 && l[n - 5] == l[n - 4] && IsDoublingVerb(l.substr(0, n - 4))) {
        list.Add(cut(4));  // planning: plan
      } else {
        if (n > 4 && l[n - 4] != u'e' && l[n - 4] != u'i' && l[n - 4] != u'y')
          add.Verb(cut(3) + u'e', form);  // making: make
        add.Undoubled(cut(3), form);      // walking: walk
      }
    } else if (last == u's') {
      add.Verb(cut(1), form);
    }
  }
  // "gave up": the first word carries the form; the candidate is a search key, not a word.
  size_t space = word.find(u' ');
  if (space != u16string_view::npos) {
    TStringList<> heads;
    const int count = GetVerbBases(word.substr(0, space), heads, check, form);
    const u16string rest = MakeSearchKey(word.substr(space));
    for (int i = 0; i < std::min(count, heads.Count()); ++i) list.Add(heads[i] + rest);
  }
  return list.Count();
}

int TWordMorpher::GetAdjectiveBases(std::u16string_view word, TStringList<>& list, bool check,
                                    TInflectionForm& form) const {
  const u16string lower = LowerCase(word);
  // As for nouns, an irregular form may be another adjective's regular one (cagier: cagey, cagy).
  const int field = FindIrregularBases(lower, list, 2);
  if (field > 0) form = (field == 1 || field == 3) ? ifComparative : ifSuperlative;
  TCandidates add(*this, list, check, lower);
  const u16string_view l = lower;
  const size_t n = l.size();
  auto cut = [&](size_t count) { return u16string(l.substr(0, n - count)); };
  // Only listed stems take -er and -est, so with checking the stem must be listed.
  auto stemListed = [&](size_t ending) {
    return IsLineOf(TMorphText::ComparativeStems, Utf16ToUtf8(AsciiUpper(cut(ending))));
  };
  if (n > 3 &&
      (!check || (l.ends_with(u"er") && stemListed(2)) || (l.ends_with(u"est") && stemListed(3)))) {
    if (n > 4 && l.ends_with(u"iest")) {
      form = ifSuperlative;
      add.Adjective(cut(4) + u'y');  // happiest: happy
    } else if (l.ends_with(u"ier")) {
      form = ifComparative;
      add.Adjective(cut(3) + u'y');
    }
    if (l.ends_with(u"est")) {
      form = ifSuperlative;
      add.Adjective(cut(3));  // tallest: tall
      add.Adjective(cut(2));  // nicest: nice
    } else if (l.ends_with(u"er")) {
      form = ifComparative;
      add.Adjective(cut(2));
      add.Adjective(cut(1));
    }
  }
  // "more beautiful", "less happy" (the comparative of "unhappy"), "most beautiful": the
  // candidates are keys.
  if (word.find(u' ') == 4) {
    const u16string_view head = word.substr(0, 4);
    const u16string key = MakeMorphKey(word.substr(5));
    if (head == u"more") {
      form = ifComparative;
      add.Adjective(key);
    } else if (head == u"less") {
      form = ifComparative;
      if (!key.empty()) add.Adjective(u"un" + key);
    } else if (head == u"most") {
      form = ifSuperlative;
      add.Adjective(key);
    }
  }
  return field > 0 ? 1 : list.Count();
}

}  // namespace lx
