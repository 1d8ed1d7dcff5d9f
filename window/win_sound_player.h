// The system's sound output behind ISoundPlayer, and the plain procedures that play through it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "window/sound_clip.h"

namespace lx {

// PlaySound: images synchronously from memory, files asynchronously.
ISoundPlayer& SystemSoundPlayer();

// Through the system player.
bool PlaySoundData(const std::vector<uint8_t>& image);
bool PlaySoundFile(const std::u16string& fileName);
void PlaySoundClip(const std::u16string& fileName, int64_t offset);

}  // namespace lx
