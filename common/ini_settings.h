// The INI back end of the settings store, used in portable mode for settings.ini. Each key is
// one section named by the key's full path with its leading backslash; names compare without
// regard to case. The file is read whole when the store is created and written whole, and only
// when something changed, when the store is closed.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "common/casing.h"
#include "common/settings_file.h"

namespace lx {

// An ordered list of case-insensitively named entries; erasing keeps the others' order and a
// name added again goes to the end.
template <class T>
class TNamedList {
 public:
  T* Find(std::u16string_view name) {
    auto it = index_.find(UpperCase(name));
    return it == index_.end() ? nullptr : &entries_[it->second].value;
  }
  const T* Find(std::u16string_view name) const {
    return const_cast<TNamedList*>(this)->Find(name);
  }
  // Appends; the name must not be present.
  T& Add(const std::u16string& name) {
    index_.emplace(UpperCase(name), entries_.size());
    ++count_;
    return entries_.emplace_back(TEntry{name, T{}, true}).value;
  }
  bool Erase(std::u16string_view name) {
    auto it = index_.find(UpperCase(name));
    if (it == index_.end()) return false;
    TEntry& e = entries_[it->second];
    e.live = false;
    e.value = T{};
    index_.erase(it);
    --count_;
    return true;
  }
  size_t Count() const { return count_; }
  template <class F>
  void ForEach(F&& f) const {
    for (const auto& e : entries_)
      if (e.live) f(e.name, e.value);
  }

 private:
  struct TEntry {
    std::u16string name;
    T value{};
    bool live = true;
  };
  std::vector<TEntry> entries_;
  std::unordered_map<std::u16string, size_t> index_;  // folded name -> entry
  size_t count_ = 0;
};

// The text of an INI file: sections of name=value lines. A section exists only while it holds
// a value, which is why a created key gets the marker value "Exist" = 1.
class TIniDocument {
 public:
  // Ansi is code page 1252; the others carry a byte-order mark in the file.
  enum class TEncoding { Ansi, Utf8, Utf16LE, Utf16BE };

  // Never fails: lines that are neither "[section]" nor "name=value" are ignored, and so are
  // the values after a damaged section header (they belong to no known section).
  static TIniDocument Parse(std::string_view bytes);
  // The whole file in the document's encoding. An ANSI document holding text that code page
  // 1252 cannot represent becomes UTF-8 with a byte-order mark, and stays so.
  std::string Serialize();
  TEncoding Encoding() const { return encoding_; }

  bool SectionExists(std::u16string_view section) const;
  const std::u16string* Find(std::u16string_view section, std::u16string_view name) const;
  // Each returns whether the document changed. Write throws ESettingError for a name or value
  // that a line cannot hold (line breaks, "=" in a value name).
  bool Write(const std::u16string& section, const std::u16string& name,
             const std::u16string& value);
  bool EraseValue(std::u16string_view section, std::u16string_view name);
  bool EraseSection(std::u16string_view section);
  // The existing sections in file order.
  std::vector<std::u16string> SectionNames() const;
  std::vector<std::u16string> ValueNames(std::u16string_view section) const;

 private:
  using TSection = TNamedList<std::u16string>;
  TNamedList<TSection> sections_;
  TEncoding encoding_ = TEncoding::Ansi;
};

class TIniSettingFile final : public TSettingFile {
 public:
  // Reads the file at once; a missing file is an empty one. A file that exists but cannot be
  // read throws EFileError rather than being overwritten later.
  explicit TIniSettingFile(std::u16string fileName);
  ~TIniSettingFile() override;

  // A non-empty name without a leading backslash becomes Section + "\" + name.
  std::u16string ExpandKey(const std::u16string& key) const;
  // The current section: the open key's full path with its leading backslash.
  const std::u16string& Section() const { return section_; }
  bool Modified() const { return modified_; }
  const TIniDocument& Document() const { return document_; }

  bool OpenKey(const std::u16string& key, bool canCreate) override;
  bool OpenKeyReadOnly(const std::u16string& key) override;
  bool KeyExists(const std::u16string& key) override;
  std::vector<std::u16string> GetKeyNames() override;
  std::vector<std::u16string> GetValueNames() override;
  bool DeleteKey(const std::u16string& key) override;
  // The section stays current, as opening needs no handle.
  void CloseKey() override {}
  std::u16string GetCurrentPath() const override;

  int32_t ReadInteger(const std::u16string& name) override;
  double ReadFloat(const std::u16string& name) override;
  std::u16string ReadString(const std::u16string& name) override;
  bool ValueExists(const std::u16string& name) override;
  void WriteInteger(const std::u16string& name, int32_t value) override;
  void WriteFloat(const std::u16string& name, double value) override;
  void WriteString(const std::u16string& name, const std::u16string& value) override;
  bool DeleteValue(const std::u16string& name) override;

  // Writes the file when something changed since it was read or last written.
  void Close() override;

 private:
  void Put(const std::u16string& name, const std::u16string& value);

  std::u16string fileName_;
  std::u16string section_;
  TIniDocument document_;
  bool modified_ = false;
};

// The text forms the INI back end uses: numbers as decimal text, floats with "." (either "."
// or "," is accepted when reading). Exposed for the tests.
bool ParseSettingInteger(std::u16string_view text, int32_t& value);
bool ParseSettingFloat(std::u16string_view text, double& value);
std::u16string FormatSettingFloat(double value);

}  // namespace lx
