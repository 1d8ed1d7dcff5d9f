#include "desktop/phrase_finder.h"

#include <algorithm>
#include <exception>

#include "common/casing.h"
#include "common/codepage.h"
#include "common/text_helpers.h"
#include "desktop/caller_data.h"
#include "engine/search_key.h"
#include "spelling/spell_context.h"

namespace lx {

namespace {

bool IsSeparator(char16_t c) { return TStartLookupData::IsSeparator(c); }
// The characters that may stand inside a phrase: word characters and the separators.
bool IsPhraseChar(char16_t c) { return IsSeparator(c) || !TStartLookupData::IsNonWordChar(c); }

bool InStopList(std::u16string_view list, std::u16string_view word, bool ignoreCase) {
  std::u16string entry = u";" + std::u16string(word) + u";";
  if (!ignoreCase) return list.find(entry) != std::u16string_view::npos;
  return UpperCase(list).find(UpperCase(entry)) != std::u16string::npos;
}

// The words before the captured text that can join it: nothing before the last punctuation
// mark, and no leading space.
std::u16string JoinableBefore(std::u16string_view before) {
  size_t start = before.size();
  while (start > 0 && IsPhraseChar(before[start - 1])) --start;
  std::u16string b(before.substr(start));
  if (!b.empty() && b.front() == u' ') b.erase(0, 1);
  return b;
}

// The same after the captured text: nothing from the first punctuation mark on, and no
// trailing space.
std::u16string JoinableAfter(std::u16string_view after) {
  size_t end = 0;
  while (end < after.size() && IsPhraseChar(after[end])) ++end;
  std::u16string a(after.substr(0, end));
  if (!a.empty() && a.back() == u' ') a.pop_back();
  return a;
}

// The number of words of a neighbouring text: its spaces, and one more for a word that touches
// the captured text.
int WordCount(const std::u16string& text, bool touchesAtEnd) {
  int n = CountChar(u' ', text);
  if (!text.empty() && (touchesAtEnd ? text.back() : text.front()) != u' ') ++n;
  return n;
}

}  // namespace

std::u16string DropLeadingWords(std::u16string_view text, int n) {
  if (n <= 0) return std::u16string(text);
  size_t from = 0;
  for (int k = 0; k < n; ++k) {
    const size_t space = text.find(u' ', from);
    if (space == std::u16string_view::npos) return {};
    from = space + 1;
  }
  return std::u16string(text.substr(from));
}

std::u16string DropTrailingWords(std::u16string_view text, int n) {
  if (n <= 0) return std::u16string(text);
  size_t end = text.size();
  for (int k = 0; k < n; ++k) {
    if (end == 0) return {};
    const size_t space = text.rfind(u' ', end - 1);
    if (space == std::u16string_view::npos) return {};
    end = space;
  }
  return std::u16string(text.substr(0, end));
}

TPhraseSearch FindPhrase(std::u16string_view captured, std::u16string_view word,
                         std::u16string_view before, std::u16string_view after,
                         const TEntryTest& isEntry) {
  TPhraseSearch search;
  if (word.empty()) return search;
  std::u16string b = JoinableBefore(before);
  std::u16string a = JoinableAfter(after);
  // A neighbour glued to the captured text is the rest of a word the capture split.
  if (!captured.empty()) {
    if (!b.empty() && !IsSeparator(b.back()) && !IsSeparator(captured.front())) b.clear();
    if (!a.empty() && !IsSeparator(a.front()) && !IsSeparator(captured.back())) a.clear();
  }
  if (b.empty() && a.empty()) return search;

  const bool latin = IsCodePage1252Text(word);
  const std::u16string wordKey = MakeSearchKey(word);
  // Records a phrase for the menu; false when it was recorded before. Phrases the menu never
  // offers (stop words at their ends, more than four words) count as new.
  auto record = [&](const std::u16string& phrase) {
    if (InStopList(kPhraseLastWordStops, LastWord(phrase), false)) return true;
    const size_t space = phrase.find(u' ');
    if (space != std::u16string::npos &&
        InStopList(kPhraseFirstWordStops, std::u16string_view(phrase).substr(0, space), true))
      return true;
    if (CountChar(u' ', phrase) > kMaxCollocationSpaces) return true;
    auto& list = search.Collocations;
    if (std::find(list.begin(), list.end(), phrase) != list.end()) return false;
    list.push_back(phrase);
    return true;
  };

  const int wordsBefore = WordCount(b, true), wordsAfter = WordCount(a, false);
  try {
    // Wider text on the left is tried first, so that of two entries the one reaching further
    // to the left wins.
    for (int i = 0; i <= wordsBefore; ++i) {
      for (int j = 0; j <= wordsAfter; ++j) {
        const std::u16string phrase = TStartLookupData::CleanWord(
            DropLeadingWords(b, i) + std::u16string(captured) + DropTrailingWords(a, j));
        const bool isNew = record(phrase);
        if (isNew && latin && search.Found.empty() && IsCodePage1252Text(phrase) &&
            MakeSearchKey(phrase) != wordKey && isEntry(phrase))
          search.Found = phrase;
      }
    }
  } catch (const std::exception&) {
    // A dictionary that fails part way leaves the phrases tried so far; the word is looked up.
  }
  return search;
}

bool IsEntryPhrase(TSpellContext& context, std::u16string_view phrase) {
  const std::u16string p(TrimText(phrase));
  TWordMorpher& morpher = context.Database().Morpher();
  // Phrases and capitalised names get plurals while the test runs.
  struct TInflectAllScope {
    TWordMorpher& morpher;
    bool kept;
    ~TInflectAllScope() { morpher.SetInflectAll(kept); }
  } scope{morpher, morpher.InflectAll()};
  morpher.SetInflectAll(true);
  if (!context.Search(p, AllWordTypes, true)) return false;
  const TSpellFields& f = context.Fields;
  const std::u16string form =
      f.DisplayInflection == 0
          ? f.DisplayForm
          : morpher.Inflect(f.DisplayForm, TInflectionForm(f.DisplayInflection));
  return UpperCase(form) == UpperCase(p);
}

}  // namespace lx
