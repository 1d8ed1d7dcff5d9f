// Recorded pronunciations. The sound file starts with one 44-byte WAV header that every clip
// shares; a clip is a 16-bit length L (its whole WAV image, header included) and L - 44 sample
// bytes. Playing a clip builds its complete WAV image in memory.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace lx {

class TStream;

inline constexpr size_t kWavHeaderSize = 44;
// The sound file's name in the folder of the database file.
inline constexpr const char16_t* kSoundFileName = u"sounds_free.bin";

// The WAV image of the clip at `offset`: the shared header with its RIFF size (L - 8) and its
// data-chunk size (L - 44) set for this clip, then the clip's samples. A header that is not a
// plain RIFF/WAVE header with its data chunk at byte 36, an offset inside the header or past the
// end, a length below 44, or a clip that runs past the end raises ELXError; nothing is read
// outside the file or written outside the image.
std::vector<uint8_t> ReadSoundClip(TStream& file, int64_t offset);

// Sound output (the platform's, or a test's).
class ISoundPlayer {
 public:
  virtual ~ISoundPlayer() = default;
  // Plays a WAV image and returns when it has played; false when nothing could be played.
  virtual bool PlayData(const std::vector<uint8_t>& image) = 0;
  // Starts playing a WAV file and returns at once.
  virtual bool PlayFile(const std::u16string& fileName) = 0;
};

// Opens the sound file, reads the clip and plays it; the file is closed in every case. A file
// that cannot be read raises EFileError, a damaged clip ELXError.
void PlaySoundClip(ISoundPlayer& player, const std::u16string& fileName, int64_t offset);

}  // namespace lx
