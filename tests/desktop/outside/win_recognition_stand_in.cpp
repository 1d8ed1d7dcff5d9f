// A stand-in for the outside text-recognition library tesseract.dll: recognizeAt answers what
// the test scripted and records the point, the length limit, the order of the calls and whether
// the three buffers came cleared.
#include <windows.h>

#include <cstdint>
#include <cstring>
#include <mutex>
#include <string>

#include "tests/desktop/outside/stand_in_protocol.h"

namespace {

using namespace lx::standin;

constexpr size_t kBufferSize = 1025;

std::mutex gLock;
TRecognitionRecord gRecord{};
int32_t gResult = 1;
std::string gBefore, gWord, gAfter;
int32_t gDamage = 0;

void Note(char call) {
  const size_t n = std::strlen(gRecord.Order);
  if (n + 1 < sizeof gRecord.Order) gRecord.Order[n] = call;
}

bool Cleared(const char* buffer) {
  for (size_t i = 0; i < kBufferSize; ++i)
    if (buffer[i] != 0) return false;
  return true;
}

// Writes as the library promises (at most maxLen bytes and a zero), or, damaged, fills the whole
// buffer without a zero.
void Fill(char* buffer, const std::string& text, int32_t maxLen, bool full) {
  if (full) {
    std::memset(buffer, 'z', kBufferSize);
    return;
  }
  const size_t n = text.size() < size_t(maxLen) ? text.size() : size_t(maxLen);
  std::memcpy(buffer, text.data(), n);
  buffer[n] = '\0';
}

}  // namespace

extern "C" {

int32_t WINAPI initEngine(int32_t argument) {
  const std::lock_guard<std::mutex> lock(gLock);
  ++gRecord.InitCalls;
  gRecord.InitArgument = argument;
  Note('I');
  return 1;
}

int32_t WINAPI recognizeAt(int32_t x, int32_t y, char* before, char* word, char* after,
                           int32_t maxLen) {
  const std::lock_guard<std::mutex> lock(gLock);
  ++gRecord.RecognizeCalls;
  Note('R');
  gRecord.X = x;
  gRecord.Y = y;
  gRecord.MaxLen = maxLen;
  gRecord.BuffersWereZero = Cleared(before) && Cleared(word) && Cleared(after);
  Fill(before, gBefore, maxLen, (gDamage & kNeighbourBuffersFull) != 0);
  Fill(word, gWord, maxLen, (gDamage & kWordBufferFull) != 0);
  Fill(after, gAfter, maxLen, (gDamage & kNeighbourBuffersFull) != 0);
  return gResult;
}

void WINAPI stopEngine() {
  const std::lock_guard<std::mutex> lock(gLock);
  ++gRecord.StopCalls;
  Note('S');
}

void __cdecl StandInResetRecognition() {
  const std::lock_guard<std::mutex> lock(gLock);
  gRecord = {};
  gResult = 1;
  gBefore.clear();
  gWord.clear();
  gAfter.clear();
  gDamage = 0;
}

void __cdecl StandInSetRecognition(int32_t result, const char* before, const char* word,
                                   const char* after, int32_t damage) {
  const std::lock_guard<std::mutex> lock(gLock);
  gResult = result;
  gBefore = before ? before : "";
  gWord = word ? word : "";
  gAfter = after ? after : "";
  gDamage = damage;
}

void __cdecl StandInRecognitionRecord(TRecognitionRecord* record) {
  const std::lock_guard<std::mutex> lock(gLock);
  *record = gRecord;
}

}  // extern "C"
