// The spelling help on the default dictionary (made from WordNet) against Debian's hunspell with
// its en_US dictionary, on the same list of common misspellings in one run: the not-found view's
// work for a misspelt word (the stems, then the suggestions), the keyword box's suggestions for
// a typed prefix of 3 to 5 letters, hunspell's suggestions, their ratio, and the share of the
// misspellings whose intended word each one offers.
#include <benchmark/benchmark.h>
#include <hunspell/hunspell.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/string_list.h"
#include "common/utf8.h"
#include "engine/database.h"
#include "spelling/spelling_help.h"
#include "spelling/stem_finder.h"
#include "spelling/suggester.h"

namespace {

// Times the dictionary's spelling help and hunspell over one table of pairs, and counts how often
// each offers the intended word. Misspelt() and Prefixes() turn the table into inputs.
// RunOverWords cycles through them for the single benchmarks, while BM_SpellingAgainstHunspell
// uses MedianMs to set both engines side by side. TOurs and THunspell hold the loaded engines and
// are built before the timed loop, so loading stays out of the figures. Each benchmark first
// checks that its files exist and otherwise skips with an error.
struct TMisspelling {
  const char* Misspelt;
  // Used twice: as the word the offers are checked against, ignoring case, and as the source of
  // the typed prefixes.
  const char* Meant;
};

// Common misspellings of words the dictionary holds, none of them a dictionary word itself.
const std::vector<TMisspelling> kMisspellings = {
    {"accomodate", "accommodate"},
    {"acheive", "achieve"},
    {"accross", "across"},
    {"agressive", "aggressive"},
    {"apparant", "apparent"},
    {"appearence", "appearance"},
    {"arguement", "argument"},
    {"assasination", "assassination"},
    {"basicly", "basically"},
    {"begining", "beginning"},
    {"beleive", "believe"},
    {"bizzare", "bizarre"},
    {"buisness", "business"},
    {"camoflage", "camouflage"},
    {"cemetary", "cemetery"},
    {"chauffer", "chauffeur"},
    {"collegue", "colleague"},
    {"comming", "coming"},
    {"commitee", "committee"},
    {"completly", "completely"},
    {"concious", "conscious"},
    {"curiousity", "curiosity"},
    {"definately", "definitely"},
    {"dilemna", "dilemma"},
    {"dissapoint", "disappoint"},
    {"embarass", "embarrass"},
    {"enviroment", "environment"},
    {"existance", "existence"},
    {"familar", "familiar"},
    {"finaly", "finally"},
    {"florescent", "fluorescent"},
    {"foriegn", "foreign"},
    {"freind", "friend"},
    {"goverment", "government"},
    {"gaurd", "guard"},
    {"harrass", "harass"},
    {"humerous", "humorous"},
    {"idiosyncracy", "idiosyncrasy"},
    {"immediatly", "immediately"},
    {"independant", "independent"},
    {"interupt", "interrupt"},
    {"irresistable", "irresistible"},
    {"knowlege", "knowledge"},
    {"libary", "library"},
    {"maintainance", "maintenance"},
    {"millenium", "millennium"},
    {"mischievious", "mischievous"},
    {"mispell", "misspell"},
    {"neccessary", "necessary"},
    {"noticable", "noticeable"},
    {"occassion", "occasion"},
    {"occured", "occurred"},
    {"occurence", "occurrence"},
    {"pavillion", "pavilion"},
    {"persistant", "persistent"},
    {"posession", "possession"},
    {"prefered", "preferred"},
    {"propoganda", "propaganda"},
    {"recieve", "receive"},
    {"recomend", "recommend"},
    {"refered", "referred"},
    {"relevent", "relevant"},
    {"religous", "religious"},
    {"repitition", "repetition"},
    {"rythm", "rhythm"},
    {"seperate", "separate"},
    {"sieze", "seize"},
    {"suprise", "surprise"},
    {"tatoo", "tattoo"},
    {"tendancy", "tendency"},
    {"threshhold", "threshold"},
    {"tommorow", "tomorrow"},
    {"tounge", "tongue"},
    {"truely", "truly"},
    {"unforseen", "unforeseen"},
    {"unfortunatly", "unfortunately"},
    {"wierd", "weird"},
    {"writting", "writing"},
    {"yatch", "yacht"},
    {"acceptible", "acceptable"},
    {"adress", "address"},
    {"beautifull", "beautiful"},
    {"concensus", "consensus"},
    {"excercise", "exercise"},
    {"grammer", "grammar"},
    {"hygeine", "hygiene"},
    {"jewelery", "jewelry"},
    {"mathmatics", "mathematics"},
    {"pronounciation", "pronunciation"},
    {"questionaire", "questionnaire"},
    {"restaraunt", "restaurant"},
    {"vaccuum", "vacuum"},
};

const char* const kHunspellAff = "/usr/share/hunspell/en_US.aff";
const char* const kHunspellDic = "/usr/share/hunspell/en_US.dic";

bool HaveDictionary() { return std::filesystem::exists(LX_DICTIONARY); }
// Both files must exist because Hunspell_create takes the pair. Callers check this before building
// a THunspell, whose constructor makes no check of its own.
bool HaveHunspell() {
  return std::filesystem::exists(kHunspellAff) && std::filesystem::exists(kHunspellDic);
}

// The dictionary with its index loaded and the spelling help over it, vulgar words hidden as
// the window's default settings hide them.
struct TOurs {
  TOurs() {
    // The file name has to be set before LoadIndex, which reads from that file.
    db.SetFileName(lx::U(LX_DICTIONARY));
    db.LoadIndex();
  }
  // Must stay declared above spelling, which is constructed from it: members are built in
  // declaration order and destroyed in reverse. The constructor body runs after both, so spelling
  // already exists when the index is loaded.
  lx::TLXDatabase db;
  // The filter returns true only for a word with neither flag; one of the two bits is enough to
  // make it false.
  lx::TSpellingOverDatabase spelling{
      db, [](lx::TUsageFlags f) { return (f & (lx::ufVulgar | lx::ufOffensive)) == 0; }};
  // What the not-found view offers: the stems, then the suggestions.
  std::vector<std::u16string> NotFoundWords(const std::u16string& word) {
    // Flattens the rows in their order and keeps duplicates, which do no harm because the caller
    // only asks whether the intended word is among them. It serves the hit count; the timed work
    // is in NotFoundView.
    std::vector<std::u16string> words;
    for (const lx::TNotFoundRow& row : lx::NotFoundRows(spelling.Context(), word))
      words.insert(words.end(), row.Words.begin(), row.Words.end());
    return words;
  }
};

// Owns the hunspell handle from construction to destruction. The benchmarks capture the object by
// reference, so the handle is destroyed once.
struct THunspell {
  THunspell() : handle(Hunspell_create(kHunspellAff, kHunspellDic)) {}
  ~THunspell() { Hunspell_destroy(handle); }
  std::vector<std::string> Suggest(const std::string& word) {
    char** list = nullptr;
    const int n = Hunspell_suggest(handle, &list, word.c_str());
    // The strings are copied here because the next call frees hunspell's list. A count of zero or
    // less gives an empty range: with n = 0 and list still null, the vector is built from null to
    // null and stays empty.
    std::vector<std::string> words(list, list + std::max(n, 0));
    Hunspell_free_list(handle, &list, n);
    return words;
  }
  Hunhandle* handle;
};

std::vector<std::u16string> Misspelt() {
  std::vector<std::u16string> words;
  for (const TMisspelling& m : kMisspellings) words.push_back(lx::U(m.Misspelt));
  return words;
}

// Prefixes of 3, 4 and 5 letters of the intended words, as typed before a pause.
std::vector<std::u16string> Prefixes() {
  std::vector<std::u16string> prefixes;
  // A prefix must be shorter than its word, which also guarantees that n characters are there to
  // copy. "across" gives "acr", "acro" and "acros"; "guard" gives "gua" and "guar" but not its
  // full five letters. Repeats stay in: "accommodate" and "acceptable" both give "acc".
  for (const TMisspelling& m : kMisspellings)
    for (size_t n = 3; n <= 5; ++n)
      if (std::string(m.Meant).size() > n) prefixes.push_back(lx::U(std::string(m.Meant, n)));
  return prefixes;
}

// The not-found view's work: the stem finder, then the suggester without all stages.
void NotFoundView(lx::TSpellContext& context, const std::u16string& word) {
  // Fresh lists for each call, so nothing piles up from word to word; creating and freeing them is
  // part of the measured time.
  lx::TStringList<> stems, suggestions;
  lx::FindStems(context, word, stems);
  lx::SpellingSuggestions(context, word, suggestions, false, false);
  // Using both counts keeps the results observable to the optimiser.
  benchmark::DoNotOptimize(suggestions.Count() + stems.Count());
}

void RunOverWords(benchmark::State& state, const std::vector<std::u16string>& words,
                  const std::function<void(const std::u16string&)>& work) {
  for (const auto& w : words) work(w);  // warm: the index blocks read once
  // The list must not be empty, since words[next] is read before the wrap is tested. The library
  // picks the number of iterations, so the last round may be partial: with 4 words and 10
  // iterations, the first two words run three times and the others twice.
  size_t next = 0;
  for (auto _ : state) {
    work(words[next]);
    if (++next == words.size()) next = 0;
  }
}

void BM_NotFoundView(benchmark::State& state) {
  if (!HaveDictionary()) return state.SkipWithError("the default dictionary has not been built");
  TOurs ours;
  // The temporary list lives until RunOverWords returns, so passing it by reference is enough.
  RunOverWords(state, Misspelt(),
               [&](const std::u16string& w) { NotFoundView(ours.spelling.Context(), w); });
}
BENCHMARK(BM_NotFoundView)->Unit(benchmark::kMicrosecond);

// The Spelling button's menu: every stage and the sound-alike spellings.
void BM_SpellingMenu(benchmark::State& state) {
  if (!HaveDictionary()) return state.SkipWithError("the default dictionary has not been built");
  TOurs ours;
  RunOverWords(state, Misspelt(), [&](const std::u16string& w) {
    benchmark::DoNotOptimize(lx::SpellingMenuWords(ours.spelling.Context(), w));
  });
}
BENCHMARK(BM_SpellingMenu)->Unit(benchmark::kMicrosecond);

void BM_KeywordSuggestions(benchmark::State& state) {
  if (!HaveDictionary()) return state.SkipWithError("the default dictionary has not been built");
  TOurs ours;
  // One iteration is one prefix, so the reported time is per keystroke pause and not per word of
  // the table.
  RunOverWords(state, Prefixes(), [&](const std::u16string& text) {
    benchmark::DoNotOptimize(lx::KeywordSuggestions(ours.spelling.Context(), text));
  });
}
BENCHMARK(BM_KeywordSuggestions)->Unit(benchmark::kMicrosecond);

void BM_HunspellSuggest(benchmark::State& state) {
  if (!HaveHunspell()) return state.SkipWithError("hunspell-en-us is not installed");
  THunspell hunspell;
  // The timed work includes the conversion to UTF-8 and the copying of hunspell's list into a
  // vector.
  RunOverWords(state, Misspelt(), [&](const std::u16string& w) {
    benchmark::DoNotOptimize(hunspell.Suggest(lx::Utf16ToUtf8(w)));
  });
}
BENCHMARK(BM_HunspellSuggest)->Unit(benchmark::kMicrosecond);

// The median over the words of each word's fastest of five runs, in milliseconds.
double MedianMs(const std::vector<std::u16string>& words,
                const std::function<void(const std::u16string&)>& work) {
  // An untimed pass first, so that the first timed word doesn't pay for cold caches.
  for (const auto& w : words) work(w);
  std::vector<double> times;
  for (const auto& w : words) {
    // Larger than any real time in milliseconds, so the first run replaces it.
    double best = 1e30;
    // The fastest of five runs in a row filters out interruptions by other processes.
    for (int k = 0; k < 5; ++k) {
      const auto start = std::chrono::steady_clock::now();
      work(w);
      const std::chrono::duration<double, std::milli> took =
          std::chrono::steady_clock::now() - start;
      best = std::min(best, took.count());
    }
    times.push_back(best);
  }
  // Puts the element at size / 2 in its sorted place without sorting the rest. For an even count
  // that is the upper of the two middle values: with 4 times, the third smallest. The list must
  // not be empty.
  std::nth_element(times.begin(), times.begin() + ptrdiff_t(times.size() / 2), times.end());
  return times[times.size() / 2];
}

// Lets an offer that differs from the intended word only in capitals count as a hit.
bool SameIgnoringCase(const std::u16string& a, const std::u16string& b) {
  return lx::CompareOrdinalIgnoreCase(a, b) == 0;
}

// The figures side by side: medians, their ratio, and how often the intended word is offered.
void BM_SpellingAgainstHunspell(benchmark::State& state) {
  if (!HaveDictionary() || !HaveHunspell())
    return state.SkipWithError("the default dictionary or hunspell-en-us is missing");
  TOurs ours;
  THunspell hunspell;
  const std::vector<std::u16string> misspelt = Misspelt();
  double notFound = 0, keyword = 0, theirs = 0;
  size_t ourHits = 0, theirHits = 0;
  for (auto _ : state) {
    // The times are assigned, not summed, so with more iterations the counters would show the last
    // one.
    notFound = MedianMs(misspelt,
                        [&](const std::u16string& w) { NotFoundView(ours.spelling.Context(), w); });
    keyword = MedianMs(Prefixes(), [&](const std::u16string& text) {
      benchmark::DoNotOptimize(lx::KeywordSuggestions(ours.spelling.Context(), text));
    });
    theirs = MedianMs(misspelt, [&](const std::u16string& w) {
      benchmark::DoNotOptimize(hunspell.Suggest(lx::Utf16ToUtf8(w)));
    });
    // Reset in each iteration, so that a share can't exceed 1 if the iteration count is raised.
    ourHits = theirHits = 0;
    for (const TMisspelling& m : kMisspellings) {
      const std::u16string meant = lx::U(m.Meant);
      const auto offered = ours.NotFoundWords(lx::U(m.Misspelt));
      // any_of adds 0 or 1, so a word offered twice still counts once. This check runs outside
      // MedianMs and leaves the medians alone.
      ourHits += std::any_of(offered.begin(), offered.end(),
                             [&](const std::u16string& w) { return SameIgnoringCase(w, meant); });
      const auto suggested = hunspell.Suggest(m.Misspelt);
      theirHits += std::any_of(suggested.begin(), suggested.end(), [&](const std::string& w) {
        return SameIgnoringCase(lx::U(w), meant);
      });
    }
  }
  // A double, so that the shares below aren't cut to whole numbers: 3 hits of 4 give 0.75.
  const double n = double(kMisspellings.size());
  state.counters["not_found_ms"] = notFound;
  state.counters["keyword_ms"] = keyword;
  state.counters["hunspell_ms"] = theirs;
  // Below 1 means our view is faster: 0.5 ms against 2 ms gives 0.25. A zero hunspell time gives 0
  // instead of a division by zero.
  state.counters["ratio"] = theirs > 0 ? notFound / theirs : 0;
  state.counters["our_share"] = double(ourHits) / n;
  state.counters["hunspell_share"] = double(theirHits) / n;
  std::printf(
      "spelling: not-found view (stems and suggestions) median %.3f ms; keyword box (prefixes of "
      "3-5 letters) median %.3f ms\n"
      "spelling: hunspell suggestions median %.3f ms; ratio Lexorin / hunspell %.3f\n"
      "spelling: intended word offered for %zu of %zu misspellings (%.0f%%), hunspell %zu "
      "(%.0f%%)\n",
      notFound, keyword, theirs, theirs > 0 ? notFound / theirs : 0.0, ourHits,
      kMisspellings.size(), 100.0 * double(ourHits) / n, theirHits, 100.0 * double(theirHits) / n);
}
// One iteration is enough because MedianMs repeats each word itself, once to warm up and five
// times on the clock. The benchmark's own time column covers that whole pass, so the counters hold
// the figures to compare.
BENCHMARK(BM_SpellingAgainstHunspell)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
