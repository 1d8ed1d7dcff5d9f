// What the spelling engines need of their window: its database, its usage filter, the four
// fields that carry the result of one index check, and the sound-alike spellings that the
// suggester adds last. A window makes one for each run; tools and tests make it without a window
// (TSpellingOverDatabase).
#pragma once

#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <string_view>

#include "common/string_list.h"
#include "engine/database.h"
#include "engine/index_lookup.h"
#include "engine/word_tables.h"

namespace lx {

// The result of one index check, in the window's fields: an accepted entry was seen, and the
// word and inflection form of the first one; TypeMask names the word types wanted.
struct TSpellFields {
  bool& Found;
  std::u16string& DisplayForm;
  uint8_t& DisplayInflection;
  TWordTypes& TypeMask;
};

// The same fields as values, for a context without a window.
struct TSpellFieldValues {
  bool Found = false;
  std::u16string DisplayForm;
  uint8_t DisplayInflection = 0;
  TWordTypes TypeMask = AllWordTypes;
  TSpellFields Fields() { return {Found, DisplayForm, DisplayInflection, TypeMask}; }
};

class TSpellContext {
 public:
  using TUsageTest = std::function<bool(TUsageFlags flags)>;
  using TExtraSpellings = std::function<void(const std::u16string& word, TStringList<>& list)>;

  TSpellContext(TLXDatabase& database, TSpellFields fields, TUsageTest usageAllowed,
                TExtraSpellings extraSpellings);

  TLXDatabase& Database() const { return database_; }
  const TWordMorpher& Morpher() const { return database_.Morpher(); }
  bool IsUsageAllowed(TUsageFlags flags) const { return !usageAllowed_ || usageAllowed_(flags); }
  // Fills `list` with the sound-alike spellings of a word; nothing without a source.
  void GetExtraSpellings(const std::u16string& word, TStringList<>& list) const;

  // One index check, with the file open (TSpellOpen): the entries of `word` (and of its noun,
  // verb and adjective base forms with morphSearch) that the usage filter allows and that have
  // one of `types`. Returns Found.
  bool Search(std::u16string_view word, TWordTypes types, bool morphSearch);
  // The search's callback: sets Found for an accepted entry, and the display form and its
  // inflection from the first one.
  void CandidateFound(const TIndexRec& entry);
  // The candidate in the dictionary's own spelling (capitals, accents) when the last search's
  // display form has its search key; otherwise the candidate as it is.
  std::u16string DictionarySpelling(const std::u16string& candidate) const;

  TSpellFields Fields;

 private:
  TLXDatabase& database_;
  TUsageTest usageAllowed_;
  TExtraSpellings extraSpellings_;
};

// The dictionary file open and its index loaded for the life of the guard. Opens are counted:
// nested guards share one open file.
class TSpellOpen {
 public:
  explicit TSpellOpen(TLXDatabase& database) : scope_(database) { database.LoadIndex(); }

 private:
  TDatabaseOpenScope scope_;
};

// A context of the spelling help over a database, without a window: its own search fields, a
// usage filter given as a function (all words by default), and the sound-alike spellings of
// this unit as the extra spellings.
class TSpellingOverDatabase {
 public:
  explicit TSpellingOverDatabase(TLXDatabase& database,
                                 TSpellContext::TUsageTest usageAllowed = {});
  TSpellingOverDatabase(const TSpellingOverDatabase&) = delete;
  TSpellingOverDatabase& operator=(const TSpellingOverDatabase&) = delete;

  TSpellContext& Context() { return context_; }

 private:
  TSpellFieldValues values_;
  TSpellContext context_;
};

// Words kept without regard to letter case: what a run tried, what a view shows.
struct TIgnoreCaseLess {
  bool operator()(std::u16string_view a, std::u16string_view b) const {
    return CompareOrdinalIgnoreCase(a, b) < 0;
  }
};
using TWordSetIgnoringCase = std::set<std::u16string, TIgnoreCaseLess>;

// No spelling help for words longer than this: a pasted page would otherwise make the
// suggester's doubled, swapped and dropped letters cost minutes. WordNet's longest entry has 71
// characters.
inline constexpr size_t kMaxSpellingWordLength = 100;

}  // namespace lx
