// Pronunciations and sounds-like groups from the phonemes of espeak-ng (Debian's speech
// synthesizer, `espeak-ng -q -x`), in its US (en-us) and British (en-gb) voices. The phonemes
// become the dictionary's respelling alphabet; words whose phonemes are equal in both voices
// form the sounds-like groups.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tools/lx6build/dictionary_source.h"
#include "tools/lx6build/morphology_builder.h"

namespace lx::wordnet {

// One voice's phonemes of a word ("h@l'oU") in the respelling alphabet ("hul'6"); nothing when
// they hold a phoneme the alphabet has no symbol for.
std::optional<std::string> RespellPhonemes(std::string_view phonemes);

// The pronunciation text of a word from its US and British respellings: one respelling when
// they agree, or agree but for the sounds the alphabet writes for both ("ã", "1"), otherwise
// "US|British".
std::string CombineRespellings(std::string_view us, std::string_view british);

struct TSpokenWord {
  std::string Word;
  std::string Us;       // espeak's phonemes in the US voice
  std::string British;  // and in the British voice
};

// The phonemes of `words` (one word a line to each voice, several processes at a time), read
// from `cacheFolder` when a run of the same espeak-ng on the same words left them there, else
// spoken and stored there. Nothing when espeak-ng cannot be run; raises ELexorinError when it
// answers with a different number of lines than it was given.
std::optional<std::vector<TSpokenWord>> SpeakWords(const std::vector<std::string>& words,
                                                   const std::string& cacheFolder, int processes);

// The sounds-like text: groups of words with the same phonemes in both voices, each sorted, by
// their first word, ",," around each group. `related(a, b)` tells words that are not homophones
// of each other but spellings of one word (synonyms in a synset); such a word stays out of the
// group of the word it spells.
std::string SoundsLikeText(
    const std::vector<TSpokenWord>& words,
    const std::function<bool(const std::string&, const std::string&)>& related);

struct TPronunciationStats {
  size_t Words = 0;           // words spoken
  size_t Pronunciations = 0;  // records that got one
  size_t Unmapped = 0;        // words with a phoneme the alphabet cannot write
  size_t Groups = 0;
};

// Gives every single-word entry that the word lists hold a pronunciation and fills the
// sounds-like groups. Leaves the source alone when espeak-ng cannot be run.
TPronunciationStats AddPronunciations(TDictionarySource& source, const TWordLists& lists,
                                      const std::string& cacheFolder, int processes);

}  // namespace lx::wordnet
