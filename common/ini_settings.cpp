/*
 * Keeps settings as INI text held in memory: bytes are parsed into ordered sections of values,
 * edited there and turned back into bytes when the store is closed. The store's constructor loads
 * the document, and opening a key only records its full path in section_, which the value methods
 * then use as their section. Changes reach the document through Write and the two Erase methods,
 * whose results are gathered in modified_; Close does nothing while that flag is clear. Numbers
 * are stored as text, so the parse and format functions here decide which spellings are accepted.
 */
#include "common/ini_settings.h"

#include <charconv>
#include <cstring>
#include <system_error>

#include "common/codepage.h"
#include "common/stream.h"
#include "common/utf8.h"

namespace lx {

namespace {

// A settings file is small; anything far larger is not one, and reading it whole could
// exhaust a 32-bit process.
constexpr int64_t kMaxIniFileSize = 64 * 1024 * 1024;

// An ordinary value as far as the document is concerned: it is written to the file and
// GetValueNames lists it with the rest.
const char16_t* const kExistMarker = u"Exist";

// Tabs, NUL and the other control characters count as blank too; a no-break space (U+00A0) does
// not.
bool IsBlank(char16_t c) { return c <= u' '; }

// The result is a view into the caller's text, so it must not outlive that text. Text of blanks
// alone gives an empty view.
std::u16string_view Trim(std::u16string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return s;
}

bool HasLineBreak(std::u16string_view s) {
  return s.find_first_of(u"\r\n") != std::u16string_view::npos;
}

// Calls `line` for each line of UTF-16 text (CR LF, LF or CR end a line).
template <class F>
void ForEachLine(std::u16string_view text, F&& line) {
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find_first_of(u"\r\n", start);
    if (end == std::u16string_view::npos) end = text.size();
    line(text.substr(start, end - start));
    start = end;
    // CR is tested before LF so that CR LF is stepped over as one break. Two LFs in a row still
    // produce an empty line between them.
    if (start < text.size() && text[start] == u'\r') ++start;
    if (start < text.size() && text[start] == u'\n') ++start;
  }
}

// Expects the byte-order mark to be removed already. The halved size drops an odd last byte; 41 00
// in little-endian order gives U+0041.
std::u16string DecodeUtf16(std::string_view bytes, bool bigEndian) {
  std::u16string text(bytes.size() / 2, u'\0');
  for (size_t i = 0; i < text.size(); ++i) {
    auto b0 = static_cast<unsigned char>(bytes[2 * i]);
    auto b1 = static_cast<unsigned char>(bytes[2 * i + 1]);
    text[i] = bigEndian ? char16_t((b0 << 8) | b1) : char16_t((b1 << 8) | b0);
  }
  return text;
}

// One character outside ASCII empties the whole result, which both number parsers then reject, so
// no partly converted number gets through.
std::string ToAscii(std::u16string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char16_t c : text) {
    if (c > 0x7F) return {};
    out.push_back(static_cast<char>(c));
  }
  return out;
}

}  // namespace

// ---- text forms ----------------------------------------------------------------------------

bool ParseSettingInteger(std::u16string_view text, int32_t& value) {
  // value is assigned only on success; a caller's initial value survives each failing return.
  std::string s = ToAscii(Trim(text));
  if (s.empty()) return false;
  size_t i = 0;
  bool negative = false;
  // The index moves past either sign, but only "-" sets the flag.
  if (s[0] == '+' || s[0] == '-') negative = s[i++] == '-';
  int base = 10;
  if (s.compare(i, 1, "$") == 0) {
    base = 16, i += 1;
  } else if (s.compare(i, 2, "0x") == 0 || s.compare(i, 2, "0X") == 0) {
    base = 16, i += 2;
  }
  // Catches a sign or prefix with no digits after it, such as "-", "$" or "0x".
  if (i >= s.size()) return false;
  // Being unsigned, it makes from_chars refuse a second sign, so "--5" fails. Its 64 bits leave
  // room to check the 32-bit range afterwards.
  uint64_t magnitude = 0;
  auto [end, ec] = std::from_chars(s.data() + i, s.data() + s.size(), magnitude, base);
  // The end test rejects trailing text: "12px" stops at "p" and fails.
  if (ec != std::errc() || end != s.data() + s.size()) return false;
  if (base == 16) {
    // Hexadecimal is a 32-bit pattern, as the platform reads it.
    if (magnitude > 0xFFFFFFFFull) return false;
    // "$FFFFFFFF" becomes -1, and "-$1" also becomes -1, because the negation wraps within 32
    // bits.
    uint32_t bits = static_cast<uint32_t>(magnitude);
    if (negative) bits = 0u - bits;
    value = static_cast<int32_t>(bits);
    return true;
  }
  // The negative side reaches one further: 2147483648 is accepted only with a minus sign. Negating
  // it in 64 bits avoids overflowing int32_t.
  if (magnitude > (negative ? 0x80000000ull : 0x7FFFFFFFull)) return false;
  value = negative ? static_cast<int32_t>(-static_cast<int64_t>(magnitude))
                   : static_cast<int32_t>(magnitude);
  return true;
}

