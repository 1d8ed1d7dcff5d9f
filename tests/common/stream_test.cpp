/*
 * Checks the stream classes against known bytes: typed reads and writes, positions, truncation,
 * whole-file replacement and reads through a page cache. A plain TFileStream over the same file
 * serves as the reference for the cached stream and the reader. PatternBytes makes the contents,
 * WriteFile puts them on disk, and ReadAt turns one seek and read into a value that two streams
 * can be compared by. Miss counts from the shared TPageCache show whether bytes came from held
 * pages. A cache is declared before the streams that use it, so it is destroyed after them.
 */
#include "common/stream.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <utility>

#include "common/errors.h"
#include "common/utf8.h"
#include "tests/test_support.h"

namespace lx {
namespace {

TEST(Stream, MemoryIntegersAreLittleEndianAndShortReadsThrow) {
  TMemoryStream s;
  s.WriteU32(0x04030201);
  s.WriteU16(0x0605);
  EXPECT_EQ(s.AsString(), std::string("\x01\x02\x03\x04\x05\x06"));
  s.Seek(0);
  EXPECT_EQ(s.ReadU32(), 0x04030201u);
  EXPECT_EQ(s.ReadU16(), 0x0605u);
  EXPECT_THROW(s.ReadU8(), ELXError);
  // Seeking past the end is allowed. A plain Read there reports 0 bytes, while the typed ReadU8
  // above throws because it cannot return a partial value.
  s.Seek(100);
  uint8_t b;
  EXPECT_EQ(s.Read(&b, 1), 0u);
}

TEST(Stream, FileWriteThenReadBack) {
  std::u16string path = TempPath(u"stream_test.bin");
  {
    TFileStream out(path, TFileStream::Mode::Create);
    out.WriteU32(7);
    out.Write("abc", 3);
    out.Close();
  }
  ASSERT_TRUE(FileExists(path));
  TFileStream in(path, TFileStream::Mode::Read);
  // Four bytes of integer plus three of text make 7, so offset 4 holds 'a' and offset 5 holds 'b'.
  EXPECT_EQ(in.Size(), 7);
  EXPECT_EQ(in.ReadU32(), 7u);
  in.Seek(5);
  EXPECT_EQ(in.ReadU8(), 'b');
  EXPECT_EQ(in.Position(), 6);
  EXPECT_THROW(TFileStream(TempPath(u"no/such/dir/x"), TFileStream::Mode::Read), EFileError);
  EXPECT_FALSE(FileExists(TempPath(u"missing.bin")));
}

TEST(Stream, ReadWriteFileSwitchesDirectionAndTruncates) {
  std::u16string path = TempPath(u"stream_rw_test.bin");
  {
    TFileStream out(path, TFileStream::Mode::Create);
    out.Write("abcdefgh", 8);
    out.Close();
  }
  {
    TFileStream f(path, TFileStream::Mode::ReadWrite);
    EXPECT_EQ(f.ReadU8(), 'a');
    // The read left the position at 1, so "XY" replaces offsets 1 and 2 and the next read finds
    // 'd' at 3. Both directions share one position.
    f.Write("XY", 2);  // a write right after a read, and a read right after it
    EXPECT_EQ(f.ReadU8(), 'd');
    f.Seek(6);
    f.Write("Z", 1);
    EXPECT_EQ(f.Size(), 8);
    // Truncation cuts at the current position. Writing "Z" at 6 replaced 'g' without growing the
    // file and left the position at 7, so only the 'h' goes.
    f.Truncate();
    EXPECT_EQ(f.Size(), 7);
    f.Close();
  }
  TFileStream in(path, TFileStream::Mode::Read);
  std::string back(7, '\0');
  in.ReadExact(back.data(), back.size());
  EXPECT_EQ(back, "aXYdefZ");
  EXPECT_THROW(in.Truncate(), EFileError);  // opened for reading only
  // ReadWrite needs an existing file; unlike Create, it does not make one.
  EXPECT_THROW(TFileStream(TempPath(u"missing.bin"), TFileStream::Mode::ReadWrite), EFileError);

  TMemoryStream m(std::string("12345"));
  m.Seek(2);
  m.Truncate();
  EXPECT_EQ(m.AsString(), "12");
}

}  // namespace
}  // namespace lx

namespace lx {
namespace {

TEST(Stream, WriteFileReplacingSwapsWholeFilesAndLeavesNoTemporary) {
  std::u16string path = TempPath(u"replacing.txt");
  WriteFileReplacing(path, "first", 5);
  // The second call meets an existing file. The size of 7 rather than 5 shows that the new
  // contents took its place.
  WriteFileReplacing(path, "second!", 7);
  {
    TFileStream in(path, TFileStream::Mode::Read);
    EXPECT_EQ(in.Size(), 7);
  }
  EXPECT_FALSE(FileExists(path + u".tmp"));
  // A missing folder fails cleanly before anything is created.
  std::u16string blocked = TempPath(u"no-such-dir/x.txt");
  EXPECT_THROW(WriteFileReplacing(blocked, "x", 1), EFileError);
}

}  // namespace
}  // namespace lx

