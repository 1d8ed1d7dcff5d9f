// A 32-bit integer arithmetic coder over fixed statistical models. The dictionary file stores the
// relations of every synset with it, so its arithmetic and bit order are part of the file format:
// change nothing here without changing every database.
#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <span>
#include <string>
#include <string_view>

#include "common/errors.h"

namespace lx {

// Raised for an empty symbol string given to the encoder; it carries no message.
class ECompressError : public ELexorinError {
 public:
  ECompressError() : ELexorinError("") {}
};

// A model's answer for one context: a cumulative frequency table cum[0..n] for n symbols, where
// cum[0] is the total, the values descend strictly and cum[n] is 0. Symbol s owns the counts
// from cum[s + 1] up to (not including) cum[s].
using TArithTable = std::span<const uint16_t>;

// A model: given its data, a symbol string and the position of the previous symbol in it,
// returns the table under which the next symbol is coded.
using TArithModel = TArithTable (*)(const void* data, const uint8_t* text, size_t position);

struct TArithEncodeState {
  uint32_t High = 0;
  uint32_t Low = 0;
  uint8_t Mask = 0;      // bit of the current output byte that the next bit goes to; 0 = fresh
  uint32_t Pending = 0;  // deferred bits, emitted opposite to the next decided bit
  TArithModel Model = nullptr;
  const void* ModelData = nullptr;
};

// Where the encoder's bits go. Bits are ORed into the bytes, most significant first; the buffer
// grows with zero bytes as needed. Without a buffer the output only counts, which is how a code's
// length is found without building it.
class TArithOutput {
 public:
  TArithOutput() = default;
  explicit TArithOutput(std::string& bytes, size_t position = 0)
      : bytes_(&bytes), position_(position) {}

  // The byte that receives the next bit.
  size_t Position() const { return position_; }
  void EmitBit(bool bit, uint8_t& mask);

 private:
  std::string* bytes_ = nullptr;
  size_t position_ = 0;
};

inline constexpr size_t kNoOutputLimit = std::numeric_limits<size_t>::max();

struct TArithDecodeState {
  uint32_t StopSymbol = 0;  // decoding ends at either of these; neither is written
  uint32_t EndSymbol = 0;
  uint8_t Mask = 0;  // bit of the input byte that holds the next bit; 0 = fresh
  uint32_t High = 0;
  uint32_t Low = 0;
  uint32_t Value = 0;
  size_t Input = 0;                     // index of the input byte that holds the next bit
  size_t OutputLimit = kNoOutputLimit;  // output position at which decoding stops
  bool Ended = false;                   // the end symbol was decoded or the output limit reached
  TArithModel Model = nullptr;
  const void* ModelData = nullptr;
};

// Codes symbols[1..], each under the model's table for the symbol before it (symbols[0] is only
// the context of the first). Continues from the state unless it is fresh.
void ArithEncode(std::string_view symbols, TArithOutput& output, TArithEncodeState& state);

// Writes the final bits so that whatever follows the code cannot change what it decodes to.
void ArithFlush(TArithOutput& output, TArithEncodeState& state);

// Decodes into output[position + 1 ..] until the stop or end symbol or the output limit; the
// model sees output[0 .. last written] (output[0] holds the starting context). Returns the
// position of the last symbol written. Bits past the end of the input read as 0: a flushed code
// does not depend on them, and the caller checks that the code itself lay within the input.
// Raises ELXError rather than write past the end of output.
size_t ArithDecode(std::span<const uint8_t> input, std::span<uint8_t> output, size_t position,
                   TArithDecodeState& state);

}  // namespace lx
