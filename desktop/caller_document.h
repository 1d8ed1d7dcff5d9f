// The calling program's document as the direct road and the hand-back see it: small models of
// the rich-edit text object model and of the word processor's object model, and the decisions
// made over them (the word of a range, the selection, the word at a point, finding the word
// again to select, mark or replace it, and removing the mark). The Windows units build the
// models from the real automation objects (win_document_models.h); tests give fakes.
//
// A model's operation that fails raises EDocumentError; the decisions here swallow every
// failure, as the roads fall back to the next way.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

#include "desktop/caller_data.h"

namespace lx {

class EDocumentError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A range of a rich-edit document (the text object model's ITextRange).
class ITextRangeModel {
 public:
  virtual ~ITextRangeModel() = default;
  virtual std::u16string Text() = 0;
  virtual void SetText(const std::u16string& text) = 0;
  virtual int32_t Start() = 0;
  virtual int32_t End() = 0;
  // Whether the document lets this range be edited.
  virtual bool CanEdit() = 0;
  // Widens the range to the sentence; the number of characters it grew by.
  virtual int32_t ExpandToSentence() = 0;
  // Makes the range the document's selection.
  virtual void Select() = 0;
};

// A rich-edit document (ITextDocument). A missing range is null.
class ITextDocumentModel {
 public:
  virtual ~ITextDocumentModel() = default;
  virtual std::unique_ptr<ITextRangeModel> Selection() = 0;
  virtual std::unique_ptr<ITextRangeModel> Range(int32_t start, int32_t end) = 0;
  virtual std::unique_ptr<ITextRangeModel> RangeFromPoint(TScreenPoint point) = 0;
};

// A range of a word-processor document (its Range object).
class IWordRangeModel {
 public:
  virtual ~IWordRangeModel() = default;
  virtual std::u16string Text() = 0;
  virtual int32_t Start() = 0;
  // Widens the range to the sentence; the number of characters it grew by.
  virtual int32_t ExpandToSentence() = 0;
  // The character highlight: 0 none, kWordMarkColour the program's mark; a range of mixed
  // highlights gives another value.
  virtual int32_t HighlightColorIndex() = 0;
  virtual void SetHighlightColorIndex(int32_t index) = 0;
  virtual void SetRange(int32_t start, int32_t end) = 0;
  virtual void Select() = 0;
};

// The word processor's selection: its range, and its text to write.
class IWordSelectionModel {
 public:
  virtual ~IWordSelectionModel() = default;
  virtual std::unique_ptr<IWordRangeModel> Range() = 0;
  virtual void SetText(const std::u16string& text) = 0;
};

// A document window of the word processor (its Window object). A missing object is null.
class IWordWindowModel {
 public:
  virtual ~IWordWindowModel() = default;
  virtual std::unique_ptr<IWordSelectionModel> Selection() = 0;
  virtual std::unique_ptr<IWordRangeModel> RangeFromPoint(TScreenPoint point) = 0;
};

// What a document window offers: the word processor's window, a rich-edit document, both or
// neither.
struct TCallerDocument {
  std::unique_ptr<IWordWindowModel> Word;
  std::unique_ptr<ITextDocumentModel> Text;
};

// Opens the document of a window; an empty document when it offers none (or is gone).
using TDocumentOpener = std::function<TCallerDocument(TWindowRef window)>;

// The highlight colour (turquoise) by which a trial marks the word in a word-processor
// document.
inline constexpr int32_t kWordMarkColour = 3;

// The word of a rich-edit range: its selection, or the word at its position within its
// sentence. Sets HadSelection, TomSource and ReplacePossible; false when there is no word.
bool GetWordFromTextRange(TStartLookupData& data, ITextRangeModel* range);
// The same for a word-processor range; such a document is taken as replaceable here (the trial
// checks it later).
bool GetWordFromWordRange(TStartLookupData& data, IWordRangeModel* range);

// The selection of a document: the word processor's window first, then the rich-edit document.
bool ReadDocumentSelection(TStartLookupData& data, TCallerDocument& document);
// The word at a screen point of a document.
bool ReadDocumentAtPoint(TStartLookupData& data, TCallerDocument& document, TScreenPoint point);

// Finds the captured word again in its document (DocumentWnd) by its position and context, and
// selects it (trialOnly; in a word-processor document it is also marked) or writes `newText`
// over it. A selection is written over only while it still holds the captured text. The result
// is false only when the trial could not mark the word (a protected document).
bool ReplaceInDocument(TStartLookupData& data, bool trialOnly, const std::u16string& newText,
                       const TDocumentOpener& open);
// Removes the mark a trial put into a word-processor document; a highlight the program did not
// set stays.
void RestoreDocumentView(TStartLookupData& data, const TDocumentOpener& open);
// A trial replacement decides whether the word read from a document can still be written back.
void CheckReplaceable(TStartLookupData& data, const TDocumentOpener& open);

// The index in Context of the captured text that covers the captured word's own position
// (Context is Before + the word + After; the phrase finder may have widened Captured); npos
// when Context does not hold it there.
size_t CapturedPosInContext(const TStartLookupData& data);

// NewText with its first character in upper case when Model begins with an upper-case letter.
std::u16string MatchInitialCase(const std::u16string& newText, const std::u16string& model);

}  // namespace lx
