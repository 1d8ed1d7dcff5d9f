// The decisions of the preferences, hot-key and tip dialogs as tables: the English variety map,
// the start-with-Windows value, the hot key's conversion and its fallback letters, the mouse hot
// key's choices, the tip layout, the speech button's order and the recording files.
#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "common/ini_settings.h"
#include "common/utf8.h"
#include "mainwindow/hot_key_rules.h"
#include "mainwindow/preference_rules.h"
#include "mainwindow/tip_rules.h"
#include "tests/test_support.h"

namespace lx {
namespace {

// Feeds the decision functions tables of inputs and compares the answers, so no dialog has to open
// and no hot key is really registered. The table tests walk a local array in one loop and name the
// failing row with a trace or a streamed value. The hot-key fallback reaches its registration
// through a callback, which lets a test choose which combinations are refused. The tests share no
// state; only the hot-key settings test touches the disk, writing an INI file and reading it back.
TEST(PreferenceRules, EveryVarietyButTheUKHasItsOwnItemAndComesBackFromIt) {
  const int items[] = {0, 3, 1, 4, kNoEnglishItem, 2, 5, 6, 7, 8};
  std::set<int> seen;
  for (int v = 0; v <= 9; ++v) {
    SCOPED_TRACE(v);
    EXPECT_EQ(EnglishVarietyItem(v), items[v]);
    // Variety 4 has no item, so the way back from it depends on the fallback argument and is
    // checked after the loop.
    if (items[v] == kNoEnglishItem) continue;
    // The insert reports false for a repeated item; two varieties on one item could not be told
    // apart on the way back.
    EXPECT_TRUE(seen.insert(items[v]).second);
    // The second argument is the variety to keep when the item gives none. It is 4 here, a value
    // this line is never reached with, so a lookup that merely fell back would fail the
    // comparison.
    EXPECT_EQ(EnglishVarietyForItem(items[v], 4), v);
  }
  // The UK shows no item, and OK with no item keeps it; so does an item the group lacks.
  EXPECT_EQ(EnglishVarietyForItem(kNoEnglishItem, 4), 4);
  // Items run from 0 to 8, so 9 is the first one past the end and the current variety, 6, comes
  // back.
  EXPECT_EQ(EnglishVarietyForItem(9, 6), 6);
  EXPECT_EQ(EnglishVarietyItem(10), kNoEnglishItem);
  EXPECT_EQ(EnglishVarietyItem(-1), kNoEnglishItem);
}

// A first argument of 0 gives mode 1 from either starting mode; with 3 or 1 the mode passed in
// comes back unchanged.
TEST(PreferenceRules, InternationalFlagsTheOtherLocales) {
  EXPECT_EQ(RegionModeAfterEnglishClick(0, 0), 1);
  EXPECT_EQ(RegionModeAfterEnglishClick(0, 2), 1);
  EXPECT_EQ(RegionModeAfterEnglishClick(3, 0), 0);
  EXPECT_EQ(RegionModeAfterEnglishClick(1, 2), 2);
}

// A portable copy is never editable, even when the machine's key can be written. Otherwise admin
// alone picks the machine root: a user who could write there still gets the other root. An admin
// without write access sees the machine's value but cannot edit it, and the label says why.
TEST(PreferenceRules, WhereTheStartupValueLivesAndWhoMayChangeIt) {
  struct Case {
    bool portable, admin, canWriteMachine;
    bool machine, editable, showMachine;
    const char16_t* label;
  } cases[] = {
      {false, false, false, false, true, false, u""},
      {false, false, true, false, true, false, u""},
      {false, true, true, true, true, false, u""},
      {false, true, false, true, false, true, u"(Admin re-install required to change this option)"},
      {true, false, true, false, false, false, u"(Re-install to change this option)"},
      {true, false, false, false, false, false, u"(Re-install to change this option)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.portable << c.admin << c.canWriteMachine);
    const TStartupRunAccess a = StartupRunAccess(c.portable, c.admin, c.canWriteMachine);
    EXPECT_EQ(a.MachineRoot, c.machine);
    EXPECT_EQ(a.Editable, c.editable);
    EXPECT_EQ(a.ShowMachineValue, c.showMachine);
    EXPECT_EQ(a.Label, c.label);
  }
}

TEST(PreferenceRules, TheStartupValueQuotesTheLauncherAndChangesOnlyWhatDiffers) {
  // The quotes keep the space in "Program Files" from splitting the command. A folder that ends in
  // a backslash gets no second one, and "D:\Lex" below gets the one it lacks.
  EXPECT_EQ(StartupRunCommand(u"C:\\Program Files\\Lexorin\\"),
            u"\"C:\\Program Files\\Lexorin\\lexo32.exe\" -startup");
  EXPECT_EQ(StartupRunCommand(u"D:\\Lex"), u"\"D:\\Lex\\lexo32.exe\" -startup");
  // The arguments are whether the value exists now and whether it is wanted. Equal answers leave
  // the registry alone.
  EXPECT_EQ(RunValueChangeOnOk(false, true), TRunValueChange::Add);
  EXPECT_EQ(RunValueChangeOnOk(true, false), TRunValueChange::Delete);
  EXPECT_EQ(RunValueChangeOnOk(true, true), TRunValueChange::None);
  EXPECT_EQ(RunValueChangeOnOk(false, false), TRunValueChange::None);
}

// The keyword box follows the definitions' size only between 10 and 15, so 8 becomes 10 and 26
// becomes 15. The hint is two larger with no upper limit in these rows: 26 gives 28.
TEST(PreferenceRules, TheDefinitionsFontSizesTheKeyWordBoxAndTheHints) {
  struct Case {
    int size, keyWord, hint;
  } cases[] = {{20, 15, 22}, {8, 10, 10}, {12, 12, 14}, {10, 10, 12}, {15, 15, 17}, {26, 15, 28}};
  for (const Case& c : cases) {
    EXPECT_EQ(KeyWordFontSize(c.size), c.keyWord) << c.size;
    EXPECT_EQ(PronHintSize(c.size), c.hint) << c.size;
  }
}

// The top three bits are Alt 0x8000, Ctrl 0x4000 and Shift 0x2000, and the low 13 bits are the
// key. So 0xC057 splits into Ctrl+Alt and 0x57, and the 0x1FFF row shows that no key bit is lost.
TEST(HotKeyRules, ShortcutBitsBecomeRegistrationModifiers) {
  struct Case {
    uint16_t hotKey;
    uint32_t modifiers, key;
  } cases[] = {
      {0xC057, kHotKeyModControl | kHotKeyModAlt, 0x57},
      {0x2000 | 0x70, kHotKeyModShift, 0x70},
      {0xE041, kHotKeyModShift | kHotKeyModControl | kHotKeyModAlt, 0x41},
      {0x4000 | 0x1FFF, kHotKeyModControl, 0x1FFF},
      {0x0042, 0, 0x42},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hotKey);
    // The outer parentheses stop the macro from reading the comma inside the braces as an argument
    // separator.
    EXPECT_EQ(HotKeyCombination(c.hotKey), (THotKeyCombination{c.modifiers, c.key}));
  }
}

TEST(HotKeyRules, ATakenHotKeyFallsBackToTheFirstFreeCtrlAltLetter) {
  const uint32_t ctrlAlt = kHotKeyModControl | kHotKeyModAlt;
  struct Case {
    std::vector<char16_t> taken;  // Ctrl+Alt letters another program holds
    bool registered;
    // The hot key in use afterwards: 0xC000 for Ctrl+Alt plus the letter's code, so B gives
    // 0xC042.
    uint16_t hotKey;
    // Stays 0 when the requested hot key itself was free, so a caller can tell whether there is a
    // change to report.
    char16_t letter;
  } cases[] = {
      {{}, true, kDefaultMainHotKey, 0},
      {{u'W'}, true, 0xC042, u'B'},
      {{u'W', u'B', u'C'}, true, 0xC044, u'D'},
  };
  for (const Case& c : cases) {
    std::vector<THotKeyCombination> tried;
    // The callback plays the system's part: false means the combination is taken. With W, B and C
    // taken, the calls are W, B, C and D, one more than the number taken.
    auto result = RegisterHotKeyWithFallback(kDefaultMainHotKey, [&](const THotKeyCombination& k) {
      tried.push_back(k);
      for (char16_t t : c.taken)
        if (k == THotKeyCombination{ctrlAlt, t}) return false;
      return true;
    });
    EXPECT_EQ(result.Registered, c.registered);
    EXPECT_EQ(result.HotKey, c.hotKey);
    EXPECT_EQ(result.FallbackLetter, c.letter);
    // The hot key itself, then the letters up to the free one.
    EXPECT_EQ(tried.size(), c.taken.size() + 1);
  }
  // Every letter taken: B to Z were tried after the hot key itself, and nothing changed.
  std::vector<THotKeyCombination> tried;
  // This starts from Shift+Ctrl+Alt+A, which is not among the fallback combinations, so each
  // attempt is distinct.
  auto none = RegisterHotKeyWithFallback(0xE041, [&](const THotKeyCombination& k) {
    tried.push_back(k);
    return false;
  });
  EXPECT_FALSE(none.Registered);
  EXPECT_EQ(none.HotKey, 0xE041);
  // One try for the hot key itself and 25 for B to Z. It must be an ASSERT, since the lines below
  // index up to 25.
  ASSERT_EQ(tried.size(), 26u);
  EXPECT_EQ(tried[1], (THotKeyCombination{ctrlAlt, u'B'}));
  EXPECT_EQ(tried[25], (THotKeyCombination{ctrlAlt, u'Z'}));
  EXPECT_EQ(HotKeyFallbackMessage(u'B'),
            u"The default Lexorin hot key was not available. It has been changed to Ctrl+Alt+B");
}

// A plain left or right click would take over ordinary mouse use, so those need a modifier; the
// middle button is accepted alone. The value 0 means off and is accepted too.
TEST(HotKeyRules, MouseHotKeyChoicesRoundTripAndRefusePlainClicks) {
  struct Case {
    uint8_t value;
    bool acceptable;
  } cases[] = {
      {kDefaultMouseHotKey, true},
      {kMouseRight, false},
      {kMouseLeft, false},
      {kMouseMiddle, true},
      {kMouseLeft | kMouseShift | kMouseAlt, true},
      {kMouseMiddle | kMouseCtrl, true},
      {0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.value));
    const TMouseHotKeyChoice choice = MouseHotKeyChoice(c.value);
    EXPECT_EQ(MouseHotKeyFromChoice(choice), c.value);
    EXPECT_EQ(MouseHotKeyAcceptable(choice), c.acceptable);
  }
  // Off, the right button is still chosen for when the user turns it on again.
  TMouseHotKeyChoice off = MouseHotKeyChoice(0);
  EXPECT_FALSE(off.Enabled);
  EXPECT_TRUE(off.Right);
  off.Enabled = true;
  // Switching it on leaves a bare right click, which is refused. Adding Ctrl makes it acceptable
  // and gives exactly the default.
  EXPECT_FALSE(MouseHotKeyAcceptable(off));
  off.Ctrl = true;
  EXPECT_EQ(MouseHotKeyFromChoice(off), kDefaultMouseHotKey);
}

TEST(HotKeyRules, TheSettingsAreWrittenAsIntegers) {
  const std::u16string path = TempPath(u"hot_key_settings.ini");
  // Removes what an earlier run left, so the values read below can only come from this write.
  std::remove(Utf16ToUtf8(path).c_str());
  {
    TIniSettingFile ini(path);
    ini.OpenKey(u"\\Software\\Lexorin\\3", true);
    WriteHotKeySettings(ini, {0xC042, kMouseMiddle, true});
    // The store is closed and destroyed before a second one opens the same path, so the checks see
    // what reached the file.
    ini.Close();
  }
  TIniSettingFile ini(path);
  ASSERT_TRUE(ini.OpenKeyReadOnly(u"\\Software\\Lexorin\\3"));
  // Read as text to pin the decimal form: 0xC042 is 49152 + 66 = 49218.
  EXPECT_EQ(ini.ReadString(u"HotKey"), u"49218");
  EXPECT_EQ(ini.ReadInteger(u"MHotKey"), kMouseMiddle);
  EXPECT_EQ(ini.ReadInteger(u"Disable COM"), 1);
}

// The two sound tips share title and help page but have separate bits, so hiding one leaves the
// other showing.
TEST(TipRules, TheFourTipsAndTheirBits) {
  struct Case {
    TTip tip;
    const char16_t* title;
    int32_t bit;
    int help, buttons;
  } cases[] = {
      {SpeechTip(), u"Sound", 1, 4522, 0},
      {SoundFileTip(), u"Sound", 64, 4522, 0},
      {UpdateTip(), u"Update", 4, 0, 7},
      {PowerTip(), u"Lexorin power tip", 2, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Utf16ToUtf8(c.tip.Title));
    EXPECT_EQ(c.tip.Title, c.title);
    EXPECT_EQ(c.tip.Bit, c.bit);
    EXPECT_EQ(c.tip.HelpContext, c.help);
    EXPECT_EQ(c.tip.Buttons, c.buttons);
    EXPECT_FALSE(TipSuppressed(0, c.bit));
    // Bit 8 belongs to none of these tips: extra bits do not disturb the test, and all bits except
    // the tip's own do not hide it.
    EXPECT_TRUE(TipSuppressed(c.bit | 8, c.bit));
    EXPECT_FALSE(TipSuppressed(~c.bit, c.bit));
  }
  EXPECT_NE(SpeechTip().Text.find(u"pronunciation.\r\rThis button"), std::u16string::npos);
  // Searching backwards from position 0 can only match at the start, so this is a "begins with"
  // check.
  EXPECT_EQ(SoundFileTip().Text.rfind(u"Sound file not installed.\r\r", 0), 0u);
}

TEST(TipRules, ButtonsAndLayout) {
  struct Case {
    int buttons;
    bool cancel;
    const char16_t* ok;
    const char16_t* second;
  } cases[] = {
      {0, false, u"&OK", u"&Don't show me this again"},
      {7, true, u"Yes", u"No"},
      {1, true, u"&OK", u"No"},
      {2, true, u"Yes", u"No"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.buttons);
    const TTipButtons b = TipButtons(c.buttons);
    EXPECT_EQ(b.ShowCancel, c.cancel);
    EXPECT_EQ(b.OkCaption, c.ok);
    EXPECT_EQ(b.SecondCaption, c.second);
  }
  TTipFormMetrics m;
  m.LabelLeft = 16;
  m.LabelTop = 16;
  m.OkLeft = 176;
  m.OkWidth = 73;
  m.CancelLeft = 257;
  m.ButtonHeight = 25;
  // Without Cancel the label runs from its left edge to OK's right edge: 176 + 73 - 16 = 233.
  TTipLayout plain = TipWidths(m, false);
  EXPECT_EQ(plain.WidthGrowth, 0);
  EXPECT_EQ(plain.LabelWidth, 233);
  // Completes the layout that TipWidths began, using the measured label height of 52. The button's
  // top is 16 + 52 + 12 = 80.
  TipHeights(m, 52, plain);
  EXPECT_EQ(plain.ClientHeight, 52 + 62);
  EXPECT_EQ(plain.ButtonTop, 16 + 52 + 12);
  TTipLayout yesNo = TipWidths(m, true);
  // Room for Cancel adds the distance between the two buttons, 257 - 176 = 81, and the label
  // widens by the same amount to 314.
  EXPECT_EQ(yesNo.WidthGrowth, 81);
  EXPECT_EQ(yesNo.LabelWidth, 314);
  EXPECT_EQ(TipFontSize(20), 13);
  EXPECT_EQ(TipFontSize(9), 9);
}

// A recording is played only if it belongs to the word in the box; otherwise the engine speaks. An
// empty first word matches nothing.
TEST(TipRules, TheSpeechButtonTriesTheExternalSoundThenTheClipThenTheEngine) {
  struct Case {
    bool external, clip;
    const char16_t* keyWord;
    const char16_t* firstWord;
    TSpeechSource want;
  } cases[] = {
      {true, true, u"walk", u"walk", TSpeechSource::ExternalSound},
      {false, true, u"walk", u"walk", TSpeechSource::Recording},
      // The search key decides: case and accents do not matter.
      {false, true, u"  Cafe", u"café", TSpeechSource::Recording},
      // A word chosen in the Nearest list before the lookup finished.
      {false, true, u"walker", u"walk", TSpeechSource::Engine},
      {false, false, u"walk", u"walk", TSpeechSource::Engine},
      {false, true, u"walk", u"", TSpeechSource::Engine},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Utf16ToUtf8(c.keyWord));
    EXPECT_EQ(SpeechSource({c.external, c.clip, c.keyWord, c.firstWord}), c.want);
  }
}

