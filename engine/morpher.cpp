/*
 * Produces English noun, verb and adjective forms, the text that shows a word's forms, and non-US
 * spellings, from the stored morphology texts and a set of ending rules. Each text is paired with
 * an index of offsets into it, so the two are replaced together, for all texts by a load or for
 * one by a setter. A form is sought in the irregular text first, then in the lists of doubling
 * verbs or comparative stems, and plain ending rules come last. The spelling lists are built at
 * the first conversion that needs them and dropped when their text changes. The language id source
 * is process-wide and guarded by a lock.
 */
#include "engine/morpher.h"

#include <mutex>

#include "common/casing.h"
#include "common/stream.h"
#include "common/stream_strings.h"
#include "common/utf8.h"
#include "engine/morph_lines.h"
#include "engine/search_key.h"

namespace lx {

namespace {

// --- small string helpers ----------------------------------------------------------------------

using std::u16string;
using std::u16string_view;

bool EndsWith(u16string_view s, u16string_view tail) { return s.ends_with(tail); }

bool IsVowel(char16_t c) { return c == u'a' || c == u'e' || c == u'i' || c == u'o' || c == u'u'; }

// Ends in "y" after anything but a vowel (a one-letter "y" does not count).
bool EndsInConsonantY(u16string_view w) {
  // The length test comes first because the letter before the "y" is read.
  return w.size() >= 2 && w.back() == u'y' && !IsVowel(w[w.size() - 2]);
}

bool EndsInSibilant(u16string_view w) {
  return EndsWith(w, u"s") || EndsWith(w, u"x") || EndsWith(w, u"z") || EndsWith(w, u"ch") ||
         EndsWith(w, u"sh");
}

u16string AsciiUpper(u16string_view s) {
  u16string r(s);
  // Only a to z change; accented letters keep their code, so the result matches a stored line only
  // if that line has them in the same form.
  for (auto& c : r)
    if (c >= u'a' && c <= u'z') c = char16_t(c - 32);
  return r;
}

char16_t AsciiLowerChar(char16_t c) { return (c >= u'A' && c <= u'Z') ? char16_t(c + 32) : c; }

u16string AsciiLower(u16string_view s) {
  u16string r(s);
  for (auto& c : r) c = AsciiLowerChar(c);
  return r;
}

using morph::Concat;

// Field n of the word's line in an irregular text, decoded; `found` tells whether there is a line.
u16string IrregularField(const TWordMorpher& morpher, TMorphText which, u16string_view word, int n,
                         bool& found) {
  // An existing line with an empty field gives found = true and an empty string. Callers need the
  // difference: for nouns and adjectives it means there is no such form, while found = false sends
  // them on to the regular rules.
  std::string_view line;
  // A word never takes fewer UTF-8 bytes than UTF-16 units: skip encoding one that cannot fit.
  found = word.size() < morpher.Text(which).size() &&
          morpher.FindIrregularLine(which, Utf16ToUtf8(word), line);
  return found ? Utf8ToUtf16(morph::LineField(line, n)) : u16string();
}

// Every database object asks for the language when it is made, on whichever thread opens its
// window, so the source is read and replaced under a lock.
struct TLanguageIdHook {
  std::mutex Lock;
  TLanguageIdSource Source;
};

TLanguageIdHook& LanguageIdHook() {
  // Made at the first call, so the hook is ready even for callers that run during static
  // initialisation.
  static TLanguageIdHook hook;
  return hook;
}

}  // namespace

void SetUserDefaultLangIdSource(TLanguageIdSource source) {
  TLanguageIdHook& hook = LanguageIdHook();
  const std::lock_guard<std::mutex> lock(hook.Lock);
  hook.Source = std::move(source);
}

uint16_t UserDefaultLangId() {
  TLanguageIdHook& hook = LanguageIdHook();
  TLanguageIdSource source;
  {
    const std::lock_guard<std::mutex> lock(hook.Lock);
    // The source is copied under the lock but called after its release. A source that itself
    // installs another one would otherwise deadlock on this non-recursive mutex, and a slow one
    // would hold up other threads.
    source = hook.Source;
  }
  // Without a source the id is 0, which SetDefaultSpelling takes as British.
  return source ? source() : 0;
}

// --- texts -------------------------------------------------------------------------------------

void TWordMorpher::LoadFromStream(TStream& stream) {
  // Read everything before replacing anything, so a damaged stream changes nothing.
  std::array<std::string, kMorphTextCount> texts;
  for (auto& t : texts) t = ReadStrLong(stream);
  texts_ = std::move(texts);
  // The indexes hold offsets into these very strings, so a lookup between the move and the rebuild
  // would read the new text at old positions.
  for (int i = 0; i < kMorphTextCount; ++i) indexes_[i].Build(texts_[i]);
  // The variant lists are built from the old texts.
  ClearVariantLists();
}

void TWordMorpher::SaveToStream(TStream& stream) const {
  // The texts carry no names in the stream; their order in the array is the format, and
  // LoadFromStream relies on it.
  for (const auto& t : texts_) WriteStrLong(stream, t);
}

const std::string& TWordMorpher::IrregularText(int listNo) const {
  // The result is a reference, so a list number outside 0 to 2 needs an empty string that outlives
  // the call.
  static const std::string empty;
  return listNo >= 0 && listNo <= 2 ? texts_[listNo] : empty;
}

void TWordMorpher::SetText(TMorphText which, std::string utf8) {
  texts_[static_cast<int>(which)] = std::move(utf8);
  indexes_[static_cast<int>(which)].Build(texts_[static_cast<int>(which)]);
  if (which == TMorphText::SpellingVariants) ClearVariantLists();
}

bool TWordMorpher::FindIrregularLine(TMorphText which, std::string_view base,
                                     std::string_view& line) const {
  const int i = static_cast<int>(which);
  // The line returned is a view into the stored text and is good only until that text is replaced.
  return indexes_[i].FindIrregularLine(texts_[i], base, line);
}

bool TWordMorpher::IsLineOf(TMorphText which, std::string_view line) const {
  const int i = static_cast<int>(which);
  return indexes_[i].IsLineOf(texts_[i], line);
}

// The bits above the low ten of a Windows language id are the sublanguage, and 1 stands for US in
// English. 0x0409 gives 1 and US spelling; 0x0809 gives 2 and British.
void TWordMorpher::SetDefaultSpelling() { british_ = ((UserDefaultLangId() >> 10) & 0x3F) != 1; }

// --- forms -------------------------------------------------------------------------------------

std::u16string TWordMorpher::Inflect(std::u16string_view word, TInflectionForm form) const {
  switch (form) {
    case ifPlural:
      return Pluralize(word);
    case ifThirdPerson:
    case ifPast:
    case ifPastParticiple:
    case ifPresentParticiple:
      return InflectVerb(word, form);
    case ifComparative:
    case ifSuperlative:
      return InflectAdjective(word, form);
    default:
      return u16string(word);
  }
}

// A word without spaces (or of one character).
std::u16string TWordMorpher::PluralizeWord(std::u16string_view word) const {
  if (word.empty()) return {};
  bool found = false;
  u16string plural = IrregularField(*this, TMorphText::IrregularNouns, word, 1, found);
  if (found) return plural;
  // Must precede the capitalisation test, which reads the second character.
  if (word.size() == 1) return Concat(word, u"s");
  // A capitalised name ("Paris"), unlike "USA" or "iPod".
  auto isLower = [](char16_t c) { return c >= u'a' && c <= u'z'; };
  // The empty result says that there is no plural. With inflectAll_ the test is off and "Paris"
  // goes on to become "Parises".
  if (!inflectAll_ && !isLower(word[0]) && isLower(word[1])) return {};
  if (EndsInSibilant(word)) return Concat(word, u"es");
  if (EndsInConsonantY(word)) return Concat(word.substr(0, word.size() - 1), u"ies");
  return Concat(word, u"s");
}

std::u16string TWordMorpher::Pluralize(std::u16string_view word) const {
  // A phrase pluralises its last word; walking along it keeps the depth flat for long phrases.
  u16string prefix;
  for (;;) {
    // A phrase ending in a space leaves an empty rest on the last round, for which PluralizeWord
    // returns nothing, so the whole result is empty.
    size_t space = word.size() > 1 ? word.find(u' ') : u16string_view::npos;
    if (space == u16string_view::npos) {
      u16string p = PluralizeWord(word);
      return p.empty() ? p : prefix + p;
    }
    bool found = false;
    // The whole remaining phrase is looked up before any rule, so a line in the text can override
    // both the "of" rule and the last-word rule.
    u16string irregular = IrregularField(*this, TMorphText::IrregularNouns, word, 1, found);
    if (found) return irregular.empty() ? irregular : prefix + irregular;
    u16string_view head = word.substr(0, space);
    u16string_view after = word.substr(space + 1);
    if ((after.starts_with(u"of ") || after.starts_with(u"de ") || after.starts_with(u"in ")) &&
        LowerCase(head) == head) {
      // "man of war": the head changes.
      u16string p = PluralizeWord(head);
      if (p.empty()) return {};
      return prefix + p + u16string(word.substr(space));
    }
    // Other phrases are inflected only on request. With inflectAll_, "ice cream" moves "ice " to
    // the prefix, loops with "cream" and returns "ice creams".
    if (!inflectAll_) return {};
    prefix += word.substr(0, space + 1);
    word = after;
  }
}

std::u16string TWordMorpher::RegularVerbForm(std::u16string_view word, TInflectionForm form) const {
  size_t space = word.find(u' ');
  if (space != u16string_view::npos) {
    // "give up": the first word carries the form.
    u16string head = InflectVerb(word.substr(0, space), form);
    if (head.empty()) return {};
    return head + u16string(word.substr(space));
  }
  const bool third = form == ifThirdPerson;
  if (form == ifPresentParticiple) {
    u16string stem(word);
    // The "e" stays after "e", "o" and "y": seeing, hoeing, dyeing.
    if (EndsWith(stem, u"e") && !EndsWith(stem, u"ee") && !EndsWith(stem, u"oe") &&
        !EndsWith(stem, u"ye")) {
      // "lie" loses two letters and gains "y" for "lying"; "make" loses only its "e" for "making".
      if (EndsWith(stem, u"ie")) {
        stem.resize(stem.size() - 2);
        stem += u'y';
      } else {
        stem.pop_back();
      }
    }
    return stem + u"ing";
  }
  // From here on the letter before the last is read, so the word needs two characters; InflectVerb
  // turns shorter ones away.
  if (word.back() == u'y') {
    // "try" gives "tries" and "tried", while "play" keeps its "y" for "plays" and "played".
    if (!IsVowel(word[word.size() - 2]))
      return Concat(word.substr(0, word.size() - 1), third ? u"ies" : u"ied");
    return Concat(word, third ? u"s" : u"ed");
  }
  if (word.back() == u'e') return Concat(word, third ? u"s" : u"d");
  if (third) {
    // A final "o" takes "es" unless another "o" precedes it: "go" gives "goes", "woo" gives
    // "woos".
    bool es = EndsInSibilant(word) || (word.back() == u'o' && word[word.size() - 2] != u'o');
    return Concat(word, es ? u"es" : u"s");
  }
  return Concat(word, u"ed");
}

std::u16string TWordMorpher::InflectVerb(std::u16string_view word, TInflectionForm form) const {
  if (word.size() < 2) return {};
  std::string_view line;
  // The fields of a line are past, past participle, present participle and third person, in that
  // order: "go,went,gone,going,goes".
  if (FindIrregularLine(TMorphText::IrregularVerbs, Utf16ToUtf8(word), line)) {
    auto field = [&](int n) { return Utf8ToUtf16(morph::LineField(line, n)); };
    u16string r;
    switch (form) {
      case ifPast:
        r = field(1);
        break;
      case ifPastParticiple:
        r = field(2);
        if (r.empty()) r = field(1);
        break;
      case ifPresentParticiple:
        r = field(3);
        break;
      default:
        r = field(4);
        break;
    }
    // An empty field means the form is regular (for the past participle: like the past).
    return r.empty() ? RegularVerbForm(word, form) : r;
  }
  const u16string key = MakeMorphKey(word);
  const std::string key8 = Utf16ToUtf8(key);
  // British doubling applies only under British spelling. For a verb listed there alone, such as
  // "travel", the past is "travelled" when british_ is set and otherwise falls to the regular
  // "traveled".
  if (IsLineOf(TMorphText::DoublingVerbs, key8) ||
      (british_ && IsLineOf(TMorphText::BritishDoublingVerbs, key8))) {
    u16string doubled = Concat(word, u16string(1, word.back()));
    switch (form) {
      case ifThirdPerson:
        // The third person doubles only before "es": a listed "quiz" gives "quizzes", a listed
        // "stop" gives "stops".
        return (word.back() == u's' || word.back() == u'z') ? doubled + u"es" : Concat(word, u"s");
      case ifPresentParticiple:
        return doubled + u"ing";
      default:
        return doubled + u"ed";
    }
  }
  return RegularVerbForm(word, form);
}

bool TWordMorpher::IsStemListed(std::u16string_view stem) const {
  // The stems are matched as whole lines in capitals, so the stem must be raised before the
  // search.
  return IsLineOf(TMorphText::ComparativeStems, Utf16ToUtf8(AsciiUpper(stem)));
}

std::u16string TWordMorpher::InflectAdjective(std::u16string_view word,
                                              TInflectionForm form) const {
  if (word.size() < 2) return {};
  const bool comparative = form == ifComparative;
  bool found = false;
  u16string irregular =
      IrregularField(*this, TMorphText::IrregularAdjectives, word, comparative ? 1 : 2, found);
  if (found) return irregular;
  u16string regular;
  if (word.back() == u'e')
    regular = Concat(word, comparative ? u"r" : u"st");
  else if (EndsInConsonantY(word))
    regular = Concat(word.substr(0, word.size() - 1), comparative ? u"ier" : u"iest");
  else
    regular = Concat(word, comparative ? u"er" : u"est");
  // Removing "er" or "est" leaves the stem as the list holds it, with a final "e" dropped and "y"
  // turned to "i": "nicer" gives "nic", "happiest" gives "happi". Unlisted stems take a separate
  // word instead of an ending.
  const size_t cut = comparative ? 2 : 3;
  if (IsStemListed(u16string_view(regular).substr(0, regular.size() - cut))) return regular;
  if (!comparative) return Concat(u"most ", word);
  if (word.size() >= 6 && word.starts_with(u"un")) return Concat(u"less ", word.substr(2));
  return Concat(u"more ", word);
}

// --- inflection text ---------------------------------------------------------------------------

bool TWordMorpher::IsDoublingVerb(std::u16string_view word) const {
  const std::string key = Utf16ToUtf8(MakeMorphKey(word));
  // Unlike InflectVerb this ignores british_, because the inflection text shows both spellings.
  return IsLineOf(TMorphText::DoublingVerbs, key) ||
         IsLineOf(TMorphText::BritishDoublingVerbs, key);
}

std::u16string TWordMorpher::GetInflectionsText(std::u16string_view word,
                                                TWordType wordType) const {
  // The bound also protects the cast below, which uses the word type as the number of its
  // irregular text.
  if (wordType > wtAdjective || word.empty()) return {};
  std::string_view line;
  if (FindIrregularLine(static_cast<TMorphText>(wordType), Utf16ToUtf8(word), line)) {
    if (word == u"be") return u"am,are,is,was,were,been,being";
    // The main forms, then the second forms after ", also "; empty fields leave no trace.
    std::string main, second;
    size_t start = line.find(',') + 1;  // a found line always holds the comma after its base
    int n = 1;
    for (;;) {
      size_t end = line.find(',', start);
      std::string_view f = line.substr(start, end == std::string_view::npos ? end : end - start);
      if (!f.empty()) {
        // Fields 1 to 4 are main forms and later ones second forms.
        // "get,got,got,getting,gets,,gotten" gives "got,got,getting,gets, also gotten".
        std::string& out = n < 5 ? main : second;
        if (!out.empty()) out += ',';
        out += f;
      }
      if (end == std::string_view::npos) break;
      start = end + 1;
      ++n;
    }
    if (!second.empty()) main += ", also " + second;
    return Utf8ToUtf16(main);
  }
  if (wordType == wtAdjective) {
    // Builds the same stem that InflectAdjective gets by cutting. The word "e" leaves an empty
    // stem, which is never listed, so it yields no text.
    u16string stem(word);
    if (stem.back() == u'e')
      stem.pop_back();
    else if (EndsInConsonantY(stem))
      stem.back() = u'i';
    if (!IsStemListed(stem)) return {};
    return stem + u"er," + stem + u"est";
  }
  if (wordType == wtVerb && IsDoublingVerb(word)) {
    const bool sibilant = word.back() == u's' || word.back() == u'z';
    auto regularText = [&](const u16string& x) {
      u16string t;
      // The third person is shown only after "s" or "z", where the doubling affects it too.
      if (sibilant) t += x + u"es,";
      return t + x + u"ed," + x + u"ing";
    };
    const u16string lower = AsciiLower(word);
    const u16string doubled = regularText(lower + AsciiLowerChar(word.back()));
    const std::string key = Utf16ToUtf8(MakeMorphKey(word));
    // A verb absent from the British list doubles in both varieties, so one spelling is enough.
    // Otherwise the user's own comes first: "travel" gives "traveled,traveling, or [UK]
    // travelled,travelling" under US spelling.
    if (!IsLineOf(TMorphText::BritishDoublingVerbs, key)) return doubled;
    const u16string single = regularText(lower);
    return british_ ? doubled + u", or [US] " + single : single + u", or [UK] " + doubled;
  }
  // Regular nouns and verbs get no text.
  return {};
}

// --- spelling ----------------------------------------------------------------------------------

void TWordMorpher::ClearVariantLists() {
  // A null variantNames_ is what makes ConvertSpelling build the lists again.
  variantNames_.reset();
  variantValues_.reset();
}

void TWordMorpher::BuildVariantLists() {
  auto names = std::make_unique<TNonAnsiStringList<int>>();
  auto values = std::make_unique<TNonAnsiStringList<int>>();
  std::string_view text = Text(TMorphText::SpellingVariants);
  size_t start = 0;
  int lineNo = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    start = end + 1;
    // Counted before the line is checked, so skipped and empty lines count too and the number
    // stays the line's place in the text.
    ++lineNo;
    size_t eq = line.find('=');
    u16string name, value;
    // A line without "=", with an empty left side or with invalid UTF-8 is skipped.
    if (eq == std::string_view::npos || eq == 0 || !TryUtf8ToUtf16(line.substr(0, eq), name) ||
        !TryUtf8ToUtf16(line.substr(eq + 1), value))
      continue;
    // The count is read before the value is added, which makes it the index that value is about to
    // get. The value list must therefore stay unsorted.
    names->AddObject(std::move(name), values->Count());
    values->AddObject(std::move(value), lineNo);
  }
  // Each name keeps the index of its own value, so the pairs stay together even when the lines
  // are not in the order of the sort.
  names->SetSorted(true);
  // Installed only when complete, so an exception during the build leaves no half-filled lists and
  // the next conversion starts over.
  variantNames_ = std::move(names);
  variantValues_ = std::move(values);
}

