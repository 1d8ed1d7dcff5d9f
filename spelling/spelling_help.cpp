/*
 * Turns the output of the stem finder, the suggester and the index's neighbouring words into lists
 * ready to show. The functions differ mainly in how they filter and merge: by search key, by a set
 * that ignores letter case, or by sound key. All work through the caller's TSpellContext, whose
 * search fields the engines overwrite, so results of an earlier Search don't survive a call.
 */
#include "spelling/spelling_help.h"

#include <algorithm>

#include "common/text_helpers.h"
#include "engine/search_key.h"
#include "spelling/sound_keys.h"
#include "spelling/stem_finder.h"
#include "spelling/suggester.h"

namespace lx {

namespace {

std::vector<std::u16string> Items(const TStringList<>& list) {
  std::vector<std::u16string> items;
  items.reserve(size_t(list.Count()));
  for (int i = 0; i < list.Count(); ++i) items.push_back(list[i]);
  return items;
}

// The 1-based position of the first space, or 0.
size_t FirstSpace(std::u16string_view text) {
  const size_t at = text.find(u' ');
  return at == std::u16string_view::npos ? 0 : at + 1;
}

}  // namespace

std::vector<TNotFoundRow> NotFoundRows(TSpellContext& context, const std::u16string& word) {
  std::vector<TNotFoundRow> rows;
  if (word.size() <= 2) return rows;
  TStringList<> stems;
  FindStems(context, word, stems);
  TWordSetIgnoringCase shown;
  if (!stems.Empty()) {
    rows.push_back({u"May be derived from ", Items(stems)});
    shown.insert(rows.back().Words.begin(), rows.back().Words.end());
  }
  TStringList<> suggestions;
  // With allStages false the later rule stages depend on how few results there are, and the extra
  // sound-alike spellings are left out.
  SpellingSuggestions(context, word, suggestions, false, false);
  TNotFoundRow tries{stems.Empty() ? u"Try " : u"Also try ", {}};
  for (int i = 0; i < suggestions.Count(); ++i) {
    // A word that differs from one shown only in capitals, or a repeat, is not shown again.
    if (shown.insert(suggestions[i]).second) tries.Words.push_back(suggestions[i]);
  }
  if (!tries.Words.empty()) rows.push_back(std::move(tries));
  return rows;
}

std::vector<std::u16string> SpellingMenuWords(TSpellContext& context, const std::u16string& word) {
  std::vector<std::u16string> words;
  if (TrimText(word).size() <= 1) return words;
  // Held for the whole function, so the guards taken further down share this one open file instead
  // of opening it again.
  TSpellOpen open(context.Database());
  TStringList<> suggestions;
  SpellingSuggestions(context, word, suggestions, true, false);
  const std::u16string key = MakeSearchKey(word);
  // The cut comes before the key comparison: a suggestion that differs from the word only in case
  // or accents uses up one of the 21 places, so the menu can be shorter although more suggestions
  // exist.
  const int count = std::min(suggestions.Count(), kSpellingMenuMax);
  for (int i = 0; i < count; ++i) {
    if (MakeSearchKey(suggestions[i]) != key) words.push_back(suggestions[i]);
  }
  return words;
}

std::vector<std::u16string> KeywordSuggestions(TSpellContext& context, const std::u16string& text) {
  std::vector<std::u16string> out;
  // The guard comes before IndexLookup() because its constructor loads the index.
  TSpellOpen open(context.Database());
  TIndexLookup* index = context.Database().IndexLookup();
  if (!index) return out;
  TStringList<TUsageFlags> near;
  const int position = std::max(0, index->GetWordList(near, 200, text, true));
  const int count = near.Count();

  // The completions: the words from the text's place on whose keys begin with the text's.
  const std::u16string key = MakeSearchKey(text);
  const std::u16string spellingKey = SpellingKey(key);
  const size_t space = FirstSpace(TrimText(text));
  int last = position;
  for (int i = position; i < count; ++i) {
    if (!MakeSearchKey(near[i]).starts_with(key)) break;
    // Moved on before the filters below, so a completion they reject counts as part of the range
    // and does not come back as a sound-alike.
    last = i;
    if (!context.IsUsageAllowed(near.Objects(i))) continue;
    // For "ice" (no space, size 3), "iceberg" passes with 0 and "ice cream" with its space at 4,
    // while "iceberg lettuce" fails with 8. For "ice c" the space is at 4, and "ice cream" matches
    // it.
    const size_t wordSpace = FirstSpace(near[i]);
    if (wordSpace == space || wordSpace == text.size() + 1) out.push_back(near[i]);
  }
  if (out.size() >= 8) return out;

  // Up to five sound-alikes among the other neighbours; long ones only while few are found.
  std::vector<std::u16string> soundAlikes;
  for (int i = 0; i < count && soundAlikes.size() < 5; ++i) {
    if (i >= position && i <= last) continue;
    const std::u16string& w = near[i];
    if (w.size() < spellingKey.size()) continue;
    // A word more than 4 units longer than the key is taken only while neither list holds more
    // than 2 words.
    if (w.size() > spellingKey.size() + 4 && (soundAlikes.size() > 2 || out.size() > 2)) continue;
    if (SpellingKey(MakeSearchKey(w)).starts_with(spellingKey) &&
        context.IsUsageAllowed(near.Objects(i)))
      soundAlikes.push_back(w);
  }
  // Also the index of the separator once it is added, which is what the erase at the end relies
  // on.
  const size_t completions = out.size();
  if (completions > 0) out.emplace_back(kSuggestionSeparator);
  TStringList<> stems;
  FindStems(context, text, stems);
  for (int i = 0; i < stems.Count(); ++i) out.push_back(stems[i]);
  TStringList<> spell;
  SpellingSuggestions(context, text, spell, false, false);
  const std::vector<std::u16string> stemWords = Items(stems);
  // Stems are already in the output and the text itself is no suggestion, so both block later
  // words; spelled does the same for sound-alikes that the suggester also found.
  TWordSetIgnoringCase offered(stemWords.begin(), stemWords.end());
  offered.insert(text);
  TWordSetIgnoringCase spelled;
  for (int i = 0; i < spell.Count(); ++i) {
    spelled.insert(spell[i]);
    if (!offered.count(spell[i])) out.push_back(spell[i]);
  }
  for (const std::u16string& w : soundAlikes) {
    if (!offered.count(w) && !spelled.count(w)) out.push_back(w);
  }
  // The separator goes when neither stems nor suggestions follow it, and when nothing does.
  if (completions > 0 && ((spell.Empty() && stems.Empty()) || out.size() == completions + 1))
    out.erase(out.begin() + ptrdiff_t(completions));
  return out;
}

void SoundAlikeSpellings(TSpellContext& context, const std::u16string& word, TStringList<>& list) {
  list.Clear();
  TSpellOpen open(context.Database());
  TIndexLookup* index = context.Database().IndexLookup();
  if (!index) return;
  TStringList<TUsageFlags> near;
  index->GetWordList(near, 500, word, false);
  const std::u16string key = MakeSearchKey(word);
  const std::u16string spellingKey = SpellingKey(key);
  const std::u16string metaphoneKey = MetaphoneKey(key);
  for (int i = 0; i < near.Count(); ++i) {
    const std::u16string& w = near[i];
    // A cheap length test before the two keys are made: for a word of 5 units, entries longer than
    // 11 are passed over.
    if (w.size() < metaphoneKey.size() || w.size() > word.size() + 6) continue;
    const std::u16string k = MakeSearchKey(w);
    if ((MetaphoneKey(k) == metaphoneKey || SpellingKey(k) == spellingKey) &&
        context.IsUsageAllowed(near.Objects(i)) && k != key)
      list.Add(w);
  }
}

}  // namespace lx
