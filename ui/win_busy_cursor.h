// The hourglass while the window works (a lookup, a list read from the file, the speech engine
// starting); the cursor from before comes back however the work ends, so a caller that is busy
// too keeps its own hourglass.
#pragma once

#include "ui/win_application.h"

namespace lx {

class TBusyCursor {
 public:
  TBusyCursor() : previous_(Application().ScreenCursor()) {
    Application().SetScreenCursor(crHourGlass);
  }
  ~TBusyCursor() { Application().SetScreenCursor(previous_); }
  TBusyCursor(const TBusyCursor&) = delete;
  TBusyCursor& operator=(const TBusyCursor&) = delete;

 private:
  TCursor previous_;
};

}  // namespace lx