// The word is trimmed and lower-cased, and its first character names the subfolder. That character
// may be a surrogate pair, which must stay whole. Separators, colons, control characters and a
// bare ".." give no file, while dots within a word such as "e.g." are kept.
TEST(TipRules, RecordingFilesStayInsideTheirFolder) {
  struct Case {
    const char16_t* folder;
    const char16_t* word;
    const char16_t* want;  // null: no recording
  } cases[] = {
      {u"C:\\Sounds", u" Walk ", u"C:\\Sounds\\w\\walk.wav"},
      {u"C:\\Sounds\\", u"New York", u"C:\\Sounds\\n\\new york.wav"},
      {u"C:\\Sounds", u"\u00C9t\u00E9", u"C:\\Sounds\\\u00E9\\\u00E9t\u00E9.wav"},
      {u"C:\\Sounds", u"\U0001D400x", u"C:\\Sounds\\\U0001D400\\\U0001D400x.wav"},
      {u"C:\\Sounds", u"", nullptr},
      {u"C:\\Sounds", u"   ", nullptr},
      {u"", u"walk", nullptr},
      {u"C:\\Sounds", u"..\\..\\evil", nullptr},
      {u"C:\\Sounds", u"a/b", nullptr},
      {u"C:\\Sounds", u"c:x", nullptr},
      {u"C:\\Sounds", u"..", nullptr},
      {u"C:\\Sounds", u"a\tb", nullptr},
      {u"C:\\Sounds", u"e.g.", u"C:\\Sounds\\e\\e.g..wav"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Utf16ToUtf8(c.word));
    auto file = RecordingFile(c.folder, c.word);
    if (!c.want) {
      EXPECT_FALSE(file.has_value());
    } else {
      // An ASSERT, because reading an empty optional on the next line would be undefined.
      ASSERT_TRUE(file.has_value());
      EXPECT_EQ(*file, c.want);
    }
  }
}

// The uptime must exceed two days: 2.5 is due and exactly 2.0 is not. The remaining rows have 9
// days and fail one other condition each.
TEST(TipRules, ThePowerTipWantsALongRunningResidentProcess) {
  struct Case {
    bool resident;
    double days;
    bool nt, canWrite, due;
  } cases[] = {
      {true, 2.5, true, true, true},   {true, 2.0, true, true, false},
      {false, 9.0, true, true, false}, {true, 9.0, false, true, false},
      {true, 9.0, true, false, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(PowerTipDue(c.resident, 100.0 + c.days, 100.0, c.nt, c.canWrite), c.due);
}

}  // namespace
}  // namespace lx
