// One round trip of the X-ref program list through a settings store, run on the INI store (both
// builds) and on the registry (under Wine). The store's open key is the list's key.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "common/settings_file.h"
#include "xref/dict.h"

namespace lx {

inline void RunDictListRoundTrip(TSettingFile& store, const std::u16string& dictsKey) {
  ASSERT_TRUE(store.OpenKey(dictsKey, true));
  TDictList list;
  auto keys =
      std::make_unique<TDict>(u"Keys Program", u"C:\\Dict\\dict.exe", u"C:\\Dict\\dict.exe");
  keys->Keys = u"{SLOW}{STARTPAUSE3}^v";
  list.Add(std::move(keys));
  auto dde = std::make_unique<TDict>(u"Book A\\B", u"C:\\Book\\book.exe", u"C:\\Book\\book.exe");
  dde->DDEService = u"DIC";
  dde->DDETopic = u"BOOK";
  dde->DDECommand = u"LOOKUP %s";
  list.Add(std::move(dde));
  list.Add(std::make_unique<TDict>(u"Web", u"http://example.invalid/?q=%s", u""));
  list.SaveToSettings(store);
  // The list's key is open again afterwards.
  EXPECT_EQ(u"\\" + store.GetCurrentPath(), dictsKey);

  // An entry's empty fields are deleted values; the name's "\" makes no nested key.
  ASSERT_TRUE(store.OpenKeyReadOnly(dictsKey + u"\\Web"));
  EXPECT_FALSE(store.ValueExists(u"Dict Exe Only"));
  EXPECT_FALSE(store.ValueExists(u"Dict keys"));
  EXPECT_EQ(store.ReadString(u"Dict Exe Name"), u"http://example.invalid/?q=%s");
  EXPECT_TRUE(store.KeyExists(dictsKey + u"\\Book A_B"));
  EXPECT_FALSE(store.KeyExists(dictsKey + u"\\Book A"));
  // A stored program file with switches loses them on reading, the space before them kept.
  ASSERT_TRUE(store.OpenKey(dictsKey + u"\\Keys Program", false));
  store.WriteString(u"Dict Exe Only", u"C:\\Dict\\dict.exe /u");
  ASSERT_TRUE(store.OpenKey(dictsKey, false));

  TDictList loaded;
  loaded.LoadFromSettings(store);
  EXPECT_EQ(u"\\" + store.GetCurrentPath(), dictsKey);
  ASSERT_EQ(loaded.Count(), 3u);
  int seen = 0;
  for (size_t i = 0; i < loaded.Count(); ++i) {
    const TDict& d = loaded[i];
    if (d.Name == u"Keys Program") {
      ++seen;
      EXPECT_EQ(d.KeyName, u"Keys Program");
      EXPECT_EQ(d.ExeOnly, u"C:\\Dict\\dict.exe ");
      EXPECT_EQ(d.ExeName, u"C:\\Dict\\dict.exe");
      EXPECT_EQ(d.Keys, u"{SLOW}{STARTPAUSE3}^v");
      EXPECT_TRUE(d.DDEService.empty());
    } else if (d.Name == u"Book A\\B") {
      ++seen;
      EXPECT_EQ(d.KeyName, u"Book A_B");
      EXPECT_EQ(d.DDEService, u"DIC");
      EXPECT_EQ(d.DDETopic, u"BOOK");
      EXPECT_EQ(d.DDECommand, u"LOOKUP %s");
    } else if (d.Name == u"Web") {
      ++seen;
      EXPECT_TRUE(d.IsWebLink());
      EXPECT_TRUE(d.ExeOnly.empty());
    }
  }
  EXPECT_EQ(seen, 3);

  // Saving again rewrites each entry's key whole: a value left over from before goes.
  ASSERT_TRUE(store.OpenKey(dictsKey + u"\\Web", false));
  store.WriteString(u"Dict keys", u"^v");
  ASSERT_TRUE(store.OpenKey(dictsKey, false));
  loaded.SaveToSettings(store);
  ASSERT_TRUE(store.OpenKeyReadOnly(dictsKey + u"\\Web"));
  EXPECT_FALSE(store.ValueExists(u"Dict keys"));
}

}  // namespace lx
