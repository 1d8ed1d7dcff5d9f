// A document of the fake programs the document roads are tested against: its text, selection,
// per-character highlight, and what it lets a caller do.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "desktop/caller_document.h"

namespace lx::test {

// What a range of mixed highlights reports.
inline constexpr int32_t kMixedHighlight = 9999999;

// One document, shown by every model a test opens on it.
struct TFakeText {
  std::u16string Text;
  int32_t SelStart = 0, SelEnd = 0;
  std::vector<int32_t> Highlight;
  // The document position a screen point falls on.
  int32_t PointPos = 0;
  bool CanEdit = true;
  bool Protected = false;
  bool ExpandFails = false;

  explicit TFakeText(std::u16string text) : Text(std::move(text)), Highlight(Text.size(), 0) {}
  void Select(int32_t start, int32_t end) { SelStart = start, SelEnd = end; }
  std::u16string Selected() const {
    return Text.substr(size_t(SelStart), size_t(SelEnd - SelStart));
  }
  void Replace(int32_t start, int32_t end, const std::u16string& with) {
    Text.replace(size_t(start), size_t(end - start), with);
    // New text takes the highlight of the first character it replaced.
    const int32_t h = start < int32_t(Highlight.size()) ? Highlight[size_t(start)] : 0;
    Highlight.erase(Highlight.begin() + start, Highlight.begin() + end);
    Highlight.insert(Highlight.begin() + start, with.size(), h);
    SelStart = start;
    SelEnd = start + int32_t(with.size());
  }
  // A sentence runs from after the ". " before the point to its next full stop.
  void SentenceAround(int32_t& start, int32_t& end) const {
    if (ExpandFails) throw EDocumentError("not implemented");
    const size_t stop = Text.rfind(u". ", size_t(std::max(start - 1, 0)));
    const size_t s = stop == std::u16string::npos || int32_t(stop) >= start ? 0 : stop + 2;
    const size_t e = Text.find(u'.', size_t(end));
    start = int32_t(s);
    end = e == std::u16string::npos ? int32_t(Text.size()) : int32_t(e + 1);
  }
  int32_t HighlightOf(int32_t start, int32_t end) const {
    if (start >= end) return 0;
    for (int32_t k = start + 1; k < end; ++k)
      if (Highlight[size_t(k)] != Highlight[size_t(start)]) return kMixedHighlight;
    return Highlight[size_t(start)];
  }
};

// A range's span of the text, as both models' ranges keep it.
struct TFakeSpan {
  TFakeText& Doc;
  int32_t Start, End;

  std::u16string Text() const { return Doc.Text.substr(size_t(Start), size_t(End - Start)); }
  // Widens the span to its sentence; the number of characters it grew by.
  int32_t ExpandToSentence() {
    const int32_t before = End - Start;
    Doc.SentenceAround(Start, End);
    return End - Start - before;
  }
};

}  // namespace lx::test
