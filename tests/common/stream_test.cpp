#include "common/stream.h"

#include <gtest/gtest.h>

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
    f.Write("XY", 2);  // a write right after a read, and a read right after it
    EXPECT_EQ(f.ReadU8(), 'd');
    f.Seek(6);
    f.Write("Z", 1);
    EXPECT_EQ(f.Size(), 8);
    f.Truncate();
    EXPECT_EQ(f.Size(), 7);
    f.Close();
  }
  TFileStream in(path, TFileStream::Mode::Read);
  std::string back(7, '\0');
  in.ReadExact(back.data(), back.size());
  EXPECT_EQ(back, "aXYdefZ");
  EXPECT_THROW(in.Truncate(), EFileError);  // opened for reading only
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
