/*
 * Proposes corrections by making altered forms of a word and keeping those the index accepts.
 * TSuggestRun orders the work: parts of a phrase, regular inflections, the tables of letter
 * replacements from stage 1 to 4, then doubled, swapped and dropped letters, and last the
 * context's extra spellings. Every candidate goes through AddCandidate, which removes repeats,
 * opens the file when first needed and searches. Its return value steers TryReplace, and the
 * number of results so far decides whether the later tables run. Results keep the order in which
 * they were found.
 */
#include "spelling/suggester.h"

#include <array>
#include <optional>

#include "common/casing.h"
#include "common/text_helpers.h"
#include "engine/morpher.h"

namespace lx {

namespace {

// Where a pattern may stand in the word. It also sets how often a rule is tried: Start and End
// rules look at one position, while Anywhere rules can move on to further occurrences.
enum class TPlace : uint8_t { Anywhere, Start, End };

// The Not-after value of a rule that skips occurrences after any of a, e, i, o, u.
constexpr char16_t kVowel = u'*';

// One letter-group replacement. Reverse swaps Pattern and Replacement for a second pass that keeps
// Place but drops NotAfter, so the restriction applies in the forward direction only.
struct TReplaceRule {
  std::u16string_view Pattern;
  std::u16string_view Replacement;
  TPlace Place = TPlace::Anywhere;
  // The letter that, standing right before an occurrence, makes the rule skip it; 0 for none.
  char16_t NotAfter = 0;
  // The rule is also tried the other way round.
  bool Reverse = false;
};

constexpr TPlace kAny = TPlace::Anywhere;
constexpr TPlace kStart = TPlace::Start;
constexpr TPlace kEnd = TPlace::End;
constexpr bool kRev = true;

// Patterns and replacements match case-sensitively; within a stage the rules run in this order.
constexpr std::array<TReplaceRule, 145> kStage1{{
    {u"pirit de corp", u"prit de corps"},
    {u"osponda", u"esponde"},
    // An o-consonant-e spelling for an oa spelling, and back, for each of d, t, r, m, n, p.
    {u"ode", u"oad", kAny, u'o', kRev},
    {u"ote", u"oat", kAny, u'o', kRev},
    {u"ore", u"oar", kAny, u'o', kRev},
    {u"ome", u"oam", kAny, u'o', kRev},
    {u"one", u"oan", kAny, u'o', kRev},
    {u"ope", u"oap", kAny, u'o', kRev},
    {u"ere", u"ear", kAny, 0, kRev},
    {u"cur", u"ker", kAny, 0, kRev},
    {u"ein", u"eign"},
    {u"ne", u"gn"},
    {u"ous", u"ious", kAny, u'i'},
    {u"us", u"ous", kAny, u'o'},
    {u"cious", u"tious"},
    {u"ent", u"ant", kAny, 0, kRev},
    {u"nt", u"ned", kAny, 0, kRev},
    {u"tt", u"dd", kAny, 0, kRev},
    {u"enc", u"anc"},
    {u"ch", u"tch", kAny, u't'},
    {u"tch", u"ch"},
    {u"a", u"e", kAny, kVowel},
    {u"e", u"i", kAny, 0, kRev},
    {u"i", u"a"},
    {u"d", u"g"},
    {u"g", u"d", kAny, u'd'},
    {u"y", u"i", kAny, 0, kRev},
    {u"y", u"ey", kEnd},
    {u"ly", u"ely", kEnd},
    {u"ly", u"lly", kEnd, u'l'},
    {u"j", u"g"},
    {u"j", u"dj"},
    {u"g", u"dg", kAny, u'g'},
    {u"z", u"x", kStart},
    {u"f", u"ph"},
    {u"ite", u"ight", kAny, 0, kRev},
    {u"s", u"c", kAny, u's'},
    {u"dry", u"dary"},
    {u"s", u"sc"},
    {u"ou", u"au"},
    {u"ur", u"our"},
    {u"au", u"ough", kAny, 0, kRev},
    {u"nc", u"nsc"},
    {u"ns", u"nc"},
    {u"etia", u"ecia"},
    {u"iu", u"eou", kAny, 0, kRev},
    {u"u", u"eu", kAny, kVowel},
    {u"qu", u"cqu", kAny, u'c'},
    {u"kw", u"qu"},
    {u"ga", u"gua"},
    {u"m", u"mb", kEnd, u's'},
    {u"en", u"in", kStart},
    {u"w", u"wh"},
    {u"h", u"wh", kStart},
    {u"s", u"ps", kStart},
    {u"sc", u"ps", kStart, 0, kRev},
    {u"lias", u"liais", kStart},
    {u"ary", u"rary"},
    {u"gth", u"ght"},
    {u"ate", u"ite", kAny, 0, kRev},
    {u"ate", u"ait", kAny, 0, kRev},
    {u"cly", u"cally", kEnd},
    {u"ery", u"erary", kEnd, 0, kRev},
    {u"ary", u"erary", kEnd},
    {u"mt", u"mpt"},
    {u"rage", u"riage"},
    {u"ciat", u"tiat"},
    {u"uba", u"urba"},
    {u"aga", u"oga"},
    {u"tion", u"sion", kAny, 0, kRev},
    {u"tion", u"ssion", kAny, 0, kRev},
    {u"era", u"ara"},
    {u"eat", u"ate", kAny, 0, kRev},
    {u"ret", u"rhet", kStart},
    {u"perog", u"prerog", kStart},
    {u"egu", u"eagu"},
    {u"eau", u"u"},
    {u"uro", u"ureau"},
    {u"eauro", u"ureau"},
    {u"uearo", u"ureau"},
    {u"ry", u"rhy"},
    {u"ng", u"ngue", kEnd},
    {u"ge", u"gue", kEnd},
    {u"pth", u"phth"},
    {u"ex", u"exc"},
    {u"ure", u"eur"},
    {u"er", u"eur", kAny, u'e'},
    {u"ale", u"ail", kAny, 0, kRev},
    {u"eable", u"able", kEnd},
    {u"able", u"ible", kEnd, 0, kRev},
    {u"rc", u"rs", kAny, 0, kRev},
    {u"illi", u"ili", kStart},
    {u"n", u"kn", kStart, 0, kRev},
    {u"erj", u"ej"},
    {u"tur", u"taur"},
    {u"ev", u"eav"},
    {u"eek", u"ique"},
    {u"ae", u"i"},
    {u"z", u"s"},
    {u"te", u"ti", kAny, 0, kRev},
    {u"cot", u"chot"},
    {u"cth", u"tch"},
    {u"cht", u"tch", kAny, 0, kRev},
    {u"num", u"mun"},
    {u"nom", u"mon"},
    {u"cr", u"chr"},
    {u"aw", u"awe"},
    {u"ig", u"ing"},
    {u"k", u"ch"},
    {u"ry", u"ary"},
    {u"ry", u"ery"},
    {u"r", u"rh"},
    {u"tr", u"ter"},
    {u"c", u"k", kAny, 0, kRev},
    {u"sk", u"x", kAny, 0, kRev},
    {u"ern", u"en"},
    {u"iev", u"aiv", kAny, 0, kRev},
    {u"em", u"imm", kStart},
    {u"net", u"nite", kAny, 0, kRev},
    {u"sis", u"tis", kAny, 0, kRev},
    {u"est", u"ecst"},
    {u"ung", u"ngu", kAny, 0, kRev},
    {u"fr", u"fer"},
    {u"ous", u"uous", kAny, u'u'},
    {u"at", u"ite"},
    {u"rp", u"pp", kAny, 0, kRev},
    {u"la", u"lli", kAny, u'l'},
    {u"oe", u"eau"},
    {u"ar", u"aer"},
    {u"iene", u"enie", kAny, 0, kRev},
    {u"it", u"ute"},
    {u"ck", u"que"},
    {u"ck", u"cqu"},
    {u"c", u"ck"},
    {u"k", u"ck"},
    {u"ear", u"are"},
    {u"uf", u"ough"},
    {u"oo", u"u"},
    {u"ood", u"ude", kAny, 0, kRev},
    {u"ute", u"oot", kAny, 0, kRev},
    {u"acc", u"exc", kAny, 0, kRev},
    {u"eu", u"au", kAny, 0, kRev},
    {u"oo", u"ou"},
    {u"ew", u"ue"},
    {u"ew", u"u"},
}};

// After the candidate word + "e".
constexpr std::array<TReplaceRule, 31> kStage2{{
    {u"a", u"er", kAny, u'e'},
    {u"y", u"ie", kAny, 0, kRev},
    {u"ur", u"uer"},
    {u"iate", u"ipate"},
    {u"ar", u"ahr"},
    {u"m", u"nm"},
    {u"er", u"eor"},
    {u"c", u"sc"},
    {u"u", u"ur"},
    {u"ut", u"uit"},
    {u"n", u"m", kAny, 0, kRev},
    {u"i", u"ei", kAny, u'e'},
    {u"i", u"ie", kAny, u'e'},
    {u"in", u"eign"},
    {u"c", u"ch"},
    {u"ou", u"u"},
    {u"er", u"ur", kAny, 0, kRev},
    {u"er", u"iar", kAny, 0, kRev},
    {u"in", u"ing", kEnd},
    {u"or", u"ore"},
    {u"c", u"s", kAny, 0, kRev},
    {u"a", u"ia"},
    {u"o", u"ou"},
    {u"u", u"o", kAny, 0, kRev},
    {u"c", u"cr"},
    {u"ies", u"ice"},
    {u"kw", u"wkw"},
    {u"rs", u"ris"},
    {u"rm", u"lm"},
    {u"ct", u"nct"},
    {u"fer", u"fahr"},
}};

// Mostly vowel exchanges, which fit a great many words, so this table waits until the first two
// have given fewer than 3 results, unless all stages are wanted. "grammer" becomes "grammar" by
// the rule from "e" to "a".
constexpr std::array<TReplaceRule, 13> kStage3{{
    {u"r", u"re"},
    {u"p", u"b", kAny, 0, kRev},
    {u"q", u"g"},
    {u"o", u"a", kAny, 0, kRev},
    {u"o", u"e", kAny, 0, kRev},
    {u"e", u"a", kAny, 0, kRev},
    {u"e", u"ea", kAny, u'e'},
    {u"e", u"er", kAny, u'e'},
    {u"o", u"oa", kAny, u'o'},
    {u"i", u"ea", kAny, u'e'},
    {u"a", u"ai", kAny, u'e'},
    {u"e", u"ai", kAny, u'e'},
    {u"i", u"ai", kAny, u'e'},
}};

// The last table runs when the results are still empty or all stages are wanted. Each rule works
// both ways, so "bat" can give "bad" as well as "bad" giving "bat".
constexpr std::array<TReplaceRule, 3> kStage4{{
    {u"a", u"i", kAny, 0, kRev},
    {u"a", u"u", kAny, 0, kRev},
    {u"d", u"t", kAny, 0, kRev},
}};

// The letters that the doubling pass doubles and undoubles.
constexpr std::u16string_view kDoubling = u"bcdefglmnprstz";

// Lower-case letters only: a capital is neither doubled nor undoubled.
bool IsDoublingLetter(char16_t c) { return kDoubling.find(c) != std::u16string_view::npos; }

// Accepts capitals too, unlike the rule patterns, so a capital vowel before an occurrence also
// makes a kVowel rule skip it.
bool IsVowelEitherCase(char16_t c) {
  switch (c) {
    case u'a':
    case u'e':
    case u'i':
    case u'o':
    case u'u':
    case u'A':
    case u'E':
    case u'I':
    case u'O':
    case u'U':
      return true;
    default:
      return false;
  }
}

// One run of the suggester: the word, the results, the candidates examined and the open file.
class TSuggestRun {
 public:
  TSuggestRun(TSpellContext& context, const std::u16string& word, TStringList<>& results,
              bool allStages, bool noIndexCheck)
      : context_(context),
        word_(word),
        results_(results),
        allStages_(allStages),
        noIndexCheck_(noIndexCheck) {}

