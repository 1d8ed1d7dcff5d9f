// The dictionary's source data in plain memory, as the lx6 writer consumes it: synsets with their
// words, glosses, examples and typed relations, the sense order of every lemma, the derived forms
// that become see-also lines, and the morphology texts. It knows nothing of the file format; the
// numbers it uses (word types, relation types, usage bits) are the dictionary's own.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "common/errors.h"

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

// Word types as the dictionary numbers them; WordNet supplies the first four.
enum class TWordClass : uint8_t { Noun = 0, Verb = 1, Adjective = 2, Adverb = 3 };
constexpr int kWordClassCount = 4;
// The dictionary's one-letter code of a word type ("n", "v", "a", "r").
char WordClassCode(TWordClass wordClass);

// The dictionary's relation types, same numbers.
enum class TRelationType : uint8_t {
  Antonyms = 0,
  Attribs = 1,
  Derived = 2,
  Parts = 3,
  TypeOf = 4,
  Types = 5,
  PartOf = 6,
  Participle = 7,
  SeeAlso = 8,
  Topic = 9,
  OnTopic = 10,
  Similar = 11,
};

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

// Usage bits, as the dictionary's usage letters number them.
namespace usage {
constexpr uint32_t Britain = 1u << 1;
constexpr uint32_t US = 1u << 2;
constexpr uint32_t Canada = 1u << 3;
constexpr uint32_t UK = 1u << 4;
constexpr uint32_t Australia = 1u << 5;
constexpr uint32_t Ireland = 1u << 6;
constexpr uint32_t NewZealand = 1u << 7;
constexpr uint32_t SouthAfrica = 1u << 8;
constexpr uint32_t Asia = 1u << 9;
constexpr uint32_t Vulgar = 1u << 10;
constexpr uint32_t Offensive = 1u << 11;
constexpr uint32_t Archaic = 1u << 12;
constexpr uint32_t NonStandard = 1u << 13;
constexpr uint32_t Dialect = 1u << 14;
constexpr uint32_t Basic = 1u << 15;
constexpr uint32_t Informal = 1u << 16;
constexpr uint32_t Formal = 1u << 17;
constexpr uint32_t Regions = 0x3FF;
}  // namespace usage
// The usage letters of a set of usage bits, in ascending bit order ("" for none).
std::string UsageLetters(uint32_t flags);
// The flags of one word met in two places: one unlabelled place makes it unlabelled; otherwise
// the labels both share plus the regions of either (both Britain and US: no region at all).
uint32_t CombineUsage(uint32_t a, uint32_t b);

// Where an adjective may stand, from WordNet's "(a)", "(p)" and "(ip)" markers.
enum class TAdjectivePosition : uint8_t { Any, Attributive, Predicative, Postnominal };

struct TSourceWord {
  std::string Text;  // UTF-8, spaces for WordNet's underscores, no position marker
  uint32_t Usage = 0;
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
  TWordClass WordClass = TWordClass::Noun;
  bool Satellite = false;  // an adjective satellite ("s"), tied to its head by a Similar relation
  uint8_t LexFile = 0;     // WordNet's lexicographer file number (LexFileName)
  uint32_t SourceOffset = 0;  // the synset's offset in its WordNet data file
  std::vector<TSourceWord> Words;
  std::string Gloss;  // the definition alone
  std::vector<std::string> Examples;
  std::vector<TSourceRelation> Relations;
};

// One index entry: a lemma of one word type with its senses, most frequent first.
struct TSourceLemma {
  std::string Text;  // lower case as WordNet indexes it, spaces for underscores
  TWordClass WordClass = TWordClass::Noun;
  std::vector<uint32_t> Senses;  // indexes into TSourceModel::Synsets
  uint16_t TaggedSenses = 0;     // how many of the first senses are frequency-ranked
};

// A word derived from a lemma, or one it derives from, for its see-also lines.
struct TDerivedForm {
  static constexpr uint8_t kLinkKind = 2;  // the see-also kind the window turns into a link

  std::string Text;          // the related word as its synset spells it
  uint16_t WordClasses = 0;  // bit n for TWordClass n: the types it is listed under
  uint32_t Usage = 0;
  uint8_t Kind = kLinkKind;

  // "word:types" with "^" and usage letters when there are labels ("quickly:r").
  std::string SeeAlsoLine() const;
};

// The eight morphology texts, each a UTF-8 text made of lines that all stand between line feeds
// (empty when a text has no line; the sounds-like groups have no source and stay empty).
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

  // The synsets of one word type are [ClassBegin(c), ClassEnd(c)).
  uint32_t ClassBegin(TWordClass c) const { return classStart_[size_t(c)]; }
  uint32_t ClassEnd(TWordClass c) const { return classStart_[size_t(c) + 1]; }
  // The index of the synset at a WordNet offset, or -1.
  int64_t FindSynset(TWordClass c, uint32_t sourceOffset) const;
  // The 1-based number of the word of a synset that spells `lemma` (ignoring case), or 0.
  static uint8_t WordNoOf(const TSourceSynset& synset, std::string_view lemma);
  // The derived forms of a lemma, or none.
  const std::vector<TDerivedForm>& DerivedFormsOf(std::string_view lemma) const;
  // How many different lemma texts the index holds over all word types.
  size_t DistinctLemmaCount() const;

 private:
  friend class TWordNetReader;
  std::array<uint32_t, kWordClassCount + 1> classStart_{};
  std::array<std::vector<std::pair<uint32_t, uint32_t>>, kWordClassCount> byOffset_;
};

// WordNet's lexicographer file name for its number ("noun.animal"), "" when out of range.
std::string_view LexFileName(uint8_t lexFile);

}  // namespace lx::wordnet
