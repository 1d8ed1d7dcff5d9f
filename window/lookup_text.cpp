/*
 * Turns raw keyword, selection and list text into what the lookup window works with, using
 * stateless functions that depend on their arguments alone.
 */
#include "window/lookup_text.h"

#include <algorithm>

#include "common/text_helpers.h"
#include "engine/search_key.h"

namespace lx {

namespace {

bool IsCleanedPunctuation(char16_t c) {
  return std::u16string_view(u" !\"'(),.:;=").find(c) != std::u16string_view::npos;
}

bool IsWordSeparator(char16_t c) {
  return std::u16string_view(u" \"',-.").find(c) != std::u16string_view::npos;
}

}  // namespace

std::u16string NoBreakSpacesToSpaces(std::u16string_view text) {
  return ReplaceAllChars(text, kNoBreakSpace, u' ');
}

std::u16string CleanWord(std::u16string_view text) {
  std::u16string word(TrimText(text));
  // The end is trimmed before the start, so text made up entirely of this punctuation leaves last
  // at 0, the second loop does not run, and the result is empty.
  size_t last = word.size();
  while (last > 0 && IsCleanedPunctuation(word[last - 1])) --last;
  size_t first = 0;
  while (first < last && IsCleanedPunctuation(word[first])) ++first;
  return NoBreakSpacesToSpaces(std::u16string_view(word).substr(first, last - first));
}

std::u16string ListItemCopyText(std::u16string_view item) {
  std::u16string text = NoBreakSpacesToSpaces(item);
  // The label goes first so that a "*" before it becomes the final character: "mouses* [US]" gives
  // "mouses".
  if (size_t label = text.find(u" ["); label != std::u16string::npos) text.resize(label);
  if (!text.empty() && text.back() == u'*') text.pop_back();
  return text;
}

size_t CtrlBackspaceKeeps(std::u16string_view text, size_t caret) {
  // For "red car", caret 7 keeps 4 characters ("red "), while caret 4 keeps 0, because the space
  // being deleted is not tested.
  caret = std::min(caret, text.size());
  // The character just before the caret is the one being deleted, separator or not.
  for (size_t i = caret > 0 ? caret - 1 : 0; i > 0; --i) {
    if (IsWordSeparator(text[i - 1])) return i;
  }
  return 0;
}

TSuggestAction KeyWordSuggestAction(std::u16string_view trimmed,
                                    std::u16string_view lastSuggested) {
  if (trimmed == lastSuggested) return TSuggestAction::Nothing;
  if (CharacterCount(trimmed) < 2 || IsPatternQuery(trimmed)) return TSuggestAction::Clear;
  return TSuggestAction::Ask;
}

}  // namespace lx
