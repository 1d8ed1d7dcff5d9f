/*
 * Checks how a TDict becomes a line of text and back, how its folder, command and key name are
 * derived, and that a list survives an INI store. The text tests use objects in memory only. The
 * settings test runs the shared scenario, then reads the file through a second store, which cannot
 * see what the first one merely held in memory.
 */
#include "xref/dict.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "common/ini_settings.h"
#include "common/utf8.h"
#include "tests/test_support.h"
#include "tests/xref/dict_settings_scenario.h"

namespace lx {
namespace {

TEST(DictText, WebReferenceLineRoundTrips) {
  TDict d;
  d.Lang = u"en";
  d.Name = u"Example";
  d.Hidden = true;
  d.MinWidth = 600;
  d.ExeName = u"http://example.invalid/?w=%s";
  const std::u16string line = d.GetAsText();
  EXPECT_EQ(line, u"en|Example[H]|600|http://example.invalid/?w=%s");
  TDict back;
  back.SetAsText(line);
  EXPECT_EQ(back.Lang, u"en");
  EXPECT_EQ(back.Name, u"Example");
  EXPECT_TRUE(back.Hidden);
  EXPECT_EQ(back.MinWidth, 600);
  EXPECT_EQ(back.ExeName, d.ExeName);
  // Bars in the template belong to it.
  back.SetAsText(u"|Shown|0|http://x.invalid/a|b");
  EXPECT_FALSE(back.Hidden);
  EXPECT_EQ(back.Lang, u"");
  EXPECT_EQ(back.ExeName, u"http://x.invalid/a|b");
}

TEST(DictText, OldServerAddressAndShortOrBadLines) {
  TDict d;
  // Reading raises the address's lx=5 to lx=6; the 5 in lx5.pl stays.
  d.SetAsText(u"en|Old|300|http://s.invalid/lx5.pl?lx=5&w=%s");
  EXPECT_EQ(d.ExeName, u"http://s.invalid/lx5.pl?lx=6&w=%s");

  // Two bars: language and name; the width and template keep their values.
  d.SetAsText(u"fr|Court[H]|");
  EXPECT_EQ(d.Lang, u"fr");
  EXPECT_EQ(d.Name, u"Court");
  EXPECT_TRUE(d.Hidden);
  EXPECT_EQ(d.MinWidth, 300);
  EXPECT_EQ(d.ExeName, u"http://s.invalid/lx5.pl?lx=6&w=%s");
  // No bar at all: the language stays "fr", yet the hidden mark from the line before is gone.
  d.SetAsText(u"de");
  EXPECT_EQ(d.Lang, u"fr");
  EXPECT_FALSE(d.Hidden);

  // The width must be a number that fits an int: a word, an empty field and eleven digits each
  // throw, while the negative one below is kept.
  for (const char16_t* bad : {u"en|N|wide|t", u"en|N||t", u"en|N|99999999999|t"})
    EXPECT_THROW(d.SetAsText(bad), EConvertError) << Utf16ToUtf8(bad);
  d.SetAsText(u"en|N|-5|t");
  EXPECT_EQ(d.MinWidth, -5);
}

TEST(DictText, FolderCommandAndLinks) {
  TDict d(u"N", u"C:\\Dict||C:\\Dict\\d.exe -x", u"C:\\Dict\\d.exe");
  EXPECT_EQ(d.Folder(), u"C:\\Dict");
  EXPECT_EQ(d.Command(), u"C:\\Dict\\d.exe -x");
  EXPECT_FALSE(d.IsWebLink());
  d.ExeName = u"www.example.invalid/%s";
  EXPECT_EQ(d.Folder(), u"");
  EXPECT_TRUE(d.IsWebLink());
  EXPECT_EQ(UnquotePath(u"\"C:\\Program Files\\x.exe\" /u"), u"C:\\Program Files\\x.exe");
  EXPECT_EQ(UnquotePath(u"\"C:\\open"), u"C:\\open");
  EXPECT_EQ(UnquotePath(u"C:\\x.exe /u"), u"C:\\x.exe /u");
  EXPECT_EQ(UnquotePath(u""), u"");
}

TEST(DictText, KeyNamesAreSafeSubkeys) {
  TDict d(u"A\\B\\C", u"", u"");
  EXPECT_EQ(d.GetKeyName(), u"A_B_C");
  TDict none;
  EXPECT_EQ(none.GetKeyName(), u"_");
  TDict loaded(u"Name", u"", u"");
  // A stored key name wins over one built from Name.
  loaded.KeyName = u"Stored";
  EXPECT_EQ(loaded.GetKeyName(), u"Stored");
}

TEST(DictSettings, ListRoundTripsThroughTheIniStore) {
  const std::u16string file = TempPath(u"xref_dicts.ini");
  // A file from an earlier run would bring its old keys into the store.
  std::filesystem::remove(std::filesystem::path(Utf16ToUtf8(file)));
  const std::u16string key = u"\\Software\\Lexorin\\3\\Dicts";
  {
    TIniSettingFile ini(file);
    RunDictListRoundTrip(ini, key);
    ini.Close();
  }
  // What was written is read back by a new store over the file.
  TIniSettingFile again(file);
  ASSERT_TRUE(again.OpenKeyReadOnly(key));
  TDictList list;
  list.LoadFromSettings(again);
  EXPECT_EQ(list.Count(), 3u);
  EXPECT_GE(list.IndexOfName(u"Book A\\B"), 0);
}

}  // namespace
}  // namespace lx
