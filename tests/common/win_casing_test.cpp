// Our casing and code-page tables against the platform's own conversions, unit by unit over the
// whole BMP. A difference fails unless it is listed below with its reason.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

#include "common/casing.h"
#include "common/codepage.h"

namespace lx {
namespace {

// An entry applies when both the conversion name and the unit equal what a test passes to Check,
// so the name must be spelled exactly as it is there.
struct KnownDifference {
  const char* conversion;  // "upper", "lower", "alnum", "cp1252", "ascii", "ascii-pair"
  char16_t unit;
  const char* reason;
};

// Every entry needs a reason; an entry that no longer differs fails too, so the list stays true.
const std::vector<KnownDifference> kKnownDifferences = {};

// Gathers the mismatches of a whole run and reports them in one failure instead of one per code
// unit. Call Check for all units first and Expect last, since Expect judges what has been gathered
// up to then.
class Differences {
 public:
  void Check(const char* conversion, unsigned unit, const std::string& ours,
             const std::string& platform) {
    if (ours == platform) return;
    for (const auto& k : kKnownDifferences)
      if (std::string(k.conversion) == conversion && k.unit == unit) {
        // Keeps a pointer into the constant list, whose elements do not move, so Expect can
        // recognise the entry by its address.
        listed_.push_back(&k);
        return;
      }
    char line[160];
    std::snprintf(line, sizeof line, "%s U+%04X: ours %s, platform %s\n", conversion, unit,
                  ours.c_str(), platform.c_str());
    // Past 40 lines the differences are still counted but no longer printed, which keeps the
    // report readable while the total stays right.
    if (++count_ <= 40) report_ += line;
  }
  void Expect(const char* conversion) {
    EXPECT_EQ(count_, 0) << count_ << " unlisted differences:\n" << report_;
    for (const auto& k : kKnownDifferences) {
      if (std::string(k.conversion) != conversion) continue;
      bool seen = false;
      for (auto* l : listed_) seen = seen || l == &k;
      EXPECT_TRUE(seen) << "listed difference no longer differs: " << conversion << " U+"
                        << std::hex << unsigned(k.unit);
    }
  }