  void Run() {
    TryPhraseParts();
    TryInflections();
    TryStage(kStage1);
    // The count includes what the caller's list already held, since nothing here clears it. With
    // noIndexCheck_ unchecked candidates count as well, so the limit of 3 is reached sooner.
    if (results_.Count() < 3 || allStages_) {
      // Covers a dropped final "e", as in "hous" for "house". back() needs a word that is not
      // empty, which SpellingSuggestions ensures by its minimum of 3 units.
      if (word_.back() != u'e') AddCandidate(word_ + u"e", true);
      TryStage(kStage2);
      if (results_.Count() < 3 || allStages_) {
        TryStage(kStage3);
        if (results_.Empty() || allStages_) TryStage(kStage4);
      }
    }
    TryDoubling();
    TryTranspositions();
    TryDeletions();
    // These come last and skip the index check; SoundAlikeSpellings, for one, takes its words from
    // the index and applies the usage filter itself. A spelling that an earlier step already tried
    // is dropped by AddCandidate.
    if (allStages_ && !noIndexCheck_) {
      TStringList<> extra;
      context_.GetExtraSpellings(word_, extra);
      for (int i = 0; i < extra.Count(); ++i) AddCandidate(extra[i], false);
    }
  }

 private:
  // Examines one candidate once per run; true when the index accepted it. An unchecked
  // candidate is taken without counting as accepted.
  bool AddCandidate(std::u16string candidate, bool check) {
    // Reset before the early returns, so that a candidate which is empty, repeated or unchecked
    // does not leave the Found of an earlier search standing.
    context_.Fields.Found = false;
    candidate = std::u16string(TrimText(candidate));
    if (candidate.empty()) return false;
    // A repeat returns false even if the index accepted it the first time, so TryReplace then goes
    // on to the next occurrence instead of stopping.
    if (!tried_.insert(candidate).second) return false;
    if (!check || noIndexCheck_) {
      results_.Add(std::move(candidate));
      return false;
    }
    if (!open_) open_.emplace(context_.Database());
    // The morphological search also accepts inflected candidates through their base forms. If
    // "houses" is found by the entry "house", the search keys differ, and DictionarySpelling
    // leaves "houses" as it is.
    const bool found = context_.Search(candidate, AllWordTypes, true);
    candidate = context_.DictionarySpelling(candidate);
    if (!found) return false;
    results_.Add(std::move(candidate));
    return true;
  }

