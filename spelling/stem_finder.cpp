/*
 * Derives possible base words by running a fixed sequence of affix rows over a growing work list.
 * The list starts with the word itself; a row that matches an item appends the base it makes, and
 * later rows see that base too. The bases go through TSpellContext::Search with the row's word
 * types, and accepted ones reach the results in the dictionary's spelling. Row order therefore
 * decides which chains of affixes can be undone.
 */
#include "spelling/stem_finder.h"

#include <optional>
#include <vector>

#include "common/casing.h"
#include "common/text_helpers.h"

namespace lx {

namespace {

// Masks for Search, joined with |: an entry needs just one of the given types, so kNoun | kVerb
// takes a noun or a verb.
constexpr TWordTypes kNoun = WordTypeBit(wtNoun);
constexpr TWordTypes kVerb = WordTypeBit(wtVerb);
constexpr TWordTypes kAdjective = WordTypeBit(wtAdjective);
constexpr TWordTypes kAdverb = WordTypeBit(wtAdverb);

class TStemRun {
 public:
  TStemRun(TSpellContext& context, const std::u16string& word, TStringList<>& results)
      : context_(context), results_(results), work_{word} {}

  void Run() {
    // The conditions of the rows form chains: a row in a chain runs only when the rows before
    // it in the chain found nothing.
    const bool r1 = Suffix(u"isation", u"ise", kVerb);
    if (!r1) Suffix(u"isations", u"ise", kVerb);
    const bool r3 = Suffix(u"ization", u"ize", kVerb);
    if (!r3) Suffix(u"izations", u"ize", kVerb);
    // foundAny_ covers the whole run so far, so these rows are fallbacks: "organisation" has by
    // now given "organise" if the index holds it as a verb. Otherwise "creation" becomes "create"
    // here, and "action" becomes "acte", then "act" on the next row.
    if (!foundAny_) Suffix(u"tion", u"te", kVerb);
    if (!foundAny_) Suffix(u"tion", u"t", kVerb);
    Suffix(u"ize", u"", kNoun | kAdjective);
    Suffix(u"ize", u"e", kNoun | kAdjective);
    Suffix(u"izing", u"", kNoun | kAdjective);
    Suffix(u"izing", u"e", kNoun | kAdjective);
    Suffix(u"izes", u"", kNoun | kAdjective);
    Suffix(u"ized", u"", kNoun | kAdjective);
    Suffix(u"izes", u"e", kNoun | kAdjective);
    Suffix(u"ized", u"e", kNoun | kAdjective);
    Suffix(u"ise", u"", kNoun | kAdjective);
    Suffix(u"ise", u"e", kNoun | kAdjective);
    Suffix(u"ising", u"", kNoun | kAdjective);
    Suffix(u"ising", u"e", kNoun | kAdjective);
    Suffix(u"ises", u"", kNoun | kAdjective);
    Suffix(u"ised", u"", kNoun | kAdjective);
    Suffix(u"ises", u"e", kNoun | kAdjective);
    Suffix(u"ised", u"e", kNoun | kAdjective);
    Suffix(u"er", u"", kVerb);
    Suffix(u"ers", u"", kVerb);
    Suffix(u"er", u"e", kVerb);
    Suffix(u"ers", u"e", kVerb);
    // "happiness" gives "happy" here, and the plain "ness" row, which would make "happi", is then
    // skipped. "kindness" does not match this row and gives "kind" on the next.
    const bool r27 = Suffix(u"iness", u"y", kAdjective);
    const bool r28 = !r27 && Suffix(u"ness", u"", kAdjective);
    if (!r27 && !r28) Suffix(u"edness", u"", kVerb);
    Suffix(u"nesses", u"", kAdjective);
    const bool r31 = Suffix(u"ive", u"", kNoun | kVerb);
    const bool r32 = !r31 && Suffix(u"ive", u"e", kNoun | kVerb);
    if (!r31 && !r32) Suffix(u"ive", u"ion", kNoun);
    Suffix(u"y", u"e", kNoun | kAdjective);
    Suffix(u"cy", u"t", kNoun | kAdjective);
    Suffix(u"ary", u"", kNoun | kAdjective);
    if (!Suffix(u"ed", u"", kNoun)) Suffix(u"ed", u"e", kNoun);
    Suffix(u"hood", u"", kNoun);
    Suffix(u"ment", u"", kVerb);
    // Prefix rows come after many suffix rows so that they can work on their bases. "unhappiness"
    // has become "unhappy" by now; this row tries "happiness" first and, if that is not accepted
    // with these types, goes on to "happy".
    Prefix(u"un", kVerb | kAdjective | kAdverb);
    Prefix(u"anti", kNoun | kAdjective);
    Prefix(u"over", kVerb | kAdjective | kAdverb);
    Prefix(u"super", kAdjective);
    Prefix(u"under", kVerb | kAdjective | kAdverb);
    Prefix(u"re", kVerb);
    Prefix(u"de", kVerb);
    Prefix(u"non", kAdjective);
    Prefix(u"in", kAdjective);
    Prefix(u"dis", kVerb);
    Prefix(u"pseudo", kAdjective);
    Prefix(u"hyper", kNoun | kAdjective);
    Prefix(u"mega", kNoun);
    Prefix(u"mini", kNoun);
    Prefix(u"auto", kNoun | kVerb);
    Prefix(u"semi", kAdjective);
    Prefix(u"sub", kAdjective);
    Prefix(u"pre", kNoun | kVerb | kAdjective);
    Prefix(u"en", kNoun | kVerb);
    Prefix(u"em", kNoun | kVerb);
    Prefix(u"out", kVerb);
    Prefix(u"mis", kNoun | kVerb);
    SuffixAlsoS(u"ette", u"", kNoun);
    Suffix(u"like", u"", kNoun);
    Suffix(u"less", u"", kNoun);
    SuffixAlsoS(u"let", u"", kNoun);
    Suffix(u"ly", u"", kAdjective);
    Suffix(u"ly", u"e", kAdjective);
    Suffix(u"ily", u"y", kAdjective);
    Suffix(u"ic", u"y", kNoun);
    Suffix(u"ic", u"", kNoun);
    Suffix(u"tic", u"sis", kNoun);
    Suffix(u"tically", u"sis", kNoun);
    Suffix(u"ically", u"ic", kAdjective);
    // A base made by an earlier row is picked up here: "historically" became "historical" on the
    // "ly" row and now yields "history". Moving this row above that one would break the chain.
    Suffix(u"ical", u"y", kNoun);
    Suffix(u"ism", u"", kNoun | kAdjective);
    Suffix(u"ism", u"y", kNoun | kAdjective);
    Suffix(u"ism", u"ic", kAdjective);
    SuffixAlsoS(u"able", u"e", kVerb);
    SuffixAlsoS(u"able", u"", kVerb);
    Suffix(u"iable", u"y", kVerb);
    Suffix(u"ible", u"e", kVerb);
    Suffix(u"ible", u"", kVerb);
    Suffix(u"ish", u"", kVerb | kAdjective | kAdverb);
    Suffix(u"ishly", u"", kVerb | kAdjective);
    SuffixAlsoS(u"ian", u"", kNoun);
    SuffixAlsoS(u"or", u"", kVerb);
    SuffixAlsoS(u"or", u"e", kVerb);
    Suffix(u"bility", u"ble", kAdjective);
    Suffix(u"ability", u"", kVerb);
    Suffix(u"ity", u"", kAdjective);
    Suffix(u"ity", u"e", kAdjective);
    SuffixAlsoS(u"ee", u"", kVerb);
    Suffix(u"y", u"", kNoun);
    SuffixAlsoS(u"ship", u"", kNoun);
    Suffix(u"ese", u"", kNoun);
    Suffix(u"ese", u"e", kNoun);
    SuffixAlsoS(u"ite", u"", kNoun);
    SuffixAlsoS(u"tic", u"m", kNoun);
    Suffix(u"al", u"", kNoun);
    Suffix(u"al", u"e", kNoun);
    SuffixAlsoS(u"ist", u"ism", kNoun);
    Suffix(u"ingly", u"e", kVerb);
    Suffix(u"ingly", u"", kVerb);
  }

