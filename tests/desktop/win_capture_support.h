// The capture road's tests' side of the stand-in outside libraries (built beside the test
// program), a window to capture from, and a way to take a library away for a while.
#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "common/os_system.h"
#include "common/os_text.h"
#include "common/text_helpers.h"
#include "desktop/caller_data.h"
#include "tests/common/win_test_support.h"
#include "tests/desktop/outside/stand_in_protocol.h"
#include "tests/test_support.h"

namespace lx::test {

inline std::u16string TestProgramFolder() { return FolderOf(ModuleFileName(nullptr)); }

// Keeps one stand-in loaded (from the program's folder unless told otherwise), so that its script
// and its records last while the code under test loads and frees it.
class TStandInLibrary {
 public:
  TStandInLibrary(const std::u16string& folder, const wchar_t* name)
      : module_(LoadLibraryW((ToWide(folder) + name).c_str())) {}
  ~TStandInLibrary() {
    if (module_) FreeLibrary(module_);
  }
  TStandInLibrary(const TStandInLibrary&) = delete;
  TStandInLibrary& operator=(const TStandInLibrary&) = delete;

  bool Loaded() const { return module_ != nullptr; }

  template <class Fn>
  Fn Entry(const char* name) const {
    return reinterpret_cast<Fn>(reinterpret_cast<void*>(GetProcAddress(module_, name)));
  }

 private:
  HMODULE module_;
};

class TCaptureStandIn : public TStandInLibrary {
 public:
  explicit TCaptureStandIn(const std::u16string& folder = TestProgramFolder())
      : TStandInLibrary(folder, L"GCaptDll.dll") {
    Reset();
  }
  ~TCaptureStandIn() { Reset(); }

  void Reset() const {
    if (Loaded()) Entry<standin::ResetCaptureFn>("StandInResetCapture")();
  }
  void Reply(int32_t result, const wchar_t* text, const wchar_t* before = nullptr,
             const wchar_t* after = nullptr, int32_t damage = 0) const {
    Entry<standin::AddCaptureReplyFn>("StandInAddCaptureReply")(result, text, before, after,
                                                               damage);
  }
  void Hold(HANDLE entered, HANDLE release) const {
    Entry<standin::HoldCaptureFn>("StandInHoldCapture")(entered, release);
  }
  standin::TCaptureCounts Counts() const {
    standin::TCaptureCounts counts{};
    Entry<standin::CaptureCountsFn>("StandInCaptureCounts")(&counts);
    return counts;
  }
  standin::TCaptureCall Call(int index) const {
    standin::TCaptureCall call{};
    EXPECT_TRUE(Entry<standin::CaptureCallFn>("StandInCaptureCall")(index, &call)) << index;
    return call;
  }
};

class TRecognitionStandIn : public TStandInLibrary {
 public:
  explicit TRecognitionStandIn(const std::u16string& folder = TestProgramFolder())
      : TStandInLibrary(folder, L"tesseract.dll") {
    Reset();
  }
  ~TRecognitionStandIn() { Reset(); }

  void Reset() const {
    if (Loaded()) Entry<standin::ResetRecognitionFn>("StandInResetRecognition")();
  }
  void Answer(int32_t result, const char* before, const char* word, const char* after,
              int32_t damage = 0) const {
    Entry<standin::SetRecognitionFn>("StandInSetRecognition")(result, before, word, after,
                                                              damage);
  }
  standin::TRecognitionRecord Record() const {
    standin::TRecognitionRecord record{};
    Entry<standin::RecognitionRecordFn>("StandInRecognitionRecord")(&record);
    return record;
  }
};

// Copies of both stand-ins in a scratch folder of that name; returns the folder with its final
// separator.
inline std::u16string StandInCopies(const std::u16string& name) {
  const std::u16string folder = TempPath(name + u"\\");
  CreateDirectoryW(ToWide(folder).c_str(), nullptr);
  for (const wchar_t* library : {L"GCaptDll.dll", L"tesseract.dll"}) {
    const std::wstring from = ToWide(TestProgramFolder()) + library;
    CopyFileW(from.c_str(), (ToWide(folder) + library).c_str(), FALSE);
  }
  return folder;
}

// While alive, the library is not in the program's folder (it is renamed beside it).
class TLibraryTakenAway {
 public:
  explicit TLibraryTakenAway(const wchar_t* name)
      : path_(ToWide(TestProgramFolder()) + name), away_(path_ + L".away") {
    moved_ = MoveFileExW(path_.c_str(), away_.c_str(), MOVEFILE_REPLACE_EXISTING) != 0;
  }
  ~TLibraryTakenAway() {
    if (moved_) MoveFileExW(away_.c_str(), path_.c_str(), MOVEFILE_REPLACE_EXISTING);
  }
  TLibraryTakenAway(const TLibraryTakenAway&) = delete;
  TLibraryTakenAway& operator=(const TLibraryTakenAway&) = delete;

  bool Moved() const { return moved_; }

 private:
  std::wstring path_, away_;
  bool moved_ = false;
};

// A topmost window of its own class over the test point, as another program's window would lie
// under the mouse; small, in a corner, and never active.
class TTargetWindow {
 public:
  // The class goes with the window: another test may register the same class name with a
  // procedure of its own.
  TTargetWindow(const wchar_t* className, const wchar_t* title) : className_(className) {
    WNDCLASSW wc{};
    wc.lpfnWndProc = &DefWindowProcW;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = className;
    RegisterClassW(&wc);
    wnd_ = CreateWindowExW(WS_EX_TOPMOST | WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE, className, title,
                           WS_POPUP, kLeft, kTop, kSize, kSize, nullptr, nullptr, wc.hInstance,
                           nullptr);
    ShowWindow(wnd_, SW_SHOWNOACTIVATE);
    PumpUntil([this] { return WindowFromPoint(POINT{kPoint.X, kPoint.Y}) == wnd_; });
  }
  ~TTargetWindow() {
    DestroyWindow(wnd_);
    UnregisterClassW(className_.c_str(), GetModuleHandleW(nullptr));
  }
  TTargetWindow(const TTargetWindow&) = delete;
  TTargetWindow& operator=(const TTargetWindow&) = delete;

  HWND Handle() const { return wnd_; }
  TWindowRef Ref() const { return reinterpret_cast<TWindowRef>(wnd_); }

  static constexpr int kLeft = 1180, kTop = 920, kSize = 60;
  static constexpr TScreenPoint kPoint{kLeft + 30, kTop + 30};

 private:
  std::wstring className_;
  HWND wnd_ = nullptr;
};

// The fields of a recorded capture request.
inline uint32_t RequestField(const standin::TCaptureCall& call, int field) {
  uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = v << 8 | call.Request[field * 4 + i];
  return v;
}

inline uint32_t HandleValue(HWND wnd) {
  return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(wnd));
}

}  // namespace lx::test
