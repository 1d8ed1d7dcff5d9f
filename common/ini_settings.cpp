/*
 * Parses ini text into blocks of lines, answers lookups on them and writes them back with the text
 * of untouched lines kept. Maps of upper-cased names lead to block and line indexes, so erasing
 * marks a block or line dead instead of removing it. TIniSettingFile lays a tree of keys over
 * this: the open key is a section name, changes are noted in modified_, and Close writes the file
 * only when that flag is set and reading had not failed. The destructor calls Close and swallows
 * its errors.
 */
#include "common/ini_settings.h"

#include <charconv>
#include <cstring>
#include <optional>
#include <system_error>

#include "common/casing.h"
#include "common/codepage.h"
#include "common/stream.h"
#include "common/utf8.h"

namespace lx {

namespace {

// OpenKey writes this value into a section it creates, since SectionExists does not count a
// section without values.
const char16_t* const kExistMarker = u"Exist";

// Takes in tabs, NUL and the other control characters below the space.
bool IsBlank(char16_t c) { return c <= u' '; }

std::u16string_view Trim(std::u16string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return s;
}

bool HasLineBreak(std::u16string_view s) {
  return s.find_first_of(u"\r\n") != std::u16string_view::npos;
}

std::u16string DecodeUtf16(std::string_view bytes, bool bigEndian) {
  // The division drops an odd last byte: 5 bytes give 2 units.
  std::u16string text(bytes.size() / 2, u'\0');
  for (size_t i = 0; i < text.size(); ++i) {
    auto b0 = static_cast<unsigned char>(bytes[2 * i]);
    auto b1 = static_cast<unsigned char>(bytes[2 * i + 1]);
    text[i] = bigEndian ? char16_t((b0 << 8) | b1) : char16_t((b1 << 8) | b0);
  }
  return text;
}

std::string ToAscii(std::u16string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char16_t c : text) {
    // One unit outside ASCII empties the whole result, and both number parsers refuse an empty
    // text, so no partial number gets through.
    if (c > 0x7F) return {};
    out.push_back(static_cast<char>(c));
  }
  return out;
}

}  // namespace

// ---- text forms ----------------------------------------------------------------------------

bool ParseSettingInteger(std::u16string_view text, int32_t& value) {
  std::string s = ToAscii(Trim(text));
  if (s.empty()) return false;
  size_t i = 0;
  bool negative = false;
  // The sign is taken here because from_chars accepts none for an unsigned type; a second sign, as
  // in "--5", therefore fails below.
  if (s[0] == '+' || s[0] == '-') negative = s[i++] == '-';
  int base = 10;
  if (s.compare(i, 1, "$") == 0) {
    base = 16, i += 1;
  } else if (s.compare(i, 2, "0x") == 0 || s.compare(i, 2, "0X") == 0) {
    base = 16, i += 2;
  }
  // A lone sign or prefix, such as "-" or "0x", ends here.
  if (i >= s.size()) return false;
  uint64_t magnitude = 0;
  auto [end, ec] = std::from_chars(s.data() + i, s.data() + s.size(), magnitude, base);
  // Refuses trailing characters and numbers beyond 64 bits: "12px" stops at the "p".
  if (ec != std::errc() || end != s.data() + s.size()) return false;
  if (base == 16) {
    // Hexadecimal is a 32-bit pattern, as the platform reads it.
    if (magnitude > 0xFFFFFFFFull) return false;
    uint32_t bits = static_cast<uint32_t>(magnitude);
    // Unsigned negation wraps without overflow: "-$10" gives -16, and "$FFFFFFFF" without a sign
    // gives -1.
    if (negative) bits = 0u - bits;
    value = static_cast<int32_t>(bits);
    return true;
  }
  // The negative side reaches one further: "-2147483648" passes, "2147483648" does not.
  if (magnitude > (negative ? 0x80000000ull : 0x7FFFFFFFull)) return false;
  // Negated in 64 bits, where 2147483648 still fits.
  value = negative ? static_cast<int32_t>(-static_cast<int64_t>(magnitude))
                   : static_cast<int32_t>(magnitude);
  return true;
}

