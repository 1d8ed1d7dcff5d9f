// Whole word lookups (index search, base forms, word records, synsets, sense order) on a
// dictionary file generated from WordNet's data and index files: about 147,000 words and 117,000
// synsets with their glosses and relations, written with the engine's own writers.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "common/stream.h"
#include "common/utf8.h"
#include "engine/compressor.h"
#include "engine/database.h"
#include "engine/index_lookup.h"
#include "engine/relation_coding.h"
#include "engine/synset.h"
#include "engine/token_table_builder.h"
#include "engine/word_lookup.h"
#include "engine/word_record.h"

#ifdef LX_HAVE_WORDNET
#include <wn.h>

#include <cstring>
#endif

namespace {

const char* const kWordNetDir = "/usr/share/wordnet";

struct TSourceRelation {
  lx::TRelationType Type;
  std::string Target;  // "pos:offset" of WordNet
  uint8_t SourceWordNo, TargetWordNo;
};

struct TSourceSynset {
  lx::TWordType Type;
  std::string Text;  // words;words:gloss
  std::vector<TSourceRelation> Relations;
};

// WordNet's pointer symbols as the relation types of our files; others are left out.
bool MapPointer(const std::string& symbol, lx::TRelationType& type) {
  static const std::map<std::string, lx::TRelationType> map = {
      {"!", lx::rtAntonyms}, {"=", lx::rtAttribs},    {"+", lx::rtDerived}, {"%m", lx::rtParts},
      {"%s", lx::rtParts},   {"%p", lx::rtParts},     {"@", lx::rtTypeOf},  {"@i", lx::rtTypeOf},
      {"~", lx::rtTypes},    {"~i", lx::rtTypes},     {"#m", lx::rtPartOf}, {"#s", lx::rtPartOf},
      {"#p", lx::rtPartOf},  {"<", lx::rtParticiple}, {"^", lx::rtSeeAlso}, {";c", lx::rtTopic},
      {"-c", lx::rtOnTopic}, {"&", lx::rtSimilar}};
  const auto it = map.find(symbol);
  if (it == map.end()) return false;
  type = it->second;
  return true;
}

std::string Spaced(std::string word) {
  std::replace(word.begin(), word.end(), '_', ' ');
  // Adjective position markers: "(a)", "(p)", "(ip)".
  const size_t paren = word.find('(');
  if (paren != std::string::npos) word.erase(paren);
  return word;
}

struct TSource {
  std::map<std::string, TSourceSynset> Synsets;  // by "pos:offset"
  // Lemma -> WordNet synset keys in index order, noun first.
  std::map<std::string, std::vector<std::string>> Words;
  std::map<std::string, lx::TWordTypes> Types;
};

const TSource& Source() {
  static const TSource source = [] {
    TSource s;
    const struct {
      const char* name;
      char pos;
      lx::TWordType type;
    } files[] = {{"noun", 'n', lx::wtNoun},
                 {"verb", 'v', lx::wtVerb},
                 {"adj", 'a', lx::wtAdjective},
                 {"adv", 'r', lx::wtAdverb}};
    for (const auto& f : files) {
      std::ifstream data(std::string(kWordNetDir) + "/data." + f.name);
      std::string line;
      while (std::getline(data, line)) {
        if (line.empty() || line[0] == ' ') continue;
        const size_t bar = line.find(" | ");
        std::istringstream in(line.substr(0, bar));
        std::string offset, lexFile, ssType, count;
        in >> offset >> lexFile >> ssType >> count;
        TSourceSynset synset{f.type, {}, {}};
        const int words = std::stoi(count, nullptr, 16);
        for (int k = 0; k < words; ++k) {
          std::string word, lexId;
          in >> word >> lexId;
          if (k) synset.Text += ';';
          synset.Text += Spaced(word);
        }
        int pointers = 0;
        in >> pointers;
        for (int k = 0; k < pointers; ++k) {
          std::string symbol, target, pos, numbers;
          in >> symbol >> target >> pos >> numbers;
          lx::TRelationType type;
          if (!MapPointer(symbol, type)) continue;
          const int source = std::stoi(numbers.substr(0, 2), nullptr, 16);
          const int targetNo = std::stoi(numbers.substr(2, 2), nullptr, 16);
          const char p = pos[0] == 's' ? 'a' : pos[0];
          synset.Relations.push_back({type, std::string(1, p) + ":" + target,
                                      uint8_t(source <= 27 ? source : 0),
                                      uint8_t(source <= 27 && targetNo <= 27 ? targetNo : 0)});
        }
        std::string gloss = bar == std::string::npos ? "" : line.substr(bar + 3);
        while (!gloss.empty() && gloss.back() == ' ') gloss.pop_back();
        synset.Text += ":" + gloss;
        s.Synsets[std::string(1, f.pos) + ":" + offset] = std::move(synset);
      }
      std::ifstream index(std::string(kWordNetDir) + "/index." + f.name);
      while (std::getline(index, line)) {
        if (line.empty() || line[0] == ' ') continue;
        std::istringstream in(line);
        std::string lemma, pos;
        int senses = 0, pointerCount = 0;
        in >> lemma >> pos >> senses >> pointerCount;
        std::string skip;
        for (int k = 0; k < pointerCount + 2; ++k) in >> skip;
        for (int k = 0; k < senses; ++k) {
          std::string offset;
          in >> offset;
          s.Words[lemma].push_back(std::string(1, f.pos) + ":" + offset);
        }
        s.Types[lemma] |= lx::WordTypeBit(f.type);
      }
    }
    return s;
  }();
  return source;
}

lx::TSynset MakeSynset(const TSourceSynset& source, const std::map<std::string, int32_t>& offsets) {
  lx::TSynset s;
  s.SetText(lx::Utf8ToUtf16(source.Text));
  for (const TSourceRelation& r : source.Relations) {
    const auto it = offsets.find(r.Target);
    lx::TSynsetRelation relation;
    relation.RelType = r.Type;
    relation.Target = it == offsets.end() ? 0 : uint32_t(it->second);
    relation.SourceWordNo = r.SourceWordNo;
    relation.TargetWordNo = r.TargetWordNo;
    s.Relations.push_back(relation);
  }
  return s;
}

// Writes the dictionary once per process: synsets by word type, word records, index blocks of
// 128 entries, the index section with the regular morphology.
const std::string& DatabaseFile() {
  static const std::string path = [] {
    const TSource& source = Source();
    std::vector<std::string> samples;
    for (const auto& [key, synset] : source.Synsets) samples.push_back(synset.Text);
    for (const auto& [word, types] : source.Types) samples.push_back(Spaced(word) + ";");
    lx::GlobalCompressor().SetTable(lx::ChooseTokenTable(samples));

    // Record sizes do not depend on the targets, so one pass without them finds every offset.
    std::vector<std::pair<std::string, const TSourceSynset*>> order;
    for (const auto& [key, synset] : source.Synsets) order.emplace_back(key, &synset);
    std::stable_sort(order.begin(), order.end(),
                     [](const auto& a, const auto& b) { return a.second->Type < b.second->Type; });
    std::map<std::string, int32_t> offsets;
    std::vector<lx::TSynset> synsets;
    lx::TLXDatabase db;
    db.NewIndex();
    int32_t at = 0;
    size_t next = 0;
    for (int type = 0; type < lx::WordTypeCount; ++type) {
      for (; next < order.size() && order[next].second->Type == type; ++next) {
        lx::TMemoryStream sizing;
        offsets[order[next].first] = at;
        at += int32_t(MakeSynset(*order[next].second, {}).SaveToStream(sizing));
      }
      db.Trailer.SectionEnd[size_t(type)] = at;
    }

    const std::string file =
        (std::filesystem::temp_directory_path() / "lexorin_lookup_bench.lx6").string();
    lx::TFileStream out(lx::U(file), lx::TFileStream::Mode::Create);
    for (const auto& [key, synset] : order) MakeSynset(*synset, offsets).SaveToStream(out);
    db.Trailer.WordRecordBase = int32_t(out.Position());
    std::vector<lx::TIndexEntryData> entries;
    for (const auto& [lemma, keys] : source.Words) {
      lx::TWordRootRef record = lx::TWordRootInfo::Create();
      for (const std::string& key : keys) record->SynsetOffsets.push_back(offsets.at(key));
      const int32_t pointer = int32_t(out.Position()) - db.Trailer.WordRecordBase;
      record->SaveToStream(out);
      entries.push_back({lx::Utf8ToUtf16(Spaced(lemma)), 0, pointer, source.Types.at(lemma)});
    }
    db.IndexLookup()->SaveBlocks(out, entries, 128);
    db.SaveIndex(out);
    out.Close();
    return file;
  }();
  return path;
}

void RunLookups(benchmark::State& state, const std::vector<std::u16string>& words) {
  if (Source().Synsets.empty()) {
    state.SkipWithError("WordNet's data files are not installed");
    return;
  }
  lx::TLXDatabase db;
  db.SetFileName(lx::U(DatabaseFile()));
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
  state.counters["words"] = double(Source().Words.size());
  state.counters["synsets"] = double(Source().Synsets.size());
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
  for (const auto& [lemma, synsets] : Source().Words)
    if (k++ % 37 == 0) words.push_back(lx::Utf8ToUtf16(Spaced(lemma)));
  RunLookups(state, words);
}
BENCHMARK(BM_LookupManyWords)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMicrosecond);

// One synset read from the open file: the floor of each sense a lookup adds.
void BM_ReadSynsetFromFile(benchmark::State& state) {
  if (Source().Synsets.empty()) {
    state.SkipWithError("WordNet's data files are not installed");
    return;
  }
  lx::TLXDatabase db;
  db.SetFileName(lx::U(DatabaseFile()));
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
// WordNet's library on the same words: for each part of speech, the word's index line and every
// synset it names, then the same for each base form its morphology proposes.
size_t WordNetLookup(const std::string& word) {
  std::string text = word;
  size_t senses = 0;
  auto readAll = [&senses](char* w, int pos) {
    IndexPtr index = index_lookup(w, pos);
    if (!index) return;
    for (int k = 0; k < index->off_cnt; ++k) {
      if (SynsetPtr synset = read_synset(pos, index->offset[k], w)) {
        ++senses;
        free_synset(synset);
      }
    }
    free_index(index);
  };
  for (int pos = NOUN; pos <= ADV; ++pos) {
    readAll(text.data(), pos);
    for (char* base = morphstr(text.data(), pos); base; base = morphstr(nullptr, pos))
      if (std::strcmp(base, text.c_str()) != 0) readAll(base, pos);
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
#endif

}  // namespace
