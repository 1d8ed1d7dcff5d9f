#include "window/win_sound_player.h"

// The multimedia and speech headers need windows.h before them.
// clang-format off
#include <windows.h>
#include <mmsystem.h>
// clang-format on

#include "common/os_text.h"

namespace lx {

namespace {

class TSystemSoundPlayer : public ISoundPlayer {
 public:
  // A machine without a sound device plays nothing; that is no error to report.
  bool PlayData(const std::vector<uint8_t>& image) override {
    if (image.empty()) return false;
    return PlaySoundW(reinterpret_cast<LPCWSTR>(image.data()), nullptr, SND_MEMORY | SND_SYNC);
  }
  bool PlayFile(const std::u16string& fileName) override {
    return PlaySoundW(ToWide(fileName).c_str(), nullptr, SND_FILENAME | SND_ASYNC);
  }
};

}  // namespace

ISoundPlayer& SystemSoundPlayer() {
  static TSystemSoundPlayer player;
  return player;
}

bool PlaySoundData(const std::vector<uint8_t>& image) {
  return SystemSoundPlayer().PlayData(image);
}

bool PlaySoundFile(const std::u16string& fileName) {
  return SystemSoundPlayer().PlayFile(fileName);
}

void PlaySoundClip(const std::u16string& fileName, int64_t offset) {
  PlaySoundClip(SystemSoundPlayer(), fileName, offset);
}

}  // namespace lx