 private:
  int count_ = 0;
  std::string report_;
  std::vector<const KnownDifference*> listed_;
};

// Pads to at least four digits, which Bytes relies on when it cuts off the first two: 0x80 gives
// "0080" and then "80".
std::string Hex(unsigned v) {
  char b[16];
  std::snprintf(b, sizeof b, "%04X", v);
  return b;
}

// The loop variable is unsigned because a negative char would widen to FFFFFF80 and spoil the cut.
// The suffix separates a real question mark, "3F ", from one that stands in for an unencodable
// character, "3F (default)".
std::string Bytes(const std::string& s, bool usedDefault) {
  std::string r;
  for (unsigned char c : s) r += Hex(c).substr(2) + " ";
  return r + (usedDefault ? "(default)" : "");
}

// A failed conversion returns 0 and so compares as no bytes, instead of reading the uninitialised
// buffer.
std::string PlatformBytes(UINT codePage, DWORD flags, const wchar_t* src, int len) {
  char buf[16];
  BOOL used = FALSE;
  int n = WideCharToMultiByte(codePage, flags, src, len, buf, sizeof buf, "?", &used);
  return Bytes(std::string(buf, n > 0 ? n : 0), used);
}

TEST(PlatformTables, CasingMatchesCharUpperAndCharLower) {
  Differences upper, lower;
  for (unsigned u = 0; u < 0x10000; ++u) {
    // The platform functions convert in place, so upper and lower case each need their own copy of
    // the unit.
    wchar_t up = wchar_t(u), lo = wchar_t(u);
    CharUpperBuffW(&up, 1);
    CharLowerBuffW(&lo, 1);
    upper.Check("upper", u, Hex(UpperChar(char16_t(u))), Hex(up));
    lower.Check("lower", u, Hex(LowerChar(char16_t(u))), Hex(lo));
  }
  upper.Expect("upper");
  lower.Expect("lower");
}

TEST(PlatformTables, AlphaNumericMatchesIsCharAlphaNumeric) {
  Differences d;
  for (unsigned u = 0; u < 0x10000; ++u)
    d.Check("alnum", u, IsAlphaNumericChar(char16_t(u)) ? "yes" : "no",
            IsCharAlphaNumericW(wchar_t(u)) ? "yes" : "no");
  d.Expect("alnum");
}

// Both directions report under the same name. A unit in the report is a byte value in the first
// loop and a UTF-16 unit in the second, so a listed entry would cover both.
TEST(PlatformTables, Cp1252MatchesBothDirections) {
  Differences d;
  for (unsigned b = 0; b < 256; ++b) {
    char byte = char(b);
    wchar_t w = 0;
    int n = MultiByteToWideChar(1252, 0, &byte, 1, &w, 1);
    EXPECT_EQ(n, 1);
    d.Check("cp1252", b, Hex(Cp1252ToChar((unsigned char)b)), Hex(w));
  }
  for (unsigned u = 0; u < 0x10000; ++u) {
    char16_t c = char16_t(u);
    bool used = false;
    std::string ours = Utf16ToCp1252(std::u16string_view(&c, 1), &used);
    wchar_t w = wchar_t(u);
    // Without this flag the platform would replace some characters by similar ones from the code
    // page, and those would show up as differences from the strict table.
    d.Check("cp1252", u, Bytes(ours, used), PlatformBytes(1252, WC_NO_BEST_FIT_CHARS, &w, 1));
  }
  d.Expect("cp1252");
}

// Unlike the 1252 test, best fit is wanted here, so the flag that forbids it is absent and similar
// ASCII characters have to agree too.
TEST(PlatformTables, AsciiBestFitMatchesCodePage20127) {
  Differences d;
  for (unsigned u = 0; u < 0x10000; ++u) {
    char16_t c = char16_t(u);
    bool used = false;
    std::string ours = UnicodeToASCII(std::u16string_view(&c, 1), &used);
    wchar_t w = wchar_t(u);
    d.Check("ascii", u, Bytes(ours, used), PlatformBytes(20127, WC_COMPOSITECHECK, &w, 1));
  }
  d.Expect("ascii");
}

TEST(PlatformTables, AsciiCompositeCheckMatchesForBaseAndMark) {
  // Latin bases followed by each combining diacritical mark; the unit in a report is
  // base * 0x100 + (mark - 0x300).
  Differences d;
  std::vector<char16_t> bases;
  // The range runs through the six punctuation characters between Z and a, so they are tried as
  // bases as well.
  for (char16_t b = u'A'; b <= u'z'; ++b) bases.push_back(b);
  for (char16_t b = 0xC0; b <= 0x17F; ++b) bases.push_back(b);
  for (char16_t base : bases)
    for (char16_t mark = 0x300; mark < 0x370; ++mark) {
      std::u16string s{base, mark};
      bool used = false;
      std::string ours = UnicodeToASCII(s, &used);
      // wchar_t has 16 bits on Windows, so the UTF-16 buffer can be handed over as it is. Both
      // units go in one call because the composite check has to see the mark next to its base.
      std::string platform =
          PlatformBytes(20127, WC_COMPOSITECHECK, reinterpret_cast<const wchar_t*>(s.data()), 2);
      // For example, A (0x41) followed by the mark 0x301 is reported as U+4101.
      d.Check("ascii-pair", unsigned(base) * 0x100 + (mark - 0x300), Bytes(ours, used), platform);
    }
  d.Expect("ascii-pair");
}

TEST(PlatformTables, CanEncodeInCharsetUsesThePlatformForOtherCodePages) {
  EXPECT_TRUE(CanEncodeInCharset(u"\u041f\u0440\u0438\u0432\u0435\u0442", 204));  // Cyrillic
  EXPECT_FALSE(CanEncodeInCharset(u"\u03b1\u03b2", 204));                         // Greek
  EXPECT_TRUE(CanEncodeInCharset(u"\u03b1\u03b2", 161));
  EXPECT_TRUE(CanEncodeInCharset(u"\u4e2d\u6587", 134));
  EXPECT_TRUE(CanEncodeInCharset(u"\u4e2d\u6587", 136));
  // No best fit: Polish ł has a fit in 1251 but no character.
  EXPECT_FALSE(CanEncodeInCharset(u"\u0142", 204));
  // Charset 1 stands for the system default, so the expected value depends on the machine and is
  // asked for instead of written down.
  EXPECT_EQ(CharsetToCodePage(1), int(GetACP()));
}

}  // namespace
}  // namespace lx
