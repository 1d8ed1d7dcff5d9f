#include "engine/relation_coding.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "common/errors.h"

namespace lx {
namespace {

std::vector<uint8_t> Bytes(const std::string& s) { return {s.begin(), s.end()}; }

struct TDecoded {
  std::string types, wordNos;
  size_t length = 0;
};

TDecoded Decode(const std::vector<uint8_t>& input) {
  TDecoded d;
  d.length = DecodeRelations(input, d.types, d.wordNos);
  return d;
}

std::string FromHex(std::string_view hex) {
  std::string out;
  for (size_t i = 0; i + 1 < hex.size(); i += 2) {
    out.push_back(static_cast<char>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16)));
  }
  return out;
}

std::string Symbols(std::initializer_list<int> values) {
  return std::string(values.begin(), values.end());
}

struct TKnownCode {
  const char* what;
  std::string types, wordNos, code;
};

TEST(RelationCoding, KnownCodes) {
  const TKnownCode cases[] = {
      // The end symbol under the first row takes 6 bits, the flush 2: exactly 8 bits make 2 bytes.
      {"no relations", "", "", FromHex("0100")},
      {"one relation of type 11", Symbols({11}), Symbols({0, 0}), FromHex("08")},
      {"bits run on from bit $01 into the next byte", Symbols({0}), Symbols({0, 1}),
       FromHex("fba0")},
      {"16 bits make 3 bytes", Symbols({0}), Symbols({1, 1}), FromHex("fb6100")},
      {"three deferred bits released by a decided 1", Symbols({6, 7}), Symbols({0, 0, 0, 0}),
       FromHex("c2")},
      {"a deferred bit released by the flush", Symbols({0}), Symbols({0, 2}), FromHex("fb8c")},
      // Long enough for rounding in the interval arithmetic to show.
      {"twenty relations", Symbols({6, 6, 8, 0, 3, 11, 10, 7, 7, 1, 2, 4, 5, 9, 8, 6, 0, 0, 11, 3}),
       Symbols({0, 0, 1, 0, 0, 2, 3, 1, 0, 0, 0, 0, 27, 5, 0, 1, 2, 2, 0, 0,
                0, 0, 1, 1, 0, 0, 9, 0, 0, 0, 0, 3, 0,  0, 4, 0, 0, 0, 1, 0}),
       FromHex("e12509a2c50ff30e67797ea4b46fec51bca681667b01ad55af2580ca750f25106e")},
  };
  for (const TKnownCode& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(EncodeRelations(c.types, c.wordNos), c.code);
    EXPECT_EQ(RelationCodeLength(c.types, c.wordNos), c.code.size());
    // Decodes alone and followed by the rest of a record alike.
    for (const std::string& tail : {std::string(), std::string("\xff\xff\xff\xff\xff")}) {
      TDecoded d = Decode(Bytes(c.code + tail));
      EXPECT_EQ(d.types, c.types);
      EXPECT_EQ(d.wordNos, c.wordNos);
      EXPECT_EQ(d.length, c.code.size());
    }
  }
}

uint64_t Fnv1a(const std::string& bytes) {
  uint64_t h = 0xcbf29ce484222325u;
  for (char c : bytes) h = (h ^ static_cast<uint8_t>(c)) * 0x100000001b3u;
  return h;
}

// Together with the list without relations, these codes use every value of both model tables,
// so a changed value or a change in the arithmetic changes one of them.
TEST(RelationCoding, CodesThatUseEveryModelValue) {
  // Each type first, after itself and before the end: the first row and every end symbol.
  const char* twice[12] = {"ffd0", "fb4360", "fb31d0", "f880",   "edb500", "ece470",
                           "e000", "26a8",   "267400", "265b00", "25dc80", "18"};
  for (int t = 0; t < 12; ++t) {
    SCOPED_TRACE(t);
    EXPECT_EQ(EncodeRelations(Symbols({t, t}), std::string(4, '\0')), FromHex(twice[t]));
  }

  // Every type follows every type once; the word numbers run through 0..27 over and over.
  std::string types, wordNos;
  for (int a = 0; a < 12; ++a) {
    types.push_back(static_cast<char>(a));
    for (int b = a + 1; b < 12; ++b) {
      types.push_back(static_cast<char>(a));
      types.push_back(static_cast<char>(b));
    }
  }
  types.push_back(0);
  for (size_t i = 0; i < 2 * types.size(); ++i) wordNos.push_back(static_cast<char>(i % 28));
  const std::string code = EncodeRelations(types, wordNos);
  EXPECT_EQ(code.size(), 661u);
  EXPECT_EQ(Fnv1a(code), 0x8cbe3b3003cdf428u);
  TDecoded d = Decode(Bytes(code));
  EXPECT_EQ(d.types, types);
  EXPECT_EQ(d.wordNos, wordNos);
}

