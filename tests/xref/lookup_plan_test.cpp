/*
 * Checks how PlanLookup turns an entry and a word into one road and the text that road needs,
 * without starting a program. The plan tests fill a TDict, pass it through the Plan helper and
 * compare fields of the returned plan; the last test parses key scripts for their directives
 * directly. Which files exist is answered from a fixed set, so the results don't depend on the
 * machine's disk.
 */
#include "xref/lookup_plan.h"

#include <gtest/gtest.h>

#include <set>

#include "common/utf8.h"

namespace lx {
namespace {

// The only program files the planner is told exist; the path with a space lets it tell where an
// unquoted program ends and its arguments begin.
const std::set<std::u16string> kFiles = {u"C:\\Program Files\\Dict\\dict.exe", u"C:\\Dict\\d.exe"};

// Hands the word over twice, as UTF-16 and as UTF-8 bytes; the link road percent-encodes bytes.
TLookupPlan Plan(const TDict& d, std::u16string_view word) {
  return PlanLookup(d, word, Utf16ToUtf8(word),
                    [](std::u16string_view f) { return kFiles.count(std::u16string(f)) > 0; });
}

TEST(LookupPlan, EachRoadFillsTheWordForItsOwnSyntax) {
  // A link carries the word's bytes percent-encoded.
  TDict web(u"Web", u"http://example.invalid/find?q=%s&lang=%d", u"");
  // The space becomes %20 and "&" becomes %26, so the word can't end the q parameter; the
  // template's own %d is left alone.
  TLookupPlan p = Plan(web, u"a b&c");
  EXPECT_EQ(p.Road, TLookupRoad::Link);
  EXPECT_EQ(p.Address, u"http://example.invalid/find?q=a%20b%26c&lang=%d");

  // DDE: the macro with the word, or the word itself.
  TDict dde(u"Book", u"C:\\Dict\\d.exe", u"C:\\Dict\\d.exe");
  dde.DDEService = u"DIC";
  dde.DDECommand = u"LOOKUP %s";
  EXPECT_EQ(Plan(dde, u"walk").Road, TLookupRoad::Dde);
  EXPECT_EQ(Plan(dde, u"walk").Macro, u"LOOKUP walk");
  dde.DDECommand.clear();
  EXPECT_EQ(Plan(dde, u"walk").Macro, u"walk");

  // A command line: the word loses its double quotes, so it stays inside its argument.
  TDict cmd(u"Cmd", u"C:\\Dict||\"C:\\Dict\\d.exe\" /find \"%S\"", u"C:\\Dict\\d.exe");
  // The capital %S is filled too. Both quotes of the word go, and its %d comes through as text, as
  // the word is not read as a template.
  p = Plan(cmd, u"x\" /evil \"y%d");
  EXPECT_EQ(p.Road, TLookupRoad::Command);
  EXPECT_EQ(p.CommandLine, u"\"C:\\Dict\\d.exe\" /find \"x /evil y%d\"");
  EXPECT_EQ(p.Folder, u"C:\\Dict");

  // A key script: the word's own "+^@~{}" type as characters.
  TDict keys(u"Keys", u"C:\\Dict\\d.exe", u"C:\\Dict\\d.exe");
  keys.Keys = u"{CLEAREDIT}%s{ENTER}";
  p = Plan(keys, u"a+b{ENTER}");
  EXPECT_EQ(p.Road, TLookupRoad::Keys);
  EXPECT_EQ(p.Script, u"{CLEAREDIT}a{+}b{{}ENTER{}}{ENTER}");
  EXPECT_TRUE(p.Directives.ClearEdit);
  // Without %s the script stays as it is, even when the word itself is "%s".
  keys.Keys = u"^v";
  EXPECT_EQ(Plan(keys, u"%s").Script, u"^v");
}

TEST(LookupPlan, StartedProgramsCommandAndFolder) {
  struct Case {
    const char16_t* exeName;
    const char16_t* commandLine;
    const char16_t* folder;
  } cases[] = {
      // One unquoted path with spaces is quoted, with or without arguments after it.
      {u"C:\\Program Files\\Dict\\dict.exe", u"\"C:\\Program Files\\Dict\\dict.exe\"",
       u"C:\\Program Files\\Dict\\"},
      {u"C:\\Program Files\\Dict\\dict.exe -a b", u"\"C:\\Program Files\\Dict\\dict.exe\" -a b",
       u"C:\\Program Files\\Dict\\"},
      {u"\"C:\\Program Files\\Dict\\dict.exe\" -a", u"\"C:\\Program Files\\Dict\\dict.exe\" -a",
       u"C:\\Program Files\\Dict\\"},
      {u"C:\\Dict\\d.exe /x:y", u"C:\\Dict\\d.exe /x:y", u"C:\\Dict\\"},
      // The folder before "||" wins.
      {u"D:\\Work||C:\\Dict\\d.exe", u"C:\\Dict\\d.exe", u"D:\\Work"},
      // A program the machine does not have keeps its command; the folder as written.
      {u"C:\\Gone Away\\g.exe", u"C:\\Gone Away\\g.exe", u"C:\\Gone Away\\"},
      {u"notepad.exe", u"notepad.exe", u""},
  };
  for (const Case& c : cases) {
    TDict d(u"P", c.exeName, u"");
    // With Keys set, the road is Keys, and its plan still carries the command and folder that
    // start the program.
    d.Keys = u"^v";
    const TLookupPlan p = Plan(d, u"w");
    EXPECT_EQ(p.Road, TLookupRoad::Keys);
    EXPECT_EQ(p.CommandLine, c.commandLine) << Utf16ToUtf8(c.exeName);
    EXPECT_EQ(p.Folder, c.folder) << Utf16ToUtf8(c.exeName);
  }
}

TEST(LookupPlan, Directives) {
  struct Case {
    const char16_t* keys;
    bool slow, clear, ifStart, ifRunning, hotKey;
    int pauseMs, polls;
  } cases[] = {
      {u"{SLOW}{STARTPAUSE3}^v", true, false, false, false, false, 3000, 51},
      {u"{STARTPAUSE}{CLEAREDIT}^v{ENTER}", false, true, false, false, false, 1000, 21},
      {u"{STARTPAUSE0}x", false, false, false, false, false, 1000, 21},
      {u"{STARTPAUSE99999999999}x", false, false, false, false, false, 60000, 21},
      {u"{IFSTART}+{INS}{ENTER}", false, false, true, false, false, 0, 21},
      {u"{IFRUNNING}^v", false, false, false, true, false, 0, 21},
      {u"{HOTKEY}", false, false, false, false, true, 0, 21},
      // Directives are case-sensitive.
      {u"{slow}{hotkey}", false, false, false, false, false, 0, 21},
      {u"", false, false, false, false, false, 0, 21},
  };
  for (const Case& c : cases) {
    const TKeyDirectives d = ParseKeyDirectives(c.keys);
    const std::string what = Utf16ToUtf8(c.keys);
    EXPECT_EQ(d.Slow, c.slow) << what;
    EXPECT_EQ(d.ClearEdit, c.clear) << what;
    EXPECT_EQ(d.IfStart, c.ifStart) << what;
    EXPECT_EQ(d.IfRunning, c.ifRunning) << what;
    EXPECT_EQ(d.HotKey, c.hotKey) << what;
    // {STARTPAUSE3} gives 3 * 1000 = 3000 ms; no number or 0 gives 1000, a huge one stops at
    // 60000, and no directive gives 0.
    EXPECT_EQ(d.StartPauseMs, c.pauseMs) << what;
    // Only the {SLOW} row has 51 polls; the pause doesn't change the count.
    EXPECT_EQ(d.MaxPolls(), c.polls) << what;
  }
}

}  // namespace
}  // namespace lx