bool ParseSettingFloat(std::u16string_view text, double& value) {
  std::string s = ToAscii(Trim(text));
  // from_chars does not accept a leading plus, so it is dropped; "+-1" keeps its plus and is
  // refused.
  if (s.size() > 1 && s[0] == '+' && s[1] != '-') s.erase(0, 1);
  // Files written where the decimal separator is a comma hold "1,5".
  size_t comma = s.find(',');
  if (comma != std::string::npos) {
    // With a point or a second comma present, as in "1,234.5" or "1,2,3", the comma is not taken
    // for a decimal separator and the text is refused.
    if (s.find('.') != std::string::npos || s.find(',', comma + 1) != std::string::npos)
      return false;
    s[comma] = '.';
  }
  double d = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), d);
  if (ec != std::errc() || end != s.data() + s.size()) return false;
  // Set only on success, so a caller's default survives a failure.
  value = d;
  return true;
}

std::u16string FormatSettingFloat(double value) {
  // The shortest text that reads back as the same double, always with ".".
  char buffer[64];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  if (ec != std::errc()) return u"0";
  // to_chars writes no terminator, so the text is bounded by end.
  return std::u16string(buffer, end);
}

// ---- document ------------------------------------------------------------------------------

namespace {

// The one key form for section and value names. Each lookup and insertion has to use it, or names
// that differ in case would not meet.
std::u16string Fold(std::u16string_view name) { return UpperCase(name); }

// Calls `line` for each line of the text (CR LF, LF or CR end a line); a line end at the very
// end adds no empty line.
template <class TChar, class F>
void ForEachLine(std::basic_string_view<TChar> text, F&& line) {
  size_t start = 0;
  while (start < text.size()) {
    size_t end = start;
    while (end < text.size() && text[end] != TChar('\r') && text[end] != TChar('\n')) ++end;
    line(text.substr(start, end - start));
    start = end;
    // Skipping a CR and then an LF takes CR LF as one line end: "a\r\n\r\nb" gives "a", an empty
    // line and "b".
    if (start < text.size() && text[start] == TChar('\r')) ++start;
    if (start < text.size() && text[start] == TChar('\n')) ++start;
  }
}

}  // namespace

// An erased section has left sections_, so its dead block is not found here.
TIniDocument::TBlock* TIniDocument::FindSection(std::u16string_view section) {
  auto it = sections_.find(Fold(section));
  return it == sections_.end() ? nullptr : &blocks_[it->second];
}

const TIniDocument::TBlock* TIniDocument::FindSection(std::u16string_view section) const {
  return const_cast<TIniDocument*>(this)->FindSection(section);
}

// The caller must have checked that the name is absent: emplace would keep the older index, and
// lookups would miss the new block.
TIniDocument::TBlock& TIniDocument::AddSection(const std::u16string& name) {
  TBlock& block = blocks_.emplace_back();
  block.header.reserve(name.size() + 2);
  block.header += u'[';
  block.header += name;
  block.header += u']';
  block.name = name;
  block.isSection = true;
  block.blankBefore = true;
  sections_.emplace(Fold(name), blocks_.size() - 1);
  return block;
}

