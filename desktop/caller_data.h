// The caller data: what a lookup that starts in another program carries besides its word (the
// window it came from, the text around the word, whether and how the word can be written back,
// and where it stood), and the cleaning of a captured text into a word. The resident process
// keeps one object for the library's lifetime (`LookupData`); the roads that read a selection,
// the word under the mouse, the phrase finder and the hand-back fill and read it.
//
// This core is portable: window handles are opaque values here, and the Windows units convert.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace lx {

// A window handle of the platform, kept without its type; 0 is no window.
using TWindowRef = uintptr_t;

struct TScreenPoint {
  int32_t X = 0;
  int32_t Y = 0;
  friend bool operator==(const TScreenPoint&, const TScreenPoint&) = default;
};

// The longest text taken as a word when it is not a link; longer captures are refused.
inline constexpr size_t kMaxCapturedWordLength = 49;

class TStartLookupData {
 public:
  // The separators of words in a context: space, apostrophe, hyphen and full stop.
  static bool IsSeparator(char16_t c);
  // Not a letter or digit in the platform's sense.
  static bool IsNonWordChar(char16_t c);
  // The text without the non-word characters at its end, then at its start; inner ones stay.
  static std::u16string CleanWord(std::u16string_view text);

  bool ViewRestored = false;
  bool CaptureLibUsed = false;
  // The text as captured (the selection, the capture result, the recognised word, or the
  // phrase finally looked up).
  std::u16string Captured;
  // The word cleaned from Captured, or a link.
  std::u16string Word;
  std::u16string Before;
  std::u16string After;
  // What the cleaning cut from the end and from the start of Captured.
  std::u16string Suffix;
  std::u16string Prefix;
  // The window the lookup came from; it gets the focus and the word back afterwards.
  TWindowRef TargetWnd = 0;
  bool ReplacePossible = false;
  // A window that takes the replacement as an atom; nothing sets it, so it stays 0.
  TWindowRef ReplyWnd = 0;
  // The word was read through the word processor's object model.
  bool WordSource = false;
  bool LookOnWebRequested = false;
  // The word chosen in the lookup window to be written back.
  std::u16string Replacement;
  // The word was read through the rich-edit text object model.
  bool TomSource = false;
  TWindowRef DocumentWnd = 0;
  // The document position of the first character of Context; -1 when there is none.
  int32_t ContextPos = -1;
  bool HadSelection = false;
  // Before + Captured + After as read from the document, by which the word is found again.
  std::u16string Context;
  TWindowRef CaretWnd = 0;
  TScreenPoint CaretPoint;
  // Document automation is switched off (setting "Disable COM").
  bool DisableCOM = false;
  // The word range a trial replacement marked in a word-processor document; -1 is no mark.
  int32_t MarkStart = -1;
  int32_t MarkEnd = -1;

  // Clears the data for a new lookup. When the view of an earlier trial replacement has not
  // been restored, `restoreDocumentView` runs first. Captured, CaptureLibUsed, CaretPoint,
  // DisableCOM, the mark and TargetWnd are kept.
  void Reset(const std::function<void()>& restoreDocumentView = {});

  // Takes a captured text and cleans a word out of it. A link is taken whole; a text of 50 or
  // more characters, with a carriage return or a backspace, or that cleans to nothing or to
  // something with a control character leaves Word as it was.
  void SetCapturedText(std::u16string_view text);

  // The word at a document position within a text of that document that begins at
  // `rangeStart`, with up to three separators' worth of neighbouring words before and after it
  // (never across other punctuation). Positions outside the text count as non-word characters;
  // a position just after a word, at the end of the text too, takes that word.
  // False, and nothing changed beyond Word and Captured, when there is no word there.
  bool ExtractWordAt(std::u16string_view text, int32_t rangeStart, int32_t pointPos);
};

// The process's one caller data.
TStartLookupData& LookupData();

}  // namespace lx
