// Our UTF-16 text seen as the platform's wide text without a copy, for calls that take a pointer
// (the copying conversions are common/os_text.h's); wchar_t is char16_t's 16-bit unit here.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>

namespace lx {

static_assert(sizeof(wchar_t) == sizeof(char16_t), "Win32 text is UTF-16");

inline const wchar_t* WStr(const std::u16string& s) {
  return reinterpret_cast<const wchar_t*>(s.c_str());
}
inline std::u16string FromWStr(const wchar_t* s) {
  return s ? std::u16string(reinterpret_cast<const char16_t*>(s)) : std::u16string();
}
inline std::u16string FromWStr(const wchar_t* s, size_t n) {
  return std::u16string(reinterpret_cast<const char16_t*>(s), n);
}

// A window's text, whatever its length.
inline std::u16string WindowText(HWND hwnd) {
  int n = GetWindowTextLengthW(hwnd);
  if (n <= 0) return {};
  std::u16string s(size_t(n) + 1, u'\0');
  int got = GetWindowTextW(hwnd, reinterpret_cast<wchar_t*>(s.data()), n + 1);
  s.resize(size_t(got > 0 ? got : 0));
  return s;
}

}  // namespace lx
