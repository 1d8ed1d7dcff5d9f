// Index load and index lookups on a generated dictionary file of about 150,000 words: the words
// of WordNet's index files when they are installed (otherwise made-up words), written with the
// engine's own writers at three block sizes. WordNet's own index lookup on the same words runs
// beside ours when its library is installed. Beside them, the index load of the default
// dictionary and its size against WordNet's files.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "common/stream.h"
#include "common/utf8.h"
#include "engine/compressor.h"
#include "engine/database.h"
#include "engine/index_lookup.h"
#include "engine/search_key.h"
#include "engine/token_table_builder.h"
#include "engine/word_record.h"

#ifdef LX_HAVE_WORDNET
#include <wn.h>
#endif

namespace {

using lx::TWordTypes;

struct TSourceWord {
  std::string Utf8;  // as WordNet spells it, with "_" for blanks
  TWordTypes Types = 0;
};

const char* const kWordNetDir = LX_WORDNET_DIR;

// One entry per lemma of WordNet's four index files, or made-up words without them.
const std::vector<TSourceWord>& SourceWords() {
  static const std::vector<TSourceWord> words = [] {
    std::map<std::string, TWordTypes> types;
    const char* files[] = {"index.noun", "index.verb", "index.adj", "index.adv"};
    for (int t = 0; t < 4; ++t) {
      std::ifstream in(std::string(kWordNetDir) + "/" + files[t]);
      std::string line;
      while (std::getline(in, line)) {
        if (line.empty() || line[0] == ' ') continue;  // the licence at the top
        types[line.substr(0, line.find(' '))] |= TWordTypes(1u << t);
      }
    }
    // Without WordNet's files, as many made-up words.
    const bool madeUp = types.empty();
    std::mt19937 rng(42);
    while (madeUp && types.size() < 147000) {
      std::string w;
      const int n = 3 + int(rng() % 9);
      for (int i = 0; i < n; ++i) w += char('a' + rng() % 26);
      types[w] |= 1;
    }
    std::vector<TSourceWord> out;
    for (auto& [w, t] : types) out.push_back({w, t});
    return out;
  }();
  return words;
}

std::u16string DisplayForm(const std::string& wordNet) {
  std::string s = wordNet;
  std::replace(s.begin(), s.end(), '_', ' ');
  return lx::Utf8ToUtf16(s);
}

// Writes the dictionary once per block size: dummy synset sections, one word record per word
// (one synset offset per word type), the blocks and the index section.
std::string DatabaseFile(int entriesPerBlock) {
  static std::map<int, std::string> made;
  auto& path = made[entriesPerBlock];
  if (!path.empty()) return path;
  path = (std::filesystem::temp_directory_path() /
          ("lexorin_index_bench_" + std::to_string(entriesPerBlock) + ".lx6"))
             .string();

  const auto& words = SourceWords();
  std::vector<std::string> samples;
  for (size_t i = 0; i < words.size(); i += 100) {
    std::string text;
    for (size_t j = i; j < std::min(words.size(), i + 100); ++j) text += words[j].Utf8 + ";";
    samples.push_back(text);
  }
  lx::TLXDatabase db;
  db.Compressor().SetTable(lx::ChooseTokenTable(samples));
  db.NewIndex();
  lx::TFileStream out(lx::U(path), lx::TFileStream::Mode::Create);
  const std::vector<uint8_t> synsets(13 * 64, 0);
  out.Write(synsets.data(), synsets.size());
  for (int i = 0; i < 13; ++i) db.Trailer.SectionEnd[size_t(i)] = (i + 1) * 64;
  db.Trailer.WordRecordBase = int32_t(out.Position());
  std::vector<lx::TIndexEntryData> entries;
  entries.reserve(words.size());
  for (const auto& w : words) {
    lx::TWordRootRef record = lx::TWordRootInfo::Create();
    for (int t = 0; t < 4; ++t)
      if (w.Types & (1u << t)) record->SynsetOffsets.push_back(t * 64);
    const int32_t pointer = int32_t(out.Position()) - db.Trailer.WordRecordBase;
    record->SaveToStream(out);
    entries.push_back({DisplayForm(w.Utf8), 0, pointer, w.Types});
  }
  db.IndexLookup()->SaveBlocks(out, entries, entriesPerBlock);
  db.SaveIndex(out);
  out.Close();
  return path;
}

// The words to look up, in a fixed random order.
const std::vector<size_t>& LookupOrder() {
  static const std::vector<size_t> order = [] {
    std::vector<size_t> o(SourceWords().size());
    for (size_t i = 0; i < o.size(); ++i) o[i] = i;
    std::shuffle(o.begin(), o.end(), std::mt19937(7));
    return o;
  }();
  return order;
}

void BM_LoadIndex(benchmark::State& state) {
  const std::string path = DatabaseFile(int(state.range(0)));
  for (auto _ : state) {
    lx::TLXDatabase db;
    db.SetFileName(lx::U(path));
    db.LoadIndex();
    benchmark::DoNotOptimize(db.IndexLookup()->BlockKeys.Count());
  }
  lx::TLXDatabase db;
  db.SetFileName(lx::U(path));
  db.LoadIndex();
  state.counters["blocks"] = db.IndexLookup()->BlockKeys.Count();
  state.counters["words"] = double(SourceWords().size());
}
BENCHMARK(BM_LoadIndex)->Arg(64)->Arg(128)->Arg(256)->Unit(benchmark::kMillisecond);

// The index load of the default dictionary the build makes from WordNet, and the size of that
// file against WordNet's data and index files (the goal is 40 % or less).
void BM_LoadIndexOfDefaultDictionary(benchmark::State& state) {
  if (!std::filesystem::exists(LX_DICTIONARY)) {
    state.SkipWithError("the default dictionary has not been built");
    return;
  }
  for (auto _ : state) {
    lx::TLXDatabase db;
    db.SetFileName(lx::U(LX_DICTIONARY));
    db.LoadIndex();
    benchmark::DoNotOptimize(db.IndexLookup()->BlockKeys.Count());
  }
  double wordNet = 0;
  for (const char* kind : {"data", "index"})
    for (const char* type : {"noun", "verb", "adj", "adv"})
      wordNet +=
          double(std::filesystem::file_size(std::string(kWordNetDir) + "/" + kind + "." + type));
  const double ours = double(std::filesystem::file_size(LX_DICTIONARY));
  state.counters["lx6_MB"] = ours / 1e6;
  state.counters["wordnet_MB"] = wordNet / 1e6;
  state.counters["percent"] = 100 * ours / wordNet;
}
BENCHMARK(BM_LoadIndexOfDefaultDictionary)->Unit(benchmark::kMillisecond);

// Decoding one block from its stored bytes, the work of a cache miss beside the read.
void BM_DecodeBlock(benchmark::State& state) {
  lx::TLXDatabase db;
  db.SetFileName(lx::U(DatabaseFile(int(state.range(0)))));
  db.LoadIndex();
  lx::TIndexLookup& index = *db.IndexLookup();
  const int middle = index.BlockKeys.Count() / 2;
  std::u16string key;
  int32_t offset = 0, length = 0;
  index.FindBlock(index.BlockKeys[middle], key, offset, length);
  std::vector<uint8_t> bytes(static_cast<size_t>(length));
  lx::TDatabaseOpenScope open(db);
  open.Stream().Seek(db.Trailer.BlockBase + offset);
  open.Stream().ReadExact(bytes.data(), bytes.size());
  lx::TIndexDiskRec block;
  for (auto _ : state) block.Parse(bytes, db.Compressor());
  state.counters["entries"] = block.Count();
  state.counters["bytes"] = double(length);
}
BENCHMARK(BM_DecodeBlock)->Arg(64)->Arg(128)->Arg(256);

// One word as a lookup meets it: its block (from the cache or the file), its entry, its record.
bool LookUp(lx::TLXDatabase& db, lx::TStream& stream, const std::u16string& word) {
  lx::TIndexLookup& index = *db.IndexLookup();
  const std::u16string key = lx::MakeSearchKey(word);
  index.LoadBlock(key, stream);
  lx::TIndexDiskRec& block = index.Current();
  for (int i = block.IndexOfKey(key); i >= 0 && i < block.Count() && block.Entries[i] == key; ++i) {
    if (block.GetRec(i).Word == word) {
      block.GetRec(i).LoadRootInfo(stream, db.Trailer.WordRecordBase);
      return true;
    }
  }
  return false;
}

void RunLookups(benchmark::State& state, const std::vector<std::u16string>& words) {
  lx::TLXDatabase db;
  db.SetFileName(lx::U(DatabaseFile(int(state.range(0)))));
  db.LoadIndex();
  lx::TDatabaseOpenScope open(db);
  size_t next = 0, found = 0;
  for (auto _ : state) {
    found += LookUp(db, open.Stream(), words[next]);
    if (++next == words.size()) next = 0;
  }
  state.SetItemsProcessed(int64_t(state.iterations()));
  if (found == 0) state.SkipWithError("no word found");
}

// Words spread over the whole index: nearly every lookup misses the 12-block cache.
void BM_LookupAnyWord(benchmark::State& state) {
  std::vector<std::u16string> words;
  for (size_t i : LookupOrder()) words.push_back(DisplayForm(SourceWords()[i].Utf8));
  RunLookups(state, words);
}
BENCHMARK(BM_LookupAnyWord)->Arg(64)->Arg(128)->Arg(256);

// Words of a few neighbouring blocks, as a reader's lookups and their base forms often are.
void BM_LookupNearbyWords(benchmark::State& state) {
  const auto& source = SourceWords();
  std::vector<std::u16string> words;
  const size_t start = source.size() / 2, span = size_t(state.range(0)) * 8;
  for (size_t i : LookupOrder())
    if (i >= start && i < start + span) words.push_back(DisplayForm(source[i].Utf8));
  RunLookups(state, words);
}
BENCHMARK(BM_LookupNearbyWords)->Arg(64)->Arg(128)->Arg(256);

// The "Nearest" list of 500 words on each side.
void BM_NearestWordList(benchmark::State& state) {
  lx::TLXDatabase db;
  db.SetFileName(lx::U(DatabaseFile(int(state.range(0)))));
  db.LoadIndex();
  const auto& order = LookupOrder();
  size_t next = 0;
  for (auto _ : state) {
    lx::TIndexStringList list;
    benchmark::DoNotOptimize(db.IndexLookup()->GetWordList(
        list, 500, DisplayForm(SourceWords()[order[next]].Utf8), false));
    if (++next == order.size()) next = 0;
  }
}
BENCHMARK(BM_NearestWordList)->Arg(128)->Unit(benchmark::kMicrosecond);

#ifdef LX_HAVE_WORDNET
// WordNet's library on the same words in the same order: the index line of the word's first
// part of speech, found by binary search in the index file and parsed into its synset offsets.
void BM_WordNetIndexLookup(benchmark::State& state) {
  if (wninit() != 0) {
    state.SkipWithError("WordNet's data files are missing");
    return;
  }
  std::vector<std::pair<std::string, int>> words;
  for (size_t i : LookupOrder()) {
    const TSourceWord& w = SourceWords()[i];
    for (int t = 0; t < 4; ++t) {
      if (w.Types & (1u << t)) {
        const int pos[] = {NOUN, VERB, ADJ, ADV};
        words.emplace_back(w.Utf8, pos[t]);
        break;
      }
    }
  }
  size_t next = 0, found = 0;
  for (auto _ : state) {
    IndexPtr idx = index_lookup(words[next].first.data(), words[next].second);
    found += idx != nullptr;
    if (idx) free_index(idx);
    if (++next == words.size()) next = 0;
  }
  state.SetItemsProcessed(int64_t(state.iterations()));
  if (found == 0) state.SkipWithError("no word found");
}
BENCHMARK(BM_WordNetIndexLookup);
#endif

}  // namespace