  void TryPhraseParts() {
    if (word_.find_first_of(u" -") == std::u16string::npos) return;
    size_t start = 0;
    // The bound is inclusive so that a separator at the very end leaves start equal to the size,
    // which substr allows; the empty part is then dropped. After the last part start is size + 1
    // and the loop ends. "ice-creem" gives "ice" and "creem".
    while (start <= word_.size()) {
      size_t end = word_.find_first_of(u" -", start);
      if (end == std::u16string::npos) end = word_.size();
      std::u16string part(TrimText(std::u16string_view(word_).substr(start, end - start)));
      if (part.size() >= 2) AddCandidate(std::move(part), true);
      start = end + 1;
    }
  }

  // The right forms of a word that was inflected by the regular rules.
  void TryInflections() {
    const TWordMorpher& morpher = context_.Morpher();
    TStringList<> bases;
    morpher.GetNounBases(word_, bases, false);
    // If the morpher names "mouse" as a base of "mouses" and "mice" as its plural, "mice" becomes
    // the candidate.
    for (int i = 0; i < bases.Count(); ++i) AddCandidate(morpher.Pluralize(bases[i]), true);
    bases.Clear();
    TInflectionForm form = ifPlural;
    morpher.GetVerbBases(word_, bases, false, form);
    for (int i = 0; i < bases.Count(); ++i)
      AddCandidate(morpher.InflectVerb(LowerCase(bases[i]), form), true);
    // The list is emptied and the form set back, so that nothing from the verbs carries over into
    // the adjective loop.
    bases.Clear();
    form = ifPlural;
    morpher.GetAdjectiveBases(word_, bases, false, form);
    for (int i = 0; i < bases.Count(); ++i)
      AddCandidate(morpher.InflectAdjective(bases[i], form), true);
  }

