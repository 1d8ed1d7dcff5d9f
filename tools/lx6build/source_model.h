// The dictionary's source data in plain memory, as the lx6 writer consumes it: synsets with their
// words, glosses, examples and typed relations, the sense order of every lemma, the derived forms
// that become see-also lines, and the morphology texts. It knows nothing of the file format; the
// vocabularies it uses (word types, relation types, usage flags) are the engine's.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "common/errors.h"
#include "engine/word_tables.h"

namespace lx::wordnet {

// A source file the builder cannot use: the file, the 1-based line (0 for the file as a whole)
// and what is wrong, all in the message.
class ESourceError : public ELexorinError {
 public:
  ESourceError(const std::string& file, size_t line, const std::string& problem);
  const std::string& file() const { return file_; }
  size_t line() const { return line_; }
  const std::string& problem() const { return problem_; }

 private:
  std::string file_;
  size_t line_;
  std::string problem_;
};

// WordNet supplies the first four word types (noun, verb, adjective, adverb).
constexpr int kWordNetTypeCount = 4;

// WordNet's pointer symbols, kept on each relation so a dump can show where it came from.
enum class TPointer : uint8_t {
  Antonym,                // !
  Hypernym,               // @
  InstanceHypernym,       // @i
  Hyponym,                // ~
  InstanceHyponym,        // ~i
  MemberHolonym,          // #m
  SubstanceHolonym,       // #s
  PartHolonym,            // #p
  MemberMeronym,          // %m
  SubstanceMeronym,       // %s
  PartMeronym,            // %p
  Attribute,              // =
  DerivationallyRelated,  // +
  TopicDomain,            // ;c
  TopicMember,            // -c
  RegionDomain,           // ;r
  RegionMember,           // -r
  UsageDomain,            // ;u
  UsageMember,            // -u
  Entailment,             // *
  Cause,                  // >
  AlsoSee,                // ^
  VerbGroup,              // $
  SimilarTo,              // &
  ParticipleOf,           // <
  Pertainym,              // "\": pertains to a noun, or an adverb's adjective
};
std::string_view PointerSymbol(TPointer pointer);
// The relation type a WordNet pointer becomes (one table, documented in README.md).
TRelationType RelationTypeOf(TPointer pointer);

// The usage bits that name regions.
constexpr TUsageFlags kRegionFlags = 0x3FF;

// Where an adjective may stand, from WordNet's "(a)", "(p)" and "(ip)" markers.
enum class TAdjectivePosition : uint8_t { Any, Attributive, Predicative, Postnominal };

struct TSourceWord {
  std::string Text;  // UTF-8, spaces for WordNet's underscores, no position marker
  TUsageFlags Usage = 0;
  uint8_t LexId = 0;
  TAdjectivePosition Position = TAdjectivePosition::Any;
};

struct TSourceRelation {
  TRelationType Type;
  TPointer Pointer;
  uint32_t Target;       // index into TSourceModel::Synsets
  uint8_t SourceWordNo;  // 0: the whole synset; k: its k-th word (1..27)
  uint8_t TargetWordNo;  // 0: the whole target; k: the target's k-th word (1..27)
};

struct TSourceSynset {
  TWordType WordType = wtNoun;
  bool Satellite = false;  // an adjective satellite ("s"), tied to its head by a Similar relation
  uint8_t LexFile = 0;     // WordNet's lexicographer file number (LexFileName)
  uint32_t SourceOffset = 0;  // the synset's offset in its WordNet data file
  std::vector<TSourceWord> Words;
  std::string Label;  // the type label shown in place of the word type's name; WordNet has none
  std::string Gloss;  // the definition alone
  std::vector<std::string> Examples;
  std::vector<TSourceRelation> Relations;
};

// One index entry: a lemma of one word type with its senses, most frequent first.
struct TSourceLemma {
  std::string Text;  // lower case as WordNet indexes it, spaces for underscores
  TWordType WordType = wtNoun;
  std::vector<uint32_t> Senses;  // indexes into TSourceModel::Synsets
  uint16_t TaggedSenses = 0;     // how many of the first senses are frequency-ranked
};

// A word derived from a lemma, or one it derives from, for its see-also lines.
struct TDerivedForm {
  static constexpr uint8_t kLinkKind = 2;  // the see-also kind the window turns into a link

  std::string Text;          // the related word as its synset spells it
  TWordTypes WordTypes = 0;  // the types it is listed under
  TUsageFlags Usage = 0;
  uint8_t Kind = kLinkKind;

  // "word:types" with "^" and usage letters when there are labels ("quickly:r").
  std::string SeeAlsoLine() const;
};

// The eight morphology texts, each a UTF-8 text made of lines that all stand between line feeds
// (empty when a text has no line; the sounds-like groups come from the pronunciations).
struct TMorphologyTexts {
  std::string IrregularNouns;
  std::string IrregularVerbs;
  std::string IrregularAdjectives;
  std::string ComparativeStems;
  std::string DoublingVerbs;
  std::string BritishDoublingVerbs;
  std::string SpellingVariants;
  std::string SoundsLikeGroups;
};

class TSourceModel {
 public:
  // All synsets: nouns, then verbs, adjectives (heads and satellites in file order), adverbs.
  std::vector<TSourceSynset> Synsets;
  // All index entries, by word type and then in index order.
  std::vector<TSourceLemma> Lemmas;
  // Derived forms by lemma text (lower case), across word types, in sense order.
  std::unordered_map<std::string, std::vector<TDerivedForm>> DerivedForms;

  // The synsets of one word type are [TypeBegin(c), TypeEnd(c)).
  uint32_t TypeBegin(TWordType c) const { return typeStart_[size_t(c)]; }
  uint32_t TypeEnd(TWordType c) const { return typeStart_[size_t(c) + 1]; }
  // The index of the synset at a WordNet offset, or -1.
  int64_t FindSynset(TWordType c, uint32_t sourceOffset) const;
  // The 1-based number of the word of a synset that spells `lemma` (ignoring case), or 0.
  static uint8_t WordNoOf(const TSourceSynset& synset, std::string_view lemma);
  // The derived forms of a lemma, or none.
  const std::vector<TDerivedForm>& DerivedFormsOf(std::string_view lemma) const;
  // How many different lemma texts the index holds over all word types.
  size_t DistinctLemmaCount() const;

 private:
  friend class TWordNetReader;
  std::array<uint32_t, kWordNetTypeCount + 1> typeStart_{};
  std::array<std::vector<std::pair<uint32_t, uint32_t>>, kWordNetTypeCount> byOffset_;
};

// WordNet's lexicographer file name for its number ("noun.animal"), "" when out of range.
std::string_view LexFileName(uint8_t lexFile);

}  // namespace lx::wordnet
