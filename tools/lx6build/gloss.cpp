// WordNet writes a gloss as the definition followed by quoted examples:
//   definition; "example"; "example" - attribution
// but not always tidily: a colon may introduce the first example, a quote may be missing, and
// quotes also occur inside definitions ("as in the phrase "make strides""). Examples start at the
// first quote that follows a ";" or ":" (or opens the gloss); from there on each ";"-separated
// piece is one example, a quoted one ending at its closing quote so that semicolons inside it
// stay.
#include <string>
#include <string_view>

#include "tools/lx6build/wordnet_reader.h"

namespace lx::wordnet {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view Trim(std::string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return s;
}

// Trims blanks and the separators a definition or an example may trail.
std::string_view TrimSeparators(std::string_view s) {
  s = Trim(s);
  while (!s.empty() && (s.back() == ';' || s.back() == ':' || IsBlank(s.back())))
    s.remove_suffix(1);
  return s;
}

bool OnlyPunctuation(std::string_view s) {
  for (char c : s) {
    const unsigned char u = static_cast<unsigned char>(c);
    if (u >= 0x80 || (u >= '0' && u <= '9') || ((u | 0x20) >= 'a' && (u | 0x20) <= 'z'))
      return false;
  }
  return true;
}

void AddExample(std::vector<std::string>& examples, std::string text) {
  std::string_view t = TrimSeparators(text);
  if (!t.empty()) examples.emplace_back(t);
}

std::string WithoutQuotes(std::string_view s) {
  std::string out;
  for (char c : s) {
    if (c != '"') out += c;
  }
  return out;
}

}  // namespace

TGloss SplitGloss(std::string_view gloss) {
  TGloss result;
  gloss = Trim(gloss);
  size_t start = std::string_view::npos;
  for (size_t i = 0; i < gloss.size(); ++i) {
    if (gloss[i] != '"') continue;
    size_t j = i;
    while (j > 0 && IsBlank(gloss[j - 1])) --j;
    if (j == 0 || gloss[j - 1] == ';' || gloss[j - 1] == ':') {
      start = i;
      break;
    }
  }
  if (start == std::string_view::npos) {
    result.Definition = TrimSeparators(gloss);
    return result;
  }
  result.Definition = TrimSeparators(gloss.substr(0, start));

  std::string_view rest = gloss.substr(start);
  size_t pos = 0;
  while (pos < rest.size()) {
    while (pos < rest.size() && (IsBlank(rest[pos]) || rest[pos] == ';')) ++pos;
    if (pos >= rest.size()) break;
    if (rest[pos] != '"') {
      // A piece without its opening quote: up to the next separator.
      size_t end = rest.find(';', pos);
      if (end == std::string_view::npos) end = rest.size();
      AddExample(result.Examples, WithoutQuotes(rest.substr(pos, end - pos)));
      pos = end;
      continue;
    }
    const size_t close = rest.find('"', pos + 1);
    if (close == std::string_view::npos) {
      AddExample(result.Examples, std::string(rest.substr(pos + 1)));
      break;
    }
    std::string example(rest.substr(pos + 1, close - pos - 1));
    pos = close + 1;
    // What follows the closing quote up to the next separator: an attribution ("- Bible") stays
    // with the example, stray punctuation goes, anything else is an example that lost its quotes.
    size_t end = rest.find(';', pos);
    if (end == std::string_view::npos) end = rest.size();
    const size_t nextQuote = rest.find('"', pos);
    if (nextQuote < end) end = nextQuote;
    std::string_view tail = Trim(rest.substr(pos, end - pos));
    if (!tail.empty() && tail.front() == '-') {
      example += " ";
      example += tail;
      pos = end;
    } else if (OnlyPunctuation(tail)) {
      pos = end;
    }
    AddExample(result.Examples, std::move(example));
  }
  return result;
}

}  // namespace lx::wordnet
