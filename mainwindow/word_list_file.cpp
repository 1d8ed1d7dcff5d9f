#include "mainwindow/word_list_file.h"

#include <algorithm>

#include "common/codepage.h"
#include "common/stream.h"
#include "common/utf8.h"

namespace lx {

namespace {

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";

std::u16string DecodeUtf16(std::string_view bytes, bool bigEndian) {
  std::u16string text;
  text.reserve(bytes.size() / 2);
  for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
    const auto a = static_cast<unsigned char>(bytes[i]);
    const auto b = static_cast<unsigned char>(bytes[i + 1]);
    text += bigEndian ? char16_t(a << 8 | b) : char16_t(b << 8 | a);
  }
  return text;
}

template <class Text>
void SplitLines(const Text& text, const auto& addLine) {
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    const bool last = end == Text::npos;
    if (last) end = text.size();
    size_t stop = end;
    if (stop > start && text[stop - 1] == '\r') --stop;
    addLine(text.substr(start, stop - start));
    if (last) break;
    start = end + 1;
  }
}

}  // namespace

std::vector<std::u16string> DecodeWordListLines(std::string_view bytes) {
  std::vector<std::u16string> lines;
  if (bytes.size() >= 2 && (bytes.substr(0, 2) == "\xFF\xFE" || bytes.substr(0, 2) == "\xFE\xFF")) {
    const std::u16string text = DecodeUtf16(bytes.substr(2), bytes[0] == '\xFE');
    SplitLines(std::u16string_view(text), [&](std::u16string_view line) { lines.emplace_back(line); });
    return lines;
  }
  if (bytes.substr(0, kUtf8Mark.size()) == kUtf8Mark) bytes.remove_prefix(kUtf8Mark.size());
  SplitLines(bytes, [&](std::string_view line) {
    std::u16string decoded;
    if (!TryUtf8ToUtf16(line, decoded)) decoded = AnsiToUtf16(line);
    lines.push_back(std::move(decoded));
  });
  return lines;
}

std::vector<std::u16string> ReadWordListFile(const std::u16string& fileName) {
  TFileStream file(fileName, TFileStream::Mode::Read);
  const int64_t size = std::max<int64_t>(0, file.Size());
  const bool cut = size > int64_t(kMaxWordListFileBytes);
  std::string bytes(size_t(std::min<int64_t>(size, int64_t(kMaxWordListFileBytes))), '\0');
  bytes.resize(file.Read(bytes.data(), bytes.size()));
  std::vector<std::u16string> lines = DecodeWordListLines(bytes);
  // The line the limit cut through is not a word of the file.
  if (cut && !lines.empty() && bytes.back() != '\n') lines.pop_back();
  return lines;
}

}  // namespace lx
