// Small helpers shared by the test programs of both builds.
#pragma once

#include <string>

#include "common/utf8.h"

namespace lx {

// A path for a scratch file inside the build tree (the same folder for both builds).
inline std::u16string TempPath(const std::u16string& name) {
  return U(LX_BUILD_DIR "/test-scratch/") + name;
}

}  // namespace lx
