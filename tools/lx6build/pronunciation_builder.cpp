#include "tools/lx6build/pronunciation_builder.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <sstream>
#include <unordered_map>

#include "common/errors.h"
#include "tools/lx6build/source_text.h"

#if !defined(_WIN32)
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;
#endif

namespace lx::wordnet {

namespace {

// One phoneme of espeak's English voices and its respelling. An r-coloured vowel ("e@" in
// "care") holds its r; before a linking r and a vowel ("caring") it takes its plain form and the
// r is written, otherwise the r that espeak writes after it is the vowel's own.
struct TPhoneme {
  std::string_view Name;
  std::string_view Respelling;
  bool Vowel = false;
  std::string_view BeforeR = {};  // the plain form of an r-coloured vowel
};

constexpr TPhoneme kPhonemes[] = {
    // Vowels.
    {"@", "u", true},
    {"@2", "u", true},
    {"@5", "u", true},
    {"@L", "ul", true},
    {"3", "u5", true, "u"},
    {"3:", "R", true, "ú"},
    {"a", "a", true},
    {"a#", "u", true},
    {"aa", "ã", true},
    {"A", "3", true},
    {"A:", "3", true},
    {"A@", "35", true, "3"},
    {"A~", "L", true},
    {"aI", "I", true},
    {"aI@", "K", true, "I"},
    {"aI3", "K", true, "I"},
    {"aU", "W", true},
    {"aU@", "H", true, "W"},
    {"aU3", "H", true, "W"},
    {"e", "e", true},
    {"E", "e", true},
    {"E2", "e", true},
    {"e@", "F", true, "7"},
    {"eI", "A", true},
    {"E~", "M", true},
    {"i", "2", true},
    {"i:", "2", true},
    {"I", "i", true},
    {"I#", "i", true},
    {"I2", "i", true},
    {"i@", "2u", true, "2"},  // idea, Adrian: NEAR itself is "i@3"
    {"i@3", "U", true, "2"},
    {"0", "ó", true},
    {"O", "o", true},
    {"O:", "o", true},
    {"O2", "ó", true},
    {"O@", "P", true, "o"},
    {"o@", "P", true, "o"},
    {"OI", "Y", true},
    {"O~", "L", true},
    {"oU", "6", true},
    {"oU#", "6", true},
    {"u", "4", true},
    {"u:", "4", true},
    {"U", "û", true},
    {"U@", "J", true, "4"},
    {"V", "ú", true},
    {"V~", "M", true},
    // Consonants; the syllabic ones count as vowels.
    {"b", "b"},
    {"d", "d"},
    {"d#", "d"},
    {"D", "D"},
    {"dZ", "j"},
    {"f", "f"},
    {"g", "g"},
    {"h", "h"},
    {"j", "y"},
    {"k", "k"},
    {"l", "l"},
    {"L", "ul", true},
    {"l-", "ul", true},
    {"m", "m"},
    {"m-", "um", true},
    {"n", "n"},
    {"n-", "un", true},
    {"N", "N"},
    {"p", "p"},
    {"r", "r"},
    {"r-", "r"},
    {"s", "s"},
    {"S", "S"},
    {"t", "t"},
    {"t#", "t"},
    {"t2", "t"},
    {"?", "t"},
    {"T", "T"},
    {"l#", "l"},
    {"tS", "C"},
    {"v", "v"},
    {"w", "w"},
    {"x", "X"},
    {"z", "z"},
    {"z#", "z"},
    {"Z", "Z"},
    // The primary stress mark stands before its syllable, as the respelling has it.
    {"'", "'"},
};

// Marks with nothing to show: secondary and no stress, syllable breaks.
constexpr std::string_view kSilent = ",%=;:|!-";

const TPhoneme* LongestPhonemeAt(std::string_view text, size_t at) {
  const TPhoneme* best = nullptr;
  for (const TPhoneme& p : kPhonemes)
    if (text.substr(at, p.Name.size()) == p.Name && (!best || p.Name.size() > best->Name.size()))
      best = &p;
  return best;
}

bool IsR(const TPhoneme* p) { return p && (p->Name == "r" || p->Name == "r-"); }

uint64_t Fnv1a(std::string_view text, uint64_t hash = 14695981039346656037ull) {
  for (char ch : text) hash = (hash ^ uint8_t(ch)) * 1099511628211ull;
  return hash;
}

std::vector<std::string> ReadLines(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(std::move(line));
  }
  return lines;
}

std::string Trimmed(const std::string& s) {
  const size_t first = s.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

// What the two voices share is what makes words sound alike: stress marks aside.
std::string SoundKey(const TSpokenWord& w) {
  std::string key;
  for (const std::string* p : {&w.Us, &w.British}) {
    for (char ch : *p)
      if (ch != '\'' && kSilent.find(ch) == std::string_view::npos) key += ch;
    key += '|';
  }
  return key;
}

}  // namespace

std::optional<std::string> RespellPhonemes(std::string_view phonemes) {
  std::vector<const TPhoneme*> parsed;
  for (size_t at = 0; at < phonemes.size();) {
    if (kSilent.find(phonemes[at]) != std::string_view::npos) {
      ++at;
      continue;
    }
    const TPhoneme* p = LongestPhonemeAt(phonemes, at);
    if (!p) return std::nullopt;
    parsed.push_back(p);
    at += p->Name.size();
  }
  // A word of one syllable needs no stress mark.
  if (std::count_if(parsed.begin(), parsed.end(), [](const TPhoneme* p) { return p->Vowel; }) < 2)
    std::erase_if(parsed, [](const TPhoneme* p) { return p->Name == "'"; });
  std::string out;
  for (size_t k = 0; k < parsed.size(); ++k) {
    const TPhoneme* p = parsed[k];
    if (!p->BeforeR.empty() && k + 1 < parsed.size() && IsR(parsed[k + 1])) {
      // The next vowel, past a stress mark, decides whether the r links to it.
      size_t next = k + 2;
      while (next < parsed.size() && parsed[next]->Name == "'") ++next;
      if (next < parsed.size() && parsed[next]->Vowel) {
        out += p->BeforeR;
      } else {
        out += p->Respelling;
        ++k;  // the r is the vowel's own
      }
      continue;
    }
    out += p->Respelling;
  }
  if (out.empty() || out == "'") return std::nullopt;
  return out;
}

std::string CombineRespellings(std::string_view us, std::string_view british) {
  if (us == british) return std::string(us);
  // "1" is "oo" with the British glide (new: US n4, British ny4), which espeak puts before the
  // stress mark (tune: t'u:n, tj'u:n).
  std::string merged;
  size_t i = 0, j = 0;
  while (i < us.size() && j < british.size()) {
    if (us[i] == british[j]) {
      merged += us[i++];
      ++j;
    } else if (us[i] == '4' && british.substr(j, 2) == "y4") {
      merged += '1';
      ++i;
      j += 2;
    } else if (us.substr(i, 2) == "'4" && british.substr(j, 3) == "y'4") {
      merged += "'1";
      i += 2;
      j += 3;
    } else {
      break;
    }
  }
  if (i == us.size() && j == british.size()) return merged;
  return std::string(us) + "|" + std::string(british);
}

namespace {

// One espeak-ng process: a voice reading the words of one file into another.
struct TSpeakerRun {
  std::string Voice;
  std::string Input;
  std::string Output;
};

// Starts every run at once without a shell (the paths never pass through one) and waits for all;
// raises when one could not start or did not end with status 0.
void RunSpeakers(const std::vector<TSpeakerRun>& runs) {
#if defined(_WIN32)
  (void)runs;
  throw ELexorinError("espeak-ng runs on the build machine only");
#else
  std::vector<std::pair<pid_t, const TSpeakerRun*>> started;
  std::string failure;
  for (const TSpeakerRun& run : runs) {
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 0, run.Input.c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&files, 1, run.Output.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    std::string program = "espeak-ng", quiet = "-q", phonemes = "-x", voiceFlag = "-v",
                voice = run.Voice;
    char* argv[] = {program.data(), quiet.data(), phonemes.data(), voiceFlag.data(),
                    voice.data(), nullptr};
    pid_t pid = 0;
    const int error = posix_spawnp(&pid, "espeak-ng", &files, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&files);
    if (error != 0) {
      failure = "Cannot start espeak-ng: " + std::string(std::strerror(error));
      break;
    }
    started.emplace_back(pid, &run);
  }
  for (const auto& [pid, run] : started) {
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    if ((!WIFEXITED(status) || WEXITSTATUS(status) != 0) && failure.empty())
      failure = "espeak-ng (voice " + run->Voice + ") failed on " + run->Input;
  }
  if (!failure.empty()) throw ELexorinError(failure);
#endif
}

}  // namespace

std::optional<std::vector<TSpokenWord>> SpeakWords(const std::vector<std::string>& words,
                                                   const std::string& cacheFolder, int processes) {
  constexpr std::string_view kVoices[] = {"en-us", "en-gb"};
  std::error_code ec;
  std::filesystem::create_directories(cacheFolder, ec);
  // The key covers the synthesizer's version too: another one may speak differently.
  std::string version;
  if (FILE* pipe = popen("espeak-ng --version 2>/dev/null", "r")) {
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, pipe)) version += buffer;
    if (pclose(pipe) != 0) version.clear();
  }
  if (version.empty()) return std::nullopt;
  uint64_t key = Fnv1a("espeak-ng -q -x en-us en-gb\n" + version);
  for (const std::string& w : words) key = Fnv1a(w + "\n", key);
  char name[40];
  std::snprintf(name, sizeof name, "/phonemes-%016llx.txt", static_cast<unsigned long long>(key));
  const std::string cache = cacheFolder + name;

  std::vector<TSpokenWord> spoken;
  const std::vector<std::string> cached = ReadLines(cache);
  if (cached.size() == words.size()) {
    for (size_t k = 0; k < words.size(); ++k) {
      const size_t tab1 = cached[k].find('\t'), tab2 = cached[k].find('\t', tab1 + 1);
      if (tab2 == std::string::npos || cached[k].substr(0, tab1) != words[k]) break;
      spoken.push_back(
          {words[k], cached[k].substr(tab1 + 1, tab2 - tab1 - 1), cached[k].substr(tab2 + 1)});
    }
    if (spoken.size() == words.size()) return spoken;
    spoken.clear();
  }
  // Each voice's words in `parts` pieces, all spoken at once.
  const size_t parts = size_t(std::max(processes / 2, 1));
  const size_t per = (words.size() + parts - 1) / std::max<size_t>(parts, 1);
  std::vector<TSpeakerRun> runs;
  for (size_t part = 0; part < parts; ++part) {
    const std::string in = cache + ".in" + std::to_string(part);
    {
      std::ofstream out(in, std::ios::binary);
      for (size_t k = part * per; k < std::min(words.size(), (part + 1) * per); ++k)
        out << words[k] << '\n';
      if (!out.flush()) throw ELexorinError("Cannot write " + in);
    }
    for (std::string_view voice : kVoices)
      runs.push_back({std::string(voice), in, in + "." + std::string(voice)});
  }
  std::string failure;
  try {
    RunSpeakers(runs);
  } catch (const ELexorinError& e) {
    failure = e.what();
  }
  std::vector<std::vector<std::string>> voices(2);
  for (size_t part = 0; part < parts; ++part) {
    const std::string in = cache + ".in" + std::to_string(part);
    for (size_t v = 0; v < 2; ++v) {
      const std::string out = in + "." + std::string(kVoices[v]);
      const std::vector<std::string> lines = ReadLines(out);
      voices[v].insert(voices[v].end(), lines.begin(), lines.end());
      std::filesystem::remove(out, ec);
    }
    std::filesystem::remove(in, ec);
  }
  if (!failure.empty()) throw ELexorinError(failure);
  if (voices[0].size() != words.size() || voices[1].size() != words.size()) {
    throw ELexorinError("espeak-ng gave " + std::to_string(voices[0].size()) + " and " +
                        std::to_string(voices[1].size()) + " lines for " +
                        std::to_string(words.size()) + " words");
  }
  const std::string temporary = cache + ".new";
  {
    std::ofstream out(temporary, std::ios::binary);
    for (size_t k = 0; k < words.size(); ++k) {
      spoken.push_back({words[k], Trimmed(voices[0][k]), Trimmed(voices[1][k])});
      out << words[k] << '\t' << spoken.back().Us << '\t' << spoken.back().British << '\n';
    }
  }
  std::filesystem::rename(temporary, cache, ec);
  // What an older word list or espeak-ng said is of no more use.
  for (const auto& file : std::filesystem::directory_iterator(cacheFolder, ec)) {
    const std::string stem = file.path().filename().string();
    if (stem.starts_with("phonemes-") && stem.ends_with(".txt") && file.path() != cache)
      std::filesystem::remove(file.path(), ec);
  }
  return spoken;
}

