#include "common/os_registry_settings.h"

#include <cstring>
#include <vector>

#include "common/os_handles.h"
#include "common/os_text.h"
#include "common/utf8.h"

namespace lx {

namespace {

[[noreturn]] void ValueReadError(const std::u16string& name) {
  throw ESettingError("Failed to get data for '" + Utf16ToUtf8(name) + "'");
}
[[noreturn]] void TypeError(const std::u16string& name) {
  throw ESettingError("Invalid data type for '" + Utf16ToUtf8(name) + "'");
}

bool IsRelative(const std::u16string& key) { return key.empty() || key[0] != u'\\'; }

// Deletes a key with everything below it.
bool DeleteTree(HKEY base, const std::wstring& sub) {
  TRegKey key;
  if (RegOpenKeyExW(base, sub.c_str(), 0, KEY_ENUMERATE_SUB_KEYS | KEY_QUERY_VALUE, key.Out()) ==
      ERROR_SUCCESS) {
    wchar_t name[256];
    for (;;) {
      DWORD len = 256;
      if (RegEnumKeyExW(key.Get(), 0, name, &len, nullptr, nullptr, nullptr, nullptr) !=
          ERROR_SUCCESS)
        break;
      if (!DeleteTree(key.Get(), std::wstring(name, len))) break;
    }
  }
  key.Reset();
  return RegDeleteKeyW(base, sub.c_str()) == ERROR_SUCCESS;
}

}  // namespace

std::u16string RegistrySubKey(const std::u16string& key) {
  return IsRelative(key) ? key : key.substr(1);
}

bool ReadRegistryString(HKEY key, const wchar_t* subKey, const wchar_t* name,
                        std::u16string& value) {
  constexpr DWORD kFlags = RRF_RT_REG_SZ | RRF_RT_REG_EXPAND_SZ | RRF_NOEXPAND;
  std::vector<wchar_t> buffer(MAX_PATH);
  for (;;) {
    DWORD bytes = static_cast<DWORD>(buffer.size() * sizeof(wchar_t));
    const LSTATUS rc = RegGetValueW(key, subKey, name, kFlags, nullptr, buffer.data(), &bytes);
    if (rc == ERROR_MORE_DATA) {
      buffer.resize(bytes / sizeof(wchar_t) + 1);
      continue;
    }
    if (rc != ERROR_SUCCESS) return false;
    value = FromWide(buffer.data());
    return true;
  }
}

std::u16string RegistryString(HKEY key, const wchar_t* name) {
  // A failed read leaves the value as it was: empty.
  std::u16string value;
  ReadRegistryString(key, nullptr, name, value);
  return value;
}

std::u16string MachineProductId() {
  std::u16string id;
  ReadRegistryString(HKEY_LOCAL_MACHINE, L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion",
                     L"ProductID", id);
  return id;
}

TRegistrySettingFile::TRegistrySettingFile(HKEY root) : root_(root) {}

TRegistrySettingFile::TRegistrySettingFile(HKEY root, HKEY openKey, std::u16string path)
    : root_(root), current_(openKey), currentExternal_(true), path_(std::move(path)) {}

TRegistrySettingFile::~TRegistrySettingFile() {
  // An exception leaving a destructor would end the program.
  try {
    Close();
  } catch (...) {
  }
}

// Closes the previous handle only if this object opened it. Open calls this after the new key is
// open, since the old handle may be the base the new one was opened from.
void TRegistrySettingFile::ChangeKey(HKEY key, std::u16string path, bool external) {
  if (current_ && !currentExternal_) RegCloseKey(current_);
  current_ = key;
  currentExternal_ = external;
  path_ = std::move(path);
}

void TRegistrySettingFile::CloseKey() { ChangeKey(nullptr, u"", false); }

HKEY TRegistrySettingFile::BaseKey(const std::u16string& key) const {
  return IsRelative(key) && current_ ? current_ : root_;
}

bool TRegistrySettingFile::Open(const std::u16string& key, bool canCreate, REGSAM access) {
  std::u16string sub = RegistrySubKey(key);
  HKEY key_handle = nullptr;
  LONG rc = canCreate
                ? RegCreateKeyExW(BaseKey(key), ToWide(sub).c_str(), 0, nullptr,
                                  REG_OPTION_NON_VOLATILE, access, nullptr, &key_handle, nullptr)
                : RegOpenKeyExW(BaseKey(key), ToWide(sub).c_str(), 0, access, &key_handle);
  if (rc != ERROR_SUCCESS) return false;
  std::u16string path = sub;
  if (IsRelative(key) && current_) path = sub.empty() ? path_ : path_ + u'\\' + sub;
  ChangeKey(key_handle, std::move(path), false);
  return true;
}

bool TRegistrySettingFile::OpenKey(const std::u16string& key, bool canCreate) {
  return Open(key, canCreate, Access());
}

bool TRegistrySettingFile::OpenKeyReadOnly(const std::u16string& key) {
  return Open(key, false, KEY_READ);
}

bool TRegistrySettingFile::KeyExists(const std::u16string& key) {
  TRegKey k;
  return RegOpenKeyExW(BaseKey(key), ToWide(RegistrySubKey(key)).c_str(), 0,
                       STANDARD_RIGHTS_READ | KEY_QUERY_VALUE | KEY_ENUMERATE_SUB_KEYS,
                       k.Out()) == ERROR_SUCCESS;
}

std::vector<std::u16string> TRegistrySettingFile::GetKeyNames() {
  std::vector<std::u16string> names;
  if (!current_) return names;
  wchar_t name[256];  // key names are at most 255 characters
  for (DWORD i = 0;; ++i) {
    // Set again on each round: the call takes the buffer size in and writes the name's length,
    // without terminator, back.
    DWORD len = 256;
    // Any error ends the list just as the last key does, so the names found so far are returned.
    if (RegEnumKeyExW(current_, i, name, &len, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS)
      break;
    names.push_back(FromWide(std::wstring_view(name, len)));
  }
  return names;
}

std::vector<std::u16string> TRegistrySettingFile::GetValueNames() {
  std::vector<std::u16string> names;
  if (!current_) return names;
  std::wstring name(16384, L'\0');  // value names are at most 16,383 characters
  for (DWORD i = 0;; ++i) {
    DWORD len = static_cast<DWORD>(name.size());
    if (RegEnumValueW(current_, i, name.data(), &len, nullptr, nullptr, nullptr, nullptr) !=
        ERROR_SUCCESS)
      break;
    names.push_back(FromWide(std::wstring_view(name.data(), len)));
  }
  return names;
}

bool TRegistrySettingFile::DeleteKey(const std::u16string& key) {
  std::u16string sub = RegistrySubKey(key);
  // Never the base key itself: deleting its whole branch is not what an empty name means.
  if (sub.empty() || sub[0] == u'\\') return false;
  return DeleteTree(BaseKey(key), ToWide(sub));
}

int32_t TRegistrySettingFile::ReadInteger(const std::u16string& name) {
  DWORD type = 0, value = 0, size = sizeof value;
  if (!current_ || RegQueryValueExW(current_, ToWide(name).c_str(), nullptr, &type,
                                    reinterpret_cast<BYTE*>(&value), &size) != ERROR_SUCCESS)
    ValueReadError(name);
  if (type != REG_DWORD || size != sizeof value) TypeError(name);
  return static_cast<int32_t>(value);
}

double TRegistrySettingFile::ReadFloat(const std::u16string& name) {
  DWORD type = 0;
  unsigned char bytes[8];
  DWORD size = sizeof bytes;
  if (!current_ ||
      RegQueryValueExW(current_, ToWide(name).c_str(), nullptr, &type, bytes, &size) != ERROR_SUCCESS)
    ValueReadError(name);
  if (type != REG_BINARY || size != sizeof bytes) TypeError(name);
  double value;
  std::memcpy(&value, bytes, sizeof value);
  return value;
}

std::u16string TRegistrySettingFile::ReadString(const std::u16string& name) {
  if (!current_) return {};
  std::wstring wname = ToWide(name);
  DWORD type = 0, size = 0;
  if (RegQueryValueExW(current_, wname.c_str(), nullptr, &type, nullptr, &size) != ERROR_SUCCESS)
    return {};
  if (type != REG_SZ && type != REG_EXPAND_SZ) TypeError(name);
  // The value may grow between the two calls; ask again until it fits.
  for (int attempt = 0; attempt < 8; ++attempt) {
    std::wstring buffer(size / 2 + 1, L'\0');
    DWORD got = static_cast<DWORD>(buffer.size() * 2);
    LONG rc = RegQueryValueExW(current_, wname.c_str(), nullptr, &type,
                               reinterpret_cast<BYTE*>(buffer.data()), &got);
    if (rc == ERROR_MORE_DATA) {
      size = got;
      continue;
    }
    if (rc != ERROR_SUCCESS) return {};
    if (type != REG_SZ && type != REG_EXPAND_SZ) TypeError(name);
    // Stored texts need not end with a terminator, and may hold one early.
    size_t len = 0;
    size_t chars = got / 2;
    while (len < chars && buffer[len] != L'\0') ++len;
    return FromWide(std::wstring_view(buffer.data(), len));
  }
  ValueReadError(name);
}

bool TRegistrySettingFile::ValueExists(const std::u16string& name) {
  return current_ && RegQueryValueExW(current_, ToWide(name).c_str(), nullptr, nullptr, nullptr,
                                      nullptr) == ERROR_SUCCESS;
}

// Replaces an existing value whatever its type was. Having no open key is reported as a failed
// write.
void TRegistrySettingFile::SetValue(const std::u16string& name, DWORD type, const void* data,
                                    DWORD size) {
  if (!current_ || RegSetValueExW(current_, ToWide(name).c_str(), 0, type,
                                  static_cast<const BYTE*>(data), size) != ERROR_SUCCESS)
    throw ESettingError("Failed to set data for '" + Utf16ToUtf8(name) + "'");
}

void TRegistrySettingFile::WriteInteger(const std::u16string& name, int32_t value) {
  DWORD v = static_cast<DWORD>(value);
  SetValue(name, REG_DWORD, &v, sizeof v);
}

void TRegistrySettingFile::WriteFloat(const std::u16string& name, double value) {
  SetValue(name, REG_BINARY, &value, sizeof value);
}

void TRegistrySettingFile::WriteString(const std::u16string& name, const std::u16string& value) {
  std::wstring w = ToWide(value);
  // The byte count includes the terminator: "abc" is stored as (3 + 1) * 2 = 8 bytes.
  SetValue(name, REG_SZ, w.c_str(), static_cast<DWORD>((w.size() + 1) * sizeof(wchar_t)));
}

bool TRegistrySettingFile::DeleteValue(const std::u16string& name) {
  return current_ && RegDeleteValueW(current_, ToWide(name).c_str()) == ERROR_SUCCESS;
}

}  // namespace lx
