// What the tests say to the stand-in outside libraries, besides the entries the program calls:
// each stand-in has a few extra entries (cdecl, by name) through which a test scripts its answers
// and reads back what the program passed and how often it called. A test keeps the stand-in
// loaded, so its state lasts while the program loads and frees it around each use.
#pragma once

#include <cstdint>

namespace lx::standin {

// ---- GCaptDll.dll ----

// Damage a reply's texts may carry. Every text the stand-in hands out ends right before a page
// the process cannot read, so reading one byte past its end faults.
enum : int32_t {
  kTextUnterminated = 1,  // the text ends at that page without its zero
  kTextUnreadable = 2,    // the pointer points into that page
  kBeforeUnterminated = 4,
  kBeforeUnreadable = 8,
  kAfterUnterminated = 16,
  kAfterUnreadable = 32,
};

// What one call of Capture saw.
struct TCaptureCall {
  uint8_t Request[36];
  // All 132 bytes of the result area were zero (the stand-in fills the bytes it owns with other
  // values, so an area used twice without clearing shows).
  int32_t ResultWasZero;
};

struct TCaptureCounts {
  int32_t Captures;
  int32_t Frees;
  // FreeResult of an area that holds no answer of the stand-in (or freed twice).
  int32_t BadFrees;
  int32_t EndSessions;
};

// Forget the script, the calls and the counts.
using ResetCaptureFn = void(__cdecl*)();
// Appends the answer of the next call: its result and texts (null gives a nil pointer) and any
// damage. Calls beyond the script repeat its last answer; with no script, Capture fails.
using AddCaptureReplyFn = void(__cdecl*)(int32_t result, const wchar_t* text,
                                         const wchar_t* before, const wchar_t* after,
                                         int32_t damage);
// With an event: Capture sets `entered` and waits (at most 10 s) for `release` before it answers.
using HoldCaptureFn = void(__cdecl*)(void* entered, void* release);
using CaptureCountsFn = void(__cdecl*)(TCaptureCounts* counts);
// The call by number from 0; false when there was no such call.
using CaptureCallFn = int32_t(__cdecl*)(int32_t index, TCaptureCall* call);

// ---- tesseract.dll ----

enum : int32_t {
  // The word buffer is filled to its last byte (1025 bytes), with no zero.
  kWordBufferFull = 1,
  kNeighbourBuffersFull = 2,
};

struct TRecognitionRecord {
  int32_t InitCalls;
  int32_t InitArgument;
  int32_t RecognizeCalls;
  int32_t StopCalls;
  int32_t X, Y, MaxLen;
  // All 1025 bytes of each of the three buffers were zero at the call.
  int32_t BuffersWereZero;
  // The calls in order: "I" initEngine, "R" recognizeAt, "S" stopEngine (the first 15).
  char Order[16];
};

using ResetRecognitionFn = void(__cdecl*)();
// The answer of every recognizeAt: its result, the three texts in code page 1252, any damage.
using SetRecognitionFn = void(__cdecl*)(int32_t result, const char* before, const char* word,
                                        const char* after, int32_t damage);
using RecognitionRecordFn = void(__cdecl*)(TRecognitionRecord* record);

}  // namespace lx::standin
