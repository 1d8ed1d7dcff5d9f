// Whole word lookups (index search, base forms, word records, synsets, sense order) on the
// default dictionary, which the build makes from WordNet's data and index files (about 147,000
// words and 117,000 synsets with their glosses and relations), against WordNet's own library on
// the same words.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "common/utf8.h"
#include "engine/database.h"
#include "engine/synset.h"
#include "engine/word_lookup.h"

#ifdef LX_HAVE_WORDNET
#include <wn.h>

#include <cstring>
#endif

namespace {

const char* const kWordNetDir = LX_WORDNET_DIR;

bool HaveDictionary() { return std::filesystem::exists(LX_DICTIONARY); }

// Every lemma of WordNet's four index files once, as WordNet writes it ("ice_cream").
const std::vector<std::string>& WordNetLemmas() {
  static const std::vector<std::string> lemmas = [] {
    std::set<std::string> all;
    for (const char* name : {"index.noun", "index.verb", "index.adj", "index.adv"}) {
      std::ifstream in(std::string(kWordNetDir) + "/" + name);
      for (std::string line; std::getline(in, line);)
        if (!line.empty() && line[0] != ' ') all.insert(line.substr(0, line.find(' ')));
    }
    return std::vector<std::string>(all.begin(), all.end());
  }();
  return lemmas;
}

std::u16string OurSpelling(std::string wordNet) {
  std::replace(wordNet.begin(), wordNet.end(), '_', ' ');
  return lx::U(wordNet);
}

void RunLookups(benchmark::State& state, const std::vector<std::u16string>& words) {
  if (!HaveDictionary()) {
    state.SkipWithError("the default dictionary has not been built");
    return;
  }
  lx::TLXDatabase db;
  db.SetFileName(lx::U(LX_DICTIONARY));
  db.LoadIndex();
  // Once round, so that every block they need is in the cache.
  for (const auto& w : words) db.LookupWord(w);
  size_t next = 0, senses = 0;
  for (auto _ : state) {
    db.LookupWord(words[next]);
    senses += size_t(db.WordLookup().Senses().Count());
    if (++next == words.size()) next = 0;
  }
  state.counters["senses"] = double(senses) / double(std::max<size_t>(state.iterations(), 1));
}

const std::vector<std::u16string> kFoundWords = {u"serendipity", u"dog", u"table", u"walks"};
const std::vector<std::u16string> kMissingWords = {u"zorbled", u"quaxes", u"snurfing", u"blickier"};

// Words found in the index, each from a block already in the cache.
void BM_LookupWordInCachedBlock(benchmark::State& state) {
  const std::u16string& word = kFoundWords[size_t(state.range(0))];
  RunLookups(state, {word});
  state.SetLabel(lx::Utf16ToUtf8(word));
}
BENCHMARK(BM_LookupWordInCachedBlock)
    ->DenseRange(0, 3)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMicrosecond);

// Words that are not in the index, each with its three base-form passes.
void BM_LookupWordNotFound(benchmark::State& state) {
  const std::u16string& word = kMissingWords[size_t(state.range(0))];
  RunLookups(state, {word});
  state.SetLabel(lx::Utf16ToUtf8(word));
}
BENCHMARK(BM_LookupWordNotFound)
    ->DenseRange(0, 3)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMicrosecond);

// Words spread over the whole dictionary, each looked up once a round: their index blocks, word
// records and synsets are rarely still in memory from an earlier lookup, as for a reader who
// looks up one new word after another.
void BM_LookupManyWords(benchmark::State& state) {
  std::vector<std::u16string> words;
  size_t k = 0;
  for (const std::string& lemma : WordNetLemmas())
    if (k++ % 37 == 0) words.push_back(OurSpelling(lemma));
  RunLookups(state, words);
}
BENCHMARK(BM_LookupManyWords)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMicrosecond);

// One synset read from the open file: the floor of each sense a lookup adds.
void BM_ReadSynsetFromFile(benchmark::State& state) {
  if (!HaveDictionary()) {
    state.SkipWithError("the default dictionary has not been built");
    return;
  }
  lx::TLXDatabase db;
  db.SetFileName(lx::U(LX_DICTIONARY));
  db.LoadIndex();
  lx::TDatabaseOpenScope open(db);
  db.LookupWord(u"dog");
  std::vector<int32_t> offsets;
  for (const auto& item : db.WordLookup().Senses()) offsets.push_back(item.Object->Offset);
  size_t next = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(db.ReadSynset(offsets[next]));
    if (++next == offsets.size()) next = 0;
  }
}
BENCHMARK(BM_ReadSynsetFromFile)->Repetitions(5)->ReportAggregatesOnly(true);