bool ParseSettingFloat(std::u16string_view text, double& value) {
  std::string s = ToAscii(Trim(text));
  // from_chars does not accept a leading plus, so it is removed here. In "+-1" it stays, so that
  // the text is refused instead of being read as -1.
  if (s.size() > 1 && s[0] == '+' && s[1] != '-') s.erase(0, 1);
  // Files written where the decimal separator is a comma hold "1,5".
  size_t comma = s.find(',');
  // A comma is taken as the decimal separator only when it stands alone: "1,5" gives 1.5, while
  // "1,234.5" and "1,234,567" are refused.
  if (comma != std::string::npos) {
    if (s.find('.') != std::string::npos || s.find(',', comma + 1) != std::string::npos)
      return false;
    s[comma] = '.';
  }
  double d = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), d);
  if (ec != std::errc() || end != s.data() + s.size()) return false;
  value = d;
  return true;
}

std::u16string FormatSettingFloat(double value) {
  // The shortest text that reads back as the same double, always with ".".
  char buffer[64];
  // Large or tiny values may come out with an exponent, such as "1e+100", which ParseSettingFloat
  // reads back.
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  if (ec != std::errc()) return u"0";
  return std::u16string(buffer, end);
}

// ---- document ------------------------------------------------------------------------------

TIniDocument TIniDocument::Parse(std::string_view bytes) {
  TIniDocument doc;
  // The section the following values belong to; none before the first header and none after
  // a damaged one.
  std::u16string current;
  bool inSection = false;
  // Shared by the three decoding branches below, which differ only in how they produce UTF-16
  // lines.
  auto line = [&](std::u16string_view raw) {
    std::u16string_view s = Trim(raw);
    // Blank lines and comments are not stored, so they are absent from the file once it is written
    // again.
    if (s.empty() || s[0] == u';') return;
    if (s[0] == u'[') {
      inSection = s.back() == u']' && s.size() >= 2;
      if (!inSection) return;
      current = std::u16string(Trim(s.substr(1, s.size() - 2)));
      // A repeated header adds its values to the first section of that name; Add requires the name
      // to be absent.
      if (!doc.sections_.Find(current)) doc.sections_.Add(current);
      return;
    }
    // Only the first "=" separates, so "a=b=c" gives the name "a" and the value "b=c".
    size_t eq = s.find(u'=');
    if (!inSection || eq == std::u16string_view::npos) return;
    std::u16string name(Trim(s.substr(0, eq)));
    TSection* section = doc.sections_.Find(current);
    // The first of two equal names wins, as lookups would find it first.
    if (section && !section->Find(name))
      section->Add(name) = std::u16string(Trim(s.substr(eq + 1)));
  };

  auto starts = [&](const char* bom) { return bytes.substr(0, std::strlen(bom)) == bom; };
  if (starts("\xEF\xBB\xBF")) {
    doc.encoding_ = TEncoding::Utf8;
    bytes.remove_prefix(3);
    // Decoded line by line, so one damaged line does not take the rest of the file with it.
    size_t start = 0;
    std::u16string decoded;
    while (start < bytes.size()) {
      size_t end = bytes.find_first_of("\r\n", start);
      if (end == std::string_view::npos) end = bytes.size();
      if (TryUtf8ToUtf16(bytes.substr(start, end - start), decoded)) line(decoded);
      // A CR LF pair yields an extra empty line here, which the line handler ignores.
      start = end + 1;
    }
  } else if (starts("\xFF\xFE") || starts("\xFE\xFF")) {
    bool bigEndian = bytes[0] == '\xFE';
    doc.encoding_ = bigEndian ? TEncoding::Utf16BE : TEncoding::Utf16LE;
    ForEachLine(DecodeUtf16(bytes.substr(2), bigEndian), line);
  } else {
    std::u16string text(bytes.size(), u'\0');
    for (size_t i = 0; i < bytes.size(); ++i)
      text[i] = Cp1252ToChar(static_cast<unsigned char>(bytes[i]));
    ForEachLine(text, line);
  }
  return doc;
}

