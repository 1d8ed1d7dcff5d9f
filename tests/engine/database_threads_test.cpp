// Lookups on several database objects at once, one thread each, as windows on several threads
// make them: each object expands its texts with its own token table, so every thread's results
// must be those of a lookup made alone, whatever the other threads load or read meanwhile.
#include <gtest/gtest.h>

#include <atomic>
#include <exception>
#include <string>
#include <thread>
#include <vector>

#include "common/errors.h"
#include "common/text_file.h"
#include "common/utf8.h"
#include "engine/database.h"
#include "engine/word_lookup.h"
#include "tests/engine/fixture_db.h"
#include "tests/test_support.h"
#include "tools/lx6build/text_source.h"

namespace lx {
namespace {

using TWords = std::vector<std::u16string>;

// One dictionary file and the words looked up in it.
struct TDictionary {
  std::u16string Path;
  TWords Words;
};

std::string Joined(const TStringList<TUsageFlags>& list) {
  std::string text;
  for (int i = 0; i < list.Count(); ++i) text += Utf16ToUtf8(list[i]) + ";";
  return text;
}

// Everything a lookup window asks of a database for one word, as text: the senses with their
// texts and relation types, the records of the words found, the related words, the Nearest list
// and whether the plural exists. Errors are part of the result.
std::string Describe(TLXDatabase& db, const std::u16string& word) {
  std::string out;
  try {
    db.LookupWord(word);
    TWordLookup& result = db.WordLookup();
    for (int i = 0; i < result.Senses().Count(); ++i) {
      const TSynset& s = result.GetSense(i);
      out += Utf16ToUtf8(s.KeyWord) + " " + Joined(s.Words) + " {" + Utf16ToUtf8(s.Label) + "} " +
             Utf16ToUtf8(s.Gloss);
      for (int k = 0; k < s.Examples.Count(); ++k) out += " | " + Utf16ToUtf8(s.Examples[k]);
      // Targets are file offsets, which differ between files; the related words show them.
      for (const TSynsetRelation& r : s.Relations) out += ' ' + std::to_string(r.RelType);
      out += "\n";
    }
    for (int i = 0; i < result.FoundWords().Count(); ++i)
      out += "found " + Utf16ToUtf8(result.FoundWords()[i]) + " " +
             Utf16ToUtf8(result.GetWordRecord(i).Pronunciation) + "\n";
    out += "related " + Joined(result.GetRelatedWordsSet(0x1FFF)) + "\n";
    TStringList<TUsageFlags> nearest;
    const int at = db.IndexLookup()->GetWordList(nearest, 6, word, false);
    out += "nearest " + std::to_string(at) + " " + Joined(nearest) + "\n";
    out += db.WordExists(word + u"s") ? "plural\n" : "no plural\n";
  } catch (const ELXError& e) {
    out += std::string("error ") + e.what() + "\n";
  }
  return out;
}

std::vector<std::string> DescribeAll(const TDictionary& dictionary) {
  TLXDatabase db;
  db.SetFileName(dictionary.Path);
  std::vector<std::string> results;
  for (const std::u16string& word : dictionary.Words) results.push_back(Describe(db, word));
  return results;
}

// The same few senses, with relations between them, written under a given token table.
std::u16string FixtureFile(const std::u16string& name, std::vector<TTokenEntry> tokens) {
  enum { kDog, kCanine, kPuppy, kCat, kHot, kCold, kMouse };
  fixture::TOptions options;
  options.EntriesPerBlock = 2;
  options.Tokens = std::move(tokens);
  options.MorphTexts[0] = "\nmouse,mice\n";
  options.Synsets = {
      {wtNoun, u"dog;domestic dog:a member of the genus Canis\nthe dog barked",
       {{rtTypeOf, kCanine}, {rtTypes, kPuppy}}},
      {wtNoun, u"canine;canid:a mammal with long jaws", {{rtTypes, kDog}}},
      {wtNoun, u"puppy:a young dog", {{rtTypeOf, kDog}}},
      {wtNoun, u"cat;true cat:{pets}a feline mammal of the house"},
      {wtAdjective, u"hot;heated:high in temperature", {{rtAntonyms, kCold}}},
      {wtAdjective, u"cold;frigid:low in temperature", {{rtAntonyms, kHot}}},
      {wtNoun, u"mouse:a small rodent"},
  };
  auto word = [](std::u16string w, TWordType type, std::vector<int> senses) {
    fixture::TWord entry(std::move(w), WordTypeBit(type));
    entry.Senses = std::move(senses);
    return entry;
  };
  const std::u16string path = TempPath(name);
  fixture::Write(path,
                 {word(u"dog", wtNoun, {kDog}), word(u"domestic dog", wtNoun, {kDog}),
                  word(u"canine", wtNoun, {kCanine}), word(u"puppy", wtNoun, {kPuppy}),
                  word(u"cat", wtNoun, {kCat}), word(u"hot", wtAdjective, {kHot}),
                  word(u"cold", wtAdjective, {kCold}), word(u"mouse", wtNoun, {kMouse})},
                 options);
  return path;
}

const TWords kFixtureWords = {u"dog",  u"dogs", u"canine", u"puppies", u"cat", u"cats",
                              u"hot",  u"cold", u"mice",   u"mouse's", u"zebra"};

// The default dictionary the native tree builds from WordNet, when it is there.
const TWords kWordNetWords = {u"dog",      u"run",   u"happy",   u"mice",  u"walks",  u"better",
                              u"went",     u"geese", u"colour",  u"bank",  u"set",    u"light",
                              u"children", u"was",   u"analyses", u"cats", u"hotter", u"dog's",
                              u"quickly",  u"aardvark", u"zymurgy", u"qwzx"};

TEST(DatabaseThreads, LookupsOnSeveralDatabasesAtOnceGiveWhatEachGivesAlone) {
  // Two files of the same senses under token tables whose codes stand for different texts: an
  // object that expanded with the other's table would read other words.
  std::vector<TDictionary> dictionaries = {
      {FixtureFile(u"threads_a.lx6", {{1, "the "}, {2, "dog"}, {3, "al"}, {4, "in"}}),
       kFixtureWords},
      {FixtureFile(u"threads_b.lx6", {{1, "dog"}, {2, "in"}, {3, "the "}, {4, "mal"}}),
       kFixtureWords},
  };
  const std::u16string basic = TempPath(u"threads_basic.lx6");
  wordnet::BuildTextDictionary(LX_FIXTURE_DIR "/dictionary/basic.txt", basic);
  dictionaries.push_back({basic, {u"dog", u"dogs", u"colour", u"color", u"cat", u"puppy",
                                  u"doggy", u"chase", u"frump", u"mice", u"went", u"cow"}});
  const std::u16string wordNet = U(LX_BUILD_DIR "/data/lexo.lx6");
  if (FileExists(wordNet)) dictionaries.push_back({wordNet, kWordNetWords});

  std::vector<std::vector<std::string>> expected;
  for (const TDictionary& d : dictionaries) expected.push_back(DescribeAll(d));
  {
    TLXDatabase a, b;
    a.SetFileName(dictionaries[0].Path);
    b.SetFileName(dictionaries[1].Path);
    a.LoadIndex();
    b.LoadIndex();
    ASSERT_FALSE(a.Compressor().SameTable(b.Compressor()));
  }
  ASSERT_EQ(expected[0], expected[1]) << "the same senses under either table";
  ASSERT_NE(expected[0][0].find("a member of the genus Canis"), std::string::npos);

  // Two threads per file, each with a fresh database object every round, so that indexes load
  // while other threads look words up; each round starts at another word.
  constexpr int kThreadsPerFile = 2;
  constexpr int kRounds = 12;
  struct TOutcome {
    int Mismatches = 0;
    std::string First;
  };
  std::vector<TOutcome> outcomes(dictionaries.size() * kThreadsPerFile);
  std::atomic<int> waiting{int(outcomes.size())};
  std::vector<std::thread> threads;
  for (size_t t = 0; t < outcomes.size(); ++t) {
    threads.emplace_back([&, t] {
      const size_t file = t / kThreadsPerFile;
      const TDictionary& d = dictionaries[file];
      TOutcome& outcome = outcomes[t];
      // All start together, so that the loads and lookups overlap.
      waiting.fetch_sub(1);
      while (waiting.load() > 0) std::this_thread::yield();
      try {
        for (int round = 0; round < kRounds; ++round) {
          TLXDatabase db;
          db.SetFileName(d.Path);
          for (size_t k = 0; k < d.Words.size(); ++k) {
            const size_t w = (k + t + size_t(round)) % d.Words.size();
            const std::string got = Describe(db, d.Words[w]);
            if (got == expected[file][w]) continue;
            if (outcome.Mismatches++ == 0)
              outcome.First = Utf16ToUtf8(d.Words[w]) + ":\n" + got + "instead of\n" +
                              expected[file][w];
          }
        }
      } catch (const std::exception& e) {
        ++outcome.Mismatches;
        outcome.First = e.what();
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  for (size_t t = 0; t < outcomes.size(); ++t)
    EXPECT_EQ(outcomes[t].Mismatches, 0)
        << Utf16ToUtf8(dictionaries[t / kThreadsPerFile].Path) << "\n" << outcomes[t].First;
}

}  // namespace
}  // namespace lx
