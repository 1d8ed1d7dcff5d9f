#include "engine/relation_coding.h"

#include <array>
#include <bit>

#include "common/errors.h"

namespace lx {

namespace {

constexpr uint8_t kListMark = 12;        // the context of the first type and the end of the list
constexpr uint8_t kWordNoContext = ' ';  // ignored by the word-number model
constexpr uint32_t kNeverDecoded = 255;

// Row r holds the table for the type that follows type r; row 12 the one for the first type.
constexpr uint16_t kRelationTypeModelTable[13][14] = {
    {7712, 7293, 7109, 7108, 6497, 6496, 6478, 6477, 5236, 5235, 5233, 5199, 4639, 0},
    {1307, 677, 333, 332, 331, 330, 323, 322, 93, 92, 91, 90, 89, 0},
    {231, 218, 217, 215, 214, 213, 212, 51, 31, 30, 29, 26, 25, 0},
    {7172, 6994, 6993, 6992, 5456, 5455, 5454, 5453, 5452, 5451, 5450, 5449, 5448, 0},
    {433, 415, 414, 413, 412, 393, 392, 138, 77, 76, 75, 69, 68, 0},
    {19240, 19239, 19238, 19237, 19236, 19235, 9430, 9429, 8172, 8169, 8168, 8167, 8166, 0},
    {64982, 62987, 62874, 62872, 62871, 62821, 61299, 60543, 50175, 35239, 35238, 35037, 35036, 0},
    {64937, 64932, 64931, 64930, 64929, 64928, 63789, 63788, 15269, 15268, 15267, 15266, 15265, 0},
    {19447, 19381, 19376, 19375, 19374, 19373, 13078, 13016, 10393, 9042, 9041, 9040, 9039, 0},
    {101, 100, 99, 98, 97, 96, 95, 94, 93, 92, 84, 83, 82, 0},
    {3349, 2628, 2286, 2285, 2284, 2283, 2282, 2281, 2096, 2095, 2094, 775, 96, 0},
    {21909, 20472, 20228, 20227, 20226, 20225, 20224, 20223, 20222, 20221, 20220, 18644, 11469, 0},
    {65092, 63909, 63880, 63737, 60461, 60234, 60233, 9896, 9796, 9760, 9708, 9602, 792, 0},
};

constexpr uint16_t kWordNumberModelTable[29] = {65056, 4384, 665, 237, 105, 65, 43, 31, 25, 22,
                                                19,    17,   16,  15,  14,  13, 12, 11, 10, 9,
                                                8,     7,    6,   5,   4,   3,  2,  1,  0};

void CheckRelationList(std::string_view types, std::string_view wordNos) {
  if (types.size() > kMaxSynsetRelations) throw ELXError("A synset holds at most 1250 relations");
  if (wordNos.size() != 2 * types.size()) {
    throw ELXError("Relation word numbers must be two per relation");
  }
  for (char t : types) {
    if (static_cast<uint8_t>(t) > kMaxRelationType) throw ELXError("Relation type out of range");
  }
  for (char w : wordNos) {
    if (static_cast<uint8_t>(w) > kMaxRelationWordNo) {
      throw ELXError("Relation word number out of range");
    }
  }
}

void EncodeRelationsTo(std::string_view types, std::string_view wordNos, TArithOutput& output) {
  CheckRelationList(types, wordNos);
  // Each string is coded after a context byte; stack space keeps the length finder off the heap.
  std::array<char, kMaxSynsetRelations + 2> typeSymbols;
  typeSymbols[0] = static_cast<char>(kListMark);
  types.copy(&typeSymbols[1], types.size());
  typeSymbols[types.size() + 1] = static_cast<char>(kListMark);

  TArithEncodeState state;
  state.Model = RelationTypeModel;
  ArithEncode(std::string_view(typeSymbols.data(), types.size() + 2), output, state);
  if (!wordNos.empty()) {
    // The word numbers continue the same code, without an end symbol of their own.
    std::array<char, 2 * kMaxSynsetRelations + 1> wordSymbols;
    wordSymbols[0] = static_cast<char>(kWordNoContext);
    wordNos.copy(&wordSymbols[1], wordNos.size());
    state.Model = WordNumberModel;
    ArithEncode(std::string_view(wordSymbols.data(), wordNos.size() + 1), output, state);
  }
  ArithFlush(output, state);
}

}  // namespace

TArithTable RelationTypeModel(const void*, const uint8_t* text, size_t position) {
  const uint8_t previous = text[position];
  if (previous > kListMark) throw ELXError("Relation type out of range");
  return kRelationTypeModelTable[previous];
}

TArithTable WordNumberModel(const void*, const uint8_t*, size_t) { return kWordNumberModelTable; }

std::string EncodeRelations(std::string_view types, std::string_view wordNos) {
  std::string code(2 * (types.size() + wordNos.size()) + 4, '\0');
  TArithOutput output(code);
  EncodeRelationsTo(types, wordNos, output);
  // The byte that would take the next bit belongs to the code, so B bits make B / 8 + 1 bytes.
  code.resize(output.Position() + 1);
  return code;
}

size_t RelationCodeLength(std::string_view types, std::string_view wordNos) {
  TArithOutput counter;
  EncodeRelationsTo(types, wordNos, counter);
  return counter.Position() + 1;
}

size_t DecodeRelations(std::span<const uint8_t> input, std::string& types, std::string& wordNos) {
  // A context byte, then room for the word numbers of the largest list.
  std::array<uint8_t, 2 * kMaxSynsetRelations + 1> space;
  space[0] = kListMark;

  TArithDecodeState state;
  state.Model = RelationTypeModel;
  state.StopSymbol = kListMark;
  state.EndSymbol = kListMark;
  // One type more than a list may hold tells a damaged code from a full list.
  state.OutputLimit = kMaxSynsetRelations + 1;
  const size_t count = ArithDecode(input, space, 0, state);
  if (count > kMaxSynsetRelations) {
    throw ELXError("Damaged relation code: more than 1250 relations or no end");
  }
  types.assign(reinterpret_cast<const char*>(&space[1]), count);
  wordNos.clear();
  if (count > 0) {
    state.Model = WordNumberModel;
    state.StopSymbol = kNeverDecoded;
    state.EndSymbol = kNeverDecoded;
    state.Ended = false;
    state.OutputLimit = 2 * count;
    ArithDecode(input, space, 0, state);
    wordNos.assign(reinterpret_cast<const char*>(&space[1]), 2 * count);
  }
  // The decoder took the same renormalization shifts as the encoder of this list, one input bit
  // each after its first 32, and the encoder's code is those bits and two of its flush; so the
  // input position tells the code's length without coding the list again.
  const size_t bitsRead = 8 * state.Input + size_t(std::countl_zero(state.Mask));
  const size_t length = (bitsRead - 32 + 2) / 8 + 1;
  // The decoder read zeros past the end of the input; that is harmless for its look-ahead,
  // but a code that itself runs past the end was cut off.
  if (length > input.size()) {
    throw ELXError("Damaged relation code: it runs past the end of the synset record");
  }
  return length;
}

}  // namespace lx
