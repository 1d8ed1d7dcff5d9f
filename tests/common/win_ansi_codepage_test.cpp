// Text files and settings files without a byte-order mark in the system's own ANSI code page.
// Wine takes the code page from the locale; the run with LX_EXPECT_ACP=1251 (LC_ALL=ru_RU)
// reads the byte E9 as a Cyrillic letter where 1252 reads it as a Latin one.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdlib>

#include "common/codepage.h"
#include "common/ini_settings.h"
#include "common/text_file.h"
#include "tests/test_support.h"

namespace lx {
namespace {

std::u16string SystemDecoded(const std::string& bytes) {
  wchar_t wide[64];
  const int n = MultiByteToWideChar(CP_ACP, 0, bytes.data(), int(bytes.size()), wide, 64);
  return std::u16string(wide, wide + (n > 0 ? n : 0));
}

TEST(AnsiCodePage, IsTheSystemsForTextAndSettingsFiles) {
  EXPECT_EQ(AnsiCodePage(), int(GetACP()));
  if (const char* expected = std::getenv("LX_EXPECT_ACP")) {
    EXPECT_EQ(AnsiCodePage(), std::atoi(expected));
  }

  const std::string bytes = "caf\xE9 \xC0";
  const std::u16string text = SystemDecoded(bytes);
  ASSERT_EQ(text.size(), bytes.size());
  EXPECT_EQ(AnsiToUtf16(bytes), text);
  bool used = true;
  EXPECT_EQ(Utf16ToAnsi(text, &used), bytes);
  EXPECT_FALSE(used);
  // One character that no single-byte code page of the system holds beside the others.
  Utf16ToAnsi(u"\u0416\u00E9\u4E00", &used);
  EXPECT_TRUE(used);

  const std::u16string file = TempPath(u"win_ansi.txt");
  WriteFileBytes(file, bytes);
  EXPECT_EQ(LoadTextFile(file, TTextEncoding::Ansi, false), text);

  const std::u16string ini = TempPath(u"win_ansi.ini");
  WriteFileBytes(ini, "[\\K]\r\nV=" + bytes + "\r\n");
  TIniSettingFile store(ini);
  store.OpenKey(u"\\K", false);
  EXPECT_EQ(store.ReadString(u"V"), text);
}

}  // namespace
}  // namespace lx
