/*
 * Turns stored record text into its parts and back, in two pairs: line lists, and a word with its
 * usage flags. Each join raises ELXError for a part that its split would read back differently, so
 * the two sides of a pair must change together.
 */
#include "engine/record_text.h"

#include "common/errors.h"

namespace lx {

namespace {

// The bits that have a usage letter.
constexpr TUsageFlags kKnownUsageBits = (TUsageFlags(1) << 18) - 1;

}  // namespace

TStringList<> SplitTextLines(std::u16string_view text) {
  TStringList<> lines;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find_first_of(u"\r\n", start);
    if (end == std::u16string_view::npos) {
      lines.Add(std::u16string(text.substr(start)));
      break;
    }
    lines.Add(std::u16string(text.substr(start, end - start)));
    start = end + 1;
    // CR LF is one break, so its LF must not start another line: "a\r\nb" gives "a" and "b", while
    // LF CR counts as two breaks.
    if (text[end] == u'\r' && start < text.size() && text[start] == u'\n') ++start;
  }
  return lines;
}

std::u16string JoinLinesForStorage(const TStringList<>& lines) {
  std::u16string text;
  for (int k = 0; k < lines.Count(); ++k) {
    if (lines[k].find_first_of(u"\r\n") != std::u16string::npos)
      throw ELXError("A stored line cannot hold a line break");
    // Breaks go between lines, so "a" and an empty line make "a\n" in the loop and "a\n\n" at the
    // end, which splits into the same two.
    if (k) text += u'\n';
    text += lines[k];
  }
  // The split drops one break at the very end, so an empty last line needs its own.
  if (!lines.Empty() && lines[lines.Count() - 1].empty()) text += u'\n';
  return text;
}

TWordWithUsage SplitUsageSuffix(std::u16string_view text) {
  size_t caret = text.find(u'^');
  if (caret == std::u16string_view::npos) return {std::u16string(text), 0};
  return {std::u16string(text.substr(0, caret)), UsageLettersToFlags(text.substr(caret + 1))};
}

std::u16string JoinUsageSuffix(std::u16string_view word, TUsageFlags usage) {
  if (word.find(u'^') != std::u16string_view::npos)
    throw ELXError("A stored word cannot hold \"^\"");
  if (usage & ~kKnownUsageBits) throw ELXError("Usage flags without letters cannot be stored");
  std::u16string text(word);
  if (usage) text += u'^' + UsageFlagsToLetters(usage);
  return text;
}

}  // namespace lx