std::string SoundsLikeText(
    const std::vector<TSpokenWord>& words,
    const std::function<bool(const std::string&, const std::string&)>& related) {
  std::map<std::string, std::vector<std::string>> bySound;
  for (const TSpokenWord& w : words)
    if (!w.Us.empty() && !w.British.empty()) bySound[SoundKey(w)].push_back(w.Word);
  std::vector<std::vector<std::string>> groups;
  for (auto& [sound, members] : bySound) {
    std::sort(members.begin(), members.end());
    std::vector<std::string> group;
    for (const std::string& w : members) {
      if (std::none_of(group.begin(), group.end(),
                       [&](const std::string& g) { return related(g, w); }))
        group.push_back(w);
    }
    if (group.size() >= 2) groups.push_back(std::move(group));
  }
  std::sort(groups.begin(), groups.end());
  if (groups.empty()) return {};
  std::string text = ",,";
  for (const auto& group : groups) {
    for (size_t k = 0; k < group.size(); ++k) text += (k ? "," : "") + group[k];
    text += ",,";
  }
  return text;
}

namespace {

bool Listed(const TWordLists& lists, const std::string& w) {
  return lists.American.count(w) != 0 || lists.British.count(w) != 0;
}

// Words a synthesizer says as they are meant: one word, letters with at most a hyphen or an
// apostrophe between them, no abbreviation in capitals (DNA is read out letter by letter), and
// held by a word list, which keeps out names and Latin that it could only guess.
bool IsSpeakable(const std::string& word, const TWordLists& lists) {
  if (word.empty() || word.size() > 40) return false;
  int capitals = 0;
  for (size_t k = 0; k < word.size(); ++k) {
    const char ch = word[k];
    if (ch >= 'A' && ch <= 'Z') {
      ++capitals;
    } else if (ch == '-' || ch == '\'') {
      if (k == 0 || k + 1 == word.size()) return false;
    } else if (ch < 'a' || ch > 'z') {
      return false;
    }
  }
  if (capitals > 1) return false;
  return Listed(lists, word) || Listed(lists, AsciiLowerCase(word));
}

bool IsLowerCase(const std::string& word) {
  return std::none_of(word.begin(), word.end(), [](char ch) { return ch >= 'A' && ch <= 'Z'; });
}

}  // namespace

