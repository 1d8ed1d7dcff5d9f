// Base64 decoding (the standard alphabet) straight into a stream.
#pragma once

#include <string_view>

#include "common/errors.h"

namespace lx {

class TStream;

// Malformed Base64 text; the message is "Base64: Incorrect string format".
class EBase64Error : public ELexorinError {
 public:
  EBase64Error() : ELexorinError("Base64: Incorrect string format") {}
};

// Decodes s and writes the bytes to `stream`. The length must be a multiple of 4, else
// EBase64Error is raised before anything is written. Characters outside the alphabet count as
// "/" (63) and no whitespace is skipped; "=" pads only in the third or fourth place of the last
// group and counts as 63 anywhere else.
void Base64DecodeToStream(std::string_view s, TStream& stream);

}  // namespace lx
