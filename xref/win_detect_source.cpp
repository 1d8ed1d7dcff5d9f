#include "xref/win_detect_source.h"

#include <windows.h>

#include <vector>

#include "common/os_handles.h"
#include "common/os_system.h"
#include "common/os_text.h"
#include "common/settings_file.h"
#include "common/utf8.h"

namespace lx {

namespace {

class TSystemDetectionSource : public IDetectionSource {
 public:
  bool KeyExists(TRoot root, std::u16string_view key) override {
    TRegKey k;
    return Open(root, key, k);
  }

  std::u16string ReadString(TRoot root, std::u16string_view key,
                            std::u16string_view name) override {
    TRegKey k;
    if (!Open(root, key, k)) return {};
    const std::wstring valueName = ToWide(name);
    std::vector<wchar_t> buffer(MAX_PATH);
    for (;;) {
      DWORD type = 0;
      DWORD bytes = DWORD(buffer.size() * sizeof(wchar_t));
      const LSTATUS rc = RegQueryValueExW(k.Get(), valueName.c_str(), nullptr, &type,
                                          reinterpret_cast<BYTE*>(buffer.data()), &bytes);
      if (rc == ERROR_MORE_DATA) {
        buffer.resize(bytes / sizeof(wchar_t) + 2);
        continue;
      }
      if (rc == ERROR_FILE_NOT_FOUND) return {};
      if (rc != ERROR_SUCCESS) throw ESettingError("Cannot read the value " + Utf16ToUtf8(name));
      if (type != REG_SZ && type != REG_EXPAND_SZ)
        throw ESettingError("Invalid data type for '" + Utf16ToUtf8(name) + "'");
      // The stored text need not end with a zero, and may hold one before its end.
      std::wstring_view text(buffer.data(), bytes / sizeof(wchar_t));
      return FromWide(text.substr(0, text.find(L'\0')));
    }
  }

  std::vector<std::u16string> SubKeys(TRoot root, std::u16string_view key) override {
    std::vector<std::u16string> names;
    TRegKey k;
    if (!Open(root, key, k)) return names;
    wchar_t name[256];
    for (DWORD i = 0;; ++i) {
      DWORD length = DWORD(std::size(name));
      const LSTATUS rc =
          RegEnumKeyExW(k.Get(), i, name, &length, nullptr, nullptr, nullptr, nullptr);
      if (rc != ERROR_SUCCESS) break;
      names.push_back(FromWide(std::wstring_view(name, length)));
    }
    return names;
  }

  std::u16string ReadIniString(std::u16string_view file, std::u16string_view section,
                               std::u16string_view key, std::u16string_view def,
                               size_t maxChars) override {
    std::vector<wchar_t> buffer(maxChars + 1);
    const DWORD n =
        GetPrivateProfileStringW(ToWide(section).c_str(), ToWide(key).c_str(), ToWide(def).c_str(),
                                 buffer.data(), DWORD(maxChars), ToWide(file).c_str());
    return FromWide(std::wstring_view(buffer.data(), n));
  }

  std::vector<std::u16string> ReadIniSection(std::u16string_view file, std::u16string_view section,
                                             size_t maxChars) override {
    std::vector<wchar_t> buffer(maxChars + 2);
    const DWORD n = GetPrivateProfileSectionW(ToWide(section).c_str(), buffer.data(),
                                              DWORD(maxChars), ToWide(file).c_str());
    std::vector<std::u16string> lines;
    for (size_t start = 0; start < n;) {
      const std::wstring_view line(buffer.data() + start);
      if (line.empty()) break;
      lines.push_back(FromWide(line));
      start += line.size() + 1;
    }
    return lines;
  }

  bool FileExists(std::u16string_view path, bool assume) override {
    return SafeFileExists(path, assume);
  }

 private:
  static bool Open(TRoot root, std::u16string_view key, TRegKey& k) {
    return RegOpenKeyExW(root == TRoot::LocalMachine ? HKEY_LOCAL_MACHINE : HKEY_CURRENT_USER,
                         ToWide(key).c_str(), 0, KEY_READ | KEY_WOW64_32KEY,
                         k.Out()) == ERROR_SUCCESS;
  }
};

}  // namespace

IDetectionSource& SystemDetectionSource() {
  static TSystemDetectionSource source;
  return source;
}

}  // namespace lx
