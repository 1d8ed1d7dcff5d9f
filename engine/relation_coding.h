// The coding of a synset's relation list, which begins every synset record. The list is kept as
// two byte strings: one relation type (0..11) per relation, and per relation its source word
// number then its target word number (0..27). The record does not store the code's length: it is
// the length of coding the decoded list again (RelationCodeLength), which the decoder tells from
// how far it read.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "engine/arith_coder.h"

namespace lx {

inline constexpr size_t kMaxRelationType = 11;
inline constexpr size_t kMaxRelationWordNo = 27;
// The decoder's fixed output space holds 2500 word numbers.
inline constexpr size_t kMaxSynsetRelations = 1250;

// The models the relation code was made with: relation types under the previous type (12 both
// starts and ends a list), word numbers under one table for all contexts.
TArithTable RelationTypeModel(const void* data, const uint8_t* text, size_t position);
TArithTable WordNumberModel(const void* data, const uint8_t* text, size_t position);

// Codes a relation list. Raises ELXError for a list the decoder could not give back: a type or
// word number out of range, word numbers that are not two per relation, more than 1250 relations.
std::string EncodeRelations(std::string_view types, std::string_view wordNos);

// The length in bytes of EncodeRelations(types, wordNos), found without building the code.
size_t RelationCodeLength(std::string_view types, std::string_view wordNos);

// Decodes the relation list at the start of input and returns the length of its code. The code
// is refused with ELXError when it holds more than 1250 relations, never reaches its end, or
// does not lie within input. Uses fixed space on the stack; only the results allocate.
size_t DecodeRelations(std::span<const uint8_t> input, std::string& types, std::string& wordNos);

}  // namespace lx