TPronunciationStats AddPronunciations(TDictionarySource& source, const TWordLists& lists,
                                      const std::string& cacheFolder, int processes) {
  TPronunciationStats st;
  std::vector<std::string> words;
  for (const TSourceEntry& entry : source.Entries)
    if (!entry.Values.Pronunciation && IsSpeakable(entry.Word, lists)) words.push_back(entry.Word);
  std::sort(words.begin(), words.end());
  words.erase(std::unique(words.begin(), words.end()), words.end());
  st.Words = words.size();
  if (words.empty()) return st;
  const std::optional<std::vector<TSpokenWord>> spoken = SpeakWords(words, cacheFolder, processes);
  if (!spoken) return st;

  std::unordered_map<std::string, std::string> respelt;
  std::vector<TSpokenWord> lowerCase;
  for (const TSpokenWord& w : *spoken) {
    const std::optional<std::string> us = RespellPhonemes(w.Us);
    const std::optional<std::string> british = RespellPhonemes(w.British);
    if (!us || !british) {
      ++st.Unmapped;
      continue;
    }
    respelt[w.Word] = CombineRespellings(*us, *british);
    if (IsLowerCase(w.Word)) lowerCase.push_back(w);
  }
  std::unordered_map<std::string, std::vector<uint32_t>> senses;
  for (TSourceEntry& entry : source.Entries) {
    const auto found = respelt.find(entry.Word);
    if (found == respelt.end() || entry.Values.Pronunciation) continue;
    entry.Values.Pronunciation = found->second;
    ++st.Pronunciations;
    std::vector<uint32_t>& s = senses[entry.Word];
    s.insert(s.end(), entry.Senses.begin(), entry.Senses.end());
    std::sort(s.begin(), s.end());
  }
  // Two spellings of one sense (gray, grey) are the same word, not words that sound alike.
  auto related = [&](const std::string& a, const std::string& b) {
    const std::vector<uint32_t>& x = senses[a];
    const std::vector<uint32_t>& y = senses[b];
    std::vector<uint32_t> shared;
    std::set_intersection(x.begin(), x.end(), y.begin(), y.end(), std::back_inserter(shared));
    return !shared.empty();
  };
  source.Morphology.SoundsLikeGroups = SoundsLikeText(lowerCase, related);
  const std::string& groups = source.Morphology.SoundsLikeGroups;
  for (size_t at = groups.find(",,", 2); at != std::string::npos; at = groups.find(",,", at + 2))
    ++st.Groups;
  return st;
}

}  // namespace lx::wordnet
