// lx6build: writes a dictionary file from WordNet or from a text source. From WordNet it also
// writes the Basic English list Globish.txt beside the dictionary.
//   lx6build --wordnet DIR [--american FILE] [--british FILE] [--phonemes DIR [--jobs N]] --out
//   FILE lx6build --text FILE --out FILE
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <string>
#include <vector>

#include "common/utf8.h"
#include "tools/lx6build/basic_words.h"
#include "tools/lx6build/dictionary_writer.h"
#include "tools/lx6build/morphology_builder.h"
#include "tools/lx6build/pronunciation_builder.h"
#include "tools/lx6build/text_source.h"
#include "tools/lx6build/wordnet_reader.h"

namespace {

using namespace lx::wordnet;
using TClock = std::chrono::steady_clock;

// Returns the status instead of exiting, so that main can end with "return Usage()". The 2 tells a
// bad command line from a failed build, which gives 1.
int Usage() {
  std::fprintf(stderr,
               "usage: lx6build --wordnet DIR [--american FILE] [--british FILE]\n"
               "                [--phonemes DIR [--jobs N]] --out FILE\n"
               "       lx6build --text FILE --out FILE\n");
  return 2;
}

double SecondsSince(TClock::time_point start) {
  return std::chrono::duration<double>(TClock::now() - start).count();
}

// The bytes of WordNet's data and index files, which the dictionary replaces.
uintmax_t WordNetBytes(const std::string& folder) {
  // A file whose size cannot be read adds nothing, since the error_code overload reports failure
  // without throwing. If none of the eight can be read the total is 0, and main then leaves out
  // the comparison.
  uintmax_t total = 0;
  for (const char* kind : {"data", "index"}) {
    for (const char* type : {"noun", "verb", "adj", "adv"}) {
      std::error_code ec;
      const uintmax_t size = std::filesystem::file_size(folder + "/" + kind + "." + type, ec);
      if (!ec) total += size;
    }
  }
  return total;
}

// The int64_t counts are cast because %lld needs long long, and int64_t is plain long on some
// platforms.
void Report(const std::string& out, const TDictionaryStats& st, double seconds) {
  std::printf("%s: %lld bytes in %.1f s\n", out.c_str(), static_cast<long long>(st.FileBytes),
              seconds);
  std::printf("  %zu synsets with %zu relations: %lld bytes\n", st.Synsets, st.Relations,
              static_cast<long long>(st.SynsetBytes));
  std::printf("  %zu entries: word records %lld bytes, %zu index blocks %lld bytes\n", st.Entries,
              static_cast<long long>(st.RecordBytes), st.Blocks,
              static_cast<long long>(st.BlockBytes));
  std::printf("  index section and trailer %lld bytes, %zu tokens\n",
              static_cast<long long>(st.IndexSectionBytes), st.Tokens);
}

}  // namespace

int main(int argc, char** argv) {
  std::string wordnet, text, out, phonemes;
  int jobs = 4;
  std::string american = "/usr/share/dict/american-english";
  std::string british = "/usr/share/dict/british-english";
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    // Every option takes a value, so one check serves them all: an argument with nothing after it,
    // as in "--wordnet DIR --out", ends in the usage text. Each branch then steps over its value
    // with ++i, and a repeated option keeps the last value.
    if (i + 1 >= argc) return Usage();
    if (arg == "--wordnet") {
      wordnet = argv[++i];
    } else if (arg == "--text") {
      text = argv[++i];
    } else if (arg == "--out") {
      out = argv[++i];
    } else if (arg == "--american") {
      american = argv[++i];
    } else if (arg == "--british") {
      british = argv[++i];
    } else if (arg == "--phonemes") {
      phonemes = argv[++i];
    } else if (arg == "--jobs") {
      // atoi gives 0 for text that is no number, so "--jobs x" and "--jobs 0" both become 1.
      jobs = std::max(1, std::atoi(argv[++i]));
    } else {
      return Usage();
    }
  }
  // The two tests for emptiness are equal when both sources are given or neither is, so exactly
  // one of --wordnet and --text gets through.
  if (out.empty() || wordnet.empty() == text.empty()) return Usage();

  try {
    const TClock::time_point start = TClock::now();
    TDictionarySource source;
    std::vector<std::string> basicWords;
    if (!wordnet.empty()) {
      TSourceModel model = LoadWordNet(wordnet);
      const TWordLists lists = LoadWordLists(american, british);
      TMorphologyTexts morphology = BuildMorphology(model, LoadExceptionLists(wordnet), lists);
      std::printf("WordNet and morphology read in %.1f s\n", SecondsSince(start));
      // Must come before FromWordNet, which takes the model over and leaves its synsets moved
      // away.
      basicWords = ChooseBasicWords(model, wordnet + "/cntlist.rev");
      source = FromWordNet(std::move(model), std::move(morphology));
      if (!phonemes.empty()) {
        const TClock::time_point spoken = TClock::now();
        const TPronunciationStats p = AddPronunciations(source, lists, phonemes, jobs);
        // Having no pronunciations does not stop the build; the dictionary is still written.
        if (p.Pronunciations == 0) {
          std::printf("No pronunciations: espeak-ng could not be run\n");
        } else {
          std::printf(
              "%zu pronunciations (%zu words, %zu with sounds the respelling lacks), "
              "%zu sounds-like groups in %.1f s\n",
              p.Pronunciations, p.Words, p.Unmapped, p.Groups, SecondsSince(spoken));
        }
      }
    } else {
      // The word list, phoneme and job options are accepted with --text but have no effect on this
      // path.
      source = LoadTextSource(text);
    }
    TDictionaryStats stats;
    // The word list is written only after this succeeds. If a later step throws, the new
    // dictionary stays in place although the program returns 1.
    SaveDictionary(lx::U(out), source, &stats);
    Report(out, stats, SecondsSince(start));
    if (!wordnet.empty()) {
      // For "--out build/x.dat" this gives build/Globish.txt; a bare file name has an empty parent
      // path, so the list goes to the current folder.
      const std::string globish =
          (std::filesystem::path(out).parent_path() / "Globish.txt").string();
      SaveBasicWords(globish, basicWords);
      std::printf("%s: %zu Basic English words\n", globish.c_str(), basicWords.size());
    }
    if (!wordnet.empty()) {
      const uintmax_t sources = WordNetBytes(wordnet);
      // Guards the division below. As an example, 10 MB written from 40 MB of sources prints 25.0
      // %.
      if (sources > 0) {
        std::printf("  %.1f %% of WordNet's data and index files (%ju bytes)\n",
                    100.0 * double(stats.FileBytes) / double(sources), sources);
      }
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "lx6build: %s\n", e.what());
    return 1;
  }
  return 0;
}
