// What the spelling help offers, as text: for each word what the not-found view shows (its stems,
// then its suggestions), and for each typed text what the keyword box offers. The window's own
// engines and settings' defaults (vulgar words hidden, international English).
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace lx {
class TLXDatabase;
}

namespace lx::dump {

// Prints "WORD:" and then one line per offered word, indented by two spaces. A file that cannot
// be opened or read is reported on `err` with the file's name; the result is then false.
bool DumpSuggestions(TLXDatabase& db, const std::vector<std::string>& words, std::ostream& out,
                     std::ostream& err);
bool DumpCompletions(TLXDatabase& db, const std::vector<std::string>& texts, std::ostream& out,
                     std::ostream& err);

}  // namespace lx::dump
