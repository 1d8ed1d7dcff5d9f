/*
 * Converts text between UTF-16 and Windows-1252 or US-ASCII by table lookup, and hands other code
 * pages to replaceable platform hooks. AnsiToUtf16 and Utf16ToAnsi ask AnsiCodePage first, try the
 * hook for a page other than 1252, and fall back to the 1252 tables when there is no hook or it
 * fails. The hooks are atomics shared between threads, so callers load one into a local before
 * testing and calling it; SetCodePageHooks swaps them.
 */
#include "common/codepage.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <iterator>
#include <utility>

namespace lx {

#ifdef _WIN32
// common/os_codepage.cpp
bool PlatformCanEncode(std::u16string_view text, int codePage);
int PlatformAnsiCodePage();
bool PlatformDecode(std::string_view bytes, int codePage, std::u16string& text);
bool PlatformEncode(std::u16string_view text, int codePage, std::string& bytes,
                    bool& usedDefault);
#endif

namespace {

// A run of consecutive units: with rising set the byte grows along with the unit, otherwise the
// whole run shares one byte.
struct AsciiFitRun {
  char16_t first, last;
  std::uint8_t byte, rising;
};

struct AsciiComposition {
  char16_t base, mark;
  std::uint8_t byte;
};

#include "common/codepage_tables.inc"

using TDecodeHook = bool (*)(std::string_view, int, std::u16string&);
using TEncodeHook = bool (*)(std::u16string_view, int, std::string&, bool&);
#ifdef _WIN32
std::atomic<bool (*)(std::u16string_view, int)> g_canEncode{&PlatformCanEncode};
std::atomic<int (*)()> g_ansiCodePage{&PlatformAnsiCodePage};
std::atomic<TDecodeHook> g_decode{&PlatformDecode};
std::atomic<TEncodeHook> g_encode{&PlatformEncode};
#else
std::atomic<bool (*)(std::u16string_view, int)> g_canEncode{nullptr};
std::atomic<int (*)()> g_ansiCodePage{nullptr};
std::atomic<TDecodeHook> g_decode{nullptr};
std::atomic<TEncodeHook> g_encode{nullptr};
#endif

// The fit of a base followed by a combining mark, or -1.
int ComposedFit(char16_t base, char16_t mark) {
  const auto key = std::pair(base, mark);
  const AsciiComposition* end = std::end(kAsciiCompositions);
  // The binary search needs the table sorted by base, then by mark. It yields only a candidate, so
  // both fields are compared again below.
  const AsciiComposition* at =
      std::lower_bound(std::begin(kAsciiCompositions), end, key,
                       [](const AsciiComposition& e, std::pair<char16_t, char16_t> k) {
                         return std::pair(e.base, e.mark) < k;
                       });
  return at != end && at->base == base && at->mark == mark ? at->byte : -1;
}

}  // namespace

char16_t Cp1252ToChar(unsigned char byte) {
  // Only 0x80 to 0x9F differ from Latin-1: 0x41 stays U+0041, while 0x80 takes the first table
  // entry.
  return byte >= 0x80 && byte < 0xA0 ? kCp1252High[byte - 0x80] : char16_t(byte);
}

std::u16string Cp1252ToUtf16(std::string_view bytes) {
  std::u16string r(bytes.size(), u'\0');
  for (std::size_t i = 0; i < bytes.size(); ++i) r[i] = Cp1252ToChar((unsigned char)bytes[i]);
  return r;
}

int CharToCp1252(char16_t c) {
  if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return c;
  // Covers the units that are not their own byte; a match at entry 5 gives 0x85.
  for (unsigned i = 0; i < 32; ++i)
    if (kCp1252High[i] == c) return int(0x80 + i);
  return -1;
}

std::string Utf16ToCp1252(std::u16string_view text, bool* usedDefault) {
  std::string r(text.size(), '\0');
  bool used = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    int b = CharToCp1252(text[i]);
    if (b < 0) {
      used = true;
      b = '?';
    }
    r[i] = char(b);
  }
  if (usedDefault) *usedDefault = used;
  return r;
}

