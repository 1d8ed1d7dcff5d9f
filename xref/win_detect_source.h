// The machine as detection reads it: the registry (the 32-bit view, where the 32-bit programs
// it looks for leave their keys), INI files through the system's profile calls, and files.
#pragma once

#include "xref/detect.h"

namespace lx {

IDetectionSource& SystemDetectionSource();

}  // namespace lx
