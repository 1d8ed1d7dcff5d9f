/*
 * Checks strings stored in a stream behind a length prefix of one, two or four bytes, with the
 * text as UTF-8, code page 1252 or raw bytes. Writers are compared with the exact bytes they
 * produce, and readers with both the text and the stream position afterwards. The prefix counts
 * bytes and not characters, which decides the limits tested at the end. Streams are written first
 * and rewound with Seek(0) before they are read.
 */
#include "common/stream_strings.h"

#include <gtest/gtest.h>

#include "common/errors.h"
#include "common/stream.h"
#include "common/utf8.h"

namespace lx {
namespace {

// Takes ints, so that values above 127 need no casts and zero bytes are kept, where a string
// literal would end at the first zero.
std::string Bytes(std::initializer_list<int> values) {
  std::string r;
  for (int v : values) r += static_cast<char>(v);
  return r;
}

TEST(StreamStrings, LongFramingCountsBytes) {
  TMemoryStream s;
  WriteStrUTF8Long(s, u"");
  EXPECT_EQ(s.AsString(), Bytes({0, 0, 0, 0}));
  WriteStrUTF8Long(s, U("é"));
  WriteStrLong(s, "\xE9z");
  // The é takes two bytes in UTF-8, so its prefix is 2. WriteStrLong stores its bytes unconverted,
  // so E9 stays a single byte.
  EXPECT_EQ(s.AsString(), Bytes({0, 0, 0, 0, 2, 0, 0, 0, 0xC3, 0xA9, 2, 0, 0, 0, 0xE9, 'z'}));
  s.Seek(0);
  EXPECT_EQ(ReadStrUTF8Long(s), u"");
  EXPECT_EQ(ReadStrUTF8Long(s), U("é"));
  EXPECT_EQ(ReadStrLong(s), "\xE9z");
  EXPECT_EQ(s.Remaining(), 0);
}

TEST(StreamStrings, ShortFramings) {
  struct Case {
    const char* what;
    std::u16string (*read)(TStream&);
    std::string bytes;
    std::u16string want;
    // Prefix plus data, so the next field can still be read after a bad string: the malformed {1,
    // E9} gives no text but moves on by 2. A length of FF FF FF FF counts as negative, gives an
    // empty string and takes just the 4 prefix bytes.
    int64_t consumed;
  } cases[] = {
      {"1252 byte", ReadStr1252Byte, Bytes({1, 0xE9}), U("é"), 2},
      {"1252 high range", ReadStr1252Byte, Bytes({3, 0x80, 0x9F, 0x81}), U("€Ÿ\u0081"), 4},
      {"UTF-8 byte, malformed", ReadStrUTF8Byte, Bytes({1, 0xE9}), u"", 2},
      {"UTF-8 byte", ReadStrUTF8Byte, Bytes({2, 0xC3, 0xA9, 'x'}), U("é"), 3},
      {"UTF-8 byte, empty", ReadStrUTF8Byte, Bytes({0, 'x'}), u"", 1},
      {"UTF-8 word, empty", ReadStrUTF8Word, Bytes({0, 0, 'x'}), u"", 2},
      {"UTF-8 word", ReadStrUTF8Word, Bytes({2, 0, 'a', 'b'}), u"ab", 4},
      {"long, negative length", ReadStrUTF8Long, Bytes({0xFF, 0xFF, 0xFF, 0xFF, 'x'}), u"", 4},
  };
  for (const auto& c : cases) {
    TMemoryStream s(c.bytes);
    EXPECT_EQ(c.read(s), c.want) << c.what;
    EXPECT_EQ(s.Position(), c.consumed) << c.what;
  }
  TMemoryStream big;
  // 300 does not fit one byte, so both bytes of the prefix matter: 2C 01.
  big.WriteU16(300);
  std::string text(300, 'q');
  big.Write(text.data(), text.size());
  big.Seek(0);
  EXPECT_EQ(ReadStrUTF8Word(big), U(text));
}

TEST(StreamStrings, DamagedLengthsAreCleanErrors) {
  const std::string damaged[] = {
      Bytes({5, 'a', 'b'}),                  // byte length past the end
      Bytes({0xFF, 0xFF}),                   // word length, no data
      Bytes({0xFF, 0xFF, 0xFF, 0x7F, 'a'}),  // 2 GB claimed
      Bytes({1, 0}),                         // length prefix itself cut short
  };
  // Paired with the damaged inputs by index, so both lists must keep the same order and length.
  std::u16string (*readers[])(TStream&) = {ReadStrUTF8Byte, ReadStrUTF8Word, ReadStrUTF8Long,
                                           ReadStrUTF8Long};
  for (size_t k = 0; k < std::size(damaged); ++k) {
    TMemoryStream s(damaged[k]);
    EXPECT_THROW(readers[k](s), ELXError) << k;
  }
  TMemoryStream s(Bytes({9, 'a'}));
  try {
    ReadStr1252Byte(s);
    FAIL();
  } catch (const ELXError& e) {
    EXPECT_STREQ(e.what(), "Damaged database file: string length beyond end of data");
  }
}

TEST(StreamStrings, ShortWritersRoundTripAndRefuseWhatTheyCannotFrame) {
  TMemoryStream s;
  WriteStrUTF8Byte(s, U("é"));
  WriteStr1252Byte(s, U("é€"));
  WriteStrUTF8Word(s, std::u16string(300, u'w'));
  WriteStrUTF8Byte(s, u"");
  EXPECT_EQ(s.AsString().substr(0, 6), Bytes({2, 0xC3, 0xA9, 2, 0xE9, 0x80}));
  s.Seek(0);
  EXPECT_EQ(ReadStrUTF8Byte(s), U("é"));
  EXPECT_EQ(ReadStr1252Byte(s), U("é€"));
  EXPECT_EQ(ReadStrUTF8Word(s), std::u16string(300, u'w'));
  EXPECT_EQ(ReadStrUTF8Byte(s), u"");
  EXPECT_EQ(s.Remaining(), 0);

  TMemoryStream refused;
  // 128 two-byte characters: 256 bytes, one more than the prefix holds.
  EXPECT_THROW(WriteStrUTF8Byte(refused, std::u16string(128, u'\u00E9')), ELXError);
  // 65536 bytes are one more than the two-byte prefix can hold.
  EXPECT_THROW(WriteStrUTF8Word(refused, std::u16string(65536, u'x')), ELXError);
  EXPECT_THROW(WriteStr1252Byte(refused, U("ł")), ELXError);
  // A refused string must leave nothing behind, not even its prefix, or whatever is written next
  // would be misread.
  EXPECT_EQ(refused.Size(), 0);
  WriteStrUTF8Byte(refused, std::u16string(255, u'x'));
  // 255 bytes are the most that fit, and the prefix adds one.
  EXPECT_EQ(refused.Size(), 256);
}

}  // namespace
}  // namespace lx
