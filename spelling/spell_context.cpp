/*
 * Runs single index checks for the spelling engines and leaves the outcome in fields owned
 * elsewhere: Fields holds references, so Search writes straight into the window's or
 * TSpellingOverDatabase's variables. Search clears Found and the display form, then the index
 * hands entries to CandidateFound, which filters them. DictionarySpelling reads the display form
 * that the latest Search left, so it has to be called before the next one.
 */
#include "spelling/spell_context.h"

#include "engine/search_key.h"
#include "spelling/spelling_help.h"

namespace lx {

TSpellContext::TSpellContext(TLXDatabase& database, TSpellFields fields, TUsageTest usageAllowed,
                             TExtraSpellings extraSpellings)
    : Fields(fields),
      database_(database),
      usageAllowed_(std::move(usageAllowed)),
      extraSpellings_(std::move(extraSpellings)) {}

void TSpellContext::GetExtraSpellings(const std::u16string& word, TStringList<>& list) const {
  if (extraSpellings_) extraSpellings_(word, list);
}

bool TSpellContext::Search(std::u16string_view word, TWordTypes types, bool morphSearch) {
  Fields.Found = false;
  Fields.DisplayForm.clear();
  Fields.TypeMask = types;
  TIndexLookup* index = database_.IndexLookup();
  TStream* stream = database_.Stream();
  if (!index || !stream) return false;
  index->FindWord(
      *stream, word, [this](TIndexRec& entry, TWordTypes) { CandidateFound(entry); }, morphSearch,
      false);
  return Fields.Found;
}

void TSpellContext::CandidateFound(const TIndexRec& entry) {
  if (!IsUsageAllowed(entry.Usage)) return;
  // With AllWordTypes the bit test is skipped, so an entry with no type bit set still passes.
  if (Fields.TypeMask != AllWordTypes && (Fields.TypeMask & entry.WordTypes) == 0) return;
  Fields.Found = true;
  if (Fields.DisplayForm.empty()) {
    Fields.DisplayInflection = uint8_t(entry.Form);
    Fields.DisplayForm = entry.Word;
  }
}

std::u16string TSpellContext::DictionarySpelling(const std::u16string& candidate) const {
  if (!Fields.DisplayForm.empty() && MakeSearchKey(Fields.DisplayForm) == MakeSearchKey(candidate))
    return Fields.DisplayForm;
  return candidate;
}

// values_ is declared before context_, so the references taken here bind to fields already
// constructed; the callback captures this, which ties it to the object's address.
TSpellingOverDatabase::TSpellingOverDatabase(TLXDatabase& database,
                                             TSpellContext::TUsageTest usageAllowed)
    : context_(database, values_.Fields(), std::move(usageAllowed),
               [this](const std::u16string& word, TStringList<>& list) {
                 SoundAlikeSpellings(context_, word, list);
               }) {}

}  // namespace lx
