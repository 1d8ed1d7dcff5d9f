/*
 * Builds small sound files in memory and checks the WAV image read out of them for one clip. A
 * file starts with one 44-byte header shared by its clips; each clip is a two-byte length followed
 * by its samples. Reading a clip joins the header and the samples and fills in the sizes. The
 * later tests damage such a file piece by piece, and play a clip from disk through a recording
 * player.
 */
#include "window/sound_clip.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "common/errors.h"
#include "common/stream.h"
#include "tests/test_support.h"

namespace lx {
namespace {

using TBytes = std::vector<uint8_t>;

// Writes the low n bytes of v, lowest first, as RIFF fields are stored. The bytes must already
// exist, since the vector is not grown.
void Put(TBytes& b, size_t at, uint32_t v, int n = 4) {
  for (int i = 0; i < n; ++i) b[at + size_t(i)] = uint8_t(v >> (8 * i));
}
uint32_t Get(const TBytes& b, size_t at) {
  // The top byte is widened before the shift, because shifting a promoted int by 24 could run into
  // its sign bit.
  return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | uint32_t(b[at + 3]) << 24;
}

// A 44-byte header whose sizes belong to no clip, as the file keeps it.
TBytes Header() {
  TBytes h(44);
  std::copy_n("RIFF", 4, h.begin());
  // A deliberately wrong size: a reader that copied the header unchanged would fail the size
  // checks.
  Put(h, 4, 0xDEADBEEF);
  std::copy_n("WAVEfmt ", 8, h.begin() + 8);
  Put(h, 16, 16);
  Put(h, 20, 1, 2);
  Put(h, 22, 1, 2);
  Put(h, 24, 11025);
  Put(h, 28, 11025);
  Put(h, 32, 1, 2);
  Put(h, 34, 8, 2);
  std::copy_n("data", 4, h.begin() + 36);
  Put(h, 40, 0xCAFEF00D);
  return h;
}

// Appends a clip of these samples; returns its offset.
size_t AddClip(TBytes& file, const TBytes& samples) {
  size_t at = file.size();
  file.resize(at + 2);
  // The stored length includes the shared header, so four samples are written as 48.
  Put(file, at, uint32_t(samples.size() + 44), 2);
  file.insert(file.end(), samples.begin(), samples.end());
  return at;
}

TEST(SoundClip, ClipsShareTheHeaderAndGetTheirOwnSizes) {
  TBytes file = Header();
  size_t first = AddClip(file, {1, 2, 3, 4});
  size_t second = AddClip(file, {9, 8, 7});
  size_t empty = AddClip(file, {});
  TMemoryStream stream(file);
  struct Case {
    size_t offset;
    TBytes samples;
  } cases[] = {{first, {1, 2, 3, 4}}, {second, {9, 8, 7}}, {empty, {}}};
  for (const auto& c : cases) {
    // An empty clip is valid: its stored length is 44 and its image is the header alone.
    TBytes image = ReadSoundClip(stream, int64_t(c.offset));
    ASSERT_EQ(image.size(), 44 + c.samples.size());
    // The RIFF size leaves out its own eight leading bytes, so four samples give 48 - 8 = 40,
    // while the data size at 40 is 4.
    EXPECT_EQ(Get(image, 4), image.size() - 8);
    EXPECT_EQ(Get(image, 40), c.samples.size());
    TBytes header = Header();
    // Bytes 8 to 39, the format part, must come through unchanged; the size fields on either side
    // are the ones rewritten.
    EXPECT_TRUE(std::equal(header.begin() + 8, header.begin() + 40, image.begin() + 8));
    EXPECT_THAT(TBytes(image.begin() + 44, image.end()), ::testing::ElementsAreArray(c.samples));
  }
}

TEST(SoundClip, DamagedFilesAndBadOffsetsAreRefused) {
  TBytes good = Header();
  size_t clip = AddClip(good, {1, 2, 3, 4});
  // Both helpers alter a copy, so each case has a single fault and the others still start from the
  // good file.
  auto withLength = [&](uint32_t length) {
    TBytes b = good;
    Put(b, clip, length, 2);
    return b;
  };
  auto renamed = [&](size_t at) {
    TBytes b = good;
    b[at] = 'X';
    return b;
  };
  struct Case {
    const char* what;
    TBytes file;
    int64_t offset;
  } cases[] = {
      {"negative offset", good, -1},
      {"offset inside the header", good, 10},
      {"offset at the end", good, int64_t(good.size())},
      {"only half a length", good, int64_t(good.size()) - 1},
      {"far beyond the end", good, 1 << 30},
      {"length below the header", withLength(43), int64_t(clip)},
      {"clip past the end", withLength(44 + 5), int64_t(clip)},
      {"huge length", withLength(0xFFFF), int64_t(clip)},
      {"no RIFF", renamed(0), int64_t(clip)},
      {"no WAVE", renamed(8), int64_t(clip)},
      {"no data chunk at 36", renamed(36), int64_t(clip)},
      {"shorter than a header", TBytes(good.begin(), good.begin() + 40), 0},
      {"empty", TBytes{}, 0},
  };
  for (const auto& c : cases) {
    TMemoryStream stream(c.file);
    // The four samples make 48 the largest length that fits, so 49 must already fail, and 43 would
    // mean fewer than no samples.
    EXPECT_THROW(ReadSoundClip(stream, c.offset), ELXError) << c.what;
  }
}

class TRecordingPlayer : public ISoundPlayer {
 public:
  bool PlayData(const TBytes& image) override {
    images.push_back(image);
    return true;
  }
  bool PlayFile(const std::u16string&) override { return true; }
  std::vector<TBytes> images;
};

TEST(SoundClip, PlayingAClipReadsItFromTheFile) {
  TBytes file = Header();
  size_t clip = AddClip(file, {5, 6});
  const std::u16string path = TempPath(u"sound_clip_test.bin");
  {
    // The inner scope closes the file before the player's code opens it by path.
    TFileStream out(path, TFileStream::Mode::Create);
    out.Write(file.data(), file.size());
  }
  TRecordingPlayer player;
  PlaySoundClip(player, path, int64_t(clip));
  ASSERT_EQ(player.images.size(), 1u);
  EXPECT_EQ(player.images[0].size(), 46u);
  EXPECT_THROW(PlaySoundClip(player, path, 3), ELXError);
  EXPECT_THROW(PlaySoundClip(player, TempPath(u"no_such_sound_file.bin"), 44), EFileError);
  // Neither failed call reached the player; an image is handed over after a complete read.
  EXPECT_EQ(player.images.size(), 1u);
}

}  // namespace
}  // namespace lx
