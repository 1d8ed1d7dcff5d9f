#include "common/text_file.h"

#include <algorithm>
#include <limits>

#include "common/codepage.h"
#include "common/errors.h"
#include "common/stream.h"
#include "common/utf8.h"

namespace lx {

namespace {

constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

std::string_view Preamble(TTextEncoding encoding) {
  return encoding == TTextEncoding::Utf8 ? kUtf8Bom : std::string_view();
}

std::string ReadWholeFile(const std::u16string& fileName) {
  TFileStream file(fileName, TFileStream::Mode::Read);
  int64_t size = file.Size();
  if (size < 0 || static_cast<uint64_t>(size) > std::numeric_limits<size_t>::max() / 2)
    throw EFileError("File too large: \"" + Utf16ToUtf8(fileName) + "\"");
  std::string bytes(static_cast<size_t>(size), '\0');
  // The string is cut to the count Read returns, so that zero filler from the allocation does not
  // reach the decoder when fewer bytes arrive.
  bytes.resize(file.Read(bytes.data(), bytes.size()));
  return bytes;
}

}  // namespace

std::u16string LoadTextFile(const std::u16string& fileName, TTextEncoding encoding, bool dropCR) {
  std::string bytes = ReadWholeFile(fileName);
  std::string_view body = bytes;
  std::string_view preamble = Preamble(encoding);
  if (!preamble.empty() && body.substr(0, preamble.size()) == preamble)
    body.remove_prefix(preamble.size());
  std::u16string text =
      encoding == TTextEncoding::Utf8 ? Utf8ToUtf16(body) : AnsiToUtf16(body);
  if (dropCR) {
    text.erase(std::remove(text.begin(), text.end(), u'\r'), text.end());
    while (!text.empty() && text.back() == u'\n') text.pop_back();
  }
  return text;
}

std::u16string LoadTextFileUTF8(const std::u16string& fileName, bool dropCR) {
  return LoadTextFile(fileName, TTextEncoding::Utf8, dropCR);
}

void SaveTextFile(const std::u16string& fileName, std::u16string_view text,
                  TTextEncoding encoding) {
  std::string bytes =
      encoding == TTextEncoding::Utf8 ? Utf16ToUtf8(text) : Utf16ToAnsi(text);
  std::string_view preamble = Preamble(encoding);
  TFileStream file(fileName, TFileStream::Mode::Create);
  file.Write(preamble.data(), preamble.size());
  file.Write(bytes.data(), bytes.size());
  file.Close();
}

void SaveTextFileUTF8(const std::u16string& fileName, std::u16string_view text) {
  SaveTextFile(fileName, text, TTextEncoding::Utf8);
}

}  // namespace lx