// block is the index of the block that takes the next plain line, and a header moves it. Lines
// before the first header go to block 0.
void TIniDocument::AddLine(std::u16string_view raw, size_t& block) {
  const std::u16string_view s = Trim(raw);
  if (!s.empty() && s[0] == u'[') {
    if (s.size() >= 2 && s.back() == u']') {
      const std::u16string name(Trim(s.substr(1, s.size() - 2)));
      auto it = sections_.find(Fold(name));
      if (it != sections_.end()) {
        // The same section again: its lines join the first one's.
        block = it->second;
        return;
      }
      // The raw line is kept as the header, so its spacing survives, while the trimmed name serves
      // lookups: "[ Main ]" is found as "Main".
      TBlock& added = blocks_.emplace_back();
      added.header = std::u16string(raw);
      added.name = name;
      added.isSection = true;
      sections_.emplace(Fold(name), blocks_.size() - 1);
    } else {
      // A damaged header: it and the lines below it stay as they are, in no section.
      blocks_.emplace_back().header = std::u16string(raw);
    }
    block = blocks_.size() - 1;
    return;
  }
  TBlock& current = blocks_[block];
  TLine line;
  line.text = std::u16string(raw);
  // The first "=" splits the line, so "a=b=c" has the name "a" and the value "b=c".
  const size_t eq = s.find(u'=');
  // Lines that fail this test, such as notes and blanks, are kept as plain text that lookups do
  // not see.
  if (current.isSection && !s.empty() && s[0] != u';' && eq != std::u16string_view::npos) {
    std::u16string name(Trim(s.substr(0, eq)));
    std::u16string folded = Fold(name);
    // The first of two equal names wins, as lookups would find it first; the other goes.
    if (current.values.count(folded)) return;
    line.isValue = true;
    line.name = std::move(name);
    line.value = std::u16string(Trim(s.substr(eq + 1)));
    // Taken before the line is appended, so the size is the index it will get: after 3 lines,
    // index 3.
    current.values.emplace(std::move(folded), current.lines.size());
  }
  current.lines.push_back(std::move(line));
}

// Stays out of values, so lookups pass over it, and Serialize writes its bytes back unchanged.
void TIniDocument::AddUndecodedLine(std::string_view bytes, size_t block) {
  TLine& line = blocks_[block].lines.emplace_back();
  line.undecoded = std::string(bytes);
  line.isUndecoded = true;
}

// The byte-order mark picks the encoding, which Serialize uses again; without a mark the text is
// read in the ANSI code page.
TIniDocument TIniDocument::Parse(std::string_view bytes) {
  TIniDocument doc;
  size_t block = 0;
  auto add = [&](std::u16string_view line) { doc.AddLine(line, block); };
  auto starts = [&](const char* bom) { return bytes.substr(0, std::strlen(bom)) == bom; };
  if (starts("\xEF\xBB\xBF")) {
    doc.encoding_ = TEncoding::Utf8;
    bytes.remove_prefix(3);
    // Decoded line by line, so one damaged line does not take the rest of the file with it.
    std::u16string decoded;
    ForEachLine(bytes, [&](std::string_view line) {
      if (TryUtf8ToUtf16(line, decoded)) {
        add(decoded);
      } else {
        doc.AddUndecodedLine(line, block);
      }
    });
  } else if (starts("\xFF\xFE") || starts("\xFE\xFF")) {
    bool bigEndian = bytes[0] == '\xFE';
    doc.encoding_ = bigEndian ? TEncoding::Utf16BE : TEncoding::Utf16LE;
    const std::u16string text = DecodeUtf16(bytes.substr(2), bigEndian);
    ForEachLine(std::u16string_view(text), add);
  } else {
    const std::u16string text = AnsiToUtf16(bytes);
    ForEachLine(std::u16string_view(text), add);
  }
  return doc;
}

// Not const: text that does not fit the ANSI code page switches encoding_ to UTF-8, and later
// calls stay with it. The collected views point into the blocks, which must not change meanwhile.
std::string TIniDocument::Serialize() {
  // The lines in file order: text, or the bytes of a line kept undecoded.
  struct TOut {
    std::u16string_view text;
    const std::string* bytes = nullptr;
  };
  std::vector<TOut> lines;
  auto lastIsBlank = [&] {
    // No output yet counts as blank, so a new section at the top gets no empty line before it.
    return lines.empty() || (!lines.back().bytes && Trim(lines.back().text).empty());
  };
  for (const TBlock& block : blocks_) {
    if (!block.live) continue;
    if (block.blankBefore && !lastIsBlank()) lines.push_back({});
    if (!block.header.empty()) lines.push_back({block.header});
    for (const TLine& line : block.lines) {
      if (!line.live) continue;
      lines.push_back(line.isUndecoded ? TOut{{}, &line.undecoded} : TOut{line.text});
    }
  }

  std::string out;
  // Undecoded lines arise only from UTF-8 input, so this branch has text for every line.
  if (encoding_ == TEncoding::Ansi) {
    bool lost = false;
    for (const TOut& line : lines) {
      out += Utf16ToAnsi(line.text, &lost);
      // The flag is set anew by each call, so a loss has to stop the loop before the next line
      // hides it.
      if (lost) break;
      out += "\r\n";
    }
    // Turning a character into "?" would lose it; UTF-8 keeps everything.
    if (!lost) return out;
    encoding_ = TEncoding::Utf8;
    out.clear();
  }
  if (encoding_ == TEncoding::Utf8) {
    out = "\xEF\xBB\xBF";
    for (const TOut& line : lines) {
      out += line.bytes ? *line.bytes : Utf16ToUtf8(line.text);
      out += "\r\n";
    }
    return out;
  }
  const bool bigEndian = encoding_ == TEncoding::Utf16BE;
  out.assign(bigEndian ? "\xFE\xFF" : "\xFF\xFE");
  auto put = [&](char16_t c) {
    const char hi = static_cast<char>(c >> 8), lo = static_cast<char>(c & 0xFF);
    out.push_back(bigEndian ? hi : lo);
    out.push_back(bigEndian ? lo : hi);
  };
  for (const TOut& line : lines) {
    for (char16_t c : line.text) put(c);
    put(u'\r');
    put(u'\n');
  }
  return out;
}

