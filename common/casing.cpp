// Provisional ASCII and Latin-1 rules; replaced by the generated tables.
#include "common/casing.h"

namespace lx {

char16_t UpperChar(char16_t c) {
  if (c >= u'a' && c <= u'z') return char16_t(c - 32);
  if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return char16_t(c - 32);
  if (c == 0xFF) return 0x178;
  return c;
}

char16_t LowerChar(char16_t c) {
  if (c >= u'A' && c <= u'Z') return char16_t(c + 32);
  if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return char16_t(c + 32);
  if (c == 0x178) return 0xFF;
  return c;
}

std::u16string UpperCase(std::u16string_view text) {
  std::u16string r(text);
  for (auto& c : r) c = UpperChar(c);
  return r;
}

std::u16string LowerCase(std::u16string_view text) {
  std::u16string r(text);
  for (auto& c : r) c = LowerChar(c);
  return r;
}

bool IsAlphaNumericChar(char16_t c) {
  return (c >= u'0' && c <= u'9') || UpperChar(c) != c || LowerChar(c) != c;
}

}  // namespace lx
