// Our lookups on the default dictionary against WordNet's own library, word by word, on a sample
// of WordNet's lemmas and inflected forms (tests/fixtures/wordnet_sample.txt, made by
// tools/make_wordnet_sample.py). For each word type both must give the same senses, compared by
// their gloss and examples, unless the difference is one of those listed with the rule that
// explains it in tests/fixtures/wordnet_differences.txt.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "common/casing.h"
#include "common/utf8.h"
#include "engine/database.h"
#include "engine/search_key.h"
#include "engine/synset.h"
#include "engine/word_lookup.h"

#ifdef LX_HAVE_WORDNET
#include <wn.h>
#endif

namespace lx {
namespace {

#ifdef LX_HAVE_WORDNET

const std::u16string kDictionary = U(LX_BUILD_DIR "/data/lexo.lx6");
constexpr const char* kWordNet = "/usr/share/wordnet";
constexpr char kTypeLetters[] = "nvar";

// The text of a sense with what only separates its pieces left out: WordNet keeps the examples
// in its gloss between quotes and semicolons (a few after a comma), we keep them apart.
std::string Comparable(std::string_view text) {
  std::string out;
  char previous = 0;
  for (char c : text) {
    if (c != ' ' && c != ';' && c != ':' && c != '"' && !(c == ',' && previous == '"')) out += c;
    previous = c;
  }
  return out;
}

struct TSense {
  std::string Spelling;  // the word of the synset through which the lookup found it
  std::string Text;      // as written, for messages
  std::string Key;       // Comparable(Text)
};
using TSenses = std::array<std::vector<TSense>, 4>;

std::string Lower(const std::string& s) { return Utf16ToUtf8(LowerCase(U(s))); }
std::u16string KeyOf(const std::string& s) { return MakeSearchKey(U(s)); }

// What a lookup found and what it tried.
struct TOurs {
  TSenses Senses;
  // The search keys of the base forms tried, by word type.
  std::array<std::set<std::u16string>, 4> Tried;
};

TOurs OurLookup(TLXDatabase& db, const std::string& word) {
  TOurs ours;
  db.IndexLookup()->OnBeforeFind = [&](std::u16string_view w, TWordTypes types, TInflectionForm) {
    if (types == AllWordTypes) return;
    for (int t = 0; t < 4; ++t)
      if (types & WordTypeBit(TWordType(t))) ours.Tried[size_t(t)].insert(MakeSearchKey(w));
  };
  db.LookupWord(U(word));
  db.IndexLookup()->OnBeforeFind = nullptr;
  for (const auto& item : db.WordLookup().Senses()) {
    const TSynset& s = *item.Object;
    EXPECT_LT(int(s.WordType), 4) << word;
    if (int(s.WordType) >= 4) continue;
    std::string text = Utf16ToUtf8(s.Gloss);
    for (const auto& example : s.Examples) text += "; \"" + Utf16ToUtf8(example.String) + "\"";
    ours.Senses[size_t(s.WordType)].push_back({Utf16ToUtf8(s.KeyWord), text, Comparable(text)});
  }
  return ours;
}

std::string WordNetWord(const char* word) {
  std::string w(word);
  w = w.substr(0, w.find('('));  // adjective position markers
  for (char& c : w)
    if (c == '_') c = ' ';
  return w;
}

struct TTheirs {
  TSenses Senses;
  // The search keys of the base forms morphstr gives, by word type.
  std::array<std::set<std::u16string>, 4> Bases;
};

// WordNet's lookup as its own browser does it: for each part of speech, the word and then every
// base form morphstr gives; a synset found twice counts once.
TTheirs WordNetLookup(const std::string& word) {
  TTheirs theirs;
  std::string searched = word;
  for (char& c : searched)
    if (c == ' ') c = '_';
  for (int pos = NOUN; pos <= ADV; ++pos) {
    std::vector<std::string> lemmas{searched};
    std::vector<char> buffer(searched.begin(), searched.end());
    buffer.push_back('\0');
    for (char* base = morphstr(buffer.data(), pos); base; base = morphstr(nullptr, pos)) {
      lemmas.emplace_back(base);
      theirs.Bases[size_t(pos - 1)].insert(KeyOf(WordNetWord(base)));
    }
    std::set<long> seen;
    for (const std::string& lemma : lemmas) {
      std::vector<char> text(lemma.begin(), lemma.end());
      text.push_back('\0');
      SynsetPtr found = findtheinfo_ds(text.data(), pos, OVERVIEW, ALLSENSES);
      for (SynsetPtr s = found; s; s = s->nextss) {
        if (!seen.insert(s->hereiam).second) continue;
        std::string gloss = s->defn ? s->defn : "";
        // The gloss comes in parentheses.
        if (gloss.size() >= 2 && gloss.front() == '(' && gloss.back() == ')')
          gloss = gloss.substr(1, gloss.size() - 2);
        const int which = s->whichword >= 1 && s->whichword <= s->wcount ? s->whichword : 1;
        theirs.Senses[size_t(pos - 1)].push_back(
            {WordNetWord(s->words[which - 1]), gloss, Comparable(gloss)});
      }
      if (found) free_syns(found);
    }
  }
  return theirs;
}

// A difference: for a word and word type, senses that only we (+) or only WordNet (-) find,
// named by the word of their synsets through which the lookup found them.
struct TDifference {
  std::string Word;
  char Type = 'n';
  char Sign = '+';
  std::string Spelling;
  auto operator<=>(const TDifference&) const = default;
  std::string Line() const { return Word + "\t" + Type + "\t" + Sign + Spelling; }
};

// The senses of each word type that one side finds and the other does not, compared by text;
// each difference with the texts of its senses.
std::map<TDifference, std::vector<std::string>> Differences(const std::string& word,
                                                            const TOurs& ours,
                                                            const TTheirs& theirs) {
  std::map<TDifference, std::vector<std::string>> out;
  for (size_t t = 0; t < 4; ++t) {
    std::multiset<std::string> mine, wordNet;
    for (const TSense& s : ours.Senses[t]) mine.insert(s.Key);
    for (const TSense& s : theirs.Senses[t]) wordNet.insert(s.Key);
    const char type = kTypeLetters[t];
    // Each unmatched sense by its own count: a text found twice on one side and once on the
    // other leaves one over.
    auto unmatched = [&](const std::vector<TSense>& senses, std::multiset<std::string> other,
                         char sign) {
      for (const TSense& s : senses) {
        const auto it = other.find(s.Key);
        if (it != other.end())
          other.erase(it);
        else
          out[{word, type, sign, s.Spelling}].push_back(s.Text);
      }
    };
    unmatched(ours.Senses[t], wordNet, '+');
    unmatched(theirs.Senses[t], mine, '-');
  }
  return out;
}

// "dog's", "Jones`s": what our lookup first searches whole, then without its "'s".
bool IsPossessive(const std::string& word) {
  const size_t n = word.size();
  return n > 2 && (word[n - 2] == '\'' || word[n - 2] == '`') &&
         (word[n - 1] == 's' || word[n - 1] == 'S');
}

// The forms of a word type that the base-form search of that type undoes.
std::vector<TInflectionForm> FormsOf(size_t type) {
  switch (type) {
    case 0:
      return {ifPlural};
    case 1:
      return {ifThirdPerson, ifPast, ifPastParticiple, ifPresentParticiple};
    case 2:
      return {ifComparative, ifSuperlative};
    default:
      return {};
  }
}

// Why `rule` does not explain the difference, or nothing when it does.
std::string Unexplained(const std::string& rule, const TDifference& d, const TOurs& ours,
                        const TTheirs& theirs, const TWordMorpher& morpher) {
  const size_t t = size_t(std::string_view(kTypeLetters).find(d.Type));
  const std::u16string key = KeyOf(d.Spelling);
  const bool tried = ours.Tried[t].count(key) > 0;
  const bool theirBase = theirs.Bases[t].count(key) > 0;
  if (rule == "possessive") {
    if (d.Sign == '+' && IsPossessive(d.Word)) return {};
    return "only a possessive that we find and WordNet does not";
  }
  if (rule == "same-key") {
    if (d.Sign == '+' && key == KeyOf(d.Word) && Lower(d.Spelling) != Lower(d.Word)) return {};
    return "not another spelling of the word's own search key";
  }
  if (rule == "extra-base") {
    if (d.Sign == '+' && tried && !theirBase) return {};
    return "not a base form that we try and WordNet's morphstr does not give";
  }
  if (rule == "missing-base") {
    if (d.Sign != '-' || t == wtAdverb || !theirBase || tried)
      return "not a base form that morphstr gives and we do not try";
    for (TInflectionForm form : FormsOf(t))
      if (Utf16ToUtf8(morpher.Inflect(U(d.Spelling), form)) == d.Word)
        return "our morpher inflects " + d.Spelling + " to " + d.Word +
               ", so the search should find it";
    return {};
  }
  if (rule == "adverb-base") {
    if (d.Sign == '-' && t == wtAdverb && theirBase) return {};
    return "not an adverb base form that morphstr gives";
  }
  if (rule == "one-entry") {
    bool other = false;
    for (const TSense& s : ours.Senses[t])
      other = other || (KeyOf(s.Spelling) == key && s.Spelling != d.Spelling);
    if (d.Sign == '-' && tried && theirBase && other) return {};
    return "not a spelling of a base form that we find under another spelling";
  }
  return "no such rule";
}

struct TExplanation {
  std::string Rule;
  int Line = 0;
  bool Seen = false;
};

// The committed table: WORD, TYPE and +SPELLING or -SPELLING (as TDifference::Line gives them)
// and the rule, separated by tabs.
std::map<TDifference, TExplanation> LoadExplanations(const std::string& path) {
  std::map<TDifference, TExplanation> table;
  std::ifstream in(path);
  EXPECT_TRUE(in) << path;
  int lineNo = 0;
  for (std::string line; std::getline(in, line);) {
    ++lineNo;
    if (line.empty() || line[0] == '#') continue;
    std::vector<std::string> fields;
    std::istringstream split(line);
    for (std::string f; std::getline(split, f, '\t');) fields.push_back(f);
    if (fields.size() != 4 || fields[1].size() != 1 ||
        std::string_view(kTypeLetters).find(fields[1][0]) == std::string_view::npos ||
        fields[2].size() < 2 || (fields[2][0] != '+' && fields[2][0] != '-')) {
      ADD_FAILURE() << "wordnet_differences.txt, line " << lineNo << ": " << line;
      continue;
    }
    const TDifference d{fields[0], fields[1][0], fields[2][0], fields[2].substr(1)};
    if (!table.emplace(d, TExplanation{fields[3], lineNo}).second)
      ADD_FAILURE() << "wordnet_differences.txt, line " << lineNo << ": listed twice";
  }
  return table;
}

#endif

TEST(WordNetAgreement, SensesOfEveryWordOfTheSampleAreWordNets) {
#ifndef LX_HAVE_WORDNET
  GTEST_SKIP() << "WordNet's library is not installed";
#else
  if (!std::filesystem::exists(Utf16ToUtf8(kDictionary)))
    GTEST_SKIP() << "the dictionary has not been built";
  ASSERT_EQ(wninit(), 0) << "WordNet's files in " << kWordNet;
  std::ifstream sample(LX_FIXTURE_DIR "/wordnet_sample.txt");
  ASSERT_TRUE(sample) << "wordnet_sample.txt";
  std::vector<std::string> words;
  for (std::string line; std::getline(sample, line);)
    if (!line.empty() && line[0] != '#') words.push_back(line);
  ASSERT_GE(words.size(), 1000u);

  std::map<TDifference, TExplanation> table =
      LoadExplanations(LX_FIXTURE_DIR "/wordnet_differences.txt");

  TLXDatabase db;
  db.SetFileName(kDictionary);
  db.LoadIndex();
  size_t senses = 0;
  for (const std::string& word : words) {
    const TOurs ours = OurLookup(db, word);
    const TTheirs theirs = WordNetLookup(word);
    for (const auto& list : theirs.Senses) senses += list.size();
    for (const auto& [d, texts] : Differences(word, ours, theirs)) {
      const auto it = table.find(d);
      if (it == table.end()) {
        std::string m = "unexplained difference:\n" + d.Line() + "\t?";
        for (const std::string& text : texts) m += "\n  " + text;
        ADD_FAILURE() << m;
        continue;
      }
      it->second.Seen = true;
      const std::string why = Unexplained(it->second.Rule, d, ours, theirs, db.Morpher());
      if (!why.empty())
        ADD_FAILURE() << "wordnet_differences.txt, line " << it->second.Line << ": "
                      << it->second.Rule << " does not explain " << d.Line() << ": " << why;
    }
  }
  for (const auto& [d, e] : table)
    if (!e.Seen)
      ADD_FAILURE() << "wordnet_differences.txt, line " << e.Line
                    << ": no longer differs: " << d.Line();
  EXPECT_GT(senses, 2500u) << "WordNet's senses of the sample";
#endif
}

#ifdef LX_HAVE_WORDNET
// The default dictionary, opened for a test, with WordNet's library started.
bool OpenDictionary(TLXDatabase& db) {
  if (!std::filesystem::exists(Utf16ToUtf8(kDictionary))) return false;
  EXPECT_EQ(wninit(), 0) << "WordNet's files in " << kWordNet;
  db.SetFileName(kDictionary);
  db.LoadIndex();
  return true;
}

bool HasSpelling(const std::vector<TSense>& senses, const std::string& spelling) {
  return std::any_of(senses.begin(), senses.end(),
                     [&](const TSense& s) { return s.Spelling == spelling; });
}

// The noun, verb and adjective senses that WordNet's lookup gives a word and ours does not.
// WordNet's index is in lower case; a word typed in lower case brings each base spelt as it is,
// so a capitalised namesake found beside it (Man beside man for "men") is not looked for.
std::vector<std::string> SensesWeMiss(const std::string& word, const TOurs& ours,
                                      const TTheirs& theirs) {
  std::vector<std::string> missed;
  for (size_t t = 0; t < 3; ++t) {
    std::multiset<std::string> mine;
    for (const TSense& s : ours.Senses[t]) mine.insert(s.Key);
    for (const TSense& s : theirs.Senses[t]) {
      const auto it = mine.find(s.Key);
      if (it != mine.end())
        mine.erase(it);
      else if (!(Lower(word) == word && Lower(s.Spelling) != s.Spelling &&
                 HasSpelling(ours.Senses[t], Lower(s.Spelling))))
        missed.push_back(std::string(1, kTypeLetters[t]) + " " + s.Spelling + ": " + s.Text);
    }
  }
  return missed;
}
#endif

// Inflected words of each kind: every noun, verb and adjective sense that WordNet's own lookup
// gives them (the word and the base forms of morphstr) must be among ours.
TEST(WordNetAgreement, InflectedWordsFindEverySenseWordNetFinds) {
#ifndef LX_HAVE_WORDNET
  GTEST_SKIP() << "WordNet's library is not installed";
#else
  TLXDatabase db;
  if (!OpenDictionary(db)) GTEST_SKIP() << "the dictionary has not been built";
  // The words of each kind, separated by blanks.
  const char* const kinds[] = {
      // Irregular plurals, also those that are a lemma or another noun's regular plural.
      "mice geese children oxen teeth women men chairmen firemen turkomen halves cacti criteria "
      "phenomena larvae indices foci taxa synapses ellipses axes bases crises",
      // Regular plurals, also of nouns that have an irregular one.
      "dogs boxes churches ladies days potatoes vases vises taxons myrmidons hyraxes herbariums "
      "datums ginkgos dwarfs hoofs scarves taxis dominos coolies largesses poleaxes",
      // Nouns that are verbs too.
      "buses gases zeros indexes cries focuses solos echoes lassos beefs torpedoes stymies",
      // Capitals.
      "Poles Democrats Germans Europeans Cancers Bolivares Dogs",
      // Verbs.
      "walks walked walking tried tries planned planning went gone lain lying burned burnt "
      "dreamed learned spoiled skied skiing dyeing hoeing addressed clove cleft bitted whizzed "
      "putting sang singing travelled traveled alibied mattes",
      // Adjectives.
      "bigger biggest happier happiest better best taller nicest cagier elder older worse farther",
  };
  for (const char* kind : kinds) {
    std::istringstream words(kind);
    for (std::string word; words >> word;)
      for (const std::string& missed : SensesWeMiss(word, OurLookup(db, word), WordNetLookup(word)))
        ADD_FAILURE() << word << ": not found: " << missed;
  }
#endif
}

// A broad check, run by hand with --gtest_also_run_disabled_tests: every form of WordNet's
// exception lists and our morpher's forms of every tenth lemma; it prints, by where the words
// come from, the share of those WordNet finds for which we find every sense it gives.
TEST(WordNetAgreement, DISABLED_BroadShareOfWordsThatFindEveryWordNetSense) {
#ifndef LX_HAVE_WORDNET
  GTEST_SKIP() << "WordNet's library is not installed";
#else
  TLXDatabase db;
  if (!OpenDictionary(db)) GTEST_SKIP() << "the dictionary has not been built";
  std::vector<std::pair<std::string, std::string>> words;  // the word, where it comes from
  std::set<std::string> seen;
  auto add = [&](const std::string& word, const std::string& source) {
    if (!word.empty() && seen.insert(word).second) words.emplace_back(word, source);
  };
  for (const char* list : {"noun.exc", "verb.exc", "adj.exc"}) {
    std::ifstream in(std::string(kWordNet) + "/" + list);
    for (std::string line; std::getline(in, line);)
      add(WordNetWord(line.substr(0, line.find(' ')).c_str()), list);
  }
  const std::pair<const char*, TWordType> indexes[] = {
      {"index.noun", wtNoun}, {"index.verb", wtVerb}, {"index.adj", wtAdjective}};
  for (const auto& [file, type] : indexes) {
    std::ifstream in(std::string(kWordNet) + "/" + file);
    int n = 0;
    for (std::string line; std::getline(in, line);) {
      if (line.empty() || line[0] == ' ' || n++ % 10 != 0) continue;
      TStringList<int> forms;
      db.Morpher().AddInflections(U(WordNetWord(line.substr(0, line.find(' ')).c_str())), type,
                                  &forms);
      for (const auto& form : forms) {
        const std::string w = Utf16ToUtf8(form.String);
        if (w.find(' ') != std::string::npos) continue;  // "more ..." and phrases
        add(w, std::string("forms of ") + file);
        if (type == wtNoun && n % 50 == 1 && !w.empty())
          add(Utf16ToUtf8(UpperCase(form.String.substr(0, 1))) + w.substr(1),
              "capitalised plurals");
      }
    }
  }
  std::map<std::string, std::pair<int, int>> shares;  // source: words WordNet finds, all found
  for (const auto& [word, source] : words) {
    const TTheirs theirs = WordNetLookup(word);
    if (theirs.Senses[0].empty() && theirs.Senses[1].empty() && theirs.Senses[2].empty()) continue;
    const std::vector<std::string> missed = SensesWeMiss(word, OurLookup(db, word), theirs);
    ++shares[source].first;
    if (missed.empty())
      ++shares[source].second;
    else
      std::cout << word << ": " << missed.front() << "\n";
  }
  for (const auto& [source, share] : shares)
    std::cout << source << ": " << share.second << " of " << share.first << " ("
              << 100.0 * share.second / share.first << " %)\n";
#endif
}

// Where our base forms and WordNet's knowingly differ, and why.
TEST(WordNetAgreement, BaseFormsWeKnowinglyTakeOtherwise) {
#ifndef LX_HAVE_WORDNET
  GTEST_SKIP() << "WordNet's library is not installed";
#else
  TLXDatabase db;
  if (!OpenDictionary(db)) GTEST_SKIP() << "the dictionary has not been built";
  struct TCase {
    const char* Word;
    char Type;
    const char* Spelling;
    bool Ours;  // only we find the spelling's senses; otherwise only WordNet does
  } cases[] = {
      // A plural that changes the stem leaves the -s form to the verb, or to no word at all.
      {"foots", 'n', "foot", false},
      {"mouses", 'n', "mouse", false},
      {"childs", 'n', "child", false},
      // Typed in lower case, a base brings the entry spelt as it is, not the name.
      {"meccas", 'n', "Mecca", false},
      // Forms our morpher never makes: the base has its own.
      {"aberranter", 'a', "aberrant", false},  // more aberrant
      {"begined", 'v', "begin", false},        // began
      {"cutes", 'v', "cut", false},            // cuts
      // An irregular plural that is also another noun's regular one.
      {"synapses", 'n', "synapse", true},
      {"busses", 'n', "buss", true},
      // A verb's own form that WordNet's list gives to another spelling only.
      {"whizzing", 'v', "whizz", true},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Word);
    const size_t t = size_t(std::string_view(kTypeLetters).find(c.Type));
    EXPECT_EQ(HasSpelling(OurLookup(db, c.Word).Senses[t], c.Spelling), c.Ours) << c.Spelling;
    EXPECT_EQ(HasSpelling(WordNetLookup(c.Word).Senses[t], c.Spelling), !c.Ours) << c.Spelling;
  }
#endif
}

}  // namespace
}  // namespace lx