std::u16string TWordMorpher::ConvertSpelling(std::u16string_view text, int variety) {
  if (Text(TMorphText::SpellingVariants).empty() || variety == kVarietyUS) return u16string(text);
  // Since this call may fill the lists, conversions on one morpher must not overlap between
  // threads.
  if (!variantNames_) BuildVariantLists();
  // Characters from 0x100 up end a word and are copied unchanged, as are blanks and punctuation.
  auto isWordChar = [](char16_t c) { return c < 0x100 && KeyFoldTable[c] != 0; };
  u16string result;
  result.reserve(text.size());
  size_t i = 0;
  while (i < text.size()) {
    if (!isWordChar(text[i])) {
      result += text[i++];
      continue;
    }
    size_t j = i;
    while (j < text.size() && isWordChar(text[j])) ++j;
    u16string_view w = text.substr(i, j - i);
    i = j;
    int index = variantNames_->IndexOf(w);
    if (index < 0) {
      result += w;
      continue;
    }
    u16string_view v = variantValues_->Strings(variantNames_->Objects(index));
    // A leading ";" marks a replacement that Canadian spelling does not share. With
    // "organize=;organise", Canadian keeps "organize" and the other non-US varieties get
    // "organise"; a line "color=colour" applies to them all.
    if (v.starts_with(u';')) {
      if (variety == kVarietyCanadian) {
        result += w;
        continue;
      }
      v.remove_prefix(1);
    }
    result += v;
  }
  return result;
}

}  // namespace lx
