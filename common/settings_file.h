// The one settings API: a hierarchy of keys holding named integer, float and string values,
// kept either in the registry (Windows only, os_registry_settings.h) or in an INI file
// (portable, ini_settings.h). Stores are short-lived: create one, open a key, read or write,
// close it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "common/errors.h"

namespace lx {

// A value that is missing, has the wrong type or cannot be converted, or a write the back end
// refused. Callers guard their reads and fall back to their defaults.
class ESettingError : public ELexorinError {
 public:
  using ELexorinError::ELexorinError;
};

// Registry access masks, usable from portable code (the values of the platform's constants).
constexpr uint32_t kKeyRead = 0x20019;
constexpr uint32_t kKeyWrite = 0x20006;
constexpr uint32_t kKeyAllAccess = 0xF003F;

class TSettingFile {
 public:
  virtual ~TSettingFile() = default;
  TSettingFile(const TSettingFile&) = delete;
  TSettingFile& operator=(const TSettingFile&) = delete;

  // Key names beginning with "\" are absolute; others are relative to the open key.
  // Opens (and with `canCreate` creates) a key; returns whether it is now open.
  virtual bool OpenKey(const std::u16string& key, bool canCreate) = 0;
  // Opens an existing key for reading; on false the open key is unchanged.
  virtual bool OpenKeyReadOnly(const std::u16string& key) = 0;
  virtual bool KeyExists(const std::u16string& key) = 0;
  // Names of the keys below the open key. The INI back end also lists deeper sections as
  // relative paths ("A\B"), because its sections are flat.
  virtual std::vector<std::u16string> GetKeyNames() = 0;
  virtual std::vector<std::u16string> GetValueNames() = 0;
  // The registry deletes the whole branch; the INI back end only the one section.
  virtual bool DeleteKey(const std::u16string& key) = 0;
  virtual void CloseKey() = 0;
  // The open key's path without a leading backslash ("Software\Lexorin\3\Dicts").
  virtual std::u16string GetCurrentPath() const = 0;
  // The access later OpenKey calls ask for (registry only).
  void SetAccess(uint32_t mask) { access_ = mask; }
  uint32_t Access() const { return access_; }

  // Values of the open key. Reads of a missing or unconvertible integer throw ESettingError.
  virtual int32_t ReadInteger(const std::u16string& name) = 0;
  int32_t ReadIntegerDef(const std::u16string& name, int32_t defaultValue);
  // Missing: the registry throws, the INI back end gives 0.0.
  virtual double ReadFloat(const std::u16string& name) = 0;
  // Missing gives the empty text.
  virtual std::u16string ReadString(const std::u16string& name) = 0;
  virtual bool ValueExists(const std::u16string& name) = 0;
  virtual void WriteInteger(const std::u16string& name, int32_t value) = 0;
  virtual void WriteFloat(const std::u16string& name, double value) = 0;
  virtual void WriteString(const std::u16string& name, const std::u16string& value) = 0;
  virtual bool DeleteValue(const std::u16string& name) = 0;

  // Flags are stored as the integers 0 and 1; anything but 0 reads as true.
  bool ReadBoolDef(const std::u16string& name, bool defaultValue);
  void WriteBool(const std::u16string& name, bool value) { WriteInteger(name, value ? 1 : 0); }

  // Finishes the store: the INI back end writes its file here when something changed and
  // throws EFileError when it cannot. Destructors call it too but swallow the error, so call
  // it yourself wherever a lost save must be reported.
  virtual void Close() = 0;

  // Why the store's file could not be read (it then holds nothing and never writes); empty
  // when it was read. The registry is never unreadable as a whole.
  virtual std::string ReadError() const { return {}; }

  // A store over an INI file, read at once (a missing file is an empty one).
  static std::unique_ptr<TSettingFile> CreateIni(const std::u16string& fileName);

 protected:
  TSettingFile() = default;

 private:
  uint32_t access_ = kKeyAllAccess;
};

}  // namespace lx