std::string TIniDocument::Serialize() {
  std::u16string text;
  bool first = true;
  sections_.ForEach([&](const std::u16string& name, const TSection& section) {
    // Sections emptied by erasing are still in the list and must not leave a bare header behind.
    // Testing this before the separator also keeps stray blank lines out.
    if (section.Count() == 0) return;
    if (!first) text += u"\r\n";
    first = false;
    text += u'[';
    text += name;
    text += u"]\r\n";
    section.ForEach([&](const std::u16string& valueName, const std::u16string& value) {
      text += valueName;
      text += u'=';
      text += value;
      text += u"\r\n";
    });
  });

  std::string out;
  if (encoding_ == TEncoding::Ansi) {
    out.resize(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
      int b = CharToCp1252(text[i]);
      if (b < 0) {
        // Turning the character into "?" would lose it; UTF-8 keeps everything.
        encoding_ = TEncoding::Utf8;
        break;
      }
      out[i] = static_cast<char>(b);
    }
    // After a failed conversion the partly filled buffer is abandoned, and the text is encoded
    // afresh as UTF-8 below.
    if (encoding_ == TEncoding::Ansi) return out;
  }
  if (encoding_ == TEncoding::Utf8) return "\xEF\xBB\xBF" + Utf16ToUtf8(text);
  bool bigEndian = encoding_ == TEncoding::Utf16BE;
  out.assign(bigEndian ? "\xFE\xFF" : "\xFF\xFE");
  out.reserve(2 + 2 * text.size());
  for (char16_t c : text) {
    char hi = static_cast<char>(c >> 8), lo = static_cast<char>(c & 0xFF);
    out.push_back(bigEndian ? hi : lo);
    out.push_back(bigEndian ? lo : hi);
  }
  return out;
}

bool TIniDocument::SectionExists(std::u16string_view section) const {
  const TSection* s = sections_.Find(section);
  // Erasing the last value leaves the section's entry in place; it counts as absent here, but a
  // later Write fills it again at its old position.
  return s && s->Count() > 0;
}

const std::u16string* TIniDocument::Find(std::u16string_view section,
                                         std::u16string_view name) const {
  // The pointer refers into the document, so use it before the next change. Null means that the
  // section or the name is missing; a value with empty text gives a non-null pointer.
  const TSection* s = sections_.Find(section);
  return s ? s->Find(name) : nullptr;
}

bool TIniDocument::Write(const std::u16string& section, const std::u16string& name,
                         const std::u16string& value) {
  // A line break would end the line early and could smuggle other sections and values into
  // the file; "=" in a name would split it differently when read back.
  if (HasLineBreak(section) || HasLineBreak(name) || HasLineBreak(value))
    throw ESettingError("A setting cannot hold a line break");
  if (name.find(u'=') != std::u16string::npos)
    throw ESettingError("A setting name cannot hold \"=\"");
  // Parse trims a line before looking at its first character, so " ;x" would come back as a
  // comment. All checks precede the first change, so a throw leaves the document as it was.
  std::u16string_view trimmed = Trim(name);
  if (!trimmed.empty() && (trimmed[0] == u';' || trimmed[0] == u'['))
    throw ESettingError("A setting name cannot begin with \";\" or \"[\"");

  TSection* s = sections_.Find(section);
  if (!s) s = &sections_.Add(section);
  if (std::u16string* old = s->Find(name)) {
    // Rewriting an equal value is no change, which spares the store a needless file write.
    if (*old == value) return false;
    *old = value;
    return true;
  }
  s->Add(name) = value;
  return true;
}

bool TIniDocument::EraseValue(std::u16string_view section, std::u16string_view name) {
  TSection* s = sections_.Find(section);
  return s && s->Erase(name);
}

bool TIniDocument::EraseSection(std::u16string_view section) {
  // An empty section is not there for anyone, but its erasure still counts as no change.
  bool existed = SectionExists(section);
  sections_.Erase(section);
  return existed;
}

std::vector<std::u16string> TIniDocument::SectionNames() const {
  std::vector<std::u16string> names;
  sections_.ForEach([&](const std::u16string& name, const TSection& section) {
    if (section.Count() > 0) names.push_back(name);
  });
  return names;
}

std::vector<std::u16string> TIniDocument::ValueNames(std::u16string_view section) const {
  std::vector<std::u16string> names;
  if (const TSection* s = sections_.Find(section))
    s->ForEach([&](const std::u16string& name, const std::u16string&) { names.push_back(name); });
  return names;
}

// ---- store ---------------------------------------------------------------------------------

