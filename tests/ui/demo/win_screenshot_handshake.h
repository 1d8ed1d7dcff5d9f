// The demo programs' half of the screenshot script's handshake (screenshot.sh): once the dialog
// is painted, FILE gets its place on the screen (WxH+X+Y); the dialog closes when FILE.done
// appears, or after two minutes.
#pragma once

#include <windows.h>

#include <cstdio>
#include <string>
#include <utility>

namespace lx::test {

class TScreenshotHandshake {
 public:
  // An empty name: no script is waiting.
  explicit TScreenshotHandshake(std::wstring file) : file_(std::move(file)) {}

  bool Enabled() const { return !file_.empty(); }
  bool Written() const { return written_; }

  // For each tick of a 100 ms timer once the dialog has painted: writes the place the first
  // time; true when the dialog should close.
  bool Tick(HWND dialog) {
    RECT r;
    GetWindowRect(dialog, &r);
    return Tick(r);
  }
  // The same for a place of several windows (a window with its open menus).
  bool Tick(const RECT& r) {
    if (!written_) {
      FILE* f = _wfopen(file_.c_str(), L"w");
      if (f) {
        fprintf(f, "%ldx%ld+%ld+%ld\n", r.right - r.left, r.bottom - r.top, r.left, r.top);
        fclose(f);
      }
      written_ = true;
    }
    std::wstring done = file_ + L".done";
    return GetFileAttributesW(done.c_str()) != INVALID_FILE_ATTRIBUTES || ++ticks_ > 1200;
  }

 private:
  std::wstring file_;
  bool written_ = false;
  int ticks_ = 0;
};

}  // namespace lx::test