// A block may hold notes alone; it counts as a section only once it has a value.
bool TIniDocument::SectionExists(std::u16string_view section) const {
  const TBlock* block = FindSection(section);
  return block && !block->values.empty();
}

// Null when the section or the name is absent. The pointer leads into the document, so use it
// before the next change.
const std::u16string* TIniDocument::Find(std::u16string_view section,
                                         std::u16string_view name) const {
  const TBlock* block = FindSection(section);
  if (!block) return nullptr;
  auto it = block->values.find(Fold(name));
  return it == block->values.end() ? nullptr : &block->lines[it->second].value;
}

// Returns whether anything changed, which decides if the file gets written; storing the value
// already held is no change. The checks come before the first change, so a refused write leaves
// the document as it was.
bool TIniDocument::Write(const std::u16string& section, const std::u16string& name,
                         const std::u16string& value) {
  // A line break would end the line early and could smuggle other sections and values into
  // the file; "=" in a name would split it differently when read back.
  if (HasLineBreak(section) || HasLineBreak(name) || HasLineBreak(value))
    throw ESettingError("A setting cannot hold a line break");
  if (name.find(u'=') != std::u16string::npos)
    throw ESettingError("A setting name cannot hold \"=\"");
  std::u16string_view trimmed = Trim(name);
  // Read back, ";x=1" would be a note and "[x=1" a damaged header.
  if (!trimmed.empty() && (trimmed[0] == u';' || trimmed[0] == u'['))
    throw ESettingError("A setting name cannot begin with \";\" or \"[\"");

  TBlock* block = FindSection(section);
  if (!block) block = &AddSection(section);
  std::u16string folded = Fold(name);
  auto it = block->values.find(folded);
  if (it != block->values.end()) {
    TLine& line = block->lines[it->second];
    if (line.value == value) return false;
    line.value = value;
    // Keeps the file's spelling of the name but not the spaces around "=": writing 2 to "SIZE"
    // turns "Size = 1" into "Size=2".
    line.text = line.name + u'=' + value;
    return true;
  }
  // After the section's last value, so that notes about the next section stay next to its
  // header; in a section without values, after its last note.
  auto after = [&](auto&& wanted) -> std::optional<size_t> {
    // The index is tested before it is decremented, so it does not run below 0. For the lines
    // "a=1", "b=2", a blank and a note, the last value is at 1 and the new line goes to 2.
    for (size_t i = block->lines.size(); i-- > 0;)
      if (block->lines[i].live && wanted(block->lines[i])) return i + 1;
    return std::nullopt;
  };
  const size_t at = after([](const TLine& l) { return l.isValue; }).value_or(
      after([](const TLine& l) { return l.isUndecoded || !Trim(l.text).empty(); }).value_or(0));
  // values holds line indexes, so one at or past the insertion place has to move up with its line.
  for (auto& entry : block->values)
    if (entry.second >= at) ++entry.second;
  TLine line;
  line.text = name + u'=' + value;
  line.isValue = true;
  line.name = name;
  line.value = value;
  block->lines.insert(block->lines.begin() + std::ptrdiff_t(at), std::move(line));
  block->values.emplace(std::move(folded), at);
  return true;
}

