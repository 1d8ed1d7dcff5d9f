// The main window's settings table over the INI store: what each guard gives for missing or bad
// values, the placement clamps, the install values, what a full and a partial save write, the
// X-ref subkey's re-detection, and the shared settings.ini document of portable mode.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "common/ini_settings.h"
#include "common/stream.h"
#include "common/utf8.h"
#include "mainwindow/main_settings.h"
#include "mainwindow/setting_data.h"
#include "tests/test_support.h"

namespace lx {
namespace {

const std::u16string kKey = u"\\Software\\Lexorin\\3";

struct TValue {
  const char16_t* name;
  const char16_t* text;  // as the INI file holds it
};

// A fresh store whose settings key holds exactly these values.
std::unique_ptr<TIniSettingFile> StoreWith(const std::u16string& file,
                                           const std::vector<TValue>& values) {
  std::remove(Utf16ToUtf8(file).c_str());
  auto store = std::make_unique<TIniSettingFile>(file);
  store->OpenKey(kKey, true);
  for (const TValue& v : values) store->WriteString(v.name, v.text);
  return store;
}

// A complete placement block, so that each case changes only what it names.
std::vector<TValue> FullBlock() {
  return {{u"Font Size", u"12"}, {u"Ext Index", u"1"},  {u"Font Name", u"Tahoma"},
          {u"Match Speech Part", u"0"}, {u"Show Derived", u"0"}, {u"Lookup clipboard", u"1"},
          {u"Stay on Top", u"1"}, {u"DefHeight", u"150"}, {u"Max", u"0"},
          {u"Height", u"500"}, {u"Width", u"600"}, {u"Top", u"40"},  {u"Left", u"30"}};
}

std::vector<TValue> Without(std::vector<TValue> values, std::u16string_view name) {
  std::erase_if(values, [&](const TValue& v) { return name == v.name; });
  return values;
}

std::vector<TValue> With(std::vector<TValue> values, TValue value) {
  values = Without(std::move(values), value.name);
  values.push_back(value);
  return values;
}

TLoadContextValues Context() {
  TLoadContextValues c;
  c.Screen = {1024, 768};
  c.DatabaseFolder = u"D:\\dict\\";
  return c;
}

TEST(MainSettings, PlacementBlockAndItsGuards) {
  const std::u16string file = TempPath(u"main_settings_block.ini");
  {
    TMainSettings s;
    auto store = StoreWith(file, FullBlock());
    TLoadOutcome out = ReadMainSettings(*store, Context(), s);
    EXPECT_FALSE(out.CentreWindow);
    EXPECT_EQ(s.FontName, u"Tahoma");
    EXPECT_EQ(s.FontSize, 12);
    EXPECT_FALSE(s.MatchSpeechPart);
    EXPECT_FALSE(s.ShowDerived);
    EXPECT_TRUE(s.LookupClipboardOnStart);
    EXPECT_TRUE(s.StayOnTop);
    EXPECT_EQ(s.StoredDefHeight, 150);
    EXPECT_FALSE(out.Maximize);
    EXPECT_EQ(s.StoredLeft, 30);
    EXPECT_EQ(s.StoredTop, 40);
    EXPECT_EQ(s.StoredWidth, 600);
    EXPECT_EQ(s.StoredHeight, 500);
  }
  {
    // A missing "Height" ends the block: no placement, the window centred.
    TMainSettings s;
    auto store = StoreWith(file, Without(FullBlock(), u"Height"));
    TLoadOutcome out = ReadMainSettings(*store, Context(), s);
    EXPECT_TRUE(out.CentreWindow);
    EXPECT_EQ(s.StoredLeft, 0);
    EXPECT_TRUE(s.StayOnTop);  // read before the failure
  }
  {
    // "Max" absent alone does not end the block.
    TMainSettings s;
    auto store = StoreWith(file, Without(FullBlock(), u"Max"));
    TLoadOutcome out = ReadMainSettings(*store, Context(), s);
    EXPECT_FALSE(out.CentreWindow);
    EXPECT_EQ(s.StoredLeft, 30);
  }
  {
    // Values with their own guard take their defaults; the block goes on.
    TMainSettings s;
    auto store = StoreWith(file, With(With(FullBlock(), {u"Font Size", u"big"}),
                                      {u"Show Derived", u""}));
    TLoadOutcome out = ReadMainSettings(*store, Context(), s);
    EXPECT_FALSE(out.CentreWindow);
    EXPECT_EQ(s.FontSize, 10);
    EXPECT_TRUE(s.ShowDerived);
  }
  {
    // The resident process keeps "Lookup clipboard" to itself.
    TMainSettings s;
    TLoadContextValues c = Context();
    c.ResidentMode = true;
    auto store = StoreWith(file, FullBlock());
    ReadMainSettings(*store, c, s);
    EXPECT_FALSE(s.LookupClipboardOnStart);
  }
  {
    // An empty store: the block ends at "Match Speech Part", after the font.
    TMainSettings s;
    auto store = StoreWith(file, {});
    TLoadOutcome out = ReadMainSettings(*store, Context(), s);
    EXPECT_TRUE(out.CentreWindow);
    EXPECT_TRUE(out.FontRead);
    EXPECT_EQ(s.FontName, u"Arial");
    EXPECT_EQ(s.FontSize, 10);
    EXPECT_TRUE(s.MatchSpeechPart);
  }
}

TEST(MainSettings, FontRules) {
  struct Case {
    const char16_t* name;
    int size;
    const char16_t* wantName;
    int wantSize;
  } cases[] = {
      {u"Tahoma", 6, u"Tahoma", 8},   {u"Tahoma", 8, u"Tahoma", 8},
      {u"", 6, u"Arial", 10},         {u"", 14, u"Arial", 14},
      {u"Verdana", 11, u"Verdana", 11},
      {u"Tahoma", 72, u"Tahoma", 72},  {u"Tahoma", 73, u"Tahoma", 10},
      {u"Tahoma", 2000000000, u"Tahoma", 10}, {u"", 2147483647, u"Arial", 10},
  };
  for (const Case& c : cases) {
    TFontChoice f = StoredFontChoice(c.name, c.size);
    EXPECT_EQ(f.Name, c.wantName) << c.size;
    EXPECT_EQ(f.Size, c.wantSize) << Utf16ToUtf8(c.name) << " " << c.size;
  }
}

TEST(MainSettings, PlacementIsClampedToTheScreen) {
  struct Case {
    int left, top, width, height;
    int wantLeft, wantTop, wantWidth, wantHeight;
  } cases[] = {
      {30, 40, 600, 500, 30, 40, 600, 500},
      {100, 50, 1500, 500, 0, 50, 1024, 500},  // wider than the screen
      {800, 600, 400, 300, 624, 468, 400, 300},  // right and bottom edges off the screen
      {-20, -5, 400, 300, 0, 0, 400, 300},
      {10, 10, 400, 2000, 10, 0, 400, 768},
      // Any stored value, the extremes too, without overflow.
      {30, 40, INT32_MIN, INT32_MIN, 30, 40, 0, 0},
      {INT32_MIN, INT32_MIN, 600, 500, 0, 0, 600, 500},
      {INT32_MAX, INT32_MAX, INT32_MAX, INT32_MAX, 0, 0, 1024, 768},
      {INT32_MAX, 40, -5, 500, 1024, 40, 0, 500},
  };
  for (const Case& c : cases) {
    int l = c.left, t = c.top, w = c.width, h = c.height;
    ClampPlacement({1024, 768}, l, t, w, h);
    EXPECT_EQ(l, c.wantLeft) << c.left << "," << c.top;
    EXPECT_EQ(t, c.wantTop) << c.left << "," << c.top;
    EXPECT_EQ(w, c.wantWidth);
    EXPECT_EQ(h, c.wantHeight);
  }

  // Read from the file: the definitions panel fits in the window too.
  TMainSettings s;
  auto store = StoreWith(TempPath(u"main_settings_extremes.ini"),
                         With(With(FullBlock(), {u"Width", u"-2147483648"}),
                              {u"DefHeight", u"2147483647"}));
  EXPECT_FALSE(ReadMainSettings(*store, Context(), s).CentreWindow);
  EXPECT_EQ(s.StoredWidth, 0);
  EXPECT_EQ(s.StoredLeft, 30);
  EXPECT_EQ(s.StoredDefHeight, 500);
}

TEST(MainSettings, GroupsAndOwnDefaults) {
  const std::u16string file = TempPath(u"main_settings_groups.ini");
  {
    // One bad value of the display group gives the whole group its defaults.
    TMainSettings s;
    auto store = StoreWith(file, {{u"Show usage", u"0"}, {u"Show pron", u"0"},
                                  {u"Hide vulgar", u"x"}});
    ReadMainSettings(*store, Context(), s);
    EXPECT_TRUE(s.ShowExamples);
    EXPECT_TRUE(s.ShowPron);
    EXPECT_TRUE(s.HideVulgar);
  }
  {
    TMainSettings s;
    auto store = StoreWith(file, {{u"Show usage", u"0"}, {u"Show pron", u"1"},
                                  {u"Hide vulgar", u"2"}, {u"Hints", u"6"},
                                  {u"Basic bold", u"0"}, {u"English", u"2"}});
    ReadMainSettings(*store, Context(), s);
    EXPECT_FALSE(s.ShowExamples);
    EXPECT_TRUE(s.ShowPron);
    EXPECT_FALSE(s.HideVulgar);  // only 1 is on
    EXPECT_EQ(s.HintsFlags, 6);
    EXPECT_FALSE(s.BoldBasic);
    EXPECT_EQ(s.EnglishVariety, 2);
    EXPECT_EQ(s.RegionMode, 0);
  }
  {
    // Missing "Hints": the tip flags stay and bold basic words come on despite "Basic bold" 0.
    TMainSettings s;
    auto store = StoreWith(file, {{u"Basic bold", u"0"}});
    ReadMainSettings(*store, Context(), s);
    EXPECT_EQ(s.HintsFlags, 0);
    EXPECT_TRUE(s.BoldBasic);
  }
  {
    // "English" missing under an install that says 3: variety 3, and "Show opt" 0.
    TMainSettings s;
    TLoadContextValues c = Context();
    c.InstallEnglish = 3;
    auto store = StoreWith(file, {});
    ReadMainSettings(*store, c, s);
    EXPECT_EQ(s.EnglishVariety, 3);
    EXPECT_EQ(s.RegionMode, 0);
    // International English shows the locale labels.
    TMainSettings t;
    auto empty = StoreWith(file, {});
    ReadMainSettings(*empty, Context(), t);
    EXPECT_EQ(t.EnglishVariety, 0);
    EXPECT_EQ(t.RegionMode, 1);
  }
  {
    // Values beyond the varieties and locale modes count as missing.
    TMainSettings s;
    TLoadContextValues c = Context();
    c.InstallEnglish = 2;
    auto store = StoreWith(file, {{u"English", u"12"}, {u"Show opt", u"-1"}});
    ReadMainSettings(*store, c, s);
    EXPECT_EQ(s.EnglishVariety, 2);
    EXPECT_EQ(s.RegionMode, 0);
  }
  {
    // Strings, dates and counts.
    TMainSettings s;
    auto store = StoreWith(file, {{u"Web messages", u"0"}, {u"Basic English", u"Globish"},
                                  {u"Usage6", u"45000.5"}, {u"Base6", u"44000"},
                                  {u"Msg", u"m7"}, {u"NumCols", u"3"}, {u"Get sel text", u"0"}});
    ReadMainSettings(*store, Context(), s);
    EXPECT_FALSE(s.WebMessages);
    EXPECT_EQ(s.BasicEnglish, u"Globish");
    EXPECT_DOUBLE_EQ(s.WebRefsDate, 45000.5);
    EXPECT_DOUBLE_EQ(s.UpdateBaseDate, 44000);
    EXPECT_EQ(s.ServerMsgId, u"m7");
    EXPECT_EQ(s.NumCols, 3);
    EXPECT_FALSE(s.GetSelTextOnClick);
    EXPECT_EQ(s.SoundFolder, u"D:\\dict\\WyabdcRealPeopleTTS");
  }
  {
    // "Msg" counts only after a download; "Web messages" is on only for "1".
    TMainSettings s;
    auto store = StoreWith(file, {{u"Msg", u"m7"}, {u"Web messages", u"1"},
                                  {u"Sound files", u"E:\\rec"}, {u"NumCols", u"two"}});
    ReadMainSettings(*store, Context(), s);
    EXPECT_EQ(s.ServerMsgId, u"");
    EXPECT_TRUE(s.WebMessages);
    EXPECT_EQ(s.SoundFolder, u"E:\\rec");
    EXPECT_EQ(s.NumCols, 1);
    EXPECT_TRUE(s.GetSelTextOnClick);
  }
}

TEST(MainSettings, ExternalDictionaryOrderAndWebLines) {
  const std::u16string file = TempPath(u"main_settings_ext.ini");
  TMainSettings s;
  s.ExtList = {{u"A"}, {u"B"}, {u"C"}, {u"D"}};
  auto store = StoreWith(file, {{u"ext dicts", u"3"}, {u"ext0", u"C[H]"}, {u"ext1", u"Gone"},
                                {u"ext2", u"A"}, {u"webs", u"3"}, {u"web0", u"one"},
                                {u"web1", u"two"}, {u"web2", u"three"}});
  ReadMainSettings(*store, Context(), s);
  ASSERT_EQ(s.ExtList.size(), 4u);
  EXPECT_EQ(s.ExtList[0].Name, u"C");
  EXPECT_TRUE(s.ExtList[0].Hidden);
  EXPECT_EQ(s.ExtList[1].Name, u"A");
  EXPECT_FALSE(s.ExtList[1].Hidden);
  EXPECT_EQ(s.ExtList[2].Name, u"B");
  EXPECT_EQ(s.ExtList[3].Name, u"D");
  EXPECT_EQ(s.WebList, (std::vector<std::u16string>{u"one", u"two", u"three"}));

  // A count without its lines keeps what was read.
  TMainSettings t;
  auto bad = StoreWith(file, {{u"webs", u"x"}});
  ReadMainSettings(*bad, Context(), t);
  EXPECT_TRUE(t.WebList.empty());
}

// A damaged count stops at the first numbered line missing, so a huge one cannot stall start-up.
TEST(MainSettings, NumberedLinesEndAtTheFirstGap) {
  const std::u16string file = TempPath(u"main_settings_counts.ini");
  struct Case {
    const char16_t* count;
    std::vector<TValue> lines;
    std::vector<std::u16string> wantWebs;
    std::vector<std::u16string> wantExt;  // the order of A, B, C after reading
  } cases[] = {
      {u"2147483647", {{u"web0", u"one"}, {u"ext0", u"C"}}, {u"one"}, {u"C", u"A", u"B"}},
      {u"2000000000", {}, {}, {u"A", u"B", u"C"}},
      {u"5",
       {{u"web0", u"one"}, {u"web2", u"three"}, {u"ext0", u"B"}, {u"ext2", u"C"}},
       {u"one"},
       {u"B", u"A", u"C"}},
      {u"-3", {{u"web0", u"one"}, {u"ext0", u"C"}}, {}, {u"A", u"B", u"C"}},
  };
  for (const Case& c : cases) {
    std::vector<TValue> values = c.lines;
    values.push_back({u"webs", c.count});
    values.push_back({u"ext dicts", c.count});
    TMainSettings s;
    s.ExtList = {{u"A"}, {u"B"}, {u"C"}};
    auto store = StoreWith(file, values);
    ReadMainSettings(*store, Context(), s);
    EXPECT_EQ(s.WebList, c.wantWebs) << Utf16ToUtf8(c.count);
    std::vector<std::u16string> ext;
    for (const TExtDictEntry& e : s.ExtList) ext.push_back(e.Name);
    EXPECT_EQ(ext, c.wantExt) << Utf16ToUtf8(c.count);
  }
}

TEST(MainSettings, InstallValues) {
  const std::u16string file = TempPath(u"main_settings_install.ini");
  struct Case {
    std::vector<TValue> values;
    const char16_t* wantFile;
    int wantEnglish;
  } cases[] = {
      {{}, u"C:\\prog\\lexo.lx6", 9},
      {{{u"Database File", u"D:\\d\\lexo.lx3"}, {u"English", u"3"}}, u"D:\\d\\lexo.lx6", 3},
      {{{u"Database File", u"D:\\d\\lexo.LX3"}}, u"D:\\d\\lexo.LX3", 9},
      {{{u"Database File", u"D:\\d.lx3\\lexo"}, {u"English", u"x"}}, u"D:\\d.lx3\\lexo", 9},
      {{{u"English", u"300"}}, u"C:\\prog\\lexo.lx6", 9},
  };
  for (const Case& c : cases) {
    TMainSettings s;
    s.ExtList = {{u"A"}};
    uint8_t english = 9;
    auto store = StoreWith(file, c.values);
    ReadInstallValues(*store, u"C:\\prog\\", s, english);
    EXPECT_EQ(s.DatabaseFile, c.wantFile);
    EXPECT_EQ(english, c.wantEnglish);
    EXPECT_TRUE(s.ExtList.empty());
  }
  TMainSettings s;
  uint8_t english = 0;
  auto store = StoreWith(file, {{u"Sound files", u"S"}, {u"Basic English", u"B.txt"}});
  ReadInstallValues(*store, u"C:\\prog\\", s, english);
  EXPECT_EQ(s.SoundFolder, u"S");
  EXPECT_EQ(s.BasicEnglish, u"B.txt");
}

std::vector<std::u16string> ValueNames(TSettingFile& store) {
  store.OpenKey(kKey, false);
  return store.GetValueNames();
}

TEST(MainSettings, SavesAndReadsBack) {
  const std::u16string file = TempPath(u"main_settings_save.ini");
  auto store = StoreWith(file, {{u"Web messages", u"1"}});
  TMainSettings s;
  s.HintsFlags = 5;
  s.GetSelTextOnClick = false;
  s.LookupClipboardOnStart = true;
  s.ShowExamples = false;
  s.EnglishVariety = 2;
  s.RegionMode = 2;
  s.HideVulgar = false;
  s.DatabaseFile = u"D:\\lexo.lx6";
  s.FontName = u"Tahoma";
  s.FontSize = 13;
  s.StayOnTop = true;
  s.BasicEnglish = u"Globish";
  s.NumCols = 2;
  s.WebList = {u"w0", u"w1"};
  s.ServerMsgId = u"m1";
  s.WebRefsDate = 45001.25;
  TSaveContextValues c;
  c.Left = 30;
  c.Top = 40;
  c.Width = 600;
  c.Height = 500;
  c.DefHeight = 150;
  c.Now = 45002.5;
  WriteMainSettings(*store, c, true, s);
  // The first save sets the update reminder's base date.
  EXPECT_DOUBLE_EQ(s.UpdateBaseDate, 45002.5);
  EXPECT_FALSE(store->ValueExists(u"Web messages"));
  EXPECT_FALSE(store->ValueExists(u"Ext Index"));  // no external dictionaries
  EXPECT_EQ(store->ReadString(u"Stay On Top"), u"1");
  store->Close();

  auto again = std::make_unique<TIniSettingFile>(file);
  again->OpenKey(kKey, false);
  TMainSettings r;
  TLoadOutcome out = ReadMainSettings(*again, Context(), r);
  EXPECT_FALSE(out.CentreWindow);
  EXPECT_EQ(r.HintsFlags, 5);
  EXPECT_FALSE(r.GetSelTextOnClick);
  EXPECT_TRUE(r.LookupClipboardOnStart);
  EXPECT_FALSE(r.ShowExamples);
  EXPECT_EQ(r.EnglishVariety, 2);
  EXPECT_EQ(r.RegionMode, 2);
  EXPECT_FALSE(r.HideVulgar);
  EXPECT_EQ(r.FontName, u"Tahoma");
  EXPECT_EQ(r.FontSize, 13);
  EXPECT_TRUE(r.StayOnTop);
  EXPECT_EQ(r.BasicEnglish, u"Globish");
  EXPECT_EQ(r.NumCols, 2);
  EXPECT_EQ(r.WebList, s.WebList);
  EXPECT_EQ(r.ServerMsgId, u"m1");
  EXPECT_DOUBLE_EQ(r.WebRefsDate, 45001.25);
  EXPECT_DOUBLE_EQ(r.UpdateBaseDate, 45002.5);
  EXPECT_EQ(r.StoredLeft, 30);
  EXPECT_EQ(r.StoredHeight, 500);
  EXPECT_EQ(r.StoredDefHeight, 150);
  EXPECT_EQ(again->ReadString(u"Database File"), u"D:\\lexo.lx6");
}

TEST(MainSettings, PartialAndPortableSaves) {
  const std::u16string file = TempPath(u"main_settings_partial.ini");
  {
    auto store = StoreWith(file, {});
    TMainSettings s;
    s.UpdateBaseDate = 44000;
    TSaveContextValues c;
    c.Maximized = true;
    c.DefHeight = 90;
    WriteMainSettings(*store, c, false, s);
    auto names = ValueNames(*store);
    std::sort(names.begin(), names.end());
    // The marker of the created key, the tip flags and the window values.
    EXPECT_EQ(names, (std::vector<std::u16string>{u"DefHeight", u"Exist", u"Hints", u"Max",
                                                  u"Usage6"}));
  }
  {
    auto store = StoreWith(file, {});
    TMainSettings s;
    s.ExtList = {{u"A", true}, {u"B"}};
    s.WebList = {u"placeholder"};
    TSaveContextValues c;
    c.Portable = true;
    c.PlaceholderWebList = true;
    WriteMainSettings(*store, c, true, s);
    EXPECT_FALSE(store->ValueExists(u"Database File"));
    EXPECT_EQ(store->ReadInteger(u"webs"), 0);
    EXPECT_FALSE(store->ValueExists(u"web0"));
    EXPECT_EQ(store->ReadInteger(u"Ext Index"), 1);
    EXPECT_EQ(store->ReadString(u"ext0"), u"A[H]");
    EXPECT_EQ(store->ReadString(u"ext1"), u"B");
  }
}

TEST(MainSettings, XRefSubkeyIsDetectedOnFirstRunAndOnAnotherComputer) {
  const std::u16string file = TempPath(u"main_settings_xref.ini");
  int detections = 0;
  auto detect = [&](TSettingFile& store) {
    ++detections;
    store.WriteString(u"Prog", u"found");
  };
  auto store = StoreWith(file, {});
  // First run: detected into a created subkey.
  EXPECT_TRUE(OpenXRefSubkey(*store, kKey, u"Dicts", true, u"PC-1", u"", detect));
  EXPECT_EQ(store->GetCurrentPath(), u"Software\\Lexorin\\3\\Dicts");
  EXPECT_EQ(store->ReadString(u"Prog"), u"found");
  store->OpenKey(kKey, false);
  EXPECT_EQ(store->ReadString(u"ProdID"), u"PC-1");
  // The same computer: the subkey is read as it is.
  EXPECT_FALSE(OpenXRefSubkey(*store, kKey, u"Dicts", true, u"PC-1", u"PC-1", detect));
  EXPECT_EQ(detections, 1);
  // Another computer: detected again, the new identity stored.
  store->OpenKey(kKey, false);
  EXPECT_TRUE(OpenXRefSubkey(*store, kKey, u"Dicts", true, u"PC-2", u"PC-1", detect));
  store->OpenKey(kKey, false);
  EXPECT_EQ(store->ReadString(u"ProdID"), u"PC-2");
  // Not portable: the identity does not matter, and a failing detection is ignored.
  store->OpenKey(kKey, false);
  EXPECT_FALSE(OpenXRefSubkey(*store, kKey, u"Dicts", false, u"PC-3", u"", detect));
  auto failing = [](TSettingFile&) { throw ESettingError("no"); };
  EXPECT_TRUE(OpenXRefSubkey(*store, kKey, u"Other", false, u"", u"", failing));
  EXPECT_EQ(store->GetCurrentPath(), u"Software\\Lexorin\\3\\Other");
}

}  // namespace
}  // namespace lx
