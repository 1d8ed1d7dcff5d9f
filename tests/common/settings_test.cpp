#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <random>
#include <string>

#include "common/errors.h"
#include "common/ini_settings.h"
#include "common/stream.h"
#include "common/utf8.h"
#include "tests/common/settings_scenario.h"
#include "tests/failing_stream.h"
#include "tests/test_support.h"

namespace lx {
namespace {

// Gives the raw bytes, so that line ends and byte-order marks take part in comparisons. The marker
// text keeps a file that is not there apart from an empty one.
std::string ReadBytes(const std::u16string& path) {
  if (!FileExists(path)) return "<missing>";
  TFileStream in(path, TFileStream::Mode::Read);
  std::string bytes(static_cast<size_t>(in.Size()), '\0');
  in.ReadExact(bytes.data(), bytes.size());
  return bytes;
}

void WriteBytes(const std::u16string& path, const std::string& bytes) {
  TFileStream out(path, TFileStream::Mode::Create);
  out.Write(bytes.data(), bytes.size());
  out.Close();
}

// A fresh scratch file for one test.
std::u16string FreshIni(const char* name, const std::string& bytes = {}) {
  std::u16string path = TempPath(U(name));
  // Written even when there are no bytes, so nothing from an earlier use of the name is left. The
  // encoding test relies on this, as it uses encoding.ini again for each case.
  WriteBytes(path, bytes);
  return path;
}

// A UTF-16LE file with its byte-order mark.
std::string Utf16LeFile(std::u16string_view text) {
  std::string bytes = "\xFF\xFE";
  // The low byte comes first: U+0142 becomes 42 01.
  for (char16_t c : text) bytes += {char(c & 0xFF), char(c >> 8)};
  return bytes;
}

std::string Serialized(const TIniDocument& document) {
  // Serializes a copy, so that whatever Serialize may change stays out of the store's own
  // document.
  TIniDocument copy = document;
  return copy.Serialize();
}

TEST(IniSettings, ScenarioAndTheFileReadsBackTheSame) {
  std::u16string path = FreshIni("scenario.ini");
  std::string before;
  {
    TIniSettingFile store(path);
    RunSettingScenario(store, false, "Software\\LexorinTest");
    // Taken before Close, so that it shows the document in memory and the store opened below can
    // be compared with it.
    before = Serialized(store.Document());
    store.Close();
  }
  TIniSettingFile again(path);
  EXPECT_EQ(Serialized(again.Document()), before);
  // An assertion, because the reads below mean nothing unless the key is open.
  ASSERT_TRUE(again.OpenKeyReadOnly(u"\\Software\\LexorinTest\\K"));
  // Exact equality is intended: the scenario wrote 0.3333333333333333, which parses to the same
  // double as 1.0 / 3.0.
  EXPECT_EQ(again.ReadFloat(u"Third"), 1.0 / 3.0);
  EXPECT_EQ(again.ReadString(u"Name"), u"");
  // The deleted key's subkey stays in the file; listing shows it as a path.
  EXPECT_TRUE(again.KeyExists(u"A\\B"));
}

TEST(IniSettings, CreatedKeyIsOneSectionWithTheExistMarker) {
  std::u16string path = TempPath(u"created.ini");
  // Removes what an earlier run may have left, so that CreateIni starts without a file. The result
  // of the call does not matter, since the file may well be missing.
  std::remove(Utf16ToUtf8(path).c_str());
  {
    auto store = TSettingFile::CreateIni(path);
    // There is no Close here: the store writes its file when it is destroyed at the end of the
    // block.
    EXPECT_TRUE(store->OpenKey(u"\\Software\\Lexorin\\3", true));
  }
  EXPECT_EQ(ReadBytes(path), "[\\Software\\Lexorin\\3]\r\nExist=1\r\n");

  TIniSettingFile store(path);
  // Opening the existing key again must not add a second marker. The next call gives a name
  // without a leading backslash, so it is taken below the current key.
  store.OpenKey(u"\\Software\\Lexorin\\3", true);
  store.OpenKey(u"Dicts", true);
  // The section name keeps its leading backslash, while the current path is given without it.
  EXPECT_EQ(store.Section(), u"\\Software\\Lexorin\\3\\Dicts");
  EXPECT_EQ(store.GetCurrentPath(), u"Software\\Lexorin\\3\\Dicts");
  store.WriteInteger(u"Max", 1);
  store.Close();
  EXPECT_EQ(ReadBytes(path),
            "[\\Software\\Lexorin\\3]\r\nExist=1\r\n\r\n"
            "[\\Software\\Lexorin\\3\\Dicts]\r\nExist=1\r\nMax=1\r\n");
}

TEST(IniSettings, FileIsRewrittenOnlyWhenSomethingChanged) {
  const std::string original =
      "; hand-written\r\n[\\K]\r\n  A = 5 \r\nS=text\n\n[\\K\\Sub]\nExist=1\n";
  std::u16string path = FreshIni("unchanged.ini", original);
  {
    TIniSettingFile store(path);
    store.OpenKey(u"\\K", true);  // exists: no marker added
    store.OpenKey(u"Sub", true);
    store.OpenKey(u"\\K", false);
    store.WriteInteger(u"a", 5);  // the same value
    store.WriteString(u"S", u"text");
    store.DeleteKey(u"Gone");
    store.DeleteValue(u"Gone");
    store.OpenKey(u"\\Other", false);  // not created, so nothing to write
    EXPECT_FALSE(store.Modified());
  }
  EXPECT_EQ(ReadBytes(path), original);
  {
    TIniSettingFile store(path);
    store.OpenKey(u"\\K", true);
    store.WriteInteger(u"A", 6);
  }
  EXPECT_EQ(ReadBytes(path),
            "; hand-written\r\n[\\K]\r\nA=6\r\nS=text\r\n\r\n[\\K\\Sub]\r\nExist=1\r\n");
}

// A portable user may have edited settings.ini: a rewrite keeps every line it does not change,
// comments and lines outside any section included, and puts new values next to the old ones.
TEST(IniSettings, HandEditedLinesSurviveARewrite) {
  const std::string original =
      "; Lexorin settings, edited by hand\r\n"
      "Top=before any section\r\n"
      "\r\n"
      "[\\K]\r\n"
      "; the font\r\n"
      "A = 1\r\n"
      "B=2\r\n"
      "; about the next section\r\n"
      "\r\n"
      "[\\Gone]\r\n"
      "; goes with its section\r\n"
      "X=1\r\n"
      "[\\Broken\r\n"
      "Y=kept as it is\r\n"
      "[\\Notes]\n"
      "; nothing but a note";
  std::u16string path = FreshIni("hand-edited.ini", original);
  {
    TIniSettingFile store(path);
    EXPECT_FALSE(store.KeyExists(u"\\Broken"));
    EXPECT_FALSE(store.KeyExists(u"\\Notes"));
    store.OpenKey(u"\\K", true);
    store.WriteInteger(u"a", 5);
    store.WriteInteger(u"C", 3);
    store.DeleteValue(u"B");
    store.DeleteKey(u"\\Gone");
    store.OpenKey(u"\\Notes", true);
    store.OpenKey(u"\\New", true);
    store.Close();
  }
  const std::string rewritten =
      "; Lexorin settings, edited by hand\r\n"
      "Top=before any section\r\n"
      "\r\n"
      "[\\K]\r\n"
      "; the font\r\n"
      "A=5\r\n"
      "C=3\r\n"
      "; about the next section\r\n"
      "\r\n"
      "[\\Broken\r\n"
      "Y=kept as it is\r\n"
      "[\\Notes]\r\n"
      "; nothing but a note\r\n"
      "Exist=1\r\n"
      "\r\n"
      "[\\New]\r\n"
      "Exist=1\r\n";
  EXPECT_EQ(ReadBytes(path), rewritten);
  {
    TIniSettingFile again(path);
    again.OpenKey(u"\\K", false);
    EXPECT_EQ(again.GetValueNames(), (std::vector<std::u16string>{u"A", u"C"}));
    again.WriteInteger(u"A", 6);
    again.WriteInteger(u"A", 5);
  }
  EXPECT_EQ(ReadBytes(path), rewritten);

  // A line of a UTF-8 file that is not UTF-8 is not read, and written back as it was.
  const std::string damaged = "\xEF\xBB\xBF[\\K]\r\nA=\xFF\xC3\r\nB=2\r\n";
  path = FreshIni("hand-edited-utf8.ini", damaged);
  {
    TIniSettingFile store(path);
    store.OpenKey(u"\\K", false);
    EXPECT_FALSE(store.ValueExists(u"A"));
    store.WriteInteger(u"B", 3);
  }
  EXPECT_EQ(ReadBytes(path), "\xEF\xBB\xBF[\\K]\r\nA=\xFF\xC3\r\nB=3\r\n");
}

TEST(IniSettings, EncodingFollowsTheFileAndNeverLosesCharacters) {
  struct Case {
    const char* name;
    std::string file;      // existing file, "" for none
    const char* value;     // UTF-8 text to write
    std::string expected;  // whole file afterwards
  };
  const std::string body = "[\\K]\r\nExist=1\r\nV=";
  // The first value fits code page 1252, so é is stored as E9 and € as 80. The second has letters
  // outside it, so the whole file becomes UTF-8 with a mark. The last two show that an existing
  // mark decides: plain ASCII stays in a marked UTF-8 file, and UTF-16 stays UTF-16. The literal
  // is split before "d" because the hex escape would otherwise take that letter in.
  const Case cases[] = {
      {"ansi", "", "caf\xC3\xA9 \xE2\x82\xAC", body + "caf\xE9 \x80\r\n"},
      {"beyond 1252", "",
       "\xC5\x82\xC3\xB3"
       "d\xC5\xBA",
       "\xEF\xBB\xBF" + body +
           "\xC5\x82\xC3\xB3"
           "d\xC5\xBA\r\n"},
      {"bom kept", "\xEF\xBB\xBF[\\K]\r\nExist=1\r\n", "plain",
       "\xEF\xBB\xBF" + body + "plain\r\n"},
      {"utf16", Utf16LeFile(u"[\\K]\r\n"), "\xC5\x82",
       Utf16LeFile(u"[\\K]\r\nExist=1\r\nV=\u0142\r\n")},
  };
  for (const Case& c : cases) {
    std::u16string path = FreshIni("encoding.ini", c.file);
    {
      TIniSettingFile store(path);
      store.OpenKey(u"\\K", true);
      store.WriteString(u"V", U(c.value));
    }
    EXPECT_EQ(ReadBytes(path), c.expected) << c.name;
    // A second store reads the value back, so the check covers decoding as well as the bytes
    // written.
    TIniSettingFile back(path);
    back.OpenKey(u"\\K", false);
    EXPECT_EQ(back.ReadString(u"V"), U(c.value)) << c.name;
  }
  // Without a byte-order mark the bytes are code page 1252, undefined ones included.
  TIniSettingFile ansi(FreshIni("ansi.ini", "[\\K]\r\nV=\x80\x81\x9F\xFF\r\n"));
  ansi.OpenKey(u"\\K", false);
  // 80 becomes U+20AC and 9F becomes U+0178, while 81, which the code page leaves undefined,
  // becomes U+0081.
  EXPECT_EQ(ansi.ReadString(u"V"), u"\u20AC\u0081\u0178\u00FF");
}

TEST(IniSettings, TextForms) {
  struct IntCase {
    const char16_t* text;
    bool ok;
    int32_t value;
  };
  // Hexadecimal covers all 32 bits, so $FFFFFFFF is -1, while decimal must fit the signed range
  // and 2147483648 is refused. $100000000 needs a 33rd bit. The character U+FF11 is a full-width
  // digit one and does not count as a digit.
  const IntCase ints[] = {
      {u"12", true, 12},
      {u" -5 ", true, -5},
      {u"+7", true, 7},
      {u"$1F", true, 31},
      {u"0x10", true, 16},
      {u"-2147483648", true, INT32_MIN},
      {u"2147483647", true, INT32_MAX},
      {u"$FFFFFFFF", true, -1},
      {u"2147483648", false, 0},
      {u"12a", false, 0},
      {u"", false, 0},
      {u"1.0", false, 0},
      {u"0x", false, 0},
      {u"--1", false, 0},
      {u"\uFF11", false, 0},
      {u"$100000000", false, 0},
  };
  for (const IntCase& c : ints) {
    int32_t v = 0;
    EXPECT_EQ(ParseSettingInteger(c.text, v), c.ok) << Utf16ToUtf8(c.text);
    // The output is compared only after a successful parse, so these tests promise nothing about
    // its value after a refusal.
    if (c.ok) {
      EXPECT_EQ(v, c.value) << Utf16ToUtf8(c.text);
    }
  }
  struct FloatCase {
    const char16_t* text;
    bool ok;
    double value;
  };
  // Either a point or a comma may separate the decimals, but only one of them and only once. 1e999
  // is refused because it is beyond the range of a double.
  const FloatCase floats[] = {
      {u"1.5", true, 1.5}, {u"1,5", true, 1.5},     {u" -0,25 ", true, -0.25}, {u"1E3", true, 1000},
      {u"+2", true, 2},    {u"45000", true, 45000}, {u"1,5.2", false, 0},      {u"1,5,2", false, 0},
      {u"abc", false, 0},  {u"", false, 0},         {u"1.5x", false, 0},       {u"1e999", false, 0},
  };
  for (const FloatCase& c : floats) {
    double v = 0;
    EXPECT_EQ(ParseSettingFloat(c.text, v), c.ok) << Utf16ToUtf8(c.text);
    if (c.ok) {
      EXPECT_EQ(v, c.value) << Utf16ToUtf8(c.text);
    }
  }
  // The written text must carry enough digits to give back the identical double, even for 5e-324,
  // the smallest one above zero.
  for (double d : {0.1, 1.0 / 3.0, 45000.25, -1e300, 5e-324}) {
    double back = 0;
    ASSERT_TRUE(ParseSettingFloat(FormatSettingFloat(d), back));
    EXPECT_EQ(back, d);
  }
  EXPECT_EQ(FormatSettingFloat(45000.25), u"45000.25");
}

TEST(IniSettings, ReadingTheFileItself) {
  const std::string file =
      "Top=ignored\r\n"
      "[\\K]\r\nA=1\r\nA=2\r\n"
      "[\\k]\r\nB=3\r\n"         // the same section again: merged, first value wins
      "[\\Empty]\r\n"            // holds nothing: not there
      "[\\Broken\r\nLost=1\r\n"  // a damaged header: its values belong nowhere
      "[\\L]\r\n  Long = " +
      std::string(200000, 'z') +
      "\r\n"
      "no equals sign\r\n;A=comment\r\n\x01\xFF\xFE\r\n=empty name\r\n"
      "[ \\M ]\rC=4\r"  // old Mac line ends, blanks around the name
      "[\\k\\Sub]\r\nV=1\r\n[\\K0\\x]\r\nV=1\r\n";
  TIniSettingFile store(FreshIni("read.ini", file));
  // The merged section keeps its first spelling, \K, and \k\Sub keeps its own. Sections stand in
  // file order, and the blanks inside "[ \M ]" are gone.
  EXPECT_EQ(store.Document().SectionNames(),
            (std::vector<std::u16string>{u"\\K", u"\\L", u"\\M", u"\\k\\Sub", u"\\K0\\x"}));
  store.OpenKey(u"\\K", false);
  EXPECT_EQ(store.ReadInteger(u"a"), 1);
  EXPECT_EQ(store.ReadInteger(u"B"), 3);
  EXPECT_FALSE(store.OpenKeyReadOnly(u"\\Empty"));
  EXPECT_FALSE(store.KeyExists(u"\\Broken"));
  // Asked again, because neither the failed open nor the lookup may bring the section into being.
  EXPECT_FALSE(store.OpenKeyReadOnly(u"\\Empty"));
  store.OpenKey(u"\\L", false);
  EXPECT_EQ(store.ReadString(u"Long").size(), 200000u);
  // Only lines with an equals sign give values, so the plain text, the comment and the stray bytes
  // are dropped. "=empty name" has one and counts as a value whose name is empty.
  EXPECT_EQ(store.GetValueNames(), (std::vector<std::u16string>{u"Long", u""}));
  store.OpenKey(u"\\M", false);
  EXPECT_EQ(store.ReadInteger(u"C"), 4);
  // Listing ignores case but needs the separating backslash.
  store.OpenKey(u"\\k", false);
  // \K0\x begins with the same letters but has no backslash after \K, so it is not listed.
  EXPECT_EQ(store.GetKeyNames(), std::vector<std::u16string>{u"Sub"});

  // In a UTF-8 file a line that is not UTF-8 is passed over alone.
  TIniSettingFile utf8(FreshIni("damaged-utf8.ini", "\xEF\xBB\xBF[\\K]\r\nA=\xFF\xC3\r\nB=2\r\n"));
  utf8.OpenKey(u"\\K", false);
  EXPECT_FALSE(utf8.ValueExists(u"A"));
  EXPECT_EQ(utf8.ReadInteger(u"B"), 2);
}

TEST(IniSettings, DamagedFilesNeverCrashAndSettleAfterOneRewrite) {
  // The fixed seed makes each run use the same inputs, so a reported round can be repeated.
  std::mt19937 random(1234);
  // Mostly drawing from the characters that shape an INI file gets the input past the first line
  // check more often than purely random bytes would.
  const std::string alphabet = "[]=\\;\r\n aZ\xC3\xA9\x80\xFF";
  const std::string starts[] = {"", "\xEF\xBB\xBF", "\xFF\xFE", "\xFE\xFF"};
  for (int round = 0; round < 400; ++round) {
    // The 400 rounds are shared evenly among no mark, UTF-8, and both UTF-16 byte orders.
    std::string bytes = starts[round % 4];
    size_t length = random() % 600;
    for (size_t i = 0; i < length; ++i)
      bytes.push_back(random() % 4 == 0 ? char(random()) : alphabet[random() % alphabet.size()]);
    TIniDocument document = TIniDocument::Parse(bytes);
    std::string once = document.Serialize();
    TIniDocument reread = TIniDocument::Parse(once);
    // The first Serialize may drop damaged parts. What it writes must then parse and serialize to
    // the same text, or a file would keep changing from one rewrite to the next.
    EXPECT_EQ(reread.Serialize(), once) << "round " << round;
    EXPECT_EQ(reread.SectionNames(), document.SectionNames()) << "round " << round;
  }
}

TEST(IniSettings, ValuesThatALineCannotHoldAreRefused) {
  std::u16string path = FreshIni("refused.ini");
  TIniSettingFile store(path);
  store.OpenKey(u"\\K", true);
  // Written as it stands, this value would end its line and begin a section \Evil on reading. A
  // name with "=" would be split at the wrong place, and one starting with "[" would look like a
  // header.
  EXPECT_THROW(store.WriteString(u"V", u"x\r\n[\\Evil]\r\nY=1"), ESettingError);
  EXPECT_THROW(store.WriteString(u"V", u"x\ny"), ESettingError);
  EXPECT_THROW(store.WriteInteger(u"A=B", 1), ESettingError);
  EXPECT_THROW(store.WriteInteger(u"[A", 1), ESettingError);
  EXPECT_THROW(store.OpenKey(u"\\K\r\nX=1", true), ESettingError);
  // Refusal must come before the document is touched: only the marker from the first OpenKey is
  // there.
  EXPECT_EQ(store.GetValueNames(), std::vector<std::u16string>{u"Exist"});
  EXPECT_FALSE(store.KeyExists(u"\\Evil"));
}

// Whichever read or write fails, the store either raises EFileError with a message from Close
// or, when the file could not be read, never writes: settings.ini is never cut short or left
// half-written, no temporary file stays behind, and no stream stays open.
TEST(IniSettings, AFailedReadOrWriteLeavesTheFileAsItWas) {
  const std::string original = "; mine\r\n[\\K]\r\nA=1\r\n";
  const std::u16string path = FreshIni("failing.ini", original);
  for (const auto reads : {TFaultPlan::TReads::Short, TFaultPlan::TReads::Throw}) {
    for (int n = 1;; ++n) {
      SCOPED_TRACE(testing::Message() << "operation " << n);
      TFaultPlan plan;
      plan.Arm(n, reads);
      {
        TIniSettingFile store(path, FailingFileOpener(plan));
        store.OpenKey(u"\\K", true);
        store.WriteInteger(u"A", 2);
        bool reported = false;
        try {
          store.Close();
        } catch (const EFileError& e) {
          reported = true;
          EXPECT_STRNE(e.what(), "");
        }
        EXPECT_EQ(plan.Failures > 0, reported || !store.ReadError().empty());
        EXPECT_EQ(plan.OpenStreams, 0);
      }  // the destructor tries again, and fails again
      EXPECT_EQ(plan.OpenStreams, 0);
      EXPECT_FALSE(FileExists(path + u".tmp"));
      if (plan.Failures == 0) {
        EXPECT_EQ(ReadBytes(path), "; mine\r\n[\\K]\r\nA=2\r\n");
        EXPECT_GT(n, 3);  // the read, the write and the flush have each failed once
        break;
      }
      EXPECT_EQ(ReadBytes(path), original);
    }
    WriteBytes(path, original);
  }
}

// A file that cannot be read whole gives an empty store that leaves the file alone.
TEST(IniSettings, AFileTooLargeToReadIsNeverRewritten) {
  std::string large = "[\\K]\r\nA=1\r\n;";
  large.resize(size_t(TIniSettingFile::kMaxFileSize) + 1, 'x');
  const std::u16string path = FreshIni("too-large.ini", large);
  {
    TIniSettingFile store(path);
    EXPECT_NE(store.ReadError().find("larger than"), std::string::npos) << store.ReadError();
    EXPECT_FALSE(store.KeyExists(u"\\K"));
    store.OpenKey(u"\\K", true);
    EXPECT_EQ(store.ReadIntegerDef(u"A", 7), 7);
    store.WriteInteger(u"A", 2);
    EXPECT_NO_THROW(store.Close());
  }
  EXPECT_EQ(ReadBytes(path), large);

  large.resize(size_t(TIniSettingFile::kMaxFileSize));
  WriteBytes(path, large);
  TIniSettingFile store(path);
  EXPECT_EQ(store.ReadError(), "");
  store.OpenKey(u"\\K", false);
  EXPECT_EQ(store.ReadInteger(u"A"), 1);
}

TEST(IniSettings, FailedWriteThrowsFromCloseButNotFromTheDestructor) {
  std::u16string path = TempPath(u"no-such-folder/settings.ini");
  {
    TIniSettingFile store(path);  // a missing file is an empty one
    store.OpenKey(u"\\K", true);
    EXPECT_THROW(store.Close(), EFileError);
    // The change still counts as unsaved after the failed Close, so the destructor then runs on a
    // store that could not be written.
    EXPECT_TRUE(store.Modified());
  }
  // The store is destroyed inside the macro's block without a Close, so the failing write happens
  // in its destructor.
  EXPECT_NO_THROW({
    auto store = TSettingFile::CreateIni(path);
    store->OpenKey(u"\\K", true);
  });
  EXPECT_FALSE(FileExists(path));
}

}  // namespace
}  // namespace lx
