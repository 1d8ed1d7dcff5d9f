// The word at a screen point through the outside libraries: the screen text-capture library
// (cdecl entries) and the text-recognition library (stdcall entries). Each call loads its
// library, zeroes every area the library writes, reads its answers within their bounds and frees
// the library again.
#include <windows.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <mutex>

#include "common/os_handles.h"
#include "desktop/capture_rules.h"
#include "desktop/win_capture_libraries.h"
#include "desktop/win_desktop_roads.h"

namespace lx {
namespace {

using CaptureFn = int32_t(__cdecl*)(void* request, void* result);
using FreeResultFn = void(__cdecl*)(void* result);
using EndCaptureSessionFn = void(__cdecl*)();

using InitEngineFn = int32_t(WINAPI*)(int32_t);
using RecognizeAtFn = int32_t(WINAPI*)(int32_t x, int32_t y, char* before, char* word, char* after,
                                       int32_t maxLen);
using StopEngineFn = void(WINAPI*)();

// The libraries are not known to be safe for two callers at once (the lookup thread and the
// tray's capture at the caret may meet), so each is used by one thread at a time.
std::mutex gCaptureLock;
std::mutex gRecognitionLock;

template <class Fn>
Fn Entry(const TLibrary& library, const char* name) {
  return reinterpret_cast<Fn>(reinterpret_cast<void*>(GetProcAddress(library.Get(), name)));
}

// The text whose pointer the result area holds at `offset`; empty when it is missing or
// damaged.
std::u16string ResultText(const std::array<uint8_t, kCaptureResultSize>& result, size_t offset) {
  const void* address = nullptr;
  std::memcpy(&address, result.data() + offset, sizeof address);
  std::u16string text;
  CopyLibraryText(address, kCaptureTextLimit, text);
  return text;
}

}  // namespace

bool CaptureTextAtPoint(TStartLookupData& data, TScreenPoint point, bool useWindow, HWND wnd,
                        int minLen) {
  if (useWindow && !wnd) return false;
  const std::lock_guard<std::mutex> lock(gCaptureLock);
  const TLibrary library(LoadOutsideLibrary(kCaptureLibraryName));
  if (!library) return false;
  const auto freeResult = Entry<FreeResultFn>(library, "FreeResult");
  const auto capture = Entry<CaptureFn>(library, "Capture");
  if (!freeResult || !capture) return false;
  const HWND window = useWindow ? wnd : WindowFromPoint(POINT{point.X, point.Y});
  const auto windowValue = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(window));
  // A capture in a given window (at a caret) is tried again a little to the left, where a caret
  // just after a word still finds it.
  const int tries = useWindow ? 2 : 1;
  for (int attempt = 0; attempt < tries; ++attempt) {
    std::array<uint8_t, kCaptureRequestSize> request =
        MakeCaptureRequest(windowValue, point, attempt);
    alignas(8) std::array<uint8_t, kCaptureResultSize> result{};
    data.CaptureLibUsed = true;
    const bool captured = capture(request.data(), result.data()) != 0;
    // The texts live in the library's memory until FreeResult.
    std::u16string text, before, after;
    bool taken = false;
    if (captured) {
      text = ResultText(result, kCaptureTextOffset);
      taken = IsUsableCapture(text, minLen);
      if (taken) {
        before = ResultText(result, kCaptureBeforeOffset);
        after = ResultText(result, kCaptureAfterOffset);
      }
    }
    freeResult(result.data());
    if (taken) {
      StoreCapture(data, text, before, after);
      return true;
    }
  }
  return false;
}

bool RecognizeTextAtPoint(TStartLookupData& data, TScreenPoint point) {
  const std::lock_guard<std::mutex> lock(gRecognitionLock);
  const TLibrary library(LoadOutsideLibrary(kRecognitionLibraryName));
  if (!library) return false;
  const auto initEngine = Entry<InitEngineFn>(library, "initEngine");
  const auto recognizeAt = Entry<RecognizeAtFn>(library, "recognizeAt");
  const auto stopEngine = Entry<StopEngineFn>(library, "stopEngine");
  if (!initEngine || !recognizeAt || !stopEngine) return false;
  initEngine(0);
  std::array<char, kRecognitionBufferSize> before{}, word{}, after{};
  const int32_t r = recognizeAt(point.X, point.Y, before.data(), word.data(), after.data(),
                                kRecognitionMaxLen);
  bool stored = false;
  if (r == 0)
    stored = StoreRecognition(data, RecognitionBufferText(before.data(), before.size()),
                              RecognitionBufferText(word.data(), word.size()),
                              RecognitionBufferText(after.data(), after.size()));
  stopEngine();
  return stored;
}

void EndCaptureSession(TStartLookupData& data) {
  if (!data.CaptureLibUsed) return;
  const std::lock_guard<std::mutex> lock(gCaptureLock);
  data.CaptureLibUsed = false;
  const TLibrary library(LoadOutsideLibrary(kCaptureLibraryName));
  if (!library) return;
  if (const auto end = Entry<EndCaptureSessionFn>(library, "EndCaptureSession")) end();
}

}  // namespace lx
