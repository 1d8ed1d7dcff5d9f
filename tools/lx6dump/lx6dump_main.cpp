// lx6dump: prints what a lookup in a dictionary file gives for each word.
//   lx6dump [--db FILE] [--nearest[=N]] [--no-morph] [--no-inflect] WORD...
//   lx6dump [--db FILE] --suggest WORD...    what the not-found view offers for each word
//   lx6dump [--db FILE] --complete TEXT...   what the keyword box offers for each typed text
// Without --db it reads the dictionary the build made beside the tool (../data/lexo.lx6).
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "common/utf8.h"
#include "engine/database.h"
#include "tools/lx6dump/spelling_dump.h"
#include "tools/lx6dump/word_dump.h"

namespace {

int Usage() {
  std::cerr << "usage: lx6dump [--db FILE] [--nearest[=N]] [--no-morph] [--no-inflect] WORD...\n"
               "       lx6dump [--db FILE] --suggest WORD...\n"
               "       lx6dump [--db FILE] --complete TEXT...\n";
  return 2;
}

std::string DefaultDatabase() {
  std::error_code ec;
  const auto exe = std::filesystem::canonical("/proc/self/exe", ec);
  if (ec) return "lexo.lx6";
  return (exe.parent_path().parent_path() / "data" / "lexo.lx6").string();
}

}  // namespace

int main(int argc, char** argv) {
  lx::dump::TDumpOptions options;
  std::string file = DefaultDatabase();
  std::vector<std::string> words;
  enum class TMode { Lookup, Suggest, Complete } mode = TMode::Lookup;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--db" && i + 1 < argc) {
      file = argv[++i];
    } else if (arg == "--nearest") {
      options.Nearest = true;
    } else if (arg.starts_with("--nearest=")) {
      options.Nearest = true;
      try {
        options.NearestCount = std::stoi(arg.substr(10));
      } catch (const std::exception&) {
        return Usage();
      }
      if (options.NearestCount < 1) return Usage();
    } else if (arg == "--no-morph") {
      options.MorphSearch = false;
    } else if (arg == "--no-inflect") {
      options.InflectResults = false;
    } else if (arg == "--suggest" || arg == "--complete") {
      if (mode != TMode::Lookup) return Usage();
      mode = arg == "--suggest" ? TMode::Suggest : TMode::Complete;
    } else if (arg.starts_with("--")) {
      return Usage();
    } else {
      words.push_back(arg);
    }
  }
  if (words.empty()) return Usage();
  lx::TLXDatabase db;
  db.SetFileName(lx::U(file));
  bool ok;
  switch (mode) {
    case TMode::Suggest:
      ok = lx::dump::DumpSuggestions(db, words, std::cout, std::cerr);
      break;
    case TMode::Complete:
      ok = lx::dump::DumpCompletions(db, words, std::cout, std::cerr);
      break;
    default:
      ok = lx::dump::DumpWords(db, words, options, std::cout, std::cerr);
      break;
  }
  return ok ? 0 : 1;
}