bool TIniDocument::EraseValue(std::u16string_view section, std::u16string_view name) {
  TBlock* block = FindSection(section);
  if (!block) return false;
  auto it = block->values.find(Fold(name));
  if (it == block->values.end()) return false;
  // Only marked dead, since removing the line would shift the indexes held for other names.
  block->lines[it->second].live = false;
  block->values.erase(it);
  return true;
}

bool TIniDocument::EraseSection(std::u16string_view section) {
  // An empty section is not there for anyone, but its erasure still counts as no change.
  const bool existed = SectionExists(section);
  auto it = sections_.find(Fold(section));
  if (it != sections_.end()) {
    // The block stays in place so that other sections keep their indexes. Writing to the same name
    // later adds a new block at the end.
    blocks_[it->second].live = false;
    sections_.erase(it);
  }
  return existed;
}

std::vector<std::u16string> TIniDocument::SectionNames() const {
  std::vector<std::u16string> names;
  for (const TBlock& block : blocks_)
    if (block.live && block.isSection && !block.values.empty()) names.push_back(block.name);
  return names;
}

std::vector<std::u16string> TIniDocument::ValueNames(std::u16string_view section) const {
  std::vector<std::u16string> names;
  if (const TBlock* block = FindSection(section))
    for (const TLine& line : block->lines)
      if (line.live && line.isValue) names.push_back(line.name);
  return names;
}

// ---- store ---------------------------------------------------------------------------------

std::unique_ptr<TSettingFile> TSettingFile::CreateIni(const std::u16string& fileName) {
  return std::make_unique<TIniSettingFile>(fileName);
}

TIniSettingFile::TIniSettingFile(std::u16string fileName, TFileOpener open)
    : fileName_(std::move(fileName)), open_(std::move(open)) {
  // Must come before Read, which opens the file through open_.
  if (!open_) open_ = OpenFileStream;
  Read();
}

// A missing file leaves an empty document and no error, so Close can create it later. A failed
// read must leave readError_ non-empty, hence the fallback for an empty what(): Close tests that
// text to protect the file.
void TIniSettingFile::Read() {
  if (!FileExists(fileName_)) return;
  std::string name = "\"";
  name += Utf16ToUtf8(fileName_);
  name += '"';
  try {
    std::unique_ptr<TStream> in = open_(fileName_, TFileStream::Mode::Read);
    const int64_t size = in->Size();
    // Anything far larger is no settings file, and reading it whole could exhaust a 32-bit
    // process.
    if (size > kMaxFileSize) throw EFileError("Settings file " + name + " is larger than 4 MiB");
    std::string bytes(static_cast<size_t>(size), '\0');
    // A short read is an error, since writing back a partly read file would cut off the rest.
    if (in->Read(bytes.data(), bytes.size()) != bytes.size())
      throw EFileError("Cannot read file " + name);
    document_ = TIniDocument::Parse(bytes);
  } catch (const std::exception& e) {
    // What the file holds is unknown, so nothing we would write may take its place.
    readError_ = *e.what() ? e.what() : "Cannot read file " + name;
    document_ = TIniDocument();
  }
}

TIniSettingFile::~TIniSettingFile() {
  try {
    Close();
  } catch (...) {
    // A destructor must not throw; callers that need to know call Close themselves.
  }
}

void TIniSettingFile::Close() {
  if (!modified_ || !readError_.empty()) return;
  std::string bytes = document_.Serialize();
  WriteFileReplacing(fileName_, bytes.data(), bytes.size(), open_);
  // Cleared only after the write went through, so a throw leaves the changes pending for another
  // call.
  modified_ = false;
}

// With "\Main" open, "Sub" becomes "\Main\Sub". A key that begins with a backslash is taken as
// absolute, and an empty one stays empty.
std::u16string TIniSettingFile::ExpandKey(const std::u16string& key) const {
  if (!key.empty() && key[0] != u'\\') return section_ + u'\\' + key;
  return key;
}