namespace lx {
namespace {

// Gives repeatable bytes that differ between pages. The i * 7 term alone repeats every 256 bytes,
// so blocks of 4096 would look alike; i / 251 breaks that. With seed 1, offset 0 holds 1, but
// offset 4096 holds 17, since 4096 * 7 is 0 modulo 256 and 4096 / 251 is 16. Another small seed
// changes the byte at each offset, which exposes stale data.
std::string PatternBytes(size_t size, int seed) {
  std::string bytes(size, '\0');
  for (size_t i = 0; i < size; ++i) bytes[i] = char((i * 7 + i / 251 + size_t(seed)) & 0xFF);
  return bytes;
}

void WriteFile(const std::u16string& path, const std::string& bytes) {
  TFileStream out(path, TFileStream::Mode::Create);
  out.Write(bytes.data(), bytes.size());
  out.Close();
}

// What a read of `count` bytes at `at` gives, with the position after it.
std::pair<std::string, int64_t> ReadAt(TStream& s, int64_t at, size_t count) {
  std::string got(count, '\0');
  s.Seek(at);
  // Cutting the buffer to the returned count makes a short read part of the result: 100 bytes
  // asked for at 69990 of a 70000-byte file must compare as 10 bytes, not as 10 bytes and padding.
  got.resize(s.Read(got.data(), count));
  return {got, s.Position()};
}

TEST(Stream, CachedReadsGiveWhatTheFileGives) {
  // Over 64 KiB, so that the largest reads pass the cache by; three pages, so that it evicts.
  const std::u16string path = TempPath(u"cached_reads.bin");
  const std::string bytes = PatternBytes(70000, 1);
  WriteFile(path, bytes);
  TPageCache cache(3);
  TCachedStream cached(std::make_unique<TFileStream>(path, TFileStream::Mode::Read), cache);
  TFileStream plain(path, TFileStream::Mode::Read);
  TFileReader reader(path);
  EXPECT_EQ(cached.Size(), plain.Size());
  EXPECT_EQ(reader.Size(), plain.Size());

  // The ranges sit on the edges: across a multiple of 4096 (4095, 2), one byte short of the end
  // (69000, 999), exactly to the end (69000, 1000), starting at or past the end, and just below
  // and at 65536 bytes.
  const struct {
    int64_t at;
    size_t count;
  } cases[] = {{0, 1},        {4095, 2},    {4096, 4096},  {100, 4096},    {69990, 100},
               {70000, 1},    {80000, 4},   {5000, 0},     {0, 70000},     {3, 3 * 4096 + 5},
               {8191, 16384}, {69000, 999}, {69000, 1000}, {12288, 65535}, {1, 65536}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.at << " " << c.count);
    EXPECT_EQ(ReadAt(cached, c.at, c.count), ReadAt(plain, c.at, c.count));
    EXPECT_EQ(ReadAt(reader, c.at, c.count), ReadAt(plain, c.at, c.count));
  }
  // The fixed seed makes a failing sequence repeatable. Offsets run up to 70999, so some reads
  // start past the end, and each fiftieth read may be large enough to span many pages.
  std::mt19937 rng(5);
  for (int i = 0; i < 500; ++i) {
    const int64_t at = int64_t(rng() % 71000);
    const size_t count = i % 50 == 0 ? rng() % 70000 : rng() % 5000;
    ASSERT_EQ(ReadAt(cached, at, count), ReadAt(plain, at, count)) << at << " " << count;
    ASSERT_EQ(ReadAt(reader, at, count), ReadAt(plain, at, count)) << at << " " << count;
  }
  // Small reads in a row come from one page.
  cached.Seek(20000);
  const uint64_t misses = cache.Misses();
  for (int i = 0; i < 10; ++i) EXPECT_EQ(cached.ReadU8(), uint8_t(bytes[size_t(20000 + i)]));
  // Offsets 20000 to 20009 lie in one 4096-byte page, 16384 to 20479. The random reads may have
  // left it in the cache, so the bound allows either no new miss or one.
  EXPECT_LE(cache.Misses(), misses + 1);
  EXPECT_THROW(cached.Seek(-1), EFileError);

