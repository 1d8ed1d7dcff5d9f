#include "engine/arith_coder.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace lx {
namespace {

// Three symbols of equal weight: coding the middle one leaves an interval that straddles the
// middle closely, so the coder has to defer a bit.
constexpr uint16_t kThirds[] = {3, 2, 1, 0};
TArithTable ThirdsModel(const void*, const uint8_t*, size_t) { return kThirds; }

TEST(ArithCoder, EmptyInputRaisesCompressErrorWithoutMessage) {
  std::string bytes;
  TArithOutput output(bytes);
  TArithEncodeState state;
  state.Model = ThirdsModel;
  try {
    ArithEncode("", output, state);
    FAIL() << "no exception";
  } catch (const ECompressError& e) {
    EXPECT_STREQ(e.what(), "");
  }
}

TEST(ArithCoder, DeferredBitIsReleasedOppositeToTheNextDecidedBit) {
  std::string bytes;
  TArithOutput output(bytes);
  TArithEncodeState state;
  state.Model = ThirdsModel;
  ArithEncode(std::string("x\x01\x00", 3), output, state);
  // Symbol 1 defers a bit; symbol 0 decides a 1 and releases the deferred bit as 0.
  EXPECT_EQ(state.Pending, 0u);
  EXPECT_EQ(state.Mask, 0x20);
  ArithFlush(output, state);
  EXPECT_EQ(bytes, std::string("\x90"));  // 1 0, then the flush bits 0 1
  EXPECT_EQ(output.Position(), 0u);

  // A counting output ends at the same position.
  TArithOutput counter;
  TArithEncodeState again;
  again.Model = ThirdsModel;
  ArithEncode(std::string("x\x01\x00", 3), counter, again);
  ArithFlush(counter, again);
  EXPECT_EQ(counter.Position(), output.Position());

  const uint8_t code[] = {0x90};
  std::array<uint8_t, 3> out{'x'};
  TArithDecodeState decode;
  decode.Model = ThirdsModel;
  decode.StopSymbol = decode.EndSymbol = 255;
  decode.OutputLimit = 2;
  EXPECT_EQ(ArithDecode(code, out, 0, decode), 2u);
  EXPECT_TRUE(decode.Ended);
  EXPECT_EQ(out[1], 1);
  EXPECT_EQ(out[2], 0);
}

TEST(ArithCoder, SymbolOutsideTheModelIsRefused) {
  std::string bytes;
  TArithOutput output(bytes);
  TArithEncodeState state;
  state.Model = ThirdsModel;
  EXPECT_THROW(ArithEncode(std::string("x\x03"), output, state), ELXError);
}

TEST(ArithCoder, DecoderStopsAtTheEndOfItsOutputSpace) {
  // Without stop symbol or limit, arbitrary input would decode forever.
  const uint8_t code[] = {0x12, 0x34, 0x56, 0x78, 0x9A};
  std::array<uint8_t, 4> out{};
  TArithDecodeState state;
  state.Model = ThirdsModel;
  state.StopSymbol = state.EndSymbol = 255;
  EXPECT_THROW(ArithDecode(code, out, 0, state), ELXError);
}

}  // namespace
}  // namespace lx
