// The INI back end of the settings store, used in portable mode for settings.ini. Each key is
// one section named by the key's full path with its leading backslash; names compare without
// regard to case. The file is read whole when the store is created and written whole, and only
// when something changed, when the store is closed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "common/settings_file.h"
#include "common/stream.h"

namespace lx {

// The text of an INI file: sections of name=value lines. A section exists only while it holds
// a value, which is why a created key gets the marker value "Exist" = 1. Every other line (a
// comment, a blank line, the lines before the first section or after a damaged header) is kept
// where it stands, so a file edited by hand keeps its notes when the settings are rewritten.
class TIniDocument {
 public:
  // Ansi is the system's ANSI code page; the others carry a byte-order mark in the file.
  enum class TEncoding { Ansi, Utf8, Utf16LE, Utf16BE };

  // Never fails: lines that are neither "[section]" nor "name=value" are kept as they are, and
  // so are the lines after a damaged section header (they belong to no known section).
  static TIniDocument Parse(std::string_view bytes);
  // The whole file in the document's encoding, CR LF after each line. An ANSI document holding
  // text that the code page cannot represent becomes UTF-8 with a byte-order mark, and stays so.
  std::string Serialize();
  TEncoding Encoding() const { return encoding_; }

  bool SectionExists(std::u16string_view section) const;
  const std::u16string* Find(std::u16string_view section, std::u16string_view name) const;
  // Each returns whether the document changed. Write throws ESettingError for a name or value
  // that a line cannot hold (line breaks, "=" in a value name).
  bool Write(const std::u16string& section, const std::u16string& name,
             const std::u16string& value);
  bool EraseValue(std::u16string_view section, std::u16string_view name);
  // Erases the section with the comments inside it.
  bool EraseSection(std::u16string_view section);
  // The existing sections in file order.
  std::vector<std::u16string> SectionNames() const;
  std::vector<std::u16string> ValueNames(std::u16string_view section) const;

 private:
  // One line below a header (or before the first one).
  struct TLine {
    // The line as read, or, once a value changed, as it is to be written.
    std::u16string text;
    // A line of a UTF-8 file that is not UTF-8: written back byte for byte.
    std::string undecoded;
    bool isUndecoded = false;
    // A value line; the others are kept as they are.
    bool isValue = false;
    bool live = true;
    std::u16string name, value;
  };
  // A header with the lines up to the next one. The first block holds the lines before any
  // header and has none itself; a damaged header starts a block that is no section.
  struct TBlock {
    std::u16string header;
    std::u16string name;
    bool isSection = false;
    bool live = true;
    // Made here rather than read: a blank line parts it from the text before it.
    bool blankBefore = false;
    std::vector<TLine> lines;
    // Folded value name -> its line.
    std::unordered_map<std::u16string, size_t> values;
  };

  TBlock* FindSection(std::u16string_view section);
  const TBlock* FindSection(std::u16string_view section) const;
  TBlock& AddSection(const std::u16string& name);
  // Reads one line of the file into the document; `block` is where the lines go until the
  // next header.
  void AddLine(std::u16string_view line, size_t& block);
  void AddUndecodedLine(std::string_view bytes, size_t block);

  std::vector<TBlock> blocks_ = std::vector<TBlock>(1);
  // Folded section name -> its block.
  std::unordered_map<std::u16string, size_t> sections_;
  TEncoding encoding_ = TEncoding::Ansi;
};

class TIniSettingFile final : public TSettingFile {
 public:
  // Settings files larger than this are not read (a real one holds a few kilobytes).
  static constexpr int64_t kMaxFileSize = 4 * 1024 * 1024;

  // Reads the file at once; a missing file is an empty one. A file that exists but cannot be
  // read whole (it cannot be opened, a read fails, it is larger than kMaxFileSize) gives an
  // empty store that never writes, so the file stays as it is: ReadError then says why.
  // `open` opens the file and its replacement (OpenFileStream unless given).
  explicit TIniSettingFile(std::u16string fileName, TFileOpener open = {});
  // Writes a change that Close did not write, swallowing any error: call Close to learn of it.
  ~TIniSettingFile() override;

  // A non-empty name without a leading backslash becomes Section + "\" + name.
  std::u16string ExpandKey(const std::u16string& key) const;
  // The current section: the open key's full path with its leading backslash.
  const std::u16string& Section() const { return section_; }
  bool Modified() const { return modified_; }
  const TIniDocument& Document() const { return document_; }
  // Why the existing file could not be read; empty when it was read (or did not exist).
  std::string ReadError() const override { return readError_; }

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

  // Writes the file when something changed since it was read or last written: the text goes
  // to a temporary file that then replaces it, so a failed write (EFileError) leaves the file
  // as it was. A file that could not be read is never written.
  void Close() override;

 private:
  void Put(const std::u16string& name, const std::u16string& value);
  void Read();

  std::u16string fileName_;
  TFileOpener open_;
  std::u16string section_;
  TIniDocument document_;
  bool modified_ = false;
  std::string readError_;
};

// The text forms the INI back end uses: numbers as decimal text, floats with "." (either "."
// or "," is accepted when reading). Exposed for the tests.
bool ParseSettingInteger(std::u16string_view text, int32_t& value);
bool ParseSettingFloat(std::u16string_view text, double& value);
std::u16string FormatSettingFloat(double value);

}  // namespace lx
