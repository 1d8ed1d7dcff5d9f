/*
 * Prints what the spelling engine offers for each text, with two kinds of lookup sharing one loop.
 * DumpEach builds a single spelling context over the database and hands it to the lookup once per
 * text, in the order given. The lookups only return words; headings, indentation, conversion to
 * UTF-8 and error reporting stay in the loop.
 */
#include "tools/lx6dump/spelling_dump.h"

#include <functional>

#include "common/errors.h"
#include "common/text_helpers.h"
#include "common/utf8.h"
#include "engine/database.h"
#include "spelling/spelling_help.h"
#include "window/lookup_text.h"
#include "window/usage_filter.h"

namespace lx::dump {

namespace {

// Runs `offered` for each text under the window's default usage filter.
bool DumpEach(TLXDatabase& db, const std::vector<std::string>& texts, std::ostream& out,
              std::ostream& err,
              const std::function<std::vector<std::u16string>(TSpellContext&,
                                                              const std::u16string&)>& offered) {
  TUsageFilter filter;
  filter.HideVulgar = true;
  filter.SetEnglishVariant(0);
  TSpellingOverDatabase spelling(db, [&](TUsageFlags f) { return filter.IsUsageAllowed(f); });
  try {
    for (const std::string& text : texts) {
      // Written before the lookup, so a text with no offers still gets its heading.
      out << text << ":\n";
      for (const std::u16string& w : offered(spelling.Context(), U(text)))
        out << "  " << Utf16ToUtf8(w) << "\n";
    }
  } catch (const ELexorinError& e) {
    // One failure ends the run: later texts are not tried, but what was already printed stays.
    err << "lx6dump: " << Utf16ToUtf8(db.FileName()) << ": " << e.what() << "\n";
    return false;
  }
  return true;
}

}  // namespace

bool DumpSuggestions(TLXDatabase& db, const std::vector<std::string>& words, std::ostream& out,
                     std::ostream& err) {
  return DumpEach(db, words, out, err, [](TSpellContext& context, const std::u16string& word) {
    // The not-found view looks up the trimmed keyword text.
    std::vector<std::u16string> shown;
    // Rows are flattened in order without removing duplicates, so a word in two rows is printed
    // twice.
    for (const TNotFoundRow& row : NotFoundRows(context, std::u16string(TrimText(word))))
      shown.insert(shown.end(), row.Words.begin(), row.Words.end());
    return shown;
  });
}

bool DumpCompletions(TLXDatabase& db, const std::vector<std::string>& texts, std::ostream& out,
                     std::ostream& err) {
  return DumpEach(db, texts, out, err, [](TSpellContext& context, const std::u16string& text) {
    // The keyword box asks only for a trimmed text of two characters or more, and no pattern.
    const std::u16string trimmed(TrimText(text));
    if (KeyWordSuggestAction(trimmed, u"") != TSuggestAction::Ask)
      return std::vector<std::u16string>();
    return KeywordSuggestions(context, trimmed);
  });
}

}  // namespace lx::dump