TEST(RelationCoding, RandomListsRoundTrip) {
  std::mt19937 rng(20261218);
  std::uniform_int_distribution<int> type(0, 11), wordNo(0, 27), byte(0, 255);
  for (int i = 0; i < 400; ++i) {
    // Mostly the sizes real synsets have, with some of every size up to the limit.
    size_t n = i < 300 ? std::uniform_int_distribution<size_t>(0, 40)(rng)
                       : std::uniform_int_distribution<size_t>(0, kMaxSynsetRelations)(rng);
    if (i == 399) n = kMaxSynsetRelations;
    std::string types, wordNos;
    for (size_t k = 0; k < n; ++k) {
      types.push_back(static_cast<char>(type(rng)));
      // Word numbers are small in practice; skew them so the rare ones occur too.
      for (int j = 0; j < 2; ++j) {
        wordNos.push_back(static_cast<char>(byte(rng) < 200 ? wordNo(rng) % 3 : wordNo(rng)));
      }
    }
    const std::string code = EncodeRelations(types, wordNos);
    std::vector<uint8_t> record = Bytes(code);
    for (int k = 0; k < 8; ++k) record.push_back(static_cast<uint8_t>(byte(rng)));
    TDecoded d = Decode(record);
    ASSERT_EQ(d.types, types) << "list " << i;
    ASSERT_EQ(d.wordNos, wordNos) << "list " << i;
    ASSERT_EQ(d.length, code.size()) << "list " << i;
    ASSERT_EQ(EncodeRelations(d.types, d.wordNos).size(), code.size()) << "list " << i;
  }
}

// Damaged records decode to lists of their own; the length reported is still the length of
// coding that list, the place where the record's targets begin.
TEST(RelationCoding, ArbitraryBytesReportTheLengthOfTheirListsCode) {
  std::mt19937 rng(41);
  int decoded = 0;
  for (int i = 0; i < 3000; ++i) {
    std::vector<uint8_t> input(1 + rng() % 24);
    for (uint8_t& b : input) b = static_cast<uint8_t>(rng());
    std::string types, wordNos;
    size_t length;
    try {
      length = DecodeRelations(input, types, wordNos);
    } catch (const ELXError&) {
      continue;
    }
    ++decoded;
    ASSERT_EQ(length, RelationCodeLength(types, wordNos)) << "input " << i;
  }
  EXPECT_GT(decoded, 1000);
}

TEST(RelationCoding, EncoderRefusesListsTheDecoderCouldNotGiveBack) {
  const struct {
    std::string types, wordNos;
  } cases[] = {
      {std::string(kMaxSynsetRelations + 1, '\0'), std::string(2 * kMaxSynsetRelations + 2, '\0')},
      {"\x0c", std::string(2, '\0')},      // 12 ends a list
      {"\x01", std::string("\0\x1c", 2)},  // word numbers stop at 27
      {"\x01\x02", std::string(2, '\0')},  // two word numbers per relation
  };
  for (const auto& c : cases) {
    EXPECT_THROW(EncodeRelations(c.types, c.wordNos), ELXError);
    EXPECT_THROW(RelationCodeLength(c.types, c.wordNos), ELXError);
  }
}

// A type code without the limits EncodeRelations keeps.
std::vector<uint8_t> RawTypeCode(size_t count, bool withEnd) {
  std::string symbols(1, '\x0c');
  for (size_t i = 0; i < count; ++i) symbols.push_back(static_cast<char>(i % 3 == 0 ? 6 : 8));
  if (withEnd) symbols.push_back('\x0c');
  std::string bytes;
  TArithOutput output(bytes);
  TArithEncodeState state;
  state.Model = RelationTypeModel;
  ArithEncode(symbols, output, state);
  ArithFlush(output, state);
  bytes.resize(output.Position() + 1);
  bytes.append(64, '\0');
  return Bytes(bytes);
}

TEST(RelationCoding, DecoderRefusesCodesBeyondItsOutputSpace) {
  std::string types, wordNos;
  EXPECT_THROW(DecodeRelations(RawTypeCode(kMaxSynsetRelations + 1, true), types, wordNos),
               ELXError);
  EXPECT_THROW(DecodeRelations(RawTypeCode(3000, false), types, wordNos), ELXError);
}

TEST(RelationCoding, DecoderRefusesCodesCutOffByTheEndOfInput) {
  std::string types, wordNos;
  EXPECT_THROW(DecodeRelations({}, types, wordNos), ELXError);
  std::mt19937 rng(7);
  std::string allTypes, allWordNos;
  for (int k = 0; k < 200; ++k) {
    allTypes.push_back(static_cast<char>(rng() % 12));
    allWordNos.push_back(static_cast<char>(rng() % 28));
    allWordNos.push_back(static_cast<char>(rng() % 28));
  }
  const std::string code = EncodeRelations(allTypes, allWordNos);
  for (size_t cut : {size_t(1), code.size() / 2, code.size() - 1}) {
    SCOPED_TRACE(cut);
    EXPECT_THROW(DecodeRelations(Bytes(code.substr(0, cut)), types, wordNos), ELXError);
  }
}

}  // namespace
}  // namespace lx
