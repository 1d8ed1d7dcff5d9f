#include "common/string_list.h"

#include "common/casing.h"

namespace lx {

int CompareOrdinal(std::u16string_view a, std::u16string_view b) {
  // char_traits<char16_t> compares code units as unsigned values.
  return a.compare(b);
}

int CompareOrdinalIgnoreCase(std::u16string_view a, std::u16string_view b) {
  std::size_t n = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < n; ++i) {
    char16_t x = UpperChar(a[i]), y = UpperChar(b[i]);
    if (x != y) return x < y ? -1 : 1;
  }
  return a.size() < b.size() ? -1 : a.size() > b.size() ? 1 : 0;
}

std::u16string DeleteLastChars(std::u16string_view text, int n) {
  if (n <= 0) return std::u16string(text);
  if (std::size_t(n) >= text.size()) return {};
  return std::u16string(text.substr(0, text.size() - std::size_t(n)));
}

std::u16string LastChars(std::u16string_view text, int n) {
  if (n <= 0) return {};
  if (std::size_t(n) >= text.size()) return std::u16string(text);
  return std::u16string(text.substr(text.size() - std::size_t(n)));
}

}  // namespace lx
