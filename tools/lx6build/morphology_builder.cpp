#include "tools/lx6build/morphology_builder.h"

#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <unordered_map>

#include "common/string_list.h"
#include "common/utf8.h"
#include "engine/morpher.h"
#include "engine/search_key.h"
#include "tools/lx6build/source_text.h"

namespace lx::wordnet {

namespace {

// Inflection forms, numbered as the morpher numbers them.
constexpr int kThird = 2, kPast = 3, kPastParticiple = 4, kPresentParticiple = 5;
constexpr int kComparative = 6, kSuperlative = 7;

bool IsVowel(char c) { return c == 'a' || c == 'e' || c == 'i' || c == 'o' || c == 'u'; }

bool EndsWithAny(std::string_view s, std::initializer_list<std::string_view> suffixes) {
  for (std::string_view x : suffixes) {
    if (s.ends_with(x)) return true;
  }
  return false;
}

bool ConsonantY(std::string_view s) {
  return s.size() >= 2 && s.back() == 'y' && !IsVowel(s[s.size() - 2]);
}

// The morpher's regular rules, without irregular lines and doubling.
std::string RegularVerb(std::string_view word, int form) {
  std::string s(word);
  if (s.empty()) return s;
  if (form == kPresentParticiple) {
    if (s.back() == 'e' && !EndsWithAny(s, {"ee", "oe", "ye"})) {
      if (s.ends_with("ie")) {
        s.resize(s.size() - 2);
        s += 'y';
      } else {
        s.pop_back();
      }
    }
    return s + "ing";
  }
  if (ConsonantY(s)) {
    s.pop_back();
    return s + (form == kThird ? "ies" : "ied");
  }
  if (s.back() == 'y') return s + (form == kThird ? "s" : "ed");
  if (s.back() == 'e') return s + (form == kThird ? "s" : "d");
  if (form == kThird) {
    if (EndsWithAny(s, {"s", "x", "z", "ch", "sh"}) || (s.back() == 'o' && !s.ends_with("oo"))) {
      return s + "es";
    }
    return s + "s";
  }
  return s + "ed";
}

// The forms of a verb that doubles its final consonant.
std::string DoubledVerb(std::string_view word, int form) {
  std::string s(word);
  if (s.empty()) return s;
  const char last = s.back();
  if (form == kThird) return (last == 's' || last == 'z') ? s + last + "es" : s + "s";
  if (form == kPresentParticiple) return s + last + "ing";
  return s + last + "ed";
}

std::string RegularPlural(std::string_view word) {
  std::string s(word);
  if (EndsWithAny(s, {"s", "x", "z", "ch", "sh"})) return s + "es";
  if (ConsonantY(s)) {
    s.pop_back();
    return s + "ies";
  }
  return s + "s";
}

std::string RegularAdjective(std::string_view word, int form) {
  std::string s(word);
  const bool comparative = form == kComparative;
  if (!s.empty() && s.back() == 'e') return s + (comparative ? "r" : "st");
  if (ConsonantY(s)) {
    s.pop_back();
    return s + (comparative ? "ier" : "iest");
  }
  return s + (comparative ? "er" : "est");
}

std::string JoinLines(const std::vector<std::string>& lines) {
  if (lines.empty()) return {};
  std::string text = "\n";
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

std::string JoinFields(const std::vector<std::string>& fields) {
  std::string line;
  for (size_t i = 0; i < fields.size(); ++i) {
    if (i > 0) line += ',';
    line += fields[i];
  }
  return line;
}

// Exception entries grouped by base, bases in order of first appearance, forms equal to their
// base left out (WordNet lists those only to keep its own stemmer off them).
struct TGrouped {
  std::vector<std::string> Bases;
  std::unordered_map<std::string, std::vector<std::string>> Forms;
};

TGrouped GroupByBase(const std::vector<TException>& list) {
  TGrouped g;
  for (const TException& e : list) {
    if (e.Form == e.Base || e.Form.empty() || e.Base.empty()) continue;
    auto [it, added] = g.Forms.try_emplace(e.Base);
    if (added) g.Bases.push_back(e.Base);
    if (std::find(it->second.begin(), it->second.end(), e.Form) == it->second.end()) {
      it->second.push_back(e.Form);
    }
  }
  return g;
}

bool InLists(const TWordLists& lists, const std::string& w) {
  return lists.American.count(w) != 0 || lists.British.count(w) != 0;
}

// ---- Verbs -------------------------------------------------------------------------------------

class TVerbBuilder {
 public:
  TVerbBuilder(const TSourceModel& model, const TWordLists& lists) : lists_(lists) {
    for (const TSourceLemma& lemma : model.Lemmas) {
      if (lemma.WordType == wtNoun || lemma.WordType == wtVerb) {
        nounsAndVerbs_.insert(lemma.Text);
      }
      if (lemma.WordType == wtAdjective) adjectives_.insert(lemma.Text);
      if (lemma.WordType == wtVerb) verbs_.insert(lemma.Text);
      if (lemma.WordType == wtVerb && lemma.Text.find(' ') == std::string::npos) {
        for (int form : {kThird, kPast, kPresentParticiple}) {
          auto [it, added] = regularOf_.try_emplace(RegularVerb(lemma.Text, form), lemma.Text);
          if (!added && it->second != lemma.Text) it->second.clear();  // several verbs
        }
      }
    }
  }

  void Build(const std::vector<TException>& exceptions) {
    TGrouped g = GroupByBase(exceptions);
    // Single words first: the lines of phrases build on those of their first word.
    std::vector<std::string> bases = g.Bases;
    std::stable_sort(bases.begin(), bases.end(), [](const std::string& a, const std::string& b) {
      return IsPhrase(a) < IsPhrase(b);
    });
    for (const std::string& base : bases) {
      if (base == "be") {
        // "am" and "are" have no field; the morpher knows them.
        lines_[base] = {"be", "was", "been", "being", "is", "were"};
      } else if (base == "have") {
        // "haves" (the noun) makes the word lists useless here.
        lines_[base] = {"have", "had", "had", "having", "has"};
      } else if (auto line = Classify(base, g.Forms[base])) {
        lines_[base] = std::move(*line);
      }
    }
  }

  // The rules give a regular verb in "-o" the third person in "-es" (echoes) and a doubling verb
  // in "s" the doubled one (gasses). Where a word list holds the other form (solos, gases), the
  // verb gets a line with both: the listed one first when the lists lack the rules' form.
  void AddListedThirdPersons() {
    for (const std::string& verb : std::set<std::string>(verbs_.begin(), verbs_.end())) {
      if (verb.find(' ') != std::string::npos || verb.empty() || lines_.count(verb)) continue;
      const bool o = verb.back() == 'o', sibilant = verb.back() == 's' || verb.back() == 'z';
      if (!o && !(sibilant && doubling_.count(verb))) continue;
      std::string listed = verb + (o ? "s" : "es");
      const std::string made = Inflect(verb, kThird);
      if (listed == made || !InLists(lists_, listed)) continue;
      EnsureLine(verb);
      auto line = lines_.find(verb);
      if (line == lines_.end() || line->second[4] != made) continue;
      if (!InLists(lists_, made)) std::swap(line->second[4], listed);
      AddSecondForm(verb, listed);
    }
  }

  // Closes the gaps the morpher's base-form search would leave: a form of the exception list, or
  // a form the morpher itself gives a WordNet verb, that the search cannot trace back to its base
  // gets that base a line, and the form a place on it. Every other base of the form gets a line
  // too, since the search stops at the lines that hold a form ("singing": sing, singe;
  // "installed": instal, install; "dying": die; "bitted": bitt, bit).
  void CloseGaps(const std::vector<TException>& exceptions) {
    TGrouped g = GroupByBase(exceptions);
    const std::set<std::string> verbs(verbs_.begin(), verbs_.end());
    for (int round = 0; round < 3; ++round) {
      TWordMorpher morpher;
      morpher.SetText(TMorphText::IrregularVerbs, LinesText());
      morpher.SetText(TMorphText::DoublingVerbs, KeysText(doubling_));
      morpher.SetText(TMorphText::BritishDoublingVerbs, KeysText(britishDoubling_));
      bool changed = false;
      for (bool british : {false, true}) {
        morpher.SetBritish(british);
        std::vector<std::pair<std::string, std::string>> pairs;  // form, base
        for (const std::string& base : g.Bases)
          for (const std::string& form : g.Forms[base]) pairs.emplace_back(form, base);
        for (const std::string& verb : verbs) {
          if (verb.find(' ') != std::string::npos) continue;  // phrases follow their first word
          for (TInflectionForm f : {ifThirdPerson, ifPast, ifPastParticiple, ifPresentParticiple}) {
            std::string form = Utf16ToUtf8(morpher.InflectVerb(Utf8ToUtf16(verb), f));
            if (!form.empty() && form != verb) pairs.emplace_back(std::move(form), verb);
          }
        }
        std::unordered_map<std::string, std::vector<std::string>> basesOf;
        for (const auto& [form, base] : pairs) basesOf[form].push_back(base);
        for (const auto& [form, base] : pairs) {
          if (FindsBase(morpher, form, base)) continue;
          for (const std::string& other : basesOf[form]) changed |= EnsureLine(other);
          changed |= AddSecondForm(base, form);
        }
      }
      if (!changed) break;
    }
  }

  std::string LinesText() const {
    std::vector<std::string> out;
    for (const auto& [base, fields] : lines_) out.push_back(JoinFields(fields));
    return JoinLines(out);
  }
  static std::string KeysText(const std::set<std::string>& verbs) {
    std::set<std::string> keys;
    for (const std::string& v : verbs) keys.insert(Utf16ToUtf8(MakeMorphKey(Utf8ToUtf16(v))));
    return JoinLines(std::vector<std::string>(keys.begin(), keys.end()));
  }
  const std::set<std::string>& Doubling() const { return doubling_; }
  const std::set<std::string>& BritishDoubling() const { return britishDoubling_; }

 private:
  static bool IsPhrase(std::string_view s) {
    return s.find(' ') != std::string_view::npos || s.find('-') != std::string_view::npos;
  }

  // What the morpher will make of a verb with the lines and doubling verbs found so far (US
  // spelling).
  std::string Inflect(const std::string& w, int form) const {
    if (w.size() < 2) return {};
    auto line = lines_.find(w);
    if (line != lines_.end()) {
      const size_t field = form == kPast                ? 1
                           : form == kPastParticiple    ? 2
                           : form == kPresentParticiple ? 3
                                                        : 4;
      const auto& f = line->second;
      std::string v = field < f.size() ? f[field] : std::string();
      if (form == kPastParticiple && v.empty() && f.size() > 1) v = f[1];
      if (!v.empty() || form == kPastParticiple) return v;
      return RegularRule(w, form);
    }
    if (doubling_.count(w)) return DoubledVerb(w, form);
    return RegularRule(w, form);
  }
  std::string RegularRule(const std::string& w, int form) const {
    const size_t space = w.find(' ');
    if (space == std::string::npos) return RegularVerb(w, form);
    std::string head = Inflect(w.substr(0, space), form);
    return head.empty() ? head : head + w.substr(space);
  }

  // A regular form counts as a real word when the exception list gives it, or when a word list
  // has it and it is not better explained as something else: a noun or verb of its own
  // ("seed"), a regular form of another verb ("singed"), or (strictly) an adjective ("leaved").
  bool Attested(const std::string& w, const std::string& verb, bool strict) const {
    if (std::find(given_.begin(), given_.end(), w) != given_.end()) return true;
    if (!InLists(lists_, w) || nounsAndVerbs_.count(w)) return false;
    if (strict && adjectives_.count(w)) return false;
    auto other = regularOf_.find(w);
    return other == regularOf_.end() || other->second == verb;
  }

  std::optional<std::vector<std::string>> Classify(const std::string& base,
                                                   const std::vector<std::string>& forms) {
    // The head is the word that inflects; the tail of a phrase ("bog down") follows every form
    // unchanged. A hyphenated verb is one word to the morpher and inflects at its end
    // ("baby-sat"), unless its forms keep what follows the hyphen ("gen-up", "genned-up").
    size_t split = base.find(' ');
    if (split == std::string::npos) {
      const size_t hyphen = base.find('-');
      if (hyphen != std::string::npos &&
          std::any_of(forms.begin(), forms.end(),
                      [&](const std::string& f) { return f.ends_with(base.substr(hyphen)); })) {
        split = hyphen;
      }
    }
    if (split == 0) split = std::string::npos;
    const std::string head = base.substr(0, split);
    const std::string tail = split == std::string::npos ? std::string() : base.substr(split);

    bool explained = true;
    for (const std::string& f : forms) {
      bool hit = false;
      for (int form : {kThird, kPast, kPastParticiple, kPresentParticiple}) {
        hit = hit || Inflect(base, form) == f;
      }
      explained = explained && hit;
    }
    if (explained) return std::nullopt;

    given_.clear();
    for (const std::string& f : forms) {
      if (!tail.empty()) {
        if (f.size() > tail.size() && f.ends_with(tail))
          given_.push_back(f.substr(0, f.size() - tail.size()));
      } else if (f.find(' ') == std::string::npos &&
                 (base.find('-') != std::string::npos || f.find('-') == std::string::npos)) {
        given_.push_back(f);  // "co-ordinates" is no form of "coordinate"'s own
      }
    }
    if (given_.empty()) return std::nullopt;

    std::vector<std::string> rest = given_;
    bool doubles = false, variant = false;
    const std::string d2 = DoubledVerb(head, kThird), d3 = DoubledVerb(head, kPast),
                      d5 = DoubledVerb(head, kPresentParticiple);
    if (std::find_if(given_.begin(), given_.end(),
                     [&](const std::string& f) { return f == d3 || f == d5; }) != given_.end()) {
      // Doubled forms: US spelling keeps the single consonant where the American list has the
      // undoubled forms and the British list does not (travel); both lists having both makes
      // the doubled ones mere variants (focussed); otherwise the verb doubles (plan). "planed"
      // belongs to "plane", so the undoubled test means nothing when head + "e" is a word.
      const std::string u3 = RegularVerb(head, kPast), u5 = RegularVerb(head, kPresentParticiple);
      const auto& am = lists_.American;
      const auto& br = lists_.British;
      const bool confounded = nounsAndVerbs_.count(head + "e") != 0;
      const bool usOnly = am.count(u3) && !br.count(u3) && am.count(u5) && !br.count(u5);
      const bool everywhere = am.count(u3) && br.count(u3) && am.count(u5) && br.count(u5);
      if (!confounded && usOnly && br.count(d3)) {
        if (tail.empty()) britishDoubling_.insert(head);
      } else if (!confounded && everywhere) {
        variant = true;
      } else {
        if (tail.empty()) doubling_.insert(head);
        doubles = true;
      }
      if (!variant) {
        std::erase_if(rest, [&](const std::string& f) { return f == d2 || f == d3 || f == d5; });
      }
    }
    auto regular = [&](int form) {
      return doubles ? DoubledVerb(head, form) : Inflect(head, form);
    };
    const std::string r2 = regular(kThird), r3 = regular(kPast), r5 = regular(kPresentParticiple);
    std::erase_if(rest, [&](const std::string& f) {
      if (f == r2 || f == r3 || f == r5) return true;
      // "programmes" is the verb "programme", not a form of "program".
      auto other = regularOf_.find(f);
      return f.ends_with("s") && other != regularOf_.end() && other->second != head;
    });
    // A doubling verb needs a line when its past is not the doubled form (cut), and so does a
    // phrase whose head doubles only here (bog down).
    if (rest.empty() && (!doubles || (tail.empty() && Attested(r3, head, false)))) {
      return std::nullopt;
    }

    std::vector<std::string> ing, third, past, pp;
    for (const std::string& f : rest) {
      if (f.ends_with("ing")) {
        ing.push_back(f);
      } else if (f.ends_with("s") && !f.ends_with("ss")) {
        third.push_back(f);
      } else if (EndsWithAny(f, {"en", "wn", "rn", "rne", "ain", "one"})) {
        pp.push_back(f);
      } else {
        past.push_back(f);
      }
    }
    // Of two pasts that differ by one vowel, the one with "u" is the participle (swam, swum).
    for (size_t i = 0; i < past.size(); ++i) {
      for (size_t j = 0; j < past.size(); ++j) {
        if (i != j && OneVowelApart(past[j], 'a', past[i], 'u')) {
          pp.insert(pp.begin(), past[i]);  // before "shrunken", the adjective
          past.erase(past.begin() + i);
          i = size_t(-1);
          break;
        }
      }
    }
    // Both lists having the undoubled forms vouches for the regular forms.
    auto attested = [&](const std::string& w, bool strict) {
      return variant || Attested(w, head, strict);
    };

    std::string f1, f2, f3, f4, s5, s6, s7;
    // Pasts beyond the second stand after the second forms, where the morpher takes any field
    // for a past (cleave: cleaved, cleft, clove).
    std::vector<std::string> pasts;
    // A regular past that is also an adjective is a past all the same (burnt, burned). One that a
    // word list holds is the main one when no word list has the irregular one, even when it is
    // an adjective or another verb's form too (addressed, not addrest; skied, not ski'd).
    const bool listedOnly = InLists(lists_, r3) && !nounsAndVerbs_.count(r3) && !past.empty() &&
                            !InLists(lists_, past[0]);
    if (attested(r3, true) || listedOnly) {
      f1 = r3;
      pasts = past;
      f2 = pp.empty() ? r3 : pp[0];
    } else {
      if (!past.empty()) {
        f1 = past[0];
        pasts.assign(past.begin() + 1, past.end());
        if (attested(r3, false)) pasts.insert(pasts.begin(), r3);
      } else if (attested(r3, false)) {
        f1 = r3;
      } else if (!pp.empty()) {
        // beat, beaten; but shine, shone, shone
        f1 = (pp[0] == head + "en") ? head : pp[0];
      } else if (doubles) {
        f1 = head;  // cut, cutting: the past is the verb itself
      } else {
        f1 = r3;
      }
      if (!pp.empty()) {
        f2 = pp[0];
      } else if (past.size() == 1 && (OneVowelApart(head, 'o', past[0], 'a') ||
                                      OneVowelApart(head, 'u', past[0], 'a'))) {
        f2 = head;  // come, came, come; run, ran, run
      } else {
        f2 = f1;
      }
    }
    f3 = r5;
    if (!ing.empty()) {
      if (attested(r5, true)) {
        s6 = ing[0];
      } else {
        f3 = ing[0];
      }
    }
    f4 = r2;
    if (!third.empty()) {
      if (attested(r2, true)) {
        s7 = third[0];
      } else {
        f4 = third[0];
      }
    }
    if (!pasts.empty()) s5 = pasts[0];
    std::vector<std::string> fields{f1, f2, f3, f4};
    if (!s5.empty() || !s6.empty() || !s7.empty()) fields.insert(fields.end(), {s5, s6, s7});
    if (pasts.size() > 1) fields.insert(fields.end(), pasts.begin() + 1, pasts.end());
    while (!fields.empty() && fields.back().empty()) fields.pop_back();
    for (std::string& f : fields) {
      if (!f.empty()) f += tail;
    }
    fields.insert(fields.begin(), base);
    return fields;
  }

  static bool FindsBase(const TWordMorpher& morpher, const std::string& form,
                        const std::string& base) {
    TStringList<> list;
    TInflectionForm found = ifPast;
    morpher.GetVerbBases(Utf8ToUtf16(form), list, true, found);
    const std::u16string key = MakeSearchKey(Utf8ToUtf16(base));
    for (int i = 0; i < list.Count(); ++i) {
      if (MakeSearchKey(list[i]) == key) return true;
    }
    return false;
  }

  // A line with the verb's forms as the rules give them; a British doubling verb keeps its
  // doubled forms as second forms. Only for WordNet's verbs (the lists name a few bases that are
  // none); phrases keep following their first word.
  bool EnsureLine(const std::string& base) {
    if (lines_.count(base) || base.find(' ') != std::string::npos || !verbs_.count(base)) {
      return false;
    }
    std::vector<std::string> fields{base, Inflect(base, kPast), Inflect(base, kPastParticiple),
                                    Inflect(base, kPresentParticiple), Inflect(base, kThird)};
    if (britishDoubling_.count(base)) {
      fields.insert(fields.end(), {DoubledVerb(base, kPast), DoubledVerb(base, kPresentParticiple),
                                   DoubledVerb(base, kThird)});
      if (fields.back() == fields[4]) fields.back().clear();
      while (fields.back().empty()) fields.pop_back();
    }
    lines_[base] = std::move(fields);
    return true;
  }

  // Puts a form the line lacks into the free second-form field of its kind; a past finds room
  // after the second forms too.
  bool AddSecondForm(const std::string& base, const std::string& form) {
    auto line = lines_.find(base);
    if (line == lines_.end()) return false;
    auto& fields = line->second;
    if (std::find(fields.begin() + 1, fields.end(), form) != fields.end()) return false;
    const size_t slot = form.ends_with("ing") ? 6 : form.ends_with("s") ? 7 : 5;
    if (fields.size() <= slot) fields.resize(slot + 1);
    if (!fields[slot].empty()) {
      if (slot != 5) return false;
      if (fields.size() < 8) fields.resize(8);
      fields.push_back(form);
      return true;
    }
    fields[slot] = form;
    return true;
  }

  // a and b have the same length and differ in one place only, where a has x and b has y.
  static bool OneVowelApart(std::string_view a, char x, std::string_view b, char y) {
    if (a.size() != b.size()) return false;
    int differences = 0;
    bool match = false;
    for (size_t i = 0; i < a.size(); ++i) {
      if (a[i] != b[i]) {
        ++differences;
        match = a[i] == x && b[i] == y;
      }
    }
    return differences == 1 && match;
  }

  const TWordLists& lists_;
  std::unordered_set<std::string> nounsAndVerbs_, adjectives_, verbs_;
  std::unordered_map<std::string, std::string> regularOf_;  // regular form -> its verb ("" several)
  std::map<std::string, std::vector<std::string>> lines_;
  std::set<std::string> doubling_, britishDoubling_;
  std::vector<std::string> given_;  // the forms the exception list gives for the current verb
};

// ---- Nouns and adjectives ----------------------------------------------------------------------

// Whether the plural changes the vowel of the noun's stem (feet, geese, mice, women).
bool MutatesStem(std::string_view base, std::string_view plural) {
  size_t common = 0;
  while (common < base.size() && common < plural.size() && base[common] == plural[common]) ++common;
  return common + 2 < base.size() ||  // foot, feet; goose, geese; mouse, mice
         (base.ends_with("man") && plural.ends_with("men"));
}

// Whether the plural is of English's own irregular kinds, a changed stem, "-en" (oxen, children)
// or "-ves" (knives), whose regular plural is no word unless a word list says so (childs).
// Latin and Greek plurals keep the stem (taxa, indices, foci) and their regular plural is one
// too (taxons, indexes, focuses).
bool NativePlural(std::string_view base, std::string_view plural) {
  const std::string b(base);
  const bool fe = base.ends_with("fe") && plural == b.substr(0, b.size() - 2) + "ves";
  const bool f = base.ends_with("f") && plural == b.substr(0, b.size() - 1) + "ves";
  return MutatesStem(base, plural) || plural == b + "en" || plural == b + "ren" || fe || f;
}

std::string IrregularNounsText(const TSourceModel& model, const std::vector<TException>& exceptions,
                               const TWordLists& lists) {
  TGrouped g = GroupByBase(exceptions);
  // Forms that WordNet's list gives as their own base, to keep its stemmer off them (genus).
  std::unordered_set<std::string> kept;
  for (const TException& e : exceptions)
    if (e.Form == e.Base) kept.insert(e.Form);
  std::unordered_set<std::string> verbs, nouns;
  std::unordered_map<std::string, int> nounsWithPlural;  // regular plural -> nouns that have it
  for (const TSourceLemma& lemma : model.Lemmas) {
    if (lemma.WordType == wtVerb) verbs.insert(lemma.Text);
    if (lemma.WordType == wtNoun && nouns.insert(lemma.Text).second)
      ++nounsWithPlural[RegularPlural(lemma.Text)];
  }
  std::map<std::string, std::string> lines;
  for (const std::string& base : g.Bases) {
    const auto& forms = g.Forms[base];
    // A phrase has no regular plural (the morpher gives none), so its line always counts.
    const bool phrase = base.find(' ') != std::string::npos;
    const std::string regular = RegularPlural(base);
    const bool irregular = std::any_of(
        forms.begin(), forms.end(), [&](const std::string& f) { return phrase || f != regular; });
    if (irregular) lines[base] = base;
  }
  // A regular plural that is also another noun's irregular one needs its line too, or the
  // morpher stops at the other noun (axes: axis, ax).
  std::unordered_set<std::string> lined;
  for (const auto& [base, unused] : lines) lined.insert(g.Forms[base].begin(), g.Forms[base].end());
  for (const std::string& base : g.Bases) {
    const auto& forms = g.Forms[base];
    if (std::any_of(forms.begin(), forms.end(),
                    [&](const std::string& f) { return lined.count(f); })) {
      lines[base] = base;
    }
  }
  for (auto& [base, line] : lines) {
    std::vector<std::string> fields{base};
    const auto& forms = g.Forms[base];
    fields.insert(fields.end(), forms.begin(), forms.end());
    line = JoinFields(fields);
    // The morpher's base-form search drops a regular base whose line does not allow the word,
    // so a regular plural that is one too must say so. One that the word lists hold joins the
    // line (ginkgos beside ginkgoes), unless the noun is a verb whose -s form the change of stem
    // rules out (foots). One they do not hold is marked by an empty last field, unless the
    // plural is a native irregular one (childs). Neither for a plural that is better explained
    // as another noun's regular one (vases: vase, not vas) or kept a word of its own (genus).
    const std::string regular = RegularPlural(base);
    const std::string& plural = forms.front();
    const auto sharing = nounsWithPlural.find(regular);
    if (base.find(' ') != std::string::npos || !nouns.count(base) ||
        std::find(forms.begin(), forms.end(), regular) != forms.end() || kept.count(regular) ||
        (sharing != nounsWithPlural.end() && sharing->second > 1))
      continue;
    if (InLists(lists, regular)) {
      if (!verbs.count(base) || !MutatesStem(base, plural)) line += "," + regular;
    } else if (!NativePlural(base, plural)) {
      line += ",";
    }
  }
  // The morpher takes a plural in "-men" to its noun in "-man" (chairmen). A noun in "-men"
  // whose own plural the word lists hold is no such plural (dolmens: dolmen, not dolman); a
  // line for the other noun keeps the search from taking the one for the other.
  for (const std::string& noun : nouns) {
    if (noun.size() <= 4 || !noun.ends_with("men") || !InLists(lists, RegularPlural(noun)))
      continue;
    const std::string other = noun.substr(0, noun.size() - 3) + "man";
    if (nouns.count(other) && !lines.count(other))
      lines[other] = other + "," + RegularPlural(other);
  }
  std::vector<std::string> out;
  for (auto& [base, line] : lines) out.push_back(std::move(line));
  return JoinLines(out);
}

struct TAdjectiveTexts {
  std::string Irregular;
  std::string Stems;
};

TAdjectiveTexts AdjectiveTexts(const TSourceModel& model, const std::vector<TException>& exceptions,
                               const TWordLists& lists) {
  TGrouped g = GroupByBase(exceptions);
  std::map<std::string, std::string> lines;
  std::set<std::string> stems;
  auto stemOf = [](const std::string& comparative) {
    return AsciiUpperCase(std::string_view(comparative).substr(0, comparative.size() - 2));
  };
  for (const std::string& base : g.Bases) {
    const std::string r6 = RegularAdjective(base, kComparative);
    const std::string r7 = RegularAdjective(base, kSuperlative);
    std::vector<std::string> comparatives, superlatives;
    bool regularGiven = false;
    for (const std::string& f : g.Forms[base]) {
      if (f == r6 || f == r7) {
        regularGiven = true;
      } else {
        (f.ends_with("st") ? superlatives : comparatives).push_back(f);
      }
    }
    if (comparatives.empty() && superlatives.empty()) {
      stems.insert(stemOf(r6));  // airier, airiest: regular, once the stem is known
      continue;
    }
    // A missing doubled form follows the other one (bigger gives biggest); any other missing
    // form stays empty, which the morpher takes as "none".
    const std::string doubled = base + base.back();
    if (superlatives.empty()) {
      superlatives.push_back(comparatives[0] == doubled + "er" ? doubled + "est" : std::string());
    }
    if (comparatives.empty()) {
      comparatives.push_back(superlatives[0] == doubled + "est" ? doubled + "er" : std::string());
    }
    std::vector<std::string> fields{base};
    if (regularGiven || (InLists(lists, r6) && InLists(lists, r7))) {
      fields.insert(fields.end(), {r6, r7, comparatives[0], superlatives[0]});  // old, elder
    } else {
      fields.insert(fields.end(), {comparatives[0], superlatives[0]});
      if (comparatives.size() > 1 || superlatives.size() > 1) {
        fields.push_back(comparatives.size() > 1 ? comparatives[1] : std::string());
        fields.push_back(superlatives.size() > 1 ? superlatives[1] : std::string());
      }
    }
    while (fields.back().empty()) fields.pop_back();
    lines[base] = JoinFields(fields);
  }
  // Adjectives whose -er and -est forms are both in a word list take them (taller, tallest);
  // every other regular adjective gets "more" and "most".
  for (const TSourceLemma& lemma : model.Lemmas) {
    if (lemma.WordType != wtAdjective || lines.count(lemma.Text)) continue;
    if (!std::all_of(lemma.Text.begin(), lemma.Text.end(),
                     [](char c) { return c >= 'a' && c <= 'z'; })) {
      continue;
    }
    const std::string r6 = RegularAdjective(lemma.Text, kComparative);
    if (InLists(lists, r6) && InLists(lists, RegularAdjective(lemma.Text, kSuperlative))) {
      stems.insert(stemOf(r6));
    }
  }
  std::vector<std::string> out;
  for (auto& [base, line] : lines) out.push_back(std::move(line));
  return {JoinLines(out), JoinLines(std::vector<std::string>(stems.begin(), stems.end()))};
}

// ---- Spelling variants -------------------------------------------------------------------------

struct TVariantRule {
  std::string_view Us;
  std::string_view British;
  bool NotForCanada;  // Canadian spelling keeps the US form
  bool AtStartOnly;
  bool LowerCaseOnly;
};

constexpr TVariantRule kVariantRules[] = {
    {"or", "our", false, false, false},       // color, colour
    {"iz", "is", true, false, false},         // organize, organise
    {"yz", "ys", true, false, false},         // analyze, analyse
    {"er", "re", false, false, false},        // center, centre
    {"ered", "red", false, false, false},     // centered, centred
    {"ering", "ring", false, false, false},   // centering, centring
    {"ense", "ence", false, false, false},    // defense, defence
    {"og", "ogue", false, false, false},      // catalog, catalogue
    {"l", "ll", false, false, false},         // traveled, travelled
    {"ll", "l", false, false, false},         // skillful, skilful
    {"e", "ae", true, false, true},           // anemia, anaemia (names are no pairs: Beria)
    {"e", "oe", true, true, false},           // estrogen, oestrogen
    {"rrhea", "rrhoea", true, false, false},  // diarrhea, diarrhoea
};

}  // namespace

std::unordered_set<std::string> ParseWordList(const std::string& name, std::string_view text) {
  CheckUtf8(name, text);
  std::unordered_set<std::string> words;
  TLines lines(text);
  std::string_view line;
  while (lines.Next(line)) {
    while (!line.empty() && (line.back() == ' ' || line.back() == '\t')) line.remove_suffix(1);
    if (!line.empty()) words.emplace(line);
  }
  return words;
}

std::string BuildSpellingVariants(const TWordLists& lists) {
  std::map<std::u16string, std::string> lines;  // by the US side, in UTF-16 order
  for (const std::string& us : lists.American) {
    if (lists.British.count(us) || us.find('\'') != std::string::npos) continue;
    for (const TVariantRule& rule : kVariantRules) {
      if (rule.LowerCaseOnly && !us.empty() && us[0] >= 'A' && us[0] <= 'Z') continue;
      std::string found;
      for (size_t at = us.find(rule.Us); at != std::string::npos; at = us.find(rule.Us, at + 1)) {
        if (rule.AtStartOnly && at != 0) break;
        std::string british =
            us.substr(0, at) + std::string(rule.British) + us.substr(at + rule.Us.size());
        if (lists.British.count(british) && !lists.American.count(british)) {
          found = std::move(british);
          break;
        }
      }
      if (!found.empty()) {
        lines[Utf8ToUtf16(us)] = us + "=" + (rule.NotForCanada ? ";" : "") + found;
        break;
      }
    }
  }
  std::vector<std::string> out;
  for (auto& [key, line] : lines) out.push_back(std::move(line));
  return JoinLines(out);
}

TMorphologyTexts BuildMorphology(const TSourceModel& model, const TExceptionLists& exceptions,
                                 const TWordLists& lists) {
  TMorphologyTexts texts;
  texts.IrregularNouns = IrregularNounsText(model, exceptions.Nouns, lists);
  TVerbBuilder verbs(model, lists);
  verbs.Build(exceptions.Verbs);
  verbs.AddListedThirdPersons();
  verbs.CloseGaps(exceptions.Verbs);
  texts.IrregularVerbs = verbs.LinesText();
  texts.DoublingVerbs = TVerbBuilder::KeysText(verbs.Doubling());
  texts.BritishDoublingVerbs = TVerbBuilder::KeysText(verbs.BritishDoubling());
  TAdjectiveTexts adjectives = AdjectiveTexts(model, exceptions.Adjectives, lists);
  texts.IrregularAdjectives = std::move(adjectives.Irregular);
  texts.ComparativeStems = std::move(adjectives.Stems);
  texts.SpellingVariants = BuildSpellingVariants(lists);
  return texts;
}

TExceptionLists LoadExceptionLists(const std::string& folder) {
  auto load = [&](const char* name) {
    const std::string path = folder + "/" + name;
    return ParseExceptionList(path, ReadSourceFile(path));
  };
  return {load("noun.exc"), load("verb.exc"), load("adj.exc")};
}

TWordLists LoadWordLists(const std::string& americanPath, const std::string& britishPath) {
  return {ParseWordList(americanPath, ReadSourceFile(americanPath)),
          ParseWordList(britishPath, ReadSourceFile(britishPath))};
}

}  // namespace lx::wordnet
