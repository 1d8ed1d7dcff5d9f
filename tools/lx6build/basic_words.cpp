/*
 * Picks the most used plain words from WordNet's sense tag counts and writes them as a word list.
 * The counts are summed per lemma and ranked; the chosen lemmas are then matched with the
 * spellings in the model's synsets, and the result comes back sorted, ready for saving.
 */
#include "tools/lx6build/basic_words.h"

#include <algorithm>
#include <map>
#include <set>

#include "common/stream.h"
#include "common/utf8.h"
#include "tools/lx6build/source_text.h"
#include "tools/lx6build/wordnet_reader.h"

namespace lx::wordnet {

namespace {

// Keeps out phrases, digits, hyphens and capitals, such as "ice_cream".
bool LettersOnly(std::string_view word) {
  return !word.empty() &&
         std::all_of(word.begin(), word.end(), [](char c) { return c >= 'a' && c <= 'z'; });
}

}  // namespace

std::vector<std::string> ChooseBasicWords(const TSourceModel& model, const std::string& cntlistRev,
                                          size_t count) {
  const std::string text = ReadSourceFile(cntlistRev);
  const std::string file = cntlistRev.substr(cntlistRev.find_last_of('/') + 1);
  std::map<std::string, uint64_t> tags;
  TLines lines(text);
  std::string_view line;
  while (lines.Next(line)) {
    TFields fields(line, file, lines.Number());
    const std::string_view key = fields.Next("sense key");
    fields.Decimal("sense number", 3, false);
    const uint32_t tagCount = fields.Decimal("tag count", 6, false);
    const size_t percent = key.find('%');
    if (percent == std::string_view::npos) fields.Fail("a sense key without %");
    const std::string_view lemma = key.substr(0, percent);
    // A lemma has a line for each sense, so its counts add up: 3 and 2 make 5.
    if (LettersOnly(lemma)) tags[std::string(lemma)] += tagCount;
  }

  std::vector<std::pair<std::string, uint64_t>> ranked(tags.begin(), tags.end());
  std::stable_sort(ranked.begin(), ranked.end(),
                   [](const auto& a, const auto& b) { return a.second > b.second; });
  std::set<std::string> chosen;
  for (size_t i = 0; i < ranked.size(); ++i) {
    // Ties with the last place all get in: with count 2 and sums 9, 5, 5, 3, three lemmas are
    // chosen, and the 3 ends the loop.
    if (i >= count && ranked[i].second < ranked[count - 1].second) break;
    chosen.insert(ranked[i].first);
  }

  // The spellings of the synsets: a lemma WordNet has in lower case stays so.
  std::map<std::string, std::set<std::string>> spellings;
  for (const TSourceSynset& synset : model.Synsets) {
    for (const TSourceWord& word : synset.Words) {
      const std::string lower = AsciiLowerCase(word.Text);
      if (chosen.count(lower)) spellings[lower].insert(word.Text);
    }
  }
  std::vector<std::string> words;
  for (const std::string& lemma : chosen) {
    auto it = spellings.find(lemma);
    // A lemma that no synset spells is dropped, so the result may be shorter than count.
    if (it == spellings.end()) continue;
    if (it->second.count(lemma)) {
      words.push_back(lemma);
    } else {
      // No lower-case spelling exists, so all the others go in: a lemma "may" found only as "May"
      // gives "May".
      words.insert(words.end(), it->second.begin(), it->second.end());
    }
  }
  std::sort(words.begin(), words.end());
  return words;
}

void SaveBasicWords(const std::string& fileName, const std::vector<std::string>& words) {
  // The list begins with the UTF-8 byte order mark, and its lines end with CR LF, the last one
  // too.
  std::string bytes = "\xEF\xBB\xBF";
  for (const std::string& word : words) bytes += word + "\r\n";
  WriteFileReplacing(U(fileName), bytes.data(), bytes.size());
}

}  // namespace lx::wordnet
