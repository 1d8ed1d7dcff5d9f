// Arbitrary bytes as a typed word (UTF-16, two bytes a unit): both sound-alike keys stay inside
// the word and write only their own letters, and the suggester and the stem finder end, without
// a dictionary (every candidate unchecked) and over a file of damaged bytes (ELXError at most).
#include <cstddef>
#include <cstdint>
#include <string>

#include "common/errors.h"
#include "engine/search_key.h"
#include "fuzz/fuzz_support.h"
#include "spelling/sound_keys.h"
#include "spelling/spell_context.h"
#include "spelling/stem_finder.h"
#include "spelling/suggester.h"

namespace {

using lx::fuzz::Check;

bool MetaphoneCode(char16_t c) { return (c >= u'A' && c <= u'Z') || c == u'0'; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::u16string word;
  for (size_t i = 0; i + 1 < size; i += 2) word += char16_t(data[i] | (data[i + 1] << 8));
  const std::u16string key = lx::MakeSearchKey(word);
  const std::u16string spelling = lx::SpellingKey(key);
  // No group of the spelling key writes more units than it takes up.
  Check(spelling.size() <= key.size());
  const std::u16string metaphone = lx::MetaphoneKey(word);
  for (char16_t c : metaphone) Check(MetaphoneCode(c));
  Check(metaphone.size() <= 2 * word.size() + 1);

  lx::fuzz::TMemoryDatabase db(std::string(reinterpret_cast<const char*>(data), size));
  lx::TSpellingOverDatabase help(db);
  lx::TStringList<> results;
  lx::SpellingSuggestions(help.Context(), word, results, true, true);
  if (word.size() < 3) Check(results.Empty());
  try {
    lx::SpellingSuggestions(help.Context(), word, results, true, false);
    lx::FindStems(help.Context(), word, results);
  } catch (const lx::ELXError&) {
  }
  Check(db.OpenCount() == 0);
  return 0;
}
