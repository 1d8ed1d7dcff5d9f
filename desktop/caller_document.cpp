#include "desktop/caller_document.h"

#include <exception>

#include "common/casing.h"
#include "common/text_helpers.h"

namespace lx {

namespace {

bool HasText(const std::u16string& text) { return !TrimText(text).empty(); }

// Runs a call into the other program's document; any failure counts as `fallback`.
template <class Result, class Body>
Result Swallowing(Result fallback, Body&& body) {
  try {
    return body();
  } catch (const std::exception&) {
    return fallback;
  }
}

// The word of a range of either model: its selection, or the word at its position within its
// sentence. `fromDocument` records where the word came from and whether it can be replaced.
template <class Range, class Mark>
bool WordOfRange(TStartLookupData& data, Range& range, Mark&& fromDocument) {
  const std::u16string text = range.Text();
  data.HadSelection = HasText(text);
  if (data.HadSelection) {
    fromDocument();
    data.SetCapturedText(text);
    return true;
  }
  const int32_t point = range.Start();
  if (range.ExpandToSentence() <= 0) return false;
  if (!data.ExtractWordAt(range.Text(), range.Start(), point)) return false;
  fromDocument();
  return true;
}

// Removes the program's own mark from a word-processor document, and forgets it.
void RemoveWordMark(TStartLookupData& data, IWordSelectionModel& selection) {
  if (data.MarkStart == -1) return;
  const int32_t start = data.MarkStart, end = data.MarkEnd;
  data.MarkStart = -1;
  std::unique_ptr<IWordRangeModel> range = selection.Range();
  if (!range) return;
  range->SetRange(start, end);
  if (range->HighlightColorIndex() == kWordMarkColour) range->SetHighlightColorIndex(0);
}

bool ReplaceInTextDocument(TStartLookupData& data, ITextDocumentModel& document, bool trialOnly,
                           const std::u16string& newText, size_t pos) {
  if (data.HadSelection) {
    // The selection is written over only while it still holds what was read from it.
    std::unique_ptr<ITextRangeModel> selection = document.Selection();
    if (selection && selection->Text() == data.Captured) selection->SetText(newText);
    return true;
  }
  const int32_t start = data.ContextPos + int32_t(pos);
  std::unique_ptr<ITextRangeModel> range =
      document.Range(start, start + int32_t(data.Captured.size()));
  // The word is no longer where it was: the user changed the document meanwhile.
  if (!range || range->Text() != data.Captured) return true;
  if (trialOnly) {
    data.ViewRestored = false;
    range->Select();
  } else {
    range->SetText(MatchInitialCase(newText, data.Captured));
  }
  return true;
}

bool ReplaceInWordDocument(TStartLookupData& data, IWordWindowModel& window, bool trialOnly,
                           const std::u16string& newText, size_t pos) {
  std::unique_ptr<IWordSelectionModel> selection = window.Selection();
  if (!selection) return true;
  if (data.HadSelection) {
    std::unique_ptr<IWordRangeModel> range = selection->Range();
    if (range && range->Text() == data.Captured) selection->SetText(newText);
    return true;
  }
  // An earlier mark goes first: a trial marks anew, and the replacement must not inherit it.
  RemoveWordMark(data, *selection);
  std::unique_ptr<IWordRangeModel> range = selection->Range();
  if (!range) return true;
  const int32_t start = data.ContextPos + int32_t(pos);
  const int32_t end = start + int32_t(data.Captured.size());
  range->SetRange(start, end);
  if (range->Text() != data.Captured) return true;
  if (!trialOnly) {
    range->Select();
    selection->SetText(MatchInitialCase(newText, data.Captured));
    return true;
  }
  bool marked = true;
  // A highlight the user set stays as it is, and is not taken for the program's mark.
  if (range->HighlightColorIndex() == 0) {
    try {
      range->SetHighlightColorIndex(kWordMarkColour);
      data.MarkStart = start;
      data.MarkEnd = end;
      data.ViewRestored = false;
    } catch (const std::exception&) {
      // A protected or read-only document: the word cannot be written back either.
      marked = false;
    }
  }
  range->Select();
  return marked;
}

}  // namespace

bool GetWordFromTextRange(TStartLookupData& data, ITextRangeModel* range) {
  if (!range) return false;
  return Swallowing(false, [&] {
    return WordOfRange(data, *range, [&] {
      data.ReplacePossible = range->CanEdit();
      data.TomSource = true;
    });
  });
}

bool GetWordFromWordRange(TStartLookupData& data, IWordRangeModel* range) {
  if (!range) return false;
  return Swallowing(false, [&] {
    return WordOfRange(data, *range, [&] {
      data.ReplacePossible = true;
      data.WordSource = true;
    });
  });
}

bool ReadDocumentSelection(TStartLookupData& data, TCallerDocument& document) {
  return Swallowing(false, [&] {
    if (document.Word) {
      std::unique_ptr<IWordSelectionModel> selection = document.Word->Selection();
      if (!selection) return false;
      std::unique_ptr<IWordRangeModel> range = selection->Range();
      return GetWordFromWordRange(data, range.get());
    }
    if (document.Text) {
      std::unique_ptr<ITextRangeModel> selection = document.Text->Selection();
      if (!selection) return false;
      std::unique_ptr<ITextRangeModel> range =
          document.Text->Range(selection->Start(), selection->End());
      return GetWordFromTextRange(data, range.get());
    }
    return false;
  });
}

bool ReadDocumentAtPoint(TStartLookupData& data, TCallerDocument& document, TScreenPoint point) {
  return Swallowing(false, [&] {
    if (document.Word) {
      std::unique_ptr<IWordRangeModel> range = document.Word->RangeFromPoint(point);
      return GetWordFromWordRange(data, range.get());
    }
    if (document.Text) {
      std::unique_ptr<ITextRangeModel> range = document.Text->RangeFromPoint(point);
      return GetWordFromTextRange(data, range.get());
    }
    return false;
  });
}

size_t CapturedPosInContext(const TStartLookupData& data) {
  const std::u16string& context = data.Context;
  const std::u16string& captured = data.Captured;
  if (captured.empty()) return std::u16string::npos;
  const size_t before = data.Before.size(), after = data.After.size();
  const bool laidOut = context.size() >= before + after &&
                       context.compare(0, before, data.Before) == 0 &&
                       context.compare(context.size() - after, after, data.After) == 0;
  if (!laidOut) return context.find(captured);
  // The occurrence that covers the word itself, not an earlier one of the same text.
  const size_t wordStart = before, wordEnd = context.size() - after;
  for (size_t p = context.find(captured); p != std::u16string::npos;
       p = context.find(captured, p + 1)) {
    if (p > wordStart) break;
    if (p + captured.size() >= wordEnd) return p;
  }
  return std::u16string::npos;
}

bool ReplaceInDocument(TStartLookupData& data, bool trialOnly, const std::u16string& newText,
                       const TDocumentOpener& open) {
  if (data.DisableCOM) return true;
  // A selection is replaced as it is; no trial is needed.
  if (data.HadSelection && trialOnly) return true;
  const size_t pos = CapturedPosInContext(data);
  if (!data.HadSelection && pos == std::u16string::npos) return true;
  return Swallowing(true, [&] {
    TCallerDocument document = open(data.DocumentWnd);
    if (data.TomSource && document.Text)
      return ReplaceInTextDocument(data, *document.Text, trialOnly, newText, pos);
    if (data.WordSource && document.Word)
      return ReplaceInWordDocument(data, *document.Word, trialOnly, newText, pos);
    return true;
  });
}

void RestoreDocumentView(TStartLookupData& data, const TDocumentOpener& open) {
  data.ViewRestored = true;
  if (data.MarkStart != -1 && data.WordSource) {
    Swallowing(false, [&] {
      TCallerDocument document = open(data.DocumentWnd);
      if (!document.Word) return false;
      std::unique_ptr<IWordSelectionModel> selection = document.Word->Selection();
      if (selection) RemoveWordMark(data, *selection);
      return true;
    });
  }
  data.MarkStart = -1;
}

void CheckReplaceable(TStartLookupData& data, const TDocumentOpener& open) {
  if (!(data.TomSource || data.WordSource) || !data.ReplacePossible) return;
  if (!ReplaceInDocument(data, true, u"", open)) data.ReplacePossible = false;
}

std::u16string MatchInitialCase(const std::u16string& newText, const std::u16string& model) {
  if (newText.empty() || model.empty()) return newText;
  const char16_t first = model[0];
  // An upper-case letter is one that has a lower-case form of its own.
  if (LowerChar(first) == first) return newText;
  std::u16string result = newText;
  result[0] = UpperChar(result[0]);
  return result;
}

}  // namespace lx