  // The reader only reads.
  EXPECT_THROW(reader.Seek(-1), EFileError);
  EXPECT_THROW(reader.Write("x", 1), EFileError);
  EXPECT_THROW(reader.Truncate(), EFileError);
  // The refused write and truncation left the length as it was.
  EXPECT_EQ(reader.Size(), 70000);
  EXPECT_THROW(TFileReader(TempPath(u"no/such/dir/x")), EFileError);
}

TEST(Stream, CachedPagesServeLaterOpensWhileTheFileKeepsItsSizeAndTime) {
  const std::u16string path = TempPath(u"cached_opens.bin");
  WriteFile(path, PatternBytes(10000, 2));
  TPageCache cache;
  // Each call opens the file anew but shares the one cache, so anything carried from one stream to
  // the next is carried by the cache.
  auto open = [&] {
    return TCachedStream(std::make_unique<TFileStream>(path, TFileStream::Mode::Read), cache);
  };
  {
    TCachedStream first = open();
    EXPECT_EQ(ReadAt(first, 5000, 3000).first, PatternBytes(10000, 2).substr(5000, 3000));
  }
  const uint64_t misses = cache.Misses();
  EXPECT_GT(misses, 0u);
  {
    TCachedStream second = open();
    EXPECT_EQ(ReadAt(second, 6000, 100).first, PatternBytes(10000, 2).substr(6000, 100));
  }
  // The range 6000 to 6099 lies inside the 5000 to 7999 read earlier. An unchanged count shows
  // that pages outlive the stream that loaded them.
  EXPECT_EQ(cache.Misses(), misses);

  // The same size, other bytes and a later write time: the pages are read again.
  namespace fs = std::filesystem;
  const fs::path name(Utf16ToUtf8(path));
  const auto written = fs::last_write_time(name);
  WriteFile(path, PatternBytes(10000, 5));
  // The time is set explicitly because two quick writes could get the same timestamp on a file
  // system with coarse times, and the size does not change here.
  fs::last_write_time(name, written + std::chrono::seconds(2));
  {
    TCachedStream replaced = open();
    EXPECT_EQ(ReadAt(replaced, 6000, 100).first, PatternBytes(10000, 5).substr(6000, 100));
  }
  const uint64_t afterReplace = cache.Misses();
  EXPECT_GT(afterReplace, misses);

  // Another size: the pages are read again.
  WriteFile(path, PatternBytes(10001, 3));
  TCachedStream third = open();
  EXPECT_EQ(ReadAt(third, 6000, 100).first, PatternBytes(10001, 3).substr(6000, 100));
  EXPECT_GT(cache.Misses(), afterReplace);
}

// A stream whose reads come up short a given number of times, like a file with a bad sector.
class TFlakyStream : public TMemoryStream {
 public:
  TFlakyStream(std::string bytes, int failures) : TMemoryStream(bytes), failures_(failures) {}
  size_t Read(void* buffer, size_t count) override {
    // A request for 10 bytes or fewer neither fails nor uses up a failure. A short read still goes
    // through the base class, so the position advances by the 10 bytes delivered.
    if (failures_ > 0 && count > 10) {
      --failures_;
      return TMemoryStream::Read(buffer, 10);
    }
    return TMemoryStream::Read(buffer, count);
  }

 private:
  int failures_;
};

TEST(Stream, CachedStreamKeepsNoPageAShortReadCut) {
  const std::string bytes = PatternBytes(9000, 4);
  TPageCache cache;
  {
    // The first page fill comes up short; what arrived is given, the rest read as it comes.
    TCachedStream s(std::make_unique<TFlakyStream>(bytes, 2), cache);
    const auto [got, position] = ReadAt(s, 4000, 200);
    EXPECT_EQ(got, bytes.substr(4000, 10));
    EXPECT_EQ(position, 4010);
    // A page that could not be filled is neither kept nor counted as a miss.
    EXPECT_EQ(cache.Misses(), 0u);
  }
  TCachedStream s(std::make_unique<TFlakyStream>(bytes, 0), cache);
  EXPECT_EQ(ReadAt(s, 4000, 200).first, bytes.substr(4000, 200));
}

TEST(Stream, WritesThroughTheCacheReachTheStreamAndDropItsPages) {
  TPageCache cache;
  TCachedStream s(std::make_unique<TMemoryStream>(std::string("abcdefgh")), cache);
  // This read loads the bytes into the cache first; without it the later reads could not reveal
  // stale pages.
  EXPECT_EQ(ReadAt(s, 0, 8).first, "abcdefgh");
  s.Seek(2);
  s.Write("XY", 2);
  EXPECT_EQ(s.Position(), 4);
  EXPECT_EQ(ReadAt(s, 0, 8).first, "abXYefgh");
  s.Seek(9);
  // The write starts one byte past the end of the 8-byte stream, so the size becomes 9 + 1 = 10.
  s.Write("!", 1);
  EXPECT_EQ(s.Size(), 10);
  s.Seek(3);
  s.Truncate();
  EXPECT_EQ(s.Size(), 3);
  // Eight bytes are asked for but three remain. Bytes cached before the truncation must not
  // reappear.
  EXPECT_EQ(ReadAt(s, 0, 8).first, "abX");

  TPageCache other;
  const std::u16string path = TempPath(u"cached_readonly.bin");
  WriteFile(path, "abc");
  TCachedStream readOnly(std::make_unique<TFileStream>(path, TFileStream::Mode::Read), other);
  EXPECT_THROW(readOnly.Write("x", 1), EFileError);
}

}  // namespace
}  // namespace lx
