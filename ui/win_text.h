// Our UTF-16 text seen as the platform's wide text without a copy, for calls that take a pointer
// (the copying conversions both ways are common/os_text.h's, included here for the controls).
#pragma once

#include <windows.h>

#include <string>

#include "common/os_text.h"

namespace lx {

inline const wchar_t* WStr(const std::u16string& s) {
  return reinterpret_cast<const wchar_t*>(s.c_str());
}

// The order of the platform's sorted list and combo boxes: case-insensitive, by the user's locale.
inline bool ListOrderLess(const std::u16string& a, const std::u16string& b) {
  return lstrcmpiW(WStr(a), WStr(b)) < 0;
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