  template <size_t N>
  void TryStage(const std::array<TReplaceRule, N>& rules) {
    // An accepted candidate ends only its own rule's pass; the remaining rules of the stage still
    // run, so one stage can give several results.
    for (const TReplaceRule& rule : rules)
      TryReplace(rule.Pattern, rule.Replacement, rule.Place, rule.NotAfter, rule.Reverse);
  }

  // Replaces one occurrence of the pattern at a time, from left to right, until the index
  // accepts a candidate; the search for a further occurrence goes on only while the position
  // after the previous one leaves room for the pattern before the word's last unit.
  void TryReplace(std::u16string_view pattern, std::u16string_view replacement, TPlace place,
                  char16_t notAfter, bool reverse) {
    // With the rule from "a" to "e", "banana" gives "benana", "banena" and "banane" in turn, one
    // change at a time and not combined, unless one of them is accepted first.
    const size_t length = word_.size();
    const size_t n = pattern.size();
    size_t start = 0;
    // Whether another occurrence is looked for after the one at start - 1.
    auto goOn = [&] { return place == kAny && length >= n && length - n >= start + 1; };
    for (;;) {
      size_t p;
      if (place == kEnd) {
        if (length < n || word_.compare(length - n, n, pattern) != 0) break;
        p = length - n;
      } else {
        p = word_.find(pattern, start);
        if (p == std::u16string::npos) break;
      }
      // The next search starts one unit further on, not after the whole pattern, so overlapping
      // occurrences are seen. It is set before the NotAfter test because goOn and continue depend
      // on it.
      start = p + 1;
      // An occurrence at the start of the word has no letter before it and is never skipped. The
      // rule from "ch" to "tch" not after "t" leaves "catch" alone, which would otherwise become
      // "cattch".
      if (notAfter != 0 && p > 0) {
        const char16_t before = word_[p - 1];
        if (notAfter == kVowel ? IsVowelEitherCase(before) : before == notAfter) {
          if (goOn()) continue;
          break;
        }
      }
      // A start rule whose pattern stands elsewhere yields nothing, not even its reverse.
      if (place == kStart && p != 0) return;
      std::u16string candidate = word_.substr(0, p);
      candidate += replacement;
      candidate.append(word_, p + n);
      if (AddCandidate(std::move(candidate), true)) break;
      if (!goOn()) break;
    }
    // Reached after an accepted candidate too, since the loop is left by break. Passing false for
    // reverse keeps the recursion to one level.
    if (reverse) TryReplace(replacement, pattern, place, 0, false);
  }

