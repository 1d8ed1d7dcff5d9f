#include "engine/morph_lines.h"

namespace lx::morph {

namespace {

// `head` may end in the line feed that closes its line.
size_t FindHead(std::string_view text, std::string_view head) {
  if (text.starts_with(head)) return 0;
  std::string needle;
  needle.reserve(head.size() + 1);
  needle += '\n';
  needle += head;
  size_t p = text.find(needle);
  return p == std::string_view::npos ? p : p + 1;
}

}  // namespace

size_t FindLineStart(std::string_view text, std::string_view head) {
  if (head.empty() || head.find('\n') != std::string_view::npos) return std::string_view::npos;
  return FindHead(text, head);
}

bool FindIrregularLine(std::string_view text, std::string_view base, std::string_view& line) {
  if (base.empty() || base.find(',') != std::string_view::npos) return false;
  std::string head(base);
  head += ',';
  size_t start = FindLineStart(text, head);
  if (start == std::string_view::npos) return false;
  size_t end = text.find('\n', start);
  if (end == std::string_view::npos) end = text.size();
  line = text.substr(start, end - start);
  return true;
}

bool IsLineOf(std::string_view text, std::string_view line) {
  if (line.empty() || line.find('\n') != std::string_view::npos) return false;
  std::string head(line);
  head += '\n';
  if (FindHead(text, head) != std::string_view::npos) return true;
  // The last line may lack its line feed.
  if (!text.ends_with(line)) return false;
  return text.size() == line.size() || text[text.size() - line.size() - 1] == '\n';
}

std::string_view LineField(std::string_view line, int n) {
  if (n < 1) return {};
  size_t p = 0;
  for (int i = 0; i < n; ++i) {
    p = line.find(',', p);
    if (p == std::string_view::npos) return {};
    ++p;
  }
  size_t end = line.find(',', p);
  if (end == std::string_view::npos) end = line.size();
  return line.substr(p, end - p);
}

}  // namespace lx::morph