int AsciiBestFit(char16_t c) {
  if (c < 0x80) return c;
  // The last run that starts at or before c.
  const AsciiFitRun* next =
      std::upper_bound(std::begin(kAsciiFitRuns), std::end(kAsciiFitRuns), c,
                       [](char16_t u, const AsciiFitRun& run) { return u < run.first; });
  if (next == std::begin(kAsciiFitRuns)) return -1;
  const AsciiFitRun& r = next[-1];
  // The unit lies in a gap between runs or after the last one.
  if (c > r.last) return -1;
  // A rising run from U+FF21 with byte 0x41 would turn U+FF23 into 0x43.
  return r.rising ? r.byte + (c - r.first) : r.byte;
}

std::string UnicodeToASCII(std::u16string_view text, bool* usedDefault) {
  std::string r;
  r.reserve(text.size());
  bool used = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    int b = -1;
    if (i + 1 < text.size()) {
      // The pair is tried before the single unit, or the mark would be converted apart from its
      // base. A hit consumes both units for one byte, so the result can be shorter than the text.
      b = ComposedFit(text[i], text[i + 1]);
      if (b >= 0) ++i;
    }
    if (b < 0) b = AsciiBestFit(text[i]);
    if (b < 0) {
      used = true;
      b = '?';
    }
    r += char(b);
  }
  if (usedDefault) *usedDefault = used;
  return r;
}

int AnsiCodePage() {
  auto hook = g_ansiCodePage.load();
  return hook ? hook() : 1252;
}

std::u16string AnsiToUtf16(std::string_view bytes) {
  const int codePage = AnsiCodePage();
  std::u16string text;
  if (codePage != 1252 && !bytes.empty()) {
    auto decode = g_decode.load();
    if (decode && decode(bytes, codePage, text)) return text;
  }
  return Cp1252ToUtf16(bytes);
}

std::string Utf16ToAnsi(std::u16string_view text, bool* usedDefault) {
  const int codePage = AnsiCodePage();
  if (codePage != 1252 && !text.empty()) {
    auto encode = g_encode.load();
    std::string bytes;
    // A local flag, so that a failed hook leaves *usedDefault for the fallback to set.
    bool used = false;
    if (encode && encode(text, codePage, bytes, used)) {
      if (usedDefault) *usedDefault = used;
      return bytes;
    }
  }
  return Utf16ToCp1252(text, usedDefault);
}

int CharsetToCodePage(int charset) {
  switch (charset) {
    case 1:
      return AnsiCodePage();
    case 128:
      return 932;
    case 129:
      return 949;
    case 134:
      return 936;
    case 136:
      return 950;
    case 148:
      return 936;
    case 161:
      return 1253;
    case 162:
      return 1254;
    case 163:
      return 1258;
    case 177:
      return 1255;
    case 186:
      return 1257;
    case 204:
      return 1251;
    case 222:
      return 874;
    case 238:
      return 1250;
    default:
      return 1252;
  }
}

bool IsCodePage1252Text(std::u16string_view text) {
  for (char16_t c : text)
    if (CharToCp1252(c) < 0) return false;
  return true;
}

bool CanEncodeInCharset(std::u16string_view text, int charset) {
  int codePage = CharsetToCodePage(charset);
  if (codePage == 1252) return IsCodePage1252Text(text);
  // Empty text has nothing to lose, so it passes even without a hook; any other text is refused
  // then.
  if (text.empty()) return true;
  auto hook = g_canEncode.load();
  return hook && hook(text, codePage);
}

// The hooks are exchanged one after another, so a conversion on another thread may meet old and
// new ones together. Null members are allowed and bring back the behaviour without a platform.
TCodePageHooks SetCodePageHooks(TCodePageHooks hooks) {
  TCodePageHooks old;
  old.CanEncode = g_canEncode.exchange(hooks.CanEncode);
  old.AnsiCodePage = g_ansiCodePage.exchange(hooks.AnsiCodePage);
  old.Decode = g_decode.exchange(hooks.Decode);
  old.Encode = g_encode.exchange(hooks.Encode);
  return old;
}

}  // namespace lx
