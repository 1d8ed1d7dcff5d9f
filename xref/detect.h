// Detection of the dictionary programs of other makers installed on the machine: a fixed set of
// products, each found by the traces it leaves (uninstall entries, application paths, its own
// registry keys, three INI files), each with the way to hand it a word.
//
// What detection reads of the machine comes through IDetectionSource, so that every product's
// probe can be tested on a made-up machine; xref/win_detect_source.h reads the real one.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "xref/dict.h"

namespace lx {

class TSettingFile;

class IDetectionSource {
 public:
  enum class TRoot { LocalMachine, CurrentUser };
  virtual ~IDetectionSource() = default;
  // Keys are paths below the root without a leading backslash.
  virtual bool KeyExists(TRoot root, std::u16string_view key) = 0;
  // A string value ("" names the default value); empty when the key or the value is missing.
  // A value that is not text raises ESettingError.
  virtual std::u16string ReadString(TRoot root, std::u16string_view key,
                                    std::u16string_view name) = 0;
  // The names of the key's subkeys in the system's order; none when the key is missing.
  virtual std::vector<std::u16string> SubKeys(TRoot root, std::u16string_view key) = 0;
  // An INI file's value, as the system's profile reading gives it: `def` when the file, the
  // section or the key is missing, and at most `maxChars` - 1 characters. A file named without
  // a folder lies in the Windows folder.
  virtual std::u16string ReadIniString(std::u16string_view file, std::u16string_view section,
                                       std::u16string_view key, std::u16string_view def,
                                       size_t maxChars) = 0;
  // The lines of an INI section ("name=value"), within `maxChars` characters in all.
  virtual std::vector<std::u16string> ReadIniSection(std::u16string_view file,
                                                     std::u16string_view section,
                                                     size_t maxChars) = 0;
  // Whether a file exists. A file on a removable, CD or missing drive is not looked for: the
  // answer is then `assume` (probes find nothing there, stored entries are not dropped).
  virtual bool FileExists(std::u16string_view path, bool assume) = 0;
};

// The store's open key is the "Dicts" subkey of the user settings. Loads the list stored there,
// drops the entries whose program is gone, runs the probes and saves the list back, leaving
// "Dicts" open. An error in a probe that is not guarded ends the detection at once and reaches
// the caller: the store is then left as it was, subkeys of dropped entries included.
void DetectInstalledDicts(TSettingFile& store, IDetectionSource& source);

// Appends the entry; an entry of exactly the same name is replaced (and the new one takes its
// settings subkey).
void AddDetectedDict(TDictList& list, std::unique_ptr<TDict> entry);

}  // namespace lx
