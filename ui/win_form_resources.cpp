#include "ui/win_form_resources.h"

#include <cstring>

#include "ui/win_text.h"

namespace lx {

namespace {

bool ResourceText(HMODULE module, const wchar_t* name, std::string& text) {
  HRSRC res = FindResourceW(module, name, MAKEINTRESOURCEW(10));  // RT_RCDATA
  if (!res) return false;
  HGLOBAL data = LoadResource(module, res);
  if (!data) return false;
  const void* p = LockResource(data);
  DWORD size = SizeofResource(module, res);
  if (!p) return false;
  text.assign(static_cast<const char*>(p), size);
  return true;
}

bool LooksLikeForm(const std::string& text) {
  size_t i = text.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;
  // Blanks and comment lines may come before the top object.
  while (i < text.size()) {
    char c = text[i];
    if (c == ' ' || c == '\r' || c == '\n' || c == '\t') {
      ++i;
    } else if (text.compare(i, 2, "//") == 0) {
      size_t nl = text.find('\n', i);
      i = nl == std::string::npos ? text.size() : nl + 1;
    } else {
      break;
    }
  }
  auto starts = [&](const char* w) {
    size_t n = strlen(w);
    if (text.size() < i + n + 1) return false;
    for (size_t k = 0; k < n; ++k) {
      char c = text[i + k];
      if (c >= 'A' && c <= 'Z') c = char(c + 32);
      if (c != w[k]) return false;
    }
    return text[i + n] == ' ';
  };
  return starts("object") || starts("inherited");
}

BOOL CALLBACK CollectName(HMODULE, LPCWSTR, LPWSTR name, LONG_PTR param) {
  if (!IS_INTRESOURCE(name)) {
    reinterpret_cast<std::vector<std::u16string>*>(param)->push_back(FromWide(name));
  }
  return TRUE;
}

}  // namespace

bool TResourceFormSource::FormText(std::u16string_view className, std::string& text) {
  std::u16string name(className);
  return ResourceText(module_, WStr(name), text);
}

std::vector<std::u16string> FormResourceNames(HMODULE module) {
  std::vector<std::u16string> all, forms;
  EnumResourceNamesW(module, MAKEINTRESOURCEW(10), CollectName, reinterpret_cast<LONG_PTR>(&all));
  for (const auto& n : all) {
    std::string text;
    if (ResourceText(module, WStr(n), text) && LooksLikeForm(text)) forms.push_back(n);
  }
  return forms;
}

}  // namespace lx