#ifdef LX_HAVE_WORDNET
// WordNet's library on the same words, as its own browser looks a word up: for each part of
// speech, the word and then every base form morphstr gives, each through findtheinfo_ds, which
// reads the index line and every synset it names. Returns the senses found.
size_t WordNetLookup(const std::string& word) {
  std::string text = word;
  size_t senses = 0;
  std::vector<std::string> bases;
  for (int pos = NOUN; pos <= ADV; ++pos) {
    bases.assign(1, text);
    for (char* base = morphstr(text.data(), pos); base; base = morphstr(nullptr, pos))
      if (std::strcmp(base, text.c_str()) != 0) bases.emplace_back(base);
    for (std::string& lemma : bases) {
      SynsetPtr found = findtheinfo_ds(lemma.data(), pos, OVERVIEW, ALLSENSES);
      for (SynsetPtr s = found; s; s = s->nextss) ++senses;
      if (found) free_syns(found);
    }
  }
  return senses;
}

void RunWordNetLookups(benchmark::State& state, const std::u16string& word) {
  if (wninit() != 0) {
    state.SkipWithError("WordNet's data files are missing");
    return;
  }
  const std::string text = lx::Utf16ToUtf8(word);
  WordNetLookup(text);
  size_t senses = 0;
  for (auto _ : state) senses += WordNetLookup(text);
  state.counters["senses"] = double(senses) / double(std::max<size_t>(state.iterations(), 1));
  state.SetLabel(text);
}

void BM_WordNetLookupWord(benchmark::State& state) {
  RunWordNetLookups(state, kFoundWords[size_t(state.range(0))]);
}
BENCHMARK(BM_WordNetLookupWord)
    ->DenseRange(0, 3)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMicrosecond);

void BM_WordNetLookupWordNotFound(benchmark::State& state) {
  RunWordNetLookups(state, kMissingWords[size_t(state.range(0))]);
}
BENCHMARK(BM_WordNetLookupWordNotFound)
    ->DenseRange(0, 3)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMicrosecond);

// Every WordNet lemma looked up once by us and once by WordNet's library, in the same shuffled
// order, in one run: the lookups per second of both and their ratio (the goal is 5 or more).
void BM_EveryLemmaAgainstWordNet(benchmark::State& state) {
  if (!HaveDictionary() || wninit() != 0) {
    state.SkipWithError("the default dictionary or WordNet's files are missing");
    return;
  }
  std::vector<std::string> theirs = WordNetLemmas();
  std::shuffle(theirs.begin(), theirs.end(), std::mt19937(7));
  std::vector<std::u16string> ours;
  for (const std::string& w : theirs) ours.push_back(OurSpelling(w));

  lx::TLXDatabase db;
  db.SetFileName(lx::U(LX_DICTIONARY));
  db.LoadIndex();
  using TClock = std::chrono::steady_clock;
  double ourSeconds = 0, theirSeconds = 0;
  size_t ourSenses = 0, theirSenses = 0;
  for (auto _ : state) {
    const auto start = TClock::now();
    for (const std::u16string& w : ours) {
      db.LookupWord(w);
      ourSenses += size_t(db.WordLookup().Senses().Count());
    }
    const auto middle = TClock::now();
    for (const std::string& w : theirs) theirSenses += WordNetLookup(w);
    const auto end = TClock::now();
    ourSeconds += std::chrono::duration<double>(middle - start).count();
    theirSeconds += std::chrono::duration<double>(end - middle).count();
  }
  const double lookups = double(ours.size()) * double(state.iterations());
  state.counters["lemmas"] = double(ours.size());
  state.counters["ours_per_s"] = lookups / ourSeconds;
  state.counters["wordnet_per_s"] = lookups / theirSeconds;
  state.counters["ratio"] = theirSeconds / ourSeconds;
  state.counters["our_senses"] = double(ourSenses) / double(state.iterations());
  state.counters["wordnet_senses"] = double(theirSenses) / double(state.iterations());
}
BENCHMARK(BM_EveryLemmaAgainstWordNet)->Iterations(1)->Unit(benchmark::kSecond);
#endif

}  // namespace
