// The main window's rules: the clipboard word, first-show sizes, page scrolling, the extra mouse
// buttons, the not-found link, the Basic English list and the web addresses.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "common/stream.h"
#include "common/text_file.h"
#include "common/utf8.h"
#include "mainwindow/shell_rules.h"
#include "mainwindow/web_addresses.h"
#include "tests/test_support.h"
#include "window/lookup_text.h"

namespace lx {
namespace {

// Passed to ClipboardLookupWord as its cleaning step.
std::u16string Clean(const std::u16string& s) { return CleanWord(s); }

TEST(ShellRules, ClipboardWord) {
  // 49 characters is the longest text accepted; the row with one more letter is refused.
  const std::u16string letters49(49, u'a');
  struct Case {
    std::u16string text;
    const char16_t* want;  // null: not looked up
  } cases[] = {
      {u"  happy \r\n", u"happy"},
      {u"don't", u"don't"},
      {u"ice-cream.", u"ice-cream"},
      {u"New York", u"New York"},
      {u"a", nullptr},
      {u"(a)", nullptr},
      {u"route66", nullptr},
      {u"two\rlines", nullptr},
      {u"back\bspace", nullptr},
      {u"caf\u00E9", nullptr},
      {letters49, letters49.c_str()},
      {letters49 + u"a", nullptr},
      {u"", nullptr},
  };
  // Line breaks around a word are harmless, but one inside it refuses the text. A single letter, a
  // digit, a control character or an accented letter refuses it too, while an inner space,
  // apostrophe or hyphen is kept.
  for (const Case& c : cases) {
    auto word = ClipboardLookupWord(c.text, Clean);
    if (c.want) {
      // ASSERT stops the test here, since reading the value of an empty optional on the next line
      // would be undefined.
      ASSERT_TRUE(word.has_value()) << Utf16ToUtf8(c.text);
      EXPECT_EQ(*word, c.want);
    } else {
      EXPECT_FALSE(word.has_value()) << Utf16ToUtf8(c.text);
    }
  }
}

TEST(ShellRules, FirstShowSizes) {
  int w = 600, h = 500;
  // Width and height are both input and output. 600 by 500 grows to 640, a third of the screen
  // width, and 540, half its height; the larger 700 by 600 below is left alone.
  DefaultFirstShowSize(1920, 1080, w, h);
  EXPECT_EQ(w, 640);
  EXPECT_EQ(h, 540);
  w = 700;
  h = 600;
  DefaultFirstShowSize(1920, 1080, w, h);
  EXPECT_EQ(w, 700);
  EXPECT_EQ(h, 600);
  // The limits scale with the two measures passed in: 365 is 5 times 73, 286 is 13 times 22 and 66
  // is 3 times 22.
  TFirstShowLimits limits = FirstShowLimits(73, 22);
  EXPECT_EQ(limits.MinWidth, 365);
  EXPECT_EQ(limits.MinHeight, 286);
  EXPECT_EQ(limits.MinDefsHeight, 66);
}

TEST(ShellRules, PageScrollingAndMouseButtons) {
  EXPECT_EQ(PageScrollForKey(kVkDown, 401), 50);
  EXPECT_EQ(PageScrollForKey(kVkUp, 401), -50);
  // The page keys depend on the height: 300 is three quarters of 401 with the fraction dropped.
  EXPECT_EQ(PageScrollForKey(kVkNext, 401), 300);
  EXPECT_EQ(PageScrollForKey(kVkPrior, 401), -300);
  // No value means that the key does not scroll, so the caller can tell it from a scroll of zero.
  EXPECT_FALSE(PageScrollForKey(0x41, 401).has_value());
  // A positive wheel delta means the wheel turned away from the user, which moves the page up,
  // hence the opposite sign.
  EXPECT_EQ(PageScrollForWheel(120), -50);
  EXPECT_EQ(PageScrollForWheel(-120), 50);
  EXPECT_EQ(XButtonAction(0x20), TXButtonAction::Back);
  EXPECT_EQ(XButtonAction(0x40), TXButtonAction::Forward);
  EXPECT_EQ(XButtonAction(0x20 | 0x04), TXButtonAction::None);  // with Shift
  // Both extra buttons held at once are ambiguous and do nothing.
  EXPECT_EQ(XButtonAction(0x60), TXButtonAction::None);
  EXPECT_EQ(XButtonAction(0x10040), TXButtonAction::Forward);  // the button number above
  EXPECT_EQ(NotFoundLinkTop(16, 0), 26);
  // Each step of the second argument moves the link down by 26, so 2 gives 26 + 2 * 26 = 78.
  EXPECT_EQ(NotFoundLinkTop(16, 2), 78);
  EXPECT_EQ(std::u16string(CopyButtonCaption(0)), u"&Replace");
  EXPECT_EQ(std::u16string(CopyButtonCaption(1)), u"&Copy");
  EXPECT_EQ(std::u16string(CopyButtonCaption(2)), u"&Copy");
}

TEST(ShellRules, BasicEnglishList) {
  const std::u16string folder = TempPath(u"");
  SaveTextFile(folder + u"Globish.txt", u"zebra\r\nApple\r\napple\r\n");
  SaveTextFileUTF8(folder + u"custom_basic.txt", u"\u00E9t\u00E9\nbe\n");
  auto globish = LoadBasicWordList(true, u"Globish", folder);
  ASSERT_NE(globish, nullptr);
  // Apple and apple both stay, because the list tells case apart; for the same reason APPLE is not
  // found below.
  ASSERT_EQ(globish->Count(), 3);
  EXPECT_TRUE(globish->Sorted());
  // Only receives the position from Find; the tests look at the returned bool alone.
  int index;
  EXPECT_TRUE(globish->Find(u"apple", index));
  EXPECT_TRUE(globish->Find(u"Apple", index));
  EXPECT_FALSE(globish->Find(u"APPLE", index));
  // A value other than the built-in name is used as a full path, so the folder argument plays no
  // part here.
  auto custom = LoadBasicWordList(true, folder + u"custom_basic.txt", u"elsewhere");
  ASSERT_NE(custom, nullptr);
  EXPECT_TRUE(custom->Find(u"\u00E9t\u00E9", index));
  // UTF-8 without its mark, ANSI and UTF-16 load alike; lines are trimmed, blanks skipped.
  for (const std::string& bytes : {std::string("caf\xC3\xA9 \r\n\r\n be\n"),
                                   std::string("caf\xE9\r\nbe"),
                                   std::string("\xFF\xFE" "c\0a\0f\0\xE9\0\n\0b\0e\0", 16)}) {
    // Each encoding overwrites the same file, so a pass also shows that the list is read anew on
    // each call.
    WriteFileReplacing(folder + u"any_basic.txt", bytes.data(), bytes.size());
    auto any = LoadBasicWordList(true, folder + u"any_basic.txt", folder);
    ASSERT_NE(any, nullptr);
    EXPECT_EQ(any->Count(), 2);
    EXPECT_TRUE(any->Find(u"caf\u00E9", index));
    EXPECT_TRUE(any->Find(u"be", index));
  }
  // Switched off, no list chosen and a file that is missing all give null rather than an empty
  // list or an exception, so callers must check the pointer.
  EXPECT_EQ(LoadBasicWordList(false, u"Globish", folder), nullptr);
  EXPECT_EQ(LoadBasicWordList(true, u"", folder), nullptr);
  EXPECT_EQ(LoadBasicWordList(true, folder + u"missing_list.txt", folder), nullptr);
}

TEST(WebAddresses, PagesOnTheServer) {
  TWebAddresses def(u"");
  EXPECT_EQ(def.Server(), kDefaultServer);
  EXPECT_EQ(def.HomePage(), std::u16string(kDefaultServer) + u"/LX6");
  TWebAddresses local(u"http://127.0.0.1:8080/");
  // The trailing slash of the setting is dropped, otherwise the page address would contain two in
  // a row.
  EXPECT_EQ(local.HomePage(), u"http://127.0.0.1:8080/LX6");
  // The word is turned into UTF-8 and then percent-encoded byte by byte, so one accented letter
  // becomes two groups, and a space becomes %20 rather than a plus sign.
  EXPECT_EQ(local.SearchPage(u"caf\u00E9 au lait"),
            u"http://127.0.0.1:8080/search.pl?lx=6&w=caf%C3%A9%20au%20lait");
  EXPECT_EQ(local.ErrorReportPage(u"don't"), u"http://127.0.0.1:8080/error.pl?v=6&w=don%27t");
  EXPECT_EQ(local.SearchPage(u"\u0436"), u"http://127.0.0.1:8080/search.pl?lx=6&w=%D0%B6");
  EXPECT_EQ(local.LookOnWebPage(u"caf\u00E9 au lait"),
            u"http://127.0.0.1:8080/6/lxfree.pl?caf%C3%A9%20au%20lait");
}

// The setting only names a web server: anything else could open a program or a file.
TEST(WebAddresses, OnlyAWebServerIsAccepted) {
  struct Case {
    const char16_t* server;
    const char16_t* want;  // nullptr: the default
  } cases[] = {
      {u"http://127.0.0.1:8080", u"http://127.0.0.1:8080"},
      {u"https://dict-1.example.org/", u"https://dict-1.example.org"},
      {u"http://localhost", u"http://localhost"},
      {u"calc.exe", nullptr},
      {u"C:\\Windows\\System32\\cmd.exe", nullptr},
      {u"file:///C:/x.exe", nullptr},
      {u"ftp://host", nullptr},
      {u"HTTP://host", nullptr},
      {u"http://", nullptr},
      {u"http://:80", nullptr},
      {u"http://host:", nullptr},
      {u"http://host:80x", nullptr},
      {u"http://host/path", nullptr},
      {u"http://user@host", nullptr},
      {u"http://host name", nullptr},
      {u"http://host\"x", nullptr},
      {u"http://host\tx", nullptr},
      {u"http://ho\u00E9st", nullptr},
      {u"http://host?x=1", nullptr},
      {u"\"http://host\" /c calc", nullptr},
  };
  for (const Case& c : cases) {
    // A refused setting raises no error: the object silently uses the default server. In the
    // accepted rows the scheme is lower case, a port is optional, and only a single trailing slash
    // may follow.
    const std::u16string want = c.want ? c.want : kDefaultServer;
    EXPECT_EQ(TWebAddresses(c.server).Server(), want) << Utf16ToUtf8(c.server);
  }
}

}  // namespace
}  // namespace lx
