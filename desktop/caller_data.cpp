#include "desktop/caller_data.h"

#include "common/casing.h"
#include "common/text_helpers.h"

namespace lx {

bool TStartLookupData::IsSeparator(char16_t c) { return c == u' ' || c == u'\'' || c == u'-' || c == u'.'; }

bool TStartLookupData::IsNonWordChar(char16_t c) { return !IsAlphaNumericChar(c); }

std::u16string TStartLookupData::CleanWord(std::u16string_view text) {
  size_t end = text.size();
  while (end > 0 && IsNonWordChar(text[end - 1])) --end;
  size_t begin = 0;
  while (begin < end && IsNonWordChar(text[begin])) ++begin;
  return std::u16string(text.substr(begin, end - begin));
}

void TStartLookupData::Reset(const std::function<void()>& restoreDocumentView) {
  if (!ViewRestored && restoreDocumentView) restoreDocumentView();
  ViewRestored = false;
  LookOnWebRequested = false;
  Word.clear();
  Suffix.clear();
  Prefix.clear();
  Before.clear();
  After.clear();
  Replacement.clear();
  Context.clear();
  ReplyWnd = 0;
  CaretWnd = 0;
  DocumentWnd = 0;
  ReplacePossible = false;
  TomSource = false;
  WordSource = false;
  HadSelection = false;
  ContextPos = -1;
}

void TStartLookupData::SetCapturedText(std::u16string_view text) {
  if (text.empty()) return;
  Captured = std::u16string(text);
  const std::u16string_view s = TrimText(text);
  if (IsURL(s)) {
    Word = std::u16string(s);
    return;
  }
  if (s.size() > kMaxCapturedWordLength || s.find(u'\r') != std::u16string_view::npos ||
      s.find(u'\b') != std::u16string_view::npos)
    return;
  std::u16string w = CleanWord(s);
  if (w.empty()) return;
  for (char16_t c : w)
    if (c < u' ') return;
  Word = w;
  if (text.size() != w.size()) {
    const size_t p = text.find(w);
    if (p == std::u16string_view::npos) return;
    Prefix = std::u16string(text.substr(0, p));
    Suffix = std::u16string(text.substr(p + w.size()));
  }
}

namespace {

// How many characters of `text` the context keeps, scanning from its start (forward) or from
// its end: the scan stops at the fourth separator or at the first character that is neither a
// word character nor a separator.
size_t ContextLength(std::u16string_view text, bool forward) {
  int separators = 0;
  const size_t n = text.size();
  for (size_t k = 0; k < n; ++k) {
    const char16_t c = forward ? text[k] : text[n - 1 - k];
    if (TStartLookupData::IsSeparator(c)) {
      if (++separators == 4) return k;
    } else if (TStartLookupData::IsNonWordChar(c)) {
      return k;
    }
  }
  return n;
}

}  // namespace

bool TStartLookupData::ExtractWordAt(std::u16string_view text, int32_t rangeStart,
                                     int32_t pointPos) {
  // 0-based indexes; a position outside the text is a non-word character.
  const int64_t length = int64_t(text.size());
  auto isWord = [&](int64_t k) { return k >= 0 && k < length && !IsNonWordChar(text[size_t(k)]); };
  int64_t i = int64_t(pointPos) - int64_t(rangeStart);
  // A point just after a word takes that word, also at the end of the text.
  if (i >= 0 && i <= length && !isWord(i)) --i;
  int64_t b = i;
  while (isWord(b)) --b;
  int64_t e = i;
  while (isWord(e)) ++e;
  // The word lies between b and e, both excluded; with no word there b + 1 >= e.
  Word = b + 1 < e ? std::u16string(text.substr(size_t(b + 1), size_t(e - b - 1))) : u"";
  Captured = Word;
  if (Word.empty()) return false;

  const std::u16string_view after = text.substr(size_t(e));
  After = std::u16string(after.substr(0, ContextLength(after, true)));
  const std::u16string_view before = text.substr(0, size_t(b + 1));
  const size_t kept = ContextLength(before, false);
  Before = std::u16string(before.substr(before.size() - kept));
  ContextPos = rangeStart + int32_t(before.size() - kept);
  Context = Before + Captured + After;
  return true;
}

TStartLookupData& LookupData() {
  // One object for the library's lifetime. Only the tray thread uses it, apart from the lookup
  // thread that fills it while the tray thread waits for that thread's end message.
  static TStartLookupData data;
  return data;
}

}  // namespace lx
