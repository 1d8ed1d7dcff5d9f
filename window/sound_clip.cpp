/*
 * Cuts one recorded clip out of the shared sound file and plays it as a complete WAV image.
 * ReadSoundClip checks header, offset and length before it reads the samples, and a failed check
 * ends in Damaged, which throws. PlaySoundClip hands the finished image to the player.
 */
#include "window/sound_clip.h"

#include <cstring>

#include "common/errors.h"
#include "common/stream.h"

namespace lx {

namespace {

void PutU32(std::vector<uint8_t>& bytes, size_t at, uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes[at + size_t(i)] = uint8_t(value >> (8 * i));
}

bool HasTag(const std::vector<uint8_t>& bytes, size_t at, const char* tag) {
  return std::memcmp(bytes.data() + at, tag, 4) == 0;
}

[[noreturn]] void Damaged(const char* what) {
  throw ELXError(std::string("Damaged sound file: ") + what);
}

}  // namespace

std::vector<uint8_t> ReadSoundClip(TStream& file, int64_t offset) {
  const int64_t size = file.Size();
  if (size < int64_t(kWavHeaderSize)) Damaged("no WAV header");
  std::vector<uint8_t> image(kWavHeaderSize);
  file.Seek(0);
  file.ReadExact(image.data(), kWavHeaderSize);
  if (!HasTag(image, 0, "RIFF") || !HasTag(image, 8, "WAVE") || !HasTag(image, 36, "data"))
    Damaged("no WAV header");
  // Both bytes of the length must lie inside the file, hence size - 2.
  if (offset < int64_t(kWavHeaderSize) || offset > size - 2) Damaged("clip outside the file");
  file.Seek(offset);
  const uint16_t length = file.ReadU16();
  if (length < kWavHeaderSize) Damaged("clip shorter than its header");
  const size_t samples = length - kWavHeaderSize;
  if (int64_t(samples) > size - (offset + 2)) Damaged("clip runs past the end of the file");
  image.resize(length);
  file.ReadExact(image.data() + kWavHeaderSize, samples);
  // Replaces the shared header's sizes: a length of 1044 means 1000 sample bytes and a RIFF size
  // of 1036.
  PutU32(image, 4, uint32_t(length) - 8);
  PutU32(image, 40, uint32_t(samples));
  return image;
}

void PlaySoundClip(ISoundPlayer& player, const std::u16string& fileName, int64_t offset) {
  std::vector<uint8_t> image;
  {
    // The block closes the file before PlayData, which returns only when the clip has played.
    TFileStream file(fileName, TFileStream::Mode::Read);
    image = ReadSoundClip(file, offset);
  }
  player.PlayData(image);
}

}  // namespace lx