 private:
  bool Suffix(std::u16string_view affix, std::u16string_view replacement, TWordTypes types) {
    return TryAffix(affix, replacement, types, true);
  }
  bool Prefix(std::u16string_view affix, TWordTypes types) {
    return TryAffix(affix, u"", types, false);
  }
  // A row tried a second time with the affix followed by "s" when the plain affix found nothing.
  bool SuffixAlsoS(std::u16string_view affix, std::u16string_view replacement, TWordTypes types) {
    // The plural is left alone once the plain affix succeeds; "kitchenettes" does not end in
    // "ette", so it reaches "kitchen" through "ettes".
    if (Suffix(affix, replacement, types)) return true;
    const std::u16string plural = std::u16string(affix) + u"s";
    return Suffix(plural, replacement, types);
  }

  // One row over the work list as it is when the row starts; true when it found a base.
  bool TryAffix(std::u16string_view affix, std::u16string_view replacement, TWordTypes types,
                bool isSuffix) {
    const size_t n = affix.size();
    // The count is fixed before the loop, so a row does not examine the bases it appends itself;
    // an affix is not stripped twice by one row.
    const size_t items = work_.size();
    for (size_t k = 0; k < items; ++k) {
      // A copy: appending to the work list moves its items.
      const std::u16string item = work_[k];
      // Keeps item.size() - n below from wrapping around when the item is shorter than the affix.
      if (item.size() < n) continue;
      std::u16string base;
      if (isSuffix) {
        if (LowerCase(std::u16string_view(item).substr(item.size() - n)) != affix) continue;
        // Suffix rows lower-case the stem; prefix rows keep the rest of the word as it is.
        base = LowerCase(std::u16string_view(item).substr(0, item.size() - n));
        base += replacement;
      } else {
        if (LowerCase(std::u16string_view(item).substr(0, n)) != affix) continue;
        base = std::u16string(replacement) + item.substr(n);
      }
      // Stripping can leave a space at the edge of a phrase: "cat like" without "like" is "cat ",
      // which must be searched as "cat".
      base = std::u16string(TrimText(base));
      // A base this short ends the row: the remaining items are not examined.
      if (base.size() <= 2) return false;
      // Appended before the search and whatever its outcome, because a base missing from the index
      // can still lead to one that is there on a later row.
      work_.push_back(base);
      if (!open_) open_.emplace(context_.Database());
      // Searched before in this run: the row ends.
      if (!tried_.insert(base).second) return false;
      const bool found = context_.Search(base, types, false);
      // Must follow the search directly, since it compares the base with the display form that
      // this search has just left in the context.
      base = context_.DictionarySpelling(base);
      if (found) {
        results_.Add(std::move(base));
        foundAny_ = true;
        return true;
      }
    }
    return false;
  }

  TSpellContext& context_;
  TStringList<>& results_;
  // The word and every base made, in the order made.
  std::vector<std::u16string> work_;
  // Bases searched in this run, ignoring case. A base is searched once, with the types of the row
  // that made it first, which also keeps the same base from being reported twice.
  TWordSetIgnoringCase tried_;
  std::optional<TSpellOpen> open_;
  bool foundAny_ = false;
};

}  // namespace

void FindStems(TSpellContext& context, const std::u16string& word, TStringList<>& results) {
  if (word.size() < 3 || word.size() > kMaxSpellingWordLength) return;
  // The run is a temporary, so its file guard is released when this statement ends, also when an
  // exception passes through.
  TStemRun(context, word, results).Run();
}

}  // namespace lx
