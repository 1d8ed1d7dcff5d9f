// Arbitrary bytes as the start of a synset record: the relation decoder gives a list it can code
// again, or refuses with ELXError; anything else is a failure.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "common/errors.h"
#include "engine/relation_coding.h"
#include "fuzz/fuzz_support.h"

using lx::fuzz::Check;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string types, wordNos;
  size_t length = 0;
  try {
    length = lx::DecodeRelations(std::span<const uint8_t>(data, size), types, wordNos);
  } catch (const lx::ELXError&) {
    return 0;
  }
  Check(length >= 1 && length <= size);
  Check(types.size() <= lx::kMaxSynsetRelations && wordNos.size() == 2 * types.size());
  // The decoded list codes again to the length reported, and that code gives the list back.
  const std::string code = lx::EncodeRelations(types, wordNos);
  Check(code.size() == length);
  std::string types2, wordNos2;
  const auto* bytes = reinterpret_cast<const uint8_t*>(code.data());
  Check(lx::DecodeRelations(std::span<const uint8_t>(bytes, code.size()), types2, wordNos2) ==
        length);
  Check(types2 == types && wordNos2 == wordNos);
  return 0;
}
