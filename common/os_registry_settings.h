// The registry back end of the settings store (Windows only). Integers are REG_DWORD values,
// floats 8-byte REG_BINARY values holding the IEEE double, strings REG_SZ values. Beside it, the
// plain registry reads of the code that opens keys itself.
#pragma once

#include <windows.h>

#include <memory>
#include <string>

#include "common/settings_file.h"

namespace lx {

// A key path without its leading backslash, as the registry functions take it.
std::u16string RegistrySubKey(const std::u16string& key);

// The text value `name` (REG_SZ or REG_EXPAND_SZ, unexpanded, of any length) of `subKey` below
// `key`, or of `key` itself for a null subKey; false when it is missing or not text.
bool ReadRegistryString(HKEY key, const wchar_t* subKey, const wchar_t* name,
                        std::u16string& value);
// The same value of an open key; empty when it is missing or not text.
std::u16string RegistryString(HKEY key, const wchar_t* name);

// The computer's identity, by which a portable copy sees that it has moved; empty when the
// system does not say.
std::u16string MachineProductId();

class TRegistrySettingFile final : public TSettingFile {
 public:
  // A store on `root` (normally HKEY_CURRENT_USER) with no key open yet.
  explicit TRegistrySettingFile(HKEY root);
  // A store over a key the caller opened itself: it starts with `openKey` (at `path` below
  // `root`, without a leading backslash) open, and never closes that handle.
  TRegistrySettingFile(HKEY root, HKEY openKey, std::u16string path);
  ~TRegistrySettingFile() override;

  HKEY RootKey() const { return root_; }
  HKEY CurrentKey() const { return current_; }

  bool OpenKey(const std::u16string& key, bool canCreate) override;
  bool OpenKeyReadOnly(const std::u16string& key) override;
  bool KeyExists(const std::u16string& key) override;
  std::vector<std::u16string> GetKeyNames() override;
  std::vector<std::u16string> GetValueNames() override;
  bool DeleteKey(const std::u16string& key) override;
  void CloseKey() override;
  std::u16string GetCurrentPath() const override { return path_; }

  int32_t ReadInteger(const std::u16string& name) override;
  double ReadFloat(const std::u16string& name) override;
  std::u16string ReadString(const std::u16string& name) override;
  bool ValueExists(const std::u16string& name) override;
  void WriteInteger(const std::u16string& name, int32_t value) override;
  void WriteFloat(const std::u16string& name, double value) override;
  void WriteString(const std::u16string& name, const std::u16string& value) override;
  bool DeleteValue(const std::u16string& name) override;

  // Closes the open key; registry writes have already reached the registry.
  void Close() override { CloseKey(); }

  static std::unique_ptr<TSettingFile> CreateReg(HKEY root) {
    return std::make_unique<TRegistrySettingFile>(root);
  }
  static std::unique_ptr<TSettingFile> CreateFromRegistry(HKEY root, HKEY openKey,
                                                          std::u16string path) {
    return std::make_unique<TRegistrySettingFile>(root, openKey, std::move(path));
  }

 private:
  bool Open(const std::u16string& key, bool canCreate, REGSAM access);
  void ChangeKey(HKEY key, std::u16string path, bool external);
  // The key a name is relative to, and the name without its leading backslash.
  HKEY BaseKey(const std::u16string& key) const;
  void SetValue(const std::u16string& name, DWORD type, const void* data, DWORD size);

  HKEY root_;
  HKEY current_ = nullptr;
  bool currentExternal_ = false;
  std::u16string path_;
};

}  // namespace lx
