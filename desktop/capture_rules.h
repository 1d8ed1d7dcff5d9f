// The decisions of reading the word under the mouse: which ways are tried for a window and in
// which order, the bytes of a request to the outside text-capture library, and what a capture or
// a text recognition gives the caller data. The Windows units only find windows, load the
// libraries and call them.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "desktop/caller_data.h"

namespace lx {

// ---- The order of the ways ----

enum class TWordWay : uint8_t {
  // The program's document automation (the word processor's object model, the rich-edit text
  // object model).
  Document,
  // The outside screen text-capture library.
  ScreenCapture,
  // The outside text-recognition library.
  Recognition,
};

struct TWayStep {
  TWordWay Way = TWordWay::Document;
  // For the screen capture: the fewest characters its trimmed text must have.
  int MinLen = 0;
  friend bool operator==(const TWayStep&, const TWayStep&) = default;
};

// A PDF viewer's document window: its class is "AVL_AVView", or the target's title begins with
// "Acrobat" or "Adobe" (case-sensitive). Its text is read from the screen only.
bool IsPdfViewerWindow(std::u16string_view windowClass, std::u16string_view targetTitle);

// The ways tried for the word at a point, in order, given the class of the window under the
// point and the title of the target window. Each is tried while the ones before it found no
// word. PDF viewers: the screen capture with at least two characters, then recognition. Any
// other window: document automation (unless switched off), the screen capture with at least one
// character, then recognition.
std::vector<TWayStep> WaysForWindow(std::u16string_view windowClass,
                                    std::u16string_view targetTitle, bool disableCOM);

// ---- The text-capture library ----

inline constexpr size_t kCaptureRequestSize = 36;
inline constexpr size_t kCaptureResultSize = 132;
// Where the result area holds its three text pointers.
inline constexpr size_t kCaptureTextOffset = 0;
inline constexpr size_t kCaptureBeforeOffset = 104;
inline constexpr size_t kCaptureAfterOffset = 108;
// The most UTF-16 units read from one text of a result: a text the library did not end within
// them counts as damaged and is not taken.
inline constexpr size_t kCaptureTextLimit = 1024;

// The request of one try: the window, the rectangle from the point (moved 5 pixels to the left
// on the second try) to the point, and the options 3, 3 and 18. Little-endian 32-bit fields.
std::array<uint8_t, kCaptureRequestSize> MakeCaptureRequest(uint32_t window, TScreenPoint point,
                                                            int attempt);

// Whether a captured text is taken: not empty, and at least `minLen` characters when trimmed.
bool IsUsableCapture(std::u16string_view text, int minLen);

// Stores a taken capture: the text cleaned into the word, and the texts around it.
void StoreCapture(TStartLookupData& data, std::u16string_view text, std::u16string_view before,
                  std::u16string_view after);

// ---- The text-recognition library ----

// Each of the three buffers (before, word, after); the library writes at most kRecognitionMaxLen
// bytes and a terminating zero into each.
inline constexpr size_t kRecognitionBufferSize = 1025;
inline constexpr int32_t kRecognitionMaxLen = 1024;

// Every character is an ASCII letter or digit, an apostrophe or a hyphen (an empty text too).
bool IsPlainWord(std::u16string_view text);

// The text of a buffer the library filled: code page 1252 up to its first zero byte, and never
// past the buffer's end when the library left it unterminated.
std::u16string RecognitionBufferText(const char* buffer, size_t size);

// Takes what recognition read: the word cleaned, two common misreadings repaired ("jng" is
// "ing", "tnp" is "top"), and stored only when it is a plain ASCII word; a neighbour that is one
// plain word joins Before (with a space after it) or After (with a space before it). Returns
// whether the caller data took the word.
bool StoreRecognition(TStartLookupData& data, std::u16string_view before, std::u16string_view word,
                      std::u16string_view after);

}  // namespace lx