// Returns true even when the section is missing and canCreate is false; reads then find no values.
// The |= evaluates its right side even if modified_ is already set, so the marker is written in
// either case.
bool TIniSettingFile::OpenKey(const std::u16string& key, bool canCreate) {
  std::u16string section = ExpandKey(key);
  if (canCreate && !document_.SectionExists(section))
    modified_ |= document_.Write(section, kExistMarker, u"1");
  section_ = std::move(section);
  return true;
}

// On failure the key that was open stays open.
bool TIniSettingFile::OpenKeyReadOnly(const std::u16string& key) {
  std::u16string section = ExpandKey(key);
  if (!document_.SectionExists(section)) return false;
  section_ = std::move(section);
  return true;
}

bool TIniSettingFile::KeyExists(const std::u16string& key) {
  return document_.SectionExists(ExpandKey(key));
}

std::vector<std::u16string> TIniSettingFile::GetKeyNames() {
  // The separating backslash is part of the prefix, so "\K" does not list "\K0\x"; the
  // comparison ignores case like every other name comparison here.
  std::u16string prefix = UpperCase(section_ + u'\\');
  std::vector<std::u16string> names;
  // With "\K" open, "\K\A\B" is listed as "A\B", so deeper sections appear too. UpperCase keeps
  // the length, which lets the folded prefix's size cut the original name.
  for (std::u16string& name : document_.SectionNames()) {
    if (name.size() > prefix.size() &&
        UpperCase(std::u16string_view(name).substr(0, prefix.size())) == prefix)
      names.push_back(name.substr(prefix.size()));
  }
  return names;
}

std::vector<std::u16string> TIniSettingFile::GetValueNames() {
  return document_.ValueNames(section_);
}

// Erases the section of exactly this name; sections nested below it stay. The result is true even
// when there was none.
bool TIniSettingFile::DeleteKey(const std::u16string& key) {
  modified_ |= document_.EraseSection(ExpandKey(key));
  return true;
}

std::u16string TIniSettingFile::GetCurrentPath() const {
  // The test for empty keeps substr(1) from throwing; "\Main" gives "Main".
  return section_.empty() ? std::u16string() : section_.substr(1);
}

// A missing value raises the same error as a malformed one, with empty quotes, while ReadFloat and
// ReadString fall back to 0.0 and empty text. ValueExists tells a missing value apart.
int32_t TIniSettingFile::ReadInteger(const std::u16string& name) {
  const std::u16string* text = document_.Find(section_, name);
  int32_t value = 0;
  if (!text || !ParseSettingInteger(*text, value))
    throw ESettingError("'" + Utf16ToUtf8(text ? *text : u"") + "' is not a valid integer value");
  return value;
}

double TIniSettingFile::ReadFloat(const std::u16string& name) {
  const std::u16string* text = document_.Find(section_, name);
  double value = 0.0;
  if (!text || !ParseSettingFloat(*text, value)) return 0.0;
  return value;
}

std::u16string TIniSettingFile::ReadString(const std::u16string& name) {
  const std::u16string* text = document_.Find(section_, name);
  return text ? *text : std::u16string();
}

bool TIniSettingFile::ValueExists(const std::u16string& name) {
  return document_.Find(section_, name) != nullptr;
}

void TIniSettingFile::Put(const std::u16string& name, const std::u16string& value) {
  modified_ |= document_.Write(section_, name, value);
}

void TIniSettingFile::WriteInteger(const std::u16string& name, int32_t value) {
  std::string digits = std::to_string(value);
  // The digits and sign are ASCII, so widening each char gives the right unit.
  Put(name, std::u16string(digits.begin(), digits.end()));
}

void TIniSettingFile::WriteFloat(const std::u16string& name, double value) {
  Put(name, FormatSettingFloat(value));
}

void TIniSettingFile::WriteString(const std::u16string& name, const std::u16string& value) {
  Put(name, value);
}

// True even when the name was absent; only a real removal marks the file as modified.
bool TIniSettingFile::DeleteValue(const std::u16string& name) {
  modified_ |= document_.EraseValue(section_, name);
  return true;
}

}  // namespace lx