  void TryDoubling() {
    const size_t length = word_.size();
    // Starts at 1 because a letter is compared with the one before it; letters already part of a
    // double are passed over. "accomodate" gives "accommodate".
    for (size_t i = 1; i < length; ++i) {
      const char16_t c = word_[i];
      if (!IsDoublingLetter(c) || c == word_[i - 1]) continue;
      if (i + 1 < length && c == word_[i + 1]) continue;
      std::u16string doubled = word_;
      doubled.insert(doubled.begin() + ptrdiff_t(i), c);
      AddCandidate(doubled, true);
      // With a double elsewhere undone.
      for (size_t j = 1; j + 1 < doubled.size(); ++j) {
        // Leaves the pair just made alone, as undoing it would only give the word back. In
        // "tommorow" the "r" is doubled to "tommorrow", and dropping one "m" then gives
        // "tomorrow".
        if (j == i || j == i + 1) continue;
        if (IsDoublingLetter(doubled[j]) && doubled[j + 1] == doubled[j]) {
          std::u16string undone = doubled;
          undone.erase(j, 1);
          AddCandidate(std::move(undone), true);
        }
      }
    }
  }

  // Swaps each pair of neighbours once: "freind" gives "friend" at i = 2. Two equal neighbours
  // give back the word itself, which tried_ lets through at most once.
  void TryTranspositions() {
    if (word_.size() < 3) return;
    for (size_t i = 0; i + 1 < word_.size(); ++i) {
      std::u16string swapped = word_;
      std::swap(swapped[i], swapped[i + 1]);
      AddCandidate(std::move(swapped), true);
    }
  }

  void TryDeletions() {
    // With at least 4 units to start from, a deletion leaves 3 or more before trimming. In
    // "untill" dropping either "l" gives "until", and the second is stopped as a repeat.
    if (word_.size() < 4) return;
    for (size_t i = 0; i < word_.size(); ++i) {
      std::u16string shorter = word_;
      shorter.erase(i, 1);
      AddCandidate(std::move(shorter), true);
    }
  }

  TSpellContext& context_;
  // A reference, not a copy: the caller's string has to stay alive and unchanged for the run.
  const std::u16string& word_;
  TStringList<>& results_;
  const bool allStages_;
  const bool noIndexCheck_;
  // The candidates examined: each once, whatever its letter case.
  TWordSetIgnoringCase tried_;
  // Empty until the first candidate that needs the index; a run with noIndexCheck_ does not open
  // the file for its own checks.
  std::optional<TSpellOpen> open_;
};

}  // namespace

void SpellingSuggestions(TSpellContext& context, const std::u16string& word, TStringList<>& results,
                         bool allStages, bool noIndexCheck) {
  if (word.size() < 3 || word.size() > kMaxSpellingWordLength) return;
  // A word with any of these characters gets no suggestions, and the caller's list stays as it
  // was.
  if (word.find_first_of(u"?*\\[") != std::u16string::npos) return;
  TSuggestRun(context, word, results, allStages, noIndexCheck).Run();
}

}  // namespace lx
