#include "engine/arith_coder.h"

namespace lx {

namespace {

constexpr uint32_t kTopBit = 0x80000000u;
constexpr uint32_t kSecondBit = 0x40000000u;

// Narrows the interval to the symbol's share of it; encoder and decoder must agree to the bit.
// The range is High - Low, not High - Low + 1, as the stored codes were made that way.
void NarrowInterval(uint32_t& high, uint32_t& low, TArithTable cum, size_t symbol) {
  const uint64_t range = high - low;
  const uint64_t total = cum[0];
  const uint32_t base = low;
  high = base + static_cast<uint32_t>((cum[symbol] * range) / total) - 1;
  low = base + static_cast<uint32_t>((cum[symbol + 1] * range) / total);
}

enum class Renormalization { Decided, Underflow, Done };

// What the next renormalization step does: shift out a decided top bit, defer an undecided one
// while the interval straddles the middle closely, or stop.
Renormalization NextStep(uint32_t high, uint32_t low) {
  if ((high & kTopBit) == 0 || (low & kTopBit) != 0) return Renormalization::Decided;
  if ((low & kSecondBit) != 0 && (high & kSecondBit) == 0) return Renormalization::Underflow;
  return Renormalization::Done;
}

TArithTable ModelTable(const TArithModel model, const void* data, const uint8_t* text,
                       size_t position) {
  if (model == nullptr) throw ELXError("Arithmetic coder has no model");
  TArithTable cum = model(data, text, position);
  // A table needs a total, a final 0 and at most 256 symbols (they are bytes).
  if (cum.size() < 2 || cum.size() > 257 || cum[0] == 0 || cum.back() != 0) {
    throw ELXError("Arithmetic coder model gave an invalid table");
  }
  return cum;
}

}  // namespace

void TArithOutput::EmitBit(bool bit, uint8_t& mask) {
  if (bytes_ != nullptr && bit) {
    if (bytes_->size() <= position_) bytes_->resize(position_ + 1, '\0');
    (*bytes_)[position_] = static_cast<char>(static_cast<uint8_t>((*bytes_)[position_]) | mask);
  }
  mask = static_cast<uint8_t>((mask >> 1) | (mask << 7));
  if (mask == 0x80) ++position_;
}

void ArithEncode(std::string_view symbols, TArithOutput& output, TArithEncodeState& state) {
  if (symbols.empty()) throw ECompressError();
  if (state.Mask == 0) {
    state.High = 0xFFFFFFFFu;
    state.Low = 0;
    state.Mask = 0x80;
    state.Pending = 0;
  }
  const auto* text = reinterpret_cast<const uint8_t*>(symbols.data());
  for (size_t p = 0; p + 1 < symbols.size(); ++p) {
    TArithTable cum = ModelTable(state.Model, state.ModelData, text, p);
    const size_t symbol = text[p + 1];
    if (symbol + 1 >= cum.size()) throw ELXError("Symbol outside the coder model's alphabet");
    NarrowInterval(state.High, state.Low, cum, symbol);
    for (;;) {
      const Renormalization step = NextStep(state.High, state.Low);
      if (step == Renormalization::Done) break;
      if (step == Renormalization::Decided) {
        // The top bit is decided; the deferred bits follow it with the opposite value.
        const bool bit = (state.Low & kTopBit) != 0;
        output.EmitBit(bit, state.Mask);
        for (; state.Pending > 0; --state.Pending) output.EmitBit(!bit, state.Mask);
      } else {
        // The interval closely straddles the middle: defer the bit until it is decided.
        ++state.Pending;
        state.Low -= kSecondBit;
        state.High -= kSecondBit;
      }
      state.Low <<= 1;
      state.High = (state.High << 1) | 1;
    }
  }
}

void ArithFlush(TArithOutput& output, TArithEncodeState& state) {
  // Two bits (plus the deferred ones) pick a point that lies inside the final interval whatever
  // bits follow.
  const bool first = state.Low >= kSecondBit;
  const uint64_t rest = uint64_t(state.Pending) + 1;
  output.EmitBit(first, state.Mask);
  for (uint64_t i = 0; i < rest; ++i) output.EmitBit(!first, state.Mask);
  state.Pending = 0;
}

size_t ArithDecode(std::span<const uint8_t> input, std::span<uint8_t> output, size_t position,
                   TArithDecodeState& state) {
  auto byteAt = [&](size_t i) -> uint32_t { return i < input.size() ? input[i] : 0; };
  if (state.Mask == 0) {
    state.High = 0xFFFFFFFFu;
    state.Low = 0;
    state.Mask = 0x80;
    state.Value = (byteAt(state.Input) << 24) | (byteAt(state.Input + 1) << 16) |
                  (byteAt(state.Input + 2) << 8) | byteAt(state.Input + 3);
    state.Input += 4;
  }
  if (position >= output.size()) throw ELXError("Arithmetic decoder has no output space");
  for (;;) {
    const uint32_t range = state.High - state.Low;
    // Renormalization keeps the range above 2^30; only a state made up by hand gets here.
    if (range == 0) throw ELXError("Arithmetic decoder state is damaged");
    TArithTable cum = ModelTable(state.Model, state.ModelData, output.data(), position);
    // Signed, so that a damaged code whose Value - Low + 1 wraps to 0 picks the last symbol
    // instead of dividing a wrapped numerator. Valid codes never get there, nor do they need
    // more than the 16 bits the target is compared in.
    const int64_t numerator = int64_t(uint32_t(state.Value - state.Low + 1)) * cum[0] - 1;
    const auto target = static_cast<uint16_t>(numerator / int64_t(range));
    size_t k = 1;
    while (cum[k] > target) ++k;  // cum ends in 0, so this stops
    const size_t symbol = k - 1;

    NarrowInterval(state.High, state.Low, cum, symbol);
    for (;;) {
      const Renormalization step = NextStep(state.High, state.Low);
      if (step == Renormalization::Done) break;
      if (step == Renormalization::Underflow) {
        state.Low -= kSecondBit;
        state.High -= kSecondBit;
        state.Value -= kSecondBit;
      }
      state.Low <<= 1;
      state.High = (state.High << 1) | 1;
      state.Value = (state.Value << 1) | ((byteAt(state.Input) & state.Mask) != 0 ? 1 : 0);
      state.Mask = static_cast<uint8_t>((state.Mask >> 1) | (state.Mask << 7));
      if (state.Mask == 0x80) ++state.Input;
    }

    if (symbol == state.EndSymbol) {
      state.Ended = true;
      return position;
    }
    if (symbol == state.StopSymbol) return position;
    if (position + 1 >= output.size()) throw ELXError("Arithmetic code overruns its output space");
    ++position;
    output[position] = static_cast<uint8_t>(symbol);
    if (position == state.OutputLimit) {
      state.Ended = true;
      return position;
    }
  }
}

}  // namespace lx
