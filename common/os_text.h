// The one conversion between our UTF-16 text and the wide strings of the Win32 API.
#pragma once

#include <string>
#include <string_view>

static_assert(sizeof(wchar_t) == 2, "Win32 wide strings must be UTF-16");

namespace lx {

inline std::wstring ToWide(std::u16string_view text) {
  return std::wstring(text.begin(), text.end());
}

inline std::u16string FromWide(std::wstring_view text) {
  return std::u16string(text.begin(), text.end());
}

// Null pointers, as some APIs hand out, read as the empty text.
inline std::u16string FromWide(const wchar_t* text) {
  return text ? FromWide(std::wstring_view(text)) : std::u16string();
}

}  // namespace lx
