// Code page 1252 for the stream and text-file readers, kept private to them.
#pragma once

#include <string>
#include <string_view>

namespace lx::cp1252_local {

// 0x80-0x9F; the rest of the page is Latin-1. The five unassigned bytes map to the control
// characters of the same value, as the platform's conversion does.
inline constexpr char16_t kHigh[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

inline std::u16string Cp1252ToUtf16(std::string_view bytes) {
  std::u16string r(bytes.size(), u'\0');
  for (size_t k = 0; k < bytes.size(); ++k) {
    unsigned char b = static_cast<unsigned char>(bytes[k]);
    r[k] = (b >= 0x80 && b < 0xA0) ? kHigh[b - 0x80] : char16_t(b);
  }
  return r;
}

// A character the page lacks becomes "?"; a surrogate pair is one such character.
inline std::string Utf16ToCp1252(std::u16string_view text) {
  std::string r;
  r.reserve(text.size());
  for (size_t k = 0; k < text.size(); ++k) {
    char16_t c = text[k];
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) {
      r += static_cast<char>(c);
      continue;
    }
    char out = '?';
    for (int b = 0; b < 32; ++b)
      if (kHigh[b] == c) out = static_cast<char>(0x80 + b);
    if (c >= 0xD800 && c < 0xDC00 && k + 1 < text.size() && text[k + 1] >= 0xDC00 &&
        text[k + 1] < 0xE000)
      ++k;
    r += out;
  }
  return r;
}

}  // namespace lx::cp1252_local
