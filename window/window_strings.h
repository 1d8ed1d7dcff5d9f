// Small text helpers that the lookup window's units share.
#pragma once

#include <string>
#include <string_view>

namespace lx {

// Without leading and trailing blanks and control characters (every unit up to U+0020).
inline std::u16string_view TrimText(std::u16string_view s) {
  size_t b = 0, e = s.size();
  while (b < e && s[b] <= u' ') ++b;
  while (e > b && s[e - 1] <= u' ') --e;
  return s.substr(b, e - b);
}

}  // namespace lx
