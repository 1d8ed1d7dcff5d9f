// Inflection from the dictionary's morphology texts: plurals, verb forms, comparatives, the short
// inflection text shown beside a heading, and US-to-British spelling conversion. The morpher has
// no list of regular words; it knows only its eight texts and the fixed English spelling rules.
//
// The texts are read-only once loaded, so const operations may run on any thread. British,
// InflectAll and the spelling-variant lists belong to the window thread.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "common/string_list.h"
#include "engine/morph_lines.h"
#include "engine/word_tables.h"

namespace lx {

class TStream;

// The inflected forms, numbered as the lists and the base-form search report them.
enum TInflectionForm : std::uint8_t {
  ifNone,
  ifPlural,
  ifThirdPerson,
  ifPast,
  ifPastParticiple,
  ifPresentParticiple,
  ifComparative,
  ifSuperlative,
};

// The eight texts in their file order. The first three are the irregular lists 0, 1 and 2.
enum class TMorphText : int {
  IrregularNouns = 0,
  IrregularVerbs,
  IrregularAdjectives,
  ComparativeStems,
  DoublingVerbs,
  BritishDoublingVerbs,
  SpellingVariants,
  SoundsLikeGroups,
};
inline constexpr int kMorphTextCount = 8;

// English varieties as the lookup window numbers them.
inline constexpr int kVarietyInternational = 0;
inline constexpr int kVarietyUS = 2;
inline constexpr int kVarietyCanadian = 3;

// The user's default language identifier (a Windows LANGID). The Windows layer installs its
// source once at start-up; without one the neutral identifier 0 is reported.
using TLanguageIdSource = std::function<uint16_t()>;
void SetUserDefaultLangIdSource(TLanguageIdSource source);
uint16_t UserDefaultLangId();

class TWordMorpher {
 public:
  // Reads the eight texts (32-bit length, then UTF-8 bytes kept undecoded) in file order. A
  // damaged stream raises ELXError and leaves every text as it was.
  void LoadFromStream(TStream& stream);
  void SaveToStream(TStream& stream) const;

  const std::string& Text(TMorphText which) const { return texts_[static_cast<int>(which)]; }
  // Irregular list 0 (nouns), 1 (verbs) or 2 (adjectives); any other number gives an empty text.
  const std::string& IrregularText(int listNo) const;
  // For builders and tests: replaces one text (UTF-8, lines framed by line feeds).
  void SetText(TMorphText which, std::string utf8);
  // The searches of morph_lines.h on one text, through the index built when it was set.
  bool FindIrregularLine(TMorphText which, std::string_view base, std::string_view& line) const;
  bool IsLineOf(TMorphText which, std::string_view line) const;

  bool British() const { return british_; }
  void SetBritish(bool british) { british_ = british; }
  // British unless the sublanguage of the user's default language is 1 (US English).
  void SetDefaultSpelling();
  // While clear, Pluralize gives no plural for a phrase or a capitalised name.
  bool InflectAll() const { return inflectAll_; }
  void SetInflectAll(bool inflectAll) { inflectAll_ = inflectAll; }

  // An empty result means that the word has no such form. Forms outside 1..7 give the word.
  std::u16string Inflect(std::u16string_view word, TInflectionForm form) const;
  std::u16string Pluralize(std::u16string_view word) const;
  std::u16string InflectVerb(std::u16string_view word, TInflectionForm form) const;
  std::u16string InflectAdjective(std::u16string_view word, TInflectionForm form) const;

  // Replaces each item of an unsorted list by its form; an item without one gets "*" appended.
  template <class TObject>
  void InflectList(TStringList<TObject>& list, TInflectionForm form) const;
  // Appends the word's forms for its word type, each with its form as the object, empty forms
  // included: noun: plural; adjective: comparative, superlative; verb: present participle,
  // third person, past. Nothing without a list or for other word types.
  template <class TObject>
  void AddInflections(std::u16string_view word, TWordType wordType,
                      TStringList<TObject>* list) const;

  // The inflections shown beside a heading of a noun, verb or adjective, or the empty text.
  std::u16string GetInflectionsText(std::u16string_view word, TWordType wordType) const;
  // Whether the word doubles its final consonant, in any spelling.
  bool IsDoublingVerb(std::u16string_view word) const;

  // Base forms: candidate bases of an inflected word, appended to the list in a fixed order.
  // They are guesses for an index search, many of them no words; with `check`, candidates that
  // the irregular texts contradict are left out. Phrase candidates may be search keys.
  //
  // The base of every line of irregular list listNo that holds `form` as a whole field after
  // its base; returns the field number of the last such field in text order, or 0.
  int FindIrregularBases(std::u16string_view form, TStringList<>& list, int listNo) const;
  // Candidate singulars of a plural. Returns 1 when the irregular nouns answered, otherwise the
  // list's count after the call.
  int GetNounBases(std::u16string_view word, TStringList<>& list, bool check) const;
  // Candidate infinitives; `form` receives the form the word would be (ifNone for "am", "are").
  // Returns 1 for "am" and "are", otherwise the list's count after the call.
  int GetVerbBases(std::u16string_view word, TStringList<>& list, bool check,
                   TInflectionForm& form) const;
  // Candidate positives; `form` receives comparative or superlative, and is left alone when no
  // rule applies. Returns 1 when the irregular adjectives answered, otherwise the list's count.
  int GetAdjectiveBases(std::u16string_view word, TStringList<>& list, bool check,
                        TInflectionForm& form) const;

  // The text with US spellings replaced by British ones for an English variety; US English
  // changes nothing and Canadian English keeps the pairs marked with ";".
  std::u16string ConvertSpelling(std::u16string_view text, int variety);
  void BuildVariantLists();
  void ClearVariantLists();

 private:
  std::u16string PluralizeWord(std::u16string_view word) const;
  std::u16string RegularVerbForm(std::u16string_view word, TInflectionForm form) const;
  bool IsStemListed(std::u16string_view stem) const;

  std::array<std::string, kMorphTextCount> texts_;
  // One per text, rebuilt whenever its text changes: lookups search the texts many times.
  std::array<morph::TTextIndex, kMorphTextCount> indexes_;
  bool british_ = false;
  bool inflectAll_ = false;
  // None until ConvertSpelling first needs them. The left sides of the spelling variants,
  // sorted, each with the index of its right side; the right sides in line order, each with its
  // line number.
  std::unique_ptr<TNonAnsiStringList<int>> variantNames_;
  std::unique_ptr<TNonAnsiStringList<int>> variantValues_;
};

template <class TObject>
void TWordMorpher::InflectList(TStringList<TObject>& list, TInflectionForm form) const {
  for (int i = 0; i < list.Count(); ++i) {
    std::u16string r = Inflect(list[i], form);
    if (r.empty()) r = list[i] + u"*";
    list.SetString(i, std::move(r));
  }
}

template <class TObject>
void TWordMorpher::AddInflections(std::u16string_view word, TWordType wordType,
                                  TStringList<TObject>* list) const {
  if (!list) return;
  auto add = [&](TInflectionForm f) { list->AddObject(Inflect(word, f), TObject(f)); };
  switch (wordType) {
    case wtNoun:
      add(ifPlural);
      break;
    case wtAdjective:
      add(ifComparative);
      add(ifSuperlative);
      break;
    case wtVerb:
      add(ifPresentParticiple);
      add(ifThirdPerson);
      add(ifPast);
      break;
    default:
      break;
  }
}

}  // namespace lx
