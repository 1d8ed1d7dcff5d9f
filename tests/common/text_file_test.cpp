/*
 * Exercises loading and saving of text through real files. WriteBytes and ReadBytes move raw
 * bytes, so a load gets exact input and a save is judged byte for byte, apart from the BOM,
 * line-end and encoding rules under test. Within a test the same path is reused from case to case,
 * so a write has to replace what the previous one left.
 */
#include "common/text_file.h"

#include <gtest/gtest.h>

#include "common/errors.h"
#include "common/stream.h"
#include "common/utf8.h"
#include "tests/test_support.h"

namespace lx {
namespace {

void WriteBytes(const std::u16string& path, const std::string& bytes) {
  TFileStream f(path, TFileStream::Mode::Create);
  f.Write(bytes.data(), bytes.size());
  f.Close();
}

std::string ReadBytes(const std::u16string& path) {
  TFileStream f(path, TFileStream::Mode::Read);
  std::string bytes(static_cast<size_t>(f.Size()), '\0');
  f.ReadExact(bytes.data(), bytes.size());
  return bytes;
}

// Dropping CRs also strips the line ends at the end of the text: "a\r\nb\r\n\r\n" loads as "a\nb",
// but in full when CRs are kept. Malformed UTF-8 gives an empty string and no exception, unlike a
// missing file, which throws.
TEST(TextFile, LoadHandlesBomLineEndsAndEncodings) {
  struct Case {
    const char* what;
    std::string bytes;
    TTextEncoding encoding;
    bool dropCR;
    std::u16string want;
  } cases[] = {
      {"drop CR",
       "\xEF\xBB\xBF"
       "a\r\nb\r\n\r\n",
       TTextEncoding::Utf8, true, u"a\nb"},
      {"keep CR",
       "\xEF\xBB\xBF"
       "a\r\nb\r\n\r\n",
       TTextEncoding::Utf8, false, u"a\r\nb\r\n\r\n"},
      {"no BOM", "\xC3\xA9\n", TTextEncoding::Utf8, false, U("é\n")},
      {"BOM only", "\xEF\xBB\xBF", TTextEncoding::Utf8, true, u""},
      {"only line ends", "\r\n\n\r", TTextEncoding::Utf8, true, u""},
      {"inner CR dropped", "a\rb\n", TTextEncoding::Utf8, true, u"ab"},
      {"invalid UTF-8", "ok\xE9", TTextEncoding::Utf8, false, u""},
      {"BOM not skipped for ANSI",
       "\xEF\xBB\xBF"
       "\x80",
       TTextEncoding::Ansi, false, U("ï»¿€")},
      {"ANSI", "caf\xE9\x85", TTextEncoding::Ansi, true, U("café…")},
  };
  std::u16string path = TempPath(u"text_file_load.txt");
  for (const auto& c : cases) {
    WriteBytes(path, c.bytes);
    EXPECT_EQ(LoadTextFile(path, c.encoding, c.dropCR), c.want) << c.what;
  }
  WriteBytes(path,
             "\xEF\xBB\xBF"
             "a\r\n");
  EXPECT_EQ(LoadTextFileUTF8(path, true), u"a");
  EXPECT_THROW(LoadTextFileUTF8(TempPath(u"no-such-file.txt"), false), EFileError);
}

TEST(TextFile, SaveWritesBomForUtf8Only) {
  std::u16string path = TempPath(u"text_file_save.txt");
  SaveTextFileUTF8(path, u"");
  EXPECT_EQ(ReadBytes(path), "\xEF\xBB\xBF");
  SaveTextFileUTF8(path, U("é\r\n"));
  EXPECT_EQ(ReadBytes(path), "\xEF\xBB\xBF\xC3\xA9\r\n");
  EXPECT_EQ(LoadTextFileUTF8(path, false), U("é\r\n"));
  // No encoding is passed here, and the result is Windows-1252 without a BOM: é becomes E9, €
  // becomes 80, and Ω falls back to a question mark.
  SaveTextFile(path, U("é€Ω"));  // Ω is not in 1252
  EXPECT_EQ(ReadBytes(path), "\xE9\x80?");
  SaveTextFile(path, u"x", TTextEncoding::Ansi);
  EXPECT_EQ(ReadBytes(path), "x");  // replaced, not appended
  EXPECT_THROW(SaveTextFile(TempPath(u"no/such/dir/x.txt"), u"x"), EFileError);
}

}  // namespace
}  // namespace lx