std::unique_ptr<TSettingFile> TSettingFile::CreateIni(const std::u16string& fileName) {
  return std::make_unique<TIniSettingFile>(fileName);
}

TIniSettingFile::TIniSettingFile(std::u16string fileName) : fileName_(std::move(fileName)) {
  // With no file the document stays empty and unmodified, so merely creating the store does not
  // create the file.
  if (!FileExists(fileName_)) return;
  TFileStream in(fileName_, TFileStream::Mode::Read);
  int64_t size = in.Size();
  if (size > kMaxIniFileSize)
    throw EFileError("Settings file \"" + Utf16ToUtf8(fileName_) + "\" is too large");
  std::string bytes(static_cast<size_t>(size), '\0');
  // Cuts the buffer to the bytes actually read, so a short read leaves no NULs to be parsed.
  bytes.resize(in.Read(bytes.data(), bytes.size()));
  document_ = TIniDocument::Parse(bytes);
}

TIniSettingFile::~TIniSettingFile() {
  try {
    Close();
  } catch (...) {
    // A destructor must not throw; callers that need to know call Close themselves.
  }
}

void TIniSettingFile::Close() {
  if (!modified_) return;
  std::string bytes = document_.Serialize();
  WriteFileReplacing(fileName_, bytes.data(), bytes.size());
  // Cleared only after the write has returned; if it throws, the changes still count as unsaved
  // and Close can be tried again.
  modified_ = false;
}

std::u16string TIniSettingFile::ExpandKey(const std::u16string& key) const {
  // With "\Main" open, "Grid" gives "\Main\Grid" and "\Other" stays as it is. An empty key stays
  // empty and thus names the root, not the current section.
  if (!key.empty() && key[0] != u'\\') return section_ + u'\\' + key;
  return key;
}

bool TIniSettingFile::OpenKey(const std::u16string& key, bool canCreate) {
  std::u16string section = ExpandKey(key);
  // Without canCreate a missing section still becomes current, and lookups in it find nothing.
  // Write may throw for a bad key, so section_ is changed only afterwards.
  if (canCreate && !document_.SectionExists(section))
    modified_ |= document_.Write(section, kExistMarker, u"1");
  section_ = std::move(section);
  return true;
}

bool TIniSettingFile::OpenKeyReadOnly(const std::u16string& key) {
  std::u16string section = ExpandKey(key);
  // On failure the previously opened section remains current.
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
  for (std::u16string& name : document_.SectionNames()) {
    // Deeper levels are listed as well: with "\K" open, "\K\A\B" gives "A\B". The size test leaves
    // out a name with nothing after the prefix.
    if (name.size() > prefix.size() &&
        UpperCase(std::u16string_view(name).substr(0, prefix.size())) == prefix)
      names.push_back(name.substr(prefix.size()));
  }
  return names;
}

std::vector<std::u16string> TIniSettingFile::GetValueNames() {
  return document_.ValueNames(section_);
}

bool TIniSettingFile::DeleteKey(const std::u16string& key) {
  // Only this one section goes; sections beneath it, such as "\K\A" under "\K", remain. The result
  // is true whether or not it existed.
  modified_ |= document_.EraseSection(ExpandKey(key));
  return true;
}

std::u16string TIniSettingFile::GetCurrentPath() const {
  // ExpandKey gives each non-empty section a leading backslash, so dropping one character turns
  // "\Main\Grid" into "Main\Grid".
  return section_.empty() ? std::u16string() : section_.substr(1);
}

int32_t TIniSettingFile::ReadInteger(const std::u16string& name) {
  const std::u16string* text = document_.Find(section_, name);
  int32_t value = 0;
  // A missing value throws just like malformed text, unlike ReadFloat and ReadString, which fall
  // back to 0.0 and an empty string. Use ValueExists first where absence is normal.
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
  // Accumulates with "or", so an unchanged write does not clear the mark left by an earlier
  // change.
  modified_ |= document_.Write(section_, name, value);
}

void TIniSettingFile::WriteInteger(const std::u16string& name, int32_t value) {
  std::string digits = std::to_string(value);
  Put(name, std::u16string(digits.begin(), digits.end()));
}

void TIniSettingFile::WriteFloat(const std::u16string& name, double value) {
  Put(name, FormatSettingFloat(value));
}

void TIniSettingFile::WriteString(const std::u16string& name, const std::u16string& value) {
  Put(name, value);
}

bool TIniSettingFile::DeleteValue(const std::u16string& name) {
  // Removing the last value makes the whole section disappear from KeyExists and from the written
  // file.
  modified_ |= document_.EraseValue(section_, name);
  return true;
}

}  // namespace lx
