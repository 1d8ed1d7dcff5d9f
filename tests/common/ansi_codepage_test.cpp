// Text files and settings files without a byte-order mark are in the system's ANSI code page:
// 1252 by our own tables, any other through the platform. Here a stand-in platform whose code
// page is a small Cyrillic one (bytes C0-FF are U+0410-U+044F, as in 1251).
#include <gtest/gtest.h>

#include "common/codepage.h"
#include "common/ini_settings.h"
#include "common/text_file.h"
#include "common/utf8.h"
#include "tests/test_support.h"

namespace lx {
namespace {

int g_decodes = 0;

int Cyrillic() { return 1251; }

bool DecodeCyrillic(std::string_view bytes, int codePage, std::u16string& text) {
  ++g_decodes;
  if (codePage != 1251) return false;
  text.clear();
  for (char b : bytes) {
    const auto u = static_cast<unsigned char>(b);
    text += u >= 0xC0 ? char16_t(0x410 + (u - 0xC0)) : u < 0x80 ? char16_t(u) : u'?';
  }
  return true;
}

bool EncodeCyrillic(std::u16string_view text, int codePage, std::string& bytes,
                    bool& usedDefault) {
  if (codePage != 1251) return false;
  bytes.clear();
  usedDefault = false;
  for (char16_t c : text) {
    if (c < 0x80) {
      bytes += char(c);
    } else if (c >= 0x410 && c <= 0x44F) {
      bytes += char(0xC0 + (c - 0x410));
    } else {
      bytes += '?';
      usedDefault = true;
    }
  }
  return true;
}

struct TCyrillicSystem {
  TCyrillicSystem()
      : saved(SetCodePageHooks({nullptr, &Cyrillic, &DecodeCyrillic, &EncodeCyrillic})) {}
  ~TCyrillicSystem() { SetCodePageHooks(saved); }
  TCodePageHooks saved;
};

TEST(AnsiCodePage, IsThe1252OfOurTablesWithoutAPlatform) {
  const TCodePageHooks saved = SetCodePageHooks({});
  EXPECT_EQ(AnsiCodePage(), 1252);
  EXPECT_EQ(AnsiToUtf16("caf\xE9\x80"), u"caf\u00E9\u20AC");
  bool used = true;
  EXPECT_EQ(Utf16ToAnsi(u"\u00E9\u20AC", &used), "\xE9\x80");
  EXPECT_FALSE(used);
  EXPECT_EQ(Utf16ToAnsi(u"\u0416", &used), "?");
  EXPECT_TRUE(used);
  SetCodePageHooks(saved);
}

TEST(AnsiCodePage, TextFilesAndSettingsFollowTheSystemsCodePage) {
  TCyrillicSystem system;
  g_decodes = 0;
  EXPECT_EQ(AnsiToUtf16("\xC0\xE9"), u"\u0410\u0439");
  EXPECT_EQ(g_decodes, 1);
  bool used = true;
  EXPECT_EQ(Utf16ToAnsi(u"\u0410\u0439", &used), "\xC0\xE9");
  EXPECT_FALSE(used);

  const std::u16string text = TempPath(u"ansi_cyrillic.txt");
  WriteFileBytes(text, "\xEF\xE5\xF1\r\n");
  EXPECT_EQ(LoadTextFile(text, TTextEncoding::Ansi, true), u"\u043F\u0435\u0441");
  SaveTextFile(text, u"\u0434\u043E\u043C \u00E9");
  EXPECT_EQ(ReadFileBytes(text), "\xE4\xEE\xEC ?");

  // A settings file stays in the code page while it can, and becomes UTF-8 when it cannot.
  const std::u16string ini = TempPath(u"ansi_cyrillic.ini");
  WriteFileBytes(ini, "[\\K]\r\nV=\xE4\xEE\xEC\r\n");
  {
    TIniSettingFile store(ini);
    store.OpenKey(u"\\K", false);
    EXPECT_EQ(store.ReadString(u"V"), u"\u0434\u043E\u043C");
    store.WriteString(u"W", u"\u043A\u043E\u0442");
  }
  EXPECT_EQ(ReadFileBytes(ini), "[\\K]\r\nV=\xE4\xEE\xEC\r\nW=\xEA\xEE\xF2\r\n");
  {
    TIniSettingFile store(ini);
    store.OpenKey(u"\\K", false);
    store.WriteString(u"W", u"caf\u00E9");
  }
  EXPECT_EQ(ReadFileBytes(ini), "\xEF\xBB\xBF[\\K]\r\nV=" + Utf16ToUtf8(u"\u0434\u043E\u043C") +
                              "\r\nW=caf\xC3\xA9\r\n");
}

}  // namespace
}  // namespace lx
