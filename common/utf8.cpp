/*
 * Converts between UTF-8 and UTF-16, strictly in one direction and leniently in the other.
 * Decoding rejects the whole input at the first invalid sequence, while encoding replaces each
 * unpaired surrogate and carries on. Encoded output is therefore always valid UTF-8 that
 * TryUtf8ToUtf16 accepts.
 */
#include "common/utf8.h"

namespace lx {

bool TryUtf8ToUtf16(std::string_view bytes, std::u16string& out) {
  // No text needs more units than it has bytes: sized once, written through a pointer, cut to
  // what was written.
  out.resize(bytes.size());
  char16_t* to = out.data();
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
  const auto* end = p + bytes.size();
  auto fail = [&out] {
    out.clear();
    return false;
  };
  while (p < end) {
    unsigned c = *p++;
    if (c < 0x80) {
      *to++ = static_cast<char16_t>(c);
      continue;
    }
    int extra;
    char32_t cp;
    // The smallest code point that needs this sequence length. It exposes overlong forms: C0 AF
    // decodes to 0x2F, which is below 0x80 and is rejected.
    char32_t min;
    if ((c & 0xE0) == 0xC0) {
      extra = 1, cp = c & 0x1F, min = 0x80;
    } else if ((c & 0xF0) == 0xE0) {
      extra = 2, cp = c & 0x0F, min = 0x800;
    } else if ((c & 0xF8) == 0xF0) {
      extra = 3, cp = c & 0x07, min = 0x10000;
    } else {
      // A continuation byte without a lead byte (80 to BF) or a byte from F8 upwards ends here.
      return fail();
    }
    // Tested before the loop, so a sequence cut off at the end of the input is never read past
    // `end`.
    if (end - p < extra) return fail();
    for (int i = 0; i < extra; ++i) {
      unsigned b = *p++;
      if ((b & 0xC0) != 0x80) return fail();
      cp = (cp << 6) | (b & 0x3F);
    }
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return fail();
    // Four bytes give two units, so the units never outrun the bytes.
    if (cp >= 0x10000) {
      // U+1F600 leaves 0xF600, whose upper bits 0x3D and lower ten bits 0x200 give the pair D83D
      // DE00.
      cp -= 0x10000;
      *to++ = static_cast<char16_t>(0xD800 + (cp >> 10));
      *to++ = static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
    } else {
      *to++ = static_cast<char16_t>(cp);
    }
  }
  out.resize(static_cast<size_t>(to - out.data()));
  return true;
}

std::u16string Utf8ToUtf16(std::string_view bytes) {
  std::u16string out;
  // The result flag can be dropped because a failure empties `out`; a caller that must tell
  // invalid input from empty input needs TryUtf8ToUtf16.
  TryUtf8ToUtf16(bytes, out);
  return out;
}

std::string Utf16ToUtf8(std::u16string_view text) {
  std::string out;
  out.reserve(text.size() + text.size() / 2);
  for (size_t i = 0; i < text.size(); ++i) {
    char32_t cp = text[i];
    if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
        text[i + 1] <= 0xDFFF) {
      // Reverses the split made when decoding: D83D DE00 gives 0x10000 + 0xF400 + 0x200 = U+1F600.
      // The extra ++i consumes the second unit.
      cp = 0x10000 + ((cp - 0xD800) << 10) + (text[i + 1] - 0xDC00);
      ++i;
    } else if (cp >= 0xD800 && cp <= 0xDFFF) {
      // A surrogate without its partner, including a high one at the very end, becomes U+FFFD, the
      // replacement character.
      cp = 0xFFFD;
    }
    if (cp < 0x80) {
      out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
      out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
      out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
      // U+20AC is split into 4, 6 and 6 bits, giving E2 82 AC.
      out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
      out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
      out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
      out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
  }
  return out;
}

}  // namespace lx
