// The system's speech automation object ("SAPI.SpVoice") behind ISpeaker.
#pragma once

#include <memory>

#include "window/speaker.h"

namespace lx {

// Creates the speech object now; EOSError when the system has none.
std::unique_ptr<ISpeaker> CreateSystemSpeaker();

}  // namespace lx
