// What a lookup in a dictionary file gives, as text for checking by eye and for comparing with
// WordNet's own tools: each sense with its word type, keyword, form, words and usage labels,
// gloss, examples and relations, the words found with their records, and on request the Nearest
// list around the word.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace lx {
class TLXDatabase;
}

namespace lx::dump {

struct TDumpOptions {
  bool MorphSearch = true;
  bool InflectResults = true;
  // Words shown on either side of the word in the Nearest list; none without Nearest.
  bool Nearest = false;
  int NearestCount = 10;
};

// Looks up each word (UTF-8) in `db` and prints the result to `out`. A file that cannot be
// opened or read is reported on `err` with the file's name; the result is then false.
bool DumpWords(TLXDatabase& db, const std::vector<std::string>& words, const TDumpOptions& options,
               std::ostream& out, std::ostream& err);

}  // namespace lx::dump
