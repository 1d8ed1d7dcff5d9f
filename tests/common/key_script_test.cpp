#include "common/key_script.h"

#include <gtest/gtest.h>

#include <string>

#include "common/utf8.h"

namespace lx {
namespace {

// A US keyboard for the characters the tests type; its scan code of a key is the code + 1000.
class TFakeUsLayout : public IKeyboardLayout {
 public:
  std::optional<TCharKey> CharToKey(char16_t c) const override {
    if (c >= u'a' && c <= u'z') return TCharKey{uint8_t(c - u'a' + 'A'), 0};
    if (c >= u'A' && c <= u'Z') return TCharKey{uint8_t(c), 1};
    if (c >= u'0' && c <= u'9') return TCharKey{uint8_t(c), 0};
    switch (c) {
      case u' ':
        return TCharKey{32, 0};
      case u'+':
        return TCharKey{0xBB, 1};
      case u'=':
        return TCharKey{0xBB, 0};
      case u'~':
        return TCharKey{0xC0, 1};
      case u'{':
        return TCharKey{0xDB, 1};
      case u'}':
        return TCharKey{0xDD, 1};
      case u'^':
        return TCharKey{'6', 1};
      case u'@':
        return TCharKey{'2', 1};
      // A character typed with AltGr (Ctrl+Alt) on some layouts.
      case u'|':
        return TCharKey{0xDC, 6};
      default:
        return std::nullopt;
    }
  }
  uint16_t ScanCode(uint8_t vk) const override { return uint16_t(vk + 1000); }
};

// The events as text: one word per event, the code, "x" for an extended key, "d" or "u";
// batches apart by " | ".
std::string Describe(const TKeyScriptEvents& events) {
  std::string out;
  for (const TKeyBatch& batch : events.Batches) {
    if (!out.empty()) out += " | ";
    bool first = true;
    for (const TKeyEvent& e : batch) {
      if (!first) out += ' ';
      first = false;
      out += std::to_string(e.VKey);
      if (e.Extended) out += 'x';
      out += e.KeyUp ? 'u' : 'd';
    }
  }
  if (events.Failed) out += " !";
  return out;
}

std::string Events(std::u16string_view script, const THeldKeys& held = {}) {
  return Describe(BuildKeyScript(script, TFakeUsLayout(), held));
}

TEST(KeyScript, ScriptsGiveTheirEventsInBatches) {
  struct Case {
    const char16_t* script;
    const char* events;
  } cases[] = {
      // The scripts of the copy and paste of the desktop integration.
      {u"^{INS}", "17d 45xd 45xu 17u"},
      {u"+{INS}", "161d 45xd 45xu 161u"},
      // Upper case needs Shift from the layout; Alt stays on the first key only.
      {u"@EP{ENTER}", "18d 161d 69d 69u 161u 18u | 161d 80d 80u 161u | 13d 13u"},
      // The directives of the cross-references are names the table does not know.
      {u"{SLOW}{STARTPAUSE3}^v", "17d 86d 86u 17u"},
      {u"{+}{~}~", "161d 187d 187u 161u | 161d 192d 192u 161u | 13d 13u"},
      {u"{{}{}}{^}{@}",
       "161d 219d 219u 161u | 161d 221d 221u 161u | 161d 54d 54u 161u | "
       "161d 50d 50u 161u"},
      // An empty name sends nothing; the brace after it is a character.
      {u"{}}", "161d 221d 221u 161u"},
      {u"{enter}{Tab}{f12}", "13d 13u | 9d 9u | 123d 123u"},
      {u"{PGUP}{pagedown}{END}{HOME}{LEFT}{UP}{RIGHT}{DOWN}{DEL}",
       "33xd 33xu | 34xd 34xu | 35xd 35xu | 36xd 36xu | 37xd 37xu | 38xd 38xu | 39xd 39xu | "
       "40xd 40xu | 46xd 46xu"},
      {u"^@x", "18d 17d 88d 88u 17u 18u"},
      // Modifiers apply to Enter too, and lapse after one key.
      {u"^~a", "17d 13d 13u 17u | 65d 65u"},
      {u"^+", ""},
      {u"", ""},
      // Ctrl suppresses Shift, and the suppressed Shift does not shift the key after.
      {u"^+ab", "17d 65d 65u 17u | 66d 66u"},
      {u"^A", "17d 65d 65u 17u"},
      // Ctrl and Alt from the layout.
      {u"|", "18d 17d 220d 220u 17u 18u"},
      // What the layout cannot type sends nothing and drops its modifiers.
      {u"^\u00e9a", "65d 65u"},
      {u"{NOSUCHKEY}a", "65d 65u"},
      // Twelve characters are the longest name; one more ends the script.
      {u"a{ABCDEFGHIJKL}b", "65d 65u | 66d 66u"},
      {u"a{ABCDEFGHIJKLM}b", "65d 65u !"},
      {u"a{STARTPAUSE100}b", "65d 65u !"},
      // A script that ends inside a name sends none of it.
      {u"a{F12", "65d 65u !"},
      {u"a{", "65d 65u !"},
  };
  for (const Case& c : cases) EXPECT_EQ(Events(c.script), c.events) << Utf16ToUtf8(c.script);
}

TEST(KeyScript, HeldModifiersAreReleasedBeforeTheFirstKeyOnly) {
  THeldKeys held;
  held.set(160);  // left Shift
  held.set(162);  // left Ctrl
  held.set(165);  // right Alt
  held.set(65);   // not a modifier
  EXPECT_EQ(Events(u"^{INS}b", held), "160u 165u 162u 17d 45xd 45xu 17u | 66d 66u");
  held.reset();
  held.set(161);
  held.set(164);
  held.set(163);
  EXPECT_EQ(Events(u"x", held), "161u 164u 163u 88d 88u");
}

TEST(KeyScript, EventsCarryTheLayoutsScanCodes) {
  const TKeyScriptEvents events = BuildKeyScript(u"+{DEL}", TFakeUsLayout(), {});
  ASSERT_EQ(events.Batches.size(), 1u);
  const TKeyBatch want = {{161, 1161, false, false},
                          {46, 1046, true, false},
                          {46, 1046, true, true},
                          {161, 1161, false, true}};
  EXPECT_EQ(events.Batches[0], want);
}

TEST(KeyScript, KeyNamesCoverThirtyKeys) {
  uint8_t vk = 0;
  std::vector<bool> seen(256);
  int keys = 0;
  for (const TKeyDef& def : KeyDefs) {
    ASSERT_TRUE(KeyNameToVKey(U(def.Name), vk)) << def.Name;
    EXPECT_EQ(vk, def.VKey);
    if (!seen[vk]) ++keys;
    seen[vk] = true;
  }
  EXPECT_EQ(keys, 30);
  EXPECT_TRUE(KeyNameToVKey(u"bksp", vk));
  EXPECT_EQ(vk, 8);
  EXPECT_FALSE(KeyNameToVKey(u"F13", vk));
  EXPECT_FALSE(KeyNameToVKey(u"", vk));
}

TEST(KeyScript, EscapedTextTypesAsItself) {
  const std::u16string word = u"a+b^c@d~e{f}g";
  const std::u16string escaped = EscapeKeyScriptText(word);
  EXPECT_EQ(escaped, u"a{+}b{^}c{@}d{~}e{{}f{}}g");
  // The escaped text gives the same keys as typing each character on its own.
  std::string each;
  for (char16_t c : word) {
    const std::string one = Events(EscapeKeyScriptText(std::u16string(1, c)));
    each += (each.empty() ? "" : " | ") + one;
  }
  EXPECT_EQ(Events(escaped), each);
  EXPECT_EQ(each.find("17d"), std::string::npos);
  EXPECT_EQ(each.find("13d"), std::string::npos);
}

}  // namespace
}  // namespace lx
