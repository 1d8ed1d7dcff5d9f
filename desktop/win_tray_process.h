// The resident tray process as the export Show starts it.
#pragma once

namespace lx {

// Runs the resident process on the calling thread and returns when it ends: at once when
// another one runs (which is then asked to show itself), else after Exit. Nothing escapes.
void RunTrayProcess();

}  // namespace lx
