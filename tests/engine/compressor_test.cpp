#include "engine/compressor.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "common/errors.h"
#include "common/stream.h"

namespace lx {
namespace {

using namespace std::string_literals;

TDataCompressor MakeCompressor(std::vector<TTokenEntry> entries) {
  TDataCompressor c;
  c.SetTable(entries);
  return c;
}

// Code 1 stands for "the ".
TDataCompressor TheTable() { return MakeCompressor({{1, "the "}}); }

TEST(Compressor, EmptyTableLeavesTextsAlone) {
  TDataCompressor c;
  EXPECT_EQ(c.Count(), 0u);
  EXPECT_EQ(c.Expand("a/b"), "a/b");
  EXPECT_EQ(c.Compress("a/b\x01"), "a/b\x01");
  EXPECT_EQ(c.String('q'), "q");
}

TEST(Compressor, ExpandCases) {
  TDataCompressor c = TheTable();
  struct Case {
    std::string stored, plain;
  } cases[] = {
      {"\x01"
       "cat",
       "the cat"},
      {"/\x01", "\x01"},    // an escaped code stands for itself
      {"//", "/"},          // as does an escaped escape
      {"x/", "x"},          // a trailing escape ends the text
      {"ab\0\x01"s, "ab"},  // the terminator ends it too
      {"a/\0b"s, "a"},      // even right after an escape
      {"", ""},
      {"\x01\x01", "the the "},
  };
  for (const Case& k : cases) EXPECT_EQ(c.Expand(k.stored), k.plain) << k.stored;
}

TEST(Compressor, CompressEscapesCodesAndTheEscapeByte) {
  TDataCompressor c = TheTable();
  EXPECT_EQ(c.Compress("the cat"),
            "\x01"
            "cat");
  EXPECT_EQ(c.Compress(""), "");
  EXPECT_EQ(c.EscapeText("a/\x01z"), "a///\x01z");
  std::string awkward = "the /\x01the\x01/ the ";
  std::string stored = c.Compress(awkward);
  EXPECT_EQ(stored,
            "\x01//"
            "/\x01"
            "the/\x01//"
            " \x01");
  EXPECT_EQ(c.Expand(stored), awkward);
}

TEST(Compressor, EntriesReplaceInTableOrder) {
  // The first entry's pass runs first, so the longer token must come first to be used.
  TDataCompressor longFirst = MakeCompressor({{1, "abc"}, {2, "ab"}});
  TDataCompressor shortFirst = MakeCompressor({{2, "ab"}, {1, "abc"}});
  EXPECT_EQ(longFirst.Compress("abcab"), "\x01\x02");
  EXPECT_EQ(shortFirst.Compress("abcab"),
            "\x02"
            "c\x02");
  // Occurrences are taken left to right without overlap.
  EXPECT_EQ(MakeCompressor({{1, "aa"}}).Compress("aaaaa"),
            "\x01\x01"
            "a");
}

TEST(Compressor, LongExpansionsGrowTheOutput) {
  // 255 bytes per stored byte is far past the usual 12.
  std::string token(255, 'x');
  TDataCompressor c = MakeCompressor({{1, token}});
  std::string stored(100, '\x01');
  std::string plain = c.Expand(stored + "!");
  ASSERT_EQ(plain.size(), 255u * 100 + 1);
  EXPECT_EQ(plain, std::string(25500, 'x') + "!");
  EXPECT_EQ(c.Compress(plain), stored + "!");
}

TEST(Compressor, TokensOfEveryLengthAroundSixteenBytes) {
  // Short tokens and long ones take different copies; mixed, each must end where the next
  // begins.
  std::vector<TTokenEntry> entries;
  std::string stored, plain;
  for (uint8_t n = 2; n <= 20; ++n) {
    std::string text(n, char('a' + n));
    text.back() = '.';
    entries.push_back({n, text});
    stored += char(n);
    stored += "-/" + std::string(1, char(n));
    plain += text + "-" + std::string(1, char(n));
  }
  TDataCompressor c = MakeCompressor(entries);
  EXPECT_EQ(c.Expand(stored), plain);
  std::string adjacent, adjacentPlain;
  for (uint8_t n : {20, 2, 17, 16, 15, 3, 16, 17}) {
    adjacent += char(n);
    adjacentPlain += c.String(n);
  }
  EXPECT_EQ(c.Expand(adjacent), adjacentPlain);
}

TEST(Compressor, SaveAndLoadTheTable) {
  TDataCompressor c = MakeCompressor({{9, "ing"}, {1, "the "}});
  TMemoryStream out;
  c.SaveToStream(out);
  EXPECT_EQ(out.AsString(), "\x02\0\0\0\x09\x03ing\x01\x04the "s);

  TDataCompressor loaded = MakeCompressor({{5, "zz"}, {1, "qq"}});
  out.Seek(0);
  loaded.LoadFromStream(out);
  EXPECT_EQ(out.Position(), out.Size());
  ASSERT_EQ(loaded.Count(), 2u);
  EXPECT_EQ(loaded.Code(0), 9);
  EXPECT_EQ(loaded.Code(1), 1);
  EXPECT_EQ(loaded.String(1), "the ");
  EXPECT_EQ(loaded.String(5), "\x05");  // not named by the new table: stands for itself again
  EXPECT_EQ(loaded.Expand("\x05\x09\x01"), "\x05ingthe ");

  TMemoryStream empty("\0\0\0\0"s);
  loaded.LoadFromStream(empty);
  EXPECT_EQ(loaded.Count(), 0u);
  EXPECT_EQ(loaded.Expand("a/b"), "a/b");
}

TEST(Compressor, DamagedTablesFailAndKeepTheCurrentOne) {
  struct Case {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"empty stream", ""},
      {"short count", "\x01\0"s},
      {"fewer entries than counted", "\x02\0\0\0\x01\x02xy"s},
      {"string longer than the rest", "\x01\0\0\0\x01\xFFxy"s},
      {"missing length", "\x01\0\0\0\x01"s},
      {"more than 255 entries", "\x00\x01\0\0"s + std::string(2 * 256, '\x01')},
      {"huge count", "\xFF\xFF\xFF\xFF"s},
      {"code 0", "\x01\0\0\0\0\x02xy"s},
      {"code twice", "\x02\0\0\0\x07\x02xy\x07\x02zw"s},
  };
  for (const Case& k : cases) {
    TDataCompressor c = TheTable();
    TMemoryStream s(k.bytes);
    EXPECT_THROW(c.LoadFromStream(s), ELXError) << k.what;
    EXPECT_EQ(c.Count(), 1u) << k.what;
    EXPECT_EQ(c.Expand("\x01x"), "the x") << k.what;
  }
  TDataCompressor c;
  EXPECT_THROW(c.SetTable(std::vector<TTokenEntry>{{3, std::string(256, 'a')}}), ELXError);
  EXPECT_THROW(c.SetTable(std::vector<TTokenEntry>(256, {0, "ab"})), ELXError);
}

TEST(Compressor, RoundTripConditions) {
  struct Case {
    std::vector<TTokenEntry> entries;
    bool ok;
  } cases[] = {
      {{}, true},
      {{{1, "the "}, {2, "of"}}, true},
      {{{1, "t"}}, false},                 // a one-byte string would not be escaped in the text
      {{{1, "a/b"}}, false},               // holds the escape
      {{{1, "a\0b"s}}, false},             // holds the terminator
      {{{1, "ab"}, {2, "x\x01"}}, false},  // holds a code
      {{{'/', "ab"}}, false},              // the escape as a code
  };
  for (const Case& k : cases) EXPECT_EQ(MakeCompressor(k.entries).IsRoundTripTable(), k.ok);
}

// Random tables that obey the conditions, random texts that hit their tokens, their codes and
// the escape: every text comes back.
TEST(Compressor, RandomTextsRoundTrip) {
  std::mt19937 rng(20240611);
  auto below = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
  for (int round = 0; round < 60; ++round) {
    std::vector<int> bytes;
    for (int b = 1; b < 256; ++b)
      if (b != '/') bytes.push_back(b);
    std::shuffle(bytes.begin(), bytes.end(), rng);
    size_t codeCount = 1 + below(40);
    std::vector<int> alphabet(bytes.begin() + codeCount, bytes.begin() + codeCount + 6);
    std::vector<TTokenEntry> entries;
    for (size_t i = 0; i < codeCount; ++i) {
      std::string s;
      for (int n = 2 + below(6); n > 0; --n) s.push_back(char(alphabet[below(6)]));
      entries.push_back({uint8_t(bytes[i]), s});
    }
    TDataCompressor c = MakeCompressor(entries);
    ASSERT_TRUE(c.IsRoundTripTable());
    for (int t = 0; t < 40; ++t) {
      std::string text;
      for (int pieces = below(30); pieces > 0; --pieces) {
        switch (below(4)) {
          case 0:
            text += entries[below(int(codeCount))].Text;
            break;
          case 1:
            text.push_back(char(alphabet[below(6)]));
            break;
          case 2:
            text.push_back(char(bytes[below(int(codeCount))]));
            break;
          default:
            text.push_back(char(1 + below(255)));
            break;
        }
      }
      std::string stored = c.Compress(text);
      ASSERT_EQ(stored.find('\0'), std::string::npos);
      ASSERT_EQ(c.Expand(stored), text) << "round " << round << " text " << t;
      std::string shortest = c.CompressShortest(text);
      ASSERT_EQ(c.Expand(shortest), text) << "round " << round << " text " << t;
      ASSERT_LE(shortest.size(), stored.size());
    }
  }
}

// Random tables of any kind (strings holding codes and the escape, short and empty strings,
// the escape as a code) and random texts over the same few bytes: the shortest form comes back.
TEST(Compressor, ShortestFormRoundTripsUnderAnyTable) {
  std::mt19937 rng(20261219);
  auto below = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
  const std::string alphabet = "ab/\x01\x02\xff";
  for (int round = 0; round < 200; ++round) {
    std::vector<TTokenEntry> entries;
    std::vector<bool> used(256, false);
    for (int n = below(6); n > 0; --n) {
      const uint8_t code = uint8_t(alphabet[size_t(below(int(alphabet.size())))]);
      if (used[code]) continue;
      used[code] = true;
      std::string text;
      for (int k = below(5); k > 0; --k) text += alphabet[size_t(below(int(alphabet.size())))];
      entries.push_back({code, text});
    }
    TDataCompressor c = MakeCompressor(entries);
    for (int t = 0; t < 20; ++t) {
      std::string text;
      for (int k = below(20); k > 0; --k) text += alphabet[size_t(below(int(alphabet.size())))];
      const std::string stored = c.CompressShortest(text);
      ASSERT_EQ(c.Expand(stored), text) << "round " << round << " text " << t;
      ASSERT_LE(stored.size(), 2 * text.size());
    }
  }
}

// The shortest form parses by stored length, not by table order, and stores texts under tables
// whose strings hold codes, the escape or their own code, which replacing cannot.
TEST(Compressor, ShortestFormParsesByLength) {
  TDataCompressor ordered = MakeCompressor({{1, "ab"}, {2, "bcd"}});
  EXPECT_EQ(ordered.Compress("abcd"),
            "\x01"
            "cd");
  EXPECT_EQ(ordered.CompressShortest("abcd"), "a\x02");
  EXPECT_EQ(TDataCompressor().CompressShortest("a/\x01"), "a/\x01");  // empty table: as it is
  EXPECT_EQ(ordered.CompressShortest(""), "");

  // 'q' stands for "qu", '~' for a string holding the code 'q' and the escape.
  TDataCompressor free = MakeCompressor({{'q', "qu"}, {'~', "q/x"}, {1, "the "}});
  EXPECT_FALSE(free.IsRoundTripTable());
  struct Case {
    std::string text, stored;
  } cases[] = {
      {"quite", "qite"},         {"qi", "/qi"},  // 'q' alone needs the escape
      {"q/x the q", "~ \x01/q"},                 // a token across the escape byte
      {"a/b\x01", "a//b/\x01"},  {"~", "/~"},
  };
  // A code standing for another byte or for nothing needs the escape; one standing for itself
  // does not.
  TDataCompressor odd = MakeCompressor({{'b', "c"}, {'d', "d"}, {5, ""}});
  EXPECT_EQ(odd.CompressShortest("bcd\x05"), "/bcd/\x05");
  EXPECT_EQ(odd.Expand("/bcd/\x05"), "bcd\x05");
  // A table that gives the escape a string: the escape still only escapes.
  TDataCompressor escapeCode = MakeCompressor({{'/', "ab"}});
  EXPECT_EQ(escapeCode.CompressShortest("ab/"), "ab//");
  EXPECT_EQ(escapeCode.Expand("ab//"), "ab/");
  for (const Case& k : cases) {
    EXPECT_EQ(free.CompressShortest(k.text), k.stored) << k.text;
    EXPECT_EQ(free.Expand(free.CompressShortest(k.text)), k.text) << k.text;
  }
}

}  // namespace
}  // namespace lx
