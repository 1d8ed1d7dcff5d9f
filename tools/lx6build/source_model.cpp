/*
 * Backs the plain-memory dictionary source with its lookup tables and searches. A pointer kind
 * maps to WordNet's symbol by position in an array, and to the engine's relation type by a switch
 * that folds several kinds into one. Synsets are found by binary search over per-type offset
 * lists, and derived forms by hash lookup on the lemma text. Searches that find nothing return a
 * marker value (-1, 0 or an empty result) rather than throwing. The error type defined here joins
 * file, line and problem into one message and also keeps the three apart.
 */
#include "tools/lx6build/source_model.h"

#include <algorithm>
#include <unordered_set>

#include "common/utf8.h"
#include "tools/lx6build/source_text.h"

namespace lx::wordnet {

namespace {

std::string ErrorMessage(const std::string& file, size_t line, const std::string& problem) {
  if (line == 0) return file + ": " + problem;
  return file + ", line " + std::to_string(line) + ": " + problem;
}

// The position is the lexicographer file number, so the order must stay: 0 is "adj.all", 5 is
// "noun.animal", 44 is "adj.ppl".
constexpr std::string_view kLexFileNames[] = {
    "adj.all",          "adj.pert",           "adv.all",
    "noun.Tops",        "noun.act",           "noun.animal",
    "noun.artifact",    "noun.attribute",     "noun.body",
    "noun.cognition",   "noun.communication", "noun.event",
    "noun.feeling",     "noun.food",          "noun.group",
    "noun.location",    "noun.motive",        "noun.object",
    "noun.person",      "noun.phenomenon",    "noun.plant",
    "noun.possession",  "noun.process",       "noun.quantity",
    "noun.relation",    "noun.shape",         "noun.state",
    "noun.substance",   "noun.time",          "verb.body",
    "verb.change",      "verb.cognition",     "verb.communication",
    "verb.competition", "verb.consumption",   "verb.contact",
    "verb.creation",    "verb.emotion",       "verb.motion",
    "verb.perception",  "verb.possession",    "verb.social",
    "verb.stative",     "verb.weather",       "adj.ppl",
};

}  // namespace

ESourceError::ESourceError(const std::string& file, size_t line, const std::string& problem)
    : ELexorinError(ErrorMessage(file, line, problem)),
      file_(file),
      line_(line),
      problem_(problem) {}

// The array runs parallel to the enumerators of TPointer; a new enumerator needs its symbol at the
// same position.
std::string_view PointerSymbol(TPointer pointer) {
  static constexpr std::string_view kSymbols[] = {
      "!",  "@",  "@i", "~",  "~i", "#m", "#s", "#p", "%m", "%s", "%p", "=", "+",
      ";c", "-c", ";r", "-r", ";u", "-u", "*",  ">",  "^",  "$",  "&",  "<", "\\"};
  return kSymbols[size_t(pointer)];
}

TRelationType RelationTypeOf(TPointer pointer) {
  switch (pointer) {
    case TPointer::Antonym:
      return rtAntonyms;
    case TPointer::Attribute:
      return rtAttribs;
    case TPointer::DerivationallyRelated:
    case TPointer::Pertainym:
      return rtDerived;
    case TPointer::MemberMeronym:
    case TPointer::SubstanceMeronym:
    case TPointer::PartMeronym:
      return rtParts;
    case TPointer::Hypernym:
    case TPointer::InstanceHypernym:
      return rtTypeOf;
    case TPointer::Hyponym:
    case TPointer::InstanceHyponym:
      return rtTypes;
    case TPointer::MemberHolonym:
    case TPointer::SubstanceHolonym:
    case TPointer::PartHolonym:
      return rtPartOf;
    case TPointer::ParticipleOf:
      return rtParticiple;
    case TPointer::AlsoSee:
    case TPointer::Entailment:
    case TPointer::Cause:
      return rtSeeAlso;
    case TPointer::TopicDomain:
    case TPointer::RegionDomain:
    case TPointer::UsageDomain:
      return rtTopic;
    case TPointer::TopicMember:
    case TPointer::RegionMember:
    case TPointer::UsageMember:
      return rtOnTopic;
    case TPointer::SimilarTo:
    case TPointer::VerbGroup:
      return rtSimilar;
  }
  // Reached only by a value outside the enumerators, since each of them has a case above.
  return rtSeeAlso;
}

std::string TDerivedForm::SeeAlsoLine() const {
  std::string line = Text + ":";
  // Ascending type order keeps the letters in the same sequence whatever order the bits were set
  // in.
  for (int c = 0; c < WordTypeCount; ++c) {
    if (WordTypes & WordTypeBit(TWordType(c))) line += char(WordTypeCodes[size_t(c)]);
  }
  if (Usage != 0) line += "^" + Utf16ToUtf8(UsageFlagsToLetters(Usage));
  return line;
}

int64_t TSourceModel::FindSynset(TWordType c, uint32_t sourceOffset) const {
  const auto& list = byOffset_[size_t(c)];
  // Needs the list sorted by offset. Pairing the offset with 0, the smallest index, makes the
  // search land on the first entry with that offset, or on the next larger one, which the check
  // below turns into -1.
  auto it = std::lower_bound(list.begin(), list.end(), std::make_pair(sourceOffset, uint32_t(0)));
  if (it == list.end() || it->first != sourceOffset) return -1;
  return it->second;
}

uint8_t TSourceModel::WordNoOf(const TSourceSynset& synset, std::string_view lemma) {
  for (size_t i = 0; i < synset.Words.size(); ++i) {
    // The first match wins; numbers start at 1 because 0 means no match.
    if (EqualsIgnoringCase(synset.Words[i].Text, lemma)) return uint8_t(i + 1);
  }
  return 0;
}

const std::vector<TDerivedForm>& TSourceModel::DerivedFormsOf(std::string_view lemma) const {
  // Static, so the reference returned for an unknown lemma stays valid after the call.
  static const std::vector<TDerivedForm> kNone;
  auto it = DerivedForms.find(std::string(lemma));
  return it == DerivedForms.end() ? kNone : it->second;
}

size_t TSourceModel::DistinctLemmaCount() const {
  // The set holds views into Lemmas, not copies; a text listed as both noun and verb counts once.
  std::unordered_set<std::string_view> texts;
  texts.reserve(Lemmas.size());
  for (const TSourceLemma& lemma : Lemmas) texts.insert(lemma.Text);
  return texts.size();
}

std::string_view LexFileName(uint8_t lexFile) {
  if (lexFile >= std::size(kLexFileNames)) return {};
  return kLexFileNames[lexFile];
}

}  // namespace lx::wordnet
