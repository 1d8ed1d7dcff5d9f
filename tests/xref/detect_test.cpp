#include "xref/detect.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "common/casing.h"
#include "common/ini_settings.h"
#include "common/utf8.h"
#include "tests/test_support.h"

namespace lx {
namespace {

using TRoot = IDetectionSource::TRoot;
constexpr TRoot HKLM = TRoot::LocalMachine;
constexpr TRoot HKCU = TRoot::CurrentUser;

const std::u16string U_ = u"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\";
const std::u16string A_ = u"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\";

// A machine made up for one test: registry keys with values (names compare without regard to
// case, as the registry's do), INI files, files, drives that are not read, and keys whose
// values cannot be read.
class TFakeMachine : public IDetectionSource {
 public:
  TFakeMachine& Reg(TRoot root, const std::u16string& key, const std::u16string& name,
                    const std::u16string& value) {
    MakeKey(root, key).values[UpperCase(name)] = value;
    return *this;
  }
  TFakeMachine& Ini(const std::u16string& file, const std::u16string& section,
                    const std::u16string& line) {
    ini_[UpperCase(file)][UpperCase(section)].push_back(line);
    return *this;
  }
  TFakeMachine& File(const std::u16string& path) {
    files_.insert(UpperCase(path));
    return *this;
  }
  TFakeMachine& Unreadable(TRoot root, const std::u16string& key) {
    MakeKey(root, key).unreadable = true;
    return *this;
  }
  // Files on this drive are not looked for.
  std::u16string cdDrive = u"E:";

  bool KeyExists(TRoot root, std::u16string_view key) override { return Find(root, key); }
  std::u16string ReadString(TRoot root, std::u16string_view key,
                            std::u16string_view name) override {
    const TKey* k = Find(root, key);
    if (!k) return {};
    if (k->unreadable) throw ESettingError("Invalid data type");
    auto it = k->values.find(UpperCase(name));
    return it == k->values.end() ? std::u16string() : it->second;
  }
  std::vector<std::u16string> SubKeys(TRoot root, std::u16string_view key) override {
    const TKey* k = Find(root, key);
    return k ? k->subkeys : std::vector<std::u16string>();
  }
  std::u16string ReadIniString(std::u16string_view file, std::u16string_view section,
                               std::u16string_view key, std::u16string_view def,
                               size_t maxChars) override {
    std::u16string value(def);
    for (const std::u16string& line : Section(file, section)) {
      const size_t eq = line.find(u'=');
      if (eq != std::u16string::npos && UpperCase(line.substr(0, eq)) == UpperCase(key))
        value = line.substr(eq + 1);
    }
    if (value.size() >= maxChars) value.resize(maxChars - 1);
    return value;
  }
  std::vector<std::u16string> ReadIniSection(std::u16string_view file, std::u16string_view section,
                                             size_t) override {
    return Section(file, section);
  }
  bool FileExists(std::u16string_view path, bool assume) override {
    if (UpperCase(path).starts_with(cdDrive)) return assume;
    return files_.count(UpperCase(path)) > 0;
  }

 private:
  struct TKey {
    std::map<std::u16string, std::u16string> values;
    std::vector<std::u16string> subkeys;
    bool unreadable = false;
  };
  TKey& MakeKey(TRoot root, const std::u16string& key) {
    const size_t slash = key.rfind(u'\\');
    if (slash != std::u16string::npos) {
      TKey& parent = MakeKey(root, key.substr(0, slash));
      const std::u16string name = key.substr(slash + 1);
      bool known = false;
      for (const auto& s : parent.subkeys) known = known || UpperCase(s) == UpperCase(name);
      if (!known) parent.subkeys.push_back(name);
    }
    return keys_[{root, UpperCase(key)}];
  }
  const TKey* Find(TRoot root, std::u16string_view key) const {
    auto it = keys_.find({root, UpperCase(key)});
    return it == keys_.end() ? nullptr : &it->second;
  }
  std::vector<std::u16string> Section(std::u16string_view file, std::u16string_view section) {
    auto f = ini_.find(UpperCase(file));
    if (f == ini_.end()) return {};
    auto s = f->second.find(UpperCase(section));
    return s == f->second.end() ? std::vector<std::u16string>() : s->second;
  }
  std::map<std::pair<TRoot, std::u16string>, TKey> keys_;
  std::map<std::u16string, std::map<std::u16string, std::vector<std::u16string>>> ini_;
  std::set<std::u16string> files_;
};

// An entry as one line: name | command | program | keys | DDE service, topic, command.
std::u16string Describe(const TDict& d) {
  std::u16string line = d.Name + u" | " + d.ExeName + u" | " + d.ExeOnly + u" | " + d.Keys;
  if (!d.DDEService.empty())
    line += u" | " + d.DDEService + u", " + d.DDETopic + u", " + d.DDECommand;
  return line;
}

class Detection : public ::testing::Test {
 protected:
  void SetUp() override { NewStore(); }
  // An empty settings file with the list's key open.
  void NewStore() {
    file_ = TempPath(u"xref_detect.ini");
    store_.reset();
    std::filesystem::remove(std::filesystem::path(Utf16ToUtf8(file_)));
    store_ = std::make_unique<TIniSettingFile>(file_);
    ASSERT_TRUE(store_->OpenKey(kDicts, true));
  }
  // The entries the store holds after detection on `machine`, in list order.
  std::vector<std::u16string> Detect(TFakeMachine& machine) {
    DetectInstalledDicts(*store_, machine);
    EXPECT_EQ(u"\\" + store_->GetCurrentPath(), kDicts);
    TDictList list;
    list.LoadFromSettings(*store_);
    std::vector<std::u16string> lines;
    for (size_t i = 0; i < list.Count(); ++i) lines.push_back(Describe(list[i]));
    return lines;
  }
  void Store(const TDict& entry) {
    TDict copy = entry;
    ASSERT_TRUE(store_->OpenKey(kDicts + u"\\" + copy.GetKeyName(), true));
    copy.SaveToSettings(*store_);
    ASSERT_TRUE(store_->OpenKey(kDicts, false));
  }

  const std::u16string kDicts = u"\\Software\\Lexorin\\3\\Dicts";
  std::u16string file_;
  std::unique_ptr<TIniSettingFile> store_;
};

TEST_F(Detection, EachProductIsFoundWithItsWayToTakeAWord) {
  struct Row {
    const char* product;
    std::function<void(TFakeMachine&)> machine;
    std::vector<std::u16string> entries;
  };
  const Row rows[] = {
      {"1 Chambers",
       [](TFakeMachine& m) {
         m.Reg(HKLM, U_ + u"The Chambers Dictionary & Thesaurus", u"UninstallString",
               u"C:\\Chambers\\unins.exe /u")
             .File(u"C:\\Chambers\\chadct.exe");
       },
       {u"Chambers Dictionary | C:\\Chambers\\chadct.exe | C:\\Chambers\\chadct.exe | "
        u"{SLOW}{STARTPAUSE3}^v"}},
      {"2 Collins",
       [](TFakeMachine& m) {
         m.Reg(HKLM, U_ + u"Collins_is1", u"DisplayIcon", u"C:\\Collins\\collins.exe")
             .File(u"C:\\Collins\\collins.exe");
       },
       {u"Collins | C:\\Collins\\collins.exe | C:\\Collins\\collins.exe | ^v"}},
      {"2 Collins without its program",
       [](TFakeMachine& m) {
         m.Reg(HKLM, U_ + u"Collins_is1", u"DisplayIcon", u"C:\\Collins\\collins.exe");
       },
       {}},
      {"3 LingoPad",
       [](TFakeMachine& m) {
         m.Reg(HKLM, U_ + u"LingoPad_is1", u"UninstallString", u"\"C:\\Lingo Pad\\unins000.exe\"")
             .File(u"C:\\Lingo Pad\\LingoPad.exe");
       },
       {u"LingoPad | C:\\Lingo Pad\\LingoPad.exe | C:\\Lingo Pad\\LingoPad.exe | ^v{ENTER}"}},
      {"4 XREF.INI books",
       [](TFakeMachine& m) {
         m.Ini(u"XREF.INI", u"BOOKLIST", u"WEB=")
             .Ini(u"XREF.INI", u"BOOKLIST", u"GONE=")
             .Ini(u"XREF.INI", u"WEB", u"PathExe=C:\\Books\\web.exe")
             .Ini(u"XREF.INI", u"WEB", u"MenuName=&Webster && Co")
             .Ini(u"XREF.INI", u"WEB", u"DDEServerName=WEBSTER")
             .Ini(u"XREF.INI", u"GONE", u"PathExe=C:\\Books\\gone.exe")
             .File(u"C:\\Books\\web.exe");
       },
       {u"Webster && Co | C:\\Books\\web.exe | C:\\Books\\web.exe |  | DIC, WEBSTER, LOOKUP %s"}},
      {"5 Merriam-Webster unabridged",
       [](TFakeMachine& m) {
         const std::u16string key = u"Software\\Merriam-Webster\\Install";
         m.Reg(HKLM, key, u"Drive", u"C:").Reg(HKLM, key, u"Folder", u"\\MW\\");
         m.Reg(HKLM, key, u"Name", u"mw.exe");
         m.File(u"C:\\MW\\mw.exe").File(u"C:\\MW\\unabridged_guide.pdf");
         // The user's key is not read once the machine's opened.
         m.Reg(HKCU, u"Software\\Merriam-Webster\\LookupMacro", u"Drive", u"D:");
       },
       {u"Merriam-Webster's Unabridged | C:\\MW\\mw.exe | C:\\MW\\mw.exe | @EP{ENTER}"}},
      {"5 Merriam-Webster from the user's key",
       [](TFakeMachine& m) {
         const std::u16string key = u"Software\\Merriam-Webster\\LookupMacro";
         m.Reg(HKCU, key, u"Drive", u"D:").Reg(HKCU, key, u"Folder", u"\\MW\\");
         m.Reg(HKCU, key, u"Name", u"mw.exe").File(u"D:\\MW\\mw.exe");
       },
       {u"Merriam-Webster's | D:\\MW\\mw.exe | D:\\MW\\mw.exe | @EP{ENTER}"}},
      {"6 Merriam-Webster by its application path",
       [](TFakeMachine& m) {
         m.Reg(HKLM, A_ + u"Merriam-Webster.exe", u"", u"C:\\MWU\\Merriam-Webster.exe")
             .File(u"C:\\MWU\\Merriam-Webster.exe")
             .File(u"C:\\MWU\\unabridged_guide.pdf");
       },
       {u"Merriam-Webster's Unabridged | C:\\MWU\\Merriam-Webster.exe | "
        u"C:\\MWU\\Merriam-Webster.exe | @EP{ENTER}"}},
      {"6 Merriam-Webster application path without the guide",
       [](TFakeMachine& m) {
         m.Reg(HKLM, A_ + u"Merriam-Webster.exe", u"", u"C:\\MWU\\Merriam-Webster.exe")
             .File(u"C:\\MWU\\Merriam-Webster.exe");
       },
       {}},
      {"7 Random House",
       [](TFakeMachine& m) {
         m.Reg(HKLM, A_ + u"Rhud30.exe", u"", u"C:\\RH.\\rhud30.exe").File(u"C:\\RH\\rhud30.exe");
       },
       {u"Random House Webster's Unabridged Dictionary | C:\\RH\\rhud30.exe | C:\\RH\\rhud30.exe "
        u"|  | DIC, RHUD, LOOKUP %s"}},
      {"8 American Heritage",
       [](TFakeMachine& m) {
         const std::u16string key = u"SOFTWARE\\Kandasoft\\AHD4";
         m.Reg(HKCU, key, u"Exe", u"C:\\AHD\\ahd.exe")
             .Reg(HKCU, key, u"Dde", u"C:\\AHD\\ahd.exe /find")
             .File(u"C:\\AHD\\ahd.exe");
       },
       {u"American Heritage Dictionary | C:\\AHD\\ahd.exe /find %s | C:\\AHD\\ahd.exe | "}},
      {"9 Oxford English Dictionary 3 in bin",
       [](TFakeMachine& m) {
         m.Reg(HKLM, A_ + u"oedcd_v3.exe", u"Path", u"C:\\OED").File(u"C:\\OED\\bin\\oedcd_v3.exe");
         m.Reg(HKLM, A_ + u"oedcd_v2.exe", u"Path", u"C:\\OED2").File(u"C:\\OED2\\oedcd_v2.exe");
       },
       {u"Oxford English Dictionary | C:\\OED\\bin\\oedcd_v3.exe | C:\\OED\\bin\\oedcd_v3.exe | "
        u"{CLEAREDIT}^v{ENTER}"}},
      {"9 Oxford English Dictionary 2",
       [](TFakeMachine& m) {
         m.Reg(HKLM, A_ + u"oedcd_v2.exe", u"Path", u"C:\\OED2").File(u"C:\\OED2\\oedcd_v2.exe");
       },
       {u"Oxford English Dictionary | C:\\OED2\\oedcd_v2.exe | C:\\OED2\\oedcd_v2.exe | "
        u"{CLEAREDIT}^v"}},
      {"10 Shorter Oxford",
       [](TFakeMachine& m) {
         m.Reg(HKLM, A_ + u"soedcdv2.exe", u"Path", u"C:\\SO").File(u"C:\\SO\\soedcdv2.exe");
       },
       {u"The Shorter Oxford | C:\\SO\\soedcdv2.exe | C:\\SO\\soedcdv2.exe | "
        u"{STARTPAUSE}{CLEAREDIT}^v{ENTER}"}},
      {"11 Shorter Oxford sixth edition",
       [](TFakeMachine& m) {
         m.Reg(HKLM, U_ + u"Shorter Oxford English Dictionary (Sixth Edition)", u"UninstallString",
               u"C:\\SOED\\uninstall.exe")
             .File(u"C:\\SOED\\soed6.exe");
       },
       {u"Shorter Oxford English | C:\\SOED\\soed6.exe | C:\\SOED\\soed6.exe | "}},
      {"12 New Oxford",
       [](TFakeMachine& m) {
         m.Reg(HKLM, u"SOFTWARE\\Versabook Ltd\\Versabook\\99NODE", u"Path", u"C:\\NODE\\node.exe")
             .File(u"C:\\NODE\\node.exe");
       },
       {u"The New Oxford Dictionary of English | C:\\NODE\\node.exe | C:\\NODE\\node.exe | "
        u"^r^e^1{CLEAREDIT}^v{ENTER}"}},
      {"13 iFinger 2.01",
       [](TFakeMachine& m) {
         m.Reg(HKLM, u"SOFTWARE\\iFinger", u"InstallDir", u"C:\\iF")
             .Reg(HKLM, u"SOFTWARE\\iFinger", u"Version", u"2.01")
             .File(u"C:\\iF\\iFinger.exe");
       },
       {u"iFinger 2.0 | C:\\iF\\iFinger.exe | C:\\iF\\iFinger.exe | {HOTKEY}"}},
      {"13 iFinger 1.5",
       [](TFakeMachine& m) {
         m.Reg(HKLM, u"SOFTWARE\\iFinger", u"InstallDir", u"C:\\iF")
             .Reg(HKLM, u"SOFTWARE\\iFinger", u"Version", u"1.5")
             .File(u"C:\\iF\\iFinger.exe");
       },
       {u"iFinger | C:\\iF\\iFinger.exe | C:\\iF\\iFinger.exe | {HOTKEY}"}},
      {"14 New Shorter Oxford in WIN.INI",
       [](TFakeMachine& m) {
         m.Ini(u"WIN.INI", u"NewSOED", u"PathName=C:\\NSOED").File(u"C:\\NSOED\\NEWSOED.exe");
       },
       {u"New Shorter Oxford | C:\\NSOED\\NEWSOED.exe | C:\\NSOED\\NEWSOED.exe |  | NewSOED, "
        u"WinWord6, %s"}},
      {"15 Oxford Advanced Learner's",
       [](TFakeMachine& m) {
         m.Reg(HKLM, U_ + u"OALD7", u"UninstallString", u"\"C:\\OALD\\unins.exe\" /x")
             .File(u"C:\\OALD\\oald7.exe");
       },
       {u"Oxford Advanced Learner's | C:\\OALD\\oald7.exe | C:\\OALD\\oald7.exe | ^a^v{ENTER}"}},
      {"16 Lexicon",
       [](TFakeMachine& m) {
         m.Reg(HKLM, u"Software\\Lingea\\Lexicon\\EN-CZ", u"DirLex", u"C:\\Lex\\")
             .Reg(HKLM, u"Software\\Lingea\\Lexicon\\DE-CZ", u"DirLex", u"C:\\Lex2\\")
             .Reg(HKLM, U_ + u"Lexicon EN-CZ", u"DisplayName", u"English AND Czech and more")
             .File(u"C:\\Lex\\lexicon.exe");
       },
       {u"English & Czech & more | C:\\Lex\\lexicon.exe | C:\\Lex\\lexicon.exe | ^v"}},
      {"16 Lexicon without its uninstall entry",
       [](TFakeMachine& m) {
         m.Reg(HKLM, u"Software\\Lingea\\Lexicon\\EN-CZ", u"DirLex", u"C:\\Lex\\")
             .File(u"C:\\Lex\\lexicon.exe");
       },
       {}},
      {"17 Longman",
       [](TFakeMachine& m) {
         m.Reg(HKLM, U_ + u"LDOCE", u"UninstallString", u"C:\\LDOCE\\uninst.exe")
             .File(u"C:\\LDOCE\\ldoce.exe");
       },
       {u"Longman Dictionary | C:\\LDOCE\\ldoce.exe | C:\\LDOCE\\ldoce.exe | "
        u"{CLEAREDIT}^v{ENTER}"}},
      {"18 Longman Advanced American",
       [](TFakeMachine& m) {
         m.Reg(HKLM, U_ + u"Longman Advanced American Dictionary", u"UninstallString",
               u"C:\\WINDOWS\\IsUn.exe -f\"C:\\LAAD\\Uninst.isu\"")
             .File(u"C:\\LAAD\\launch.exe");
       },
       {u"Longman Advanced American | C:\\LAAD\\launch.exe | C:\\LAAD\\launch.exe | "
        u"{CLEAREDIT}%s{ENTER}"}},
      {"19 Cambridge Advanced Learner's",
       [](TFakeMachine& m) {
         m.Reg(HKLM, A_ + u"Illview02.Exe", u"Path", u"C:\\CALD")
             .Ini(u"C:\\CALD\\CAL001CP.INI", u"FilePaths", u"IllView=C:\\CALD\\illview.exe")
             .File(u"C:\\CALD\\illview.exe");
       },
       {u"Cambridge Advanced Learner's | C:\\CALD||C:\\CALD\\illview.exe | "
        u"C:\\CALD\\illview.exe | {DEL}^v{ENTER}"}},
      {"20 Cambridge Advanced Learner 3",
       [](TFakeMachine& m) {
         m.Reg(HKLM, U_ + u"NSIS_cald3", u"UninstallString", u"\"C:\\CALD3\\uninst.exe\"")
             .File(u"C:\\CALD3\\cald3.exe");
       },
       {u"Cambridge Advanced Learner | C:\\CALD3\\cald3.exe | C:\\CALD3\\cald3.exe | "
        u"^v{ENTER}"}},
      {"21 Mobysaurus",
       [](TFakeMachine& m) {
         m.Reg(HKLM, A_ + u"MSThesaurus.exe", u"", u"C:\\Moby\\MSThesaurus.exe")
             .File(u"C:\\Moby\\MSThesaurus.exe");
       },
       {u"Mobysaurus | C:\\Moby\\MSThesaurus.exe | C:\\Moby\\MSThesaurus.exe | "
        u"{CLEAREDIT}^v{ENTER}"}},
      {"22 Concise Oxford 11",
       [](TFakeMachine& m) {
         m.Reg(HKLM, U_ + u"Concise Oxford English Dictionary (Eleventh Edition)",
               u"UninstallString", u"C:\\COED\\uninstall.exe")
             .File(u"C:\\COED\\coed11.exe");
       },
       {u"Concise Oxford | C:\\COED\\coed11.exe | C:\\COED\\coed11.exe | {CLEAREDIT}%s{ENTER}"}},
      {"22 Concise Oxford 10",
       [](TFakeMachine& m) {
         m.Reg(HKLM, U_ + u"Concise Oxford Dictionary (Tenth Edition)", u"UninstallString",
               u"C:\\COD\\uninstall.exe")
             .File(u"C:\\COD\\cod10.exe");
       },
       {u"Concise Oxford | C:\\COD\\cod10.exe | C:\\COD\\cod10.exe | {IFSTART}+{INS}{ENTER}"}},
      {"23 21st Century",
       [](TFakeMachine& m) {
         m.Reg(HKLM, U_ + u"Chambers 21st Century Dictionary_is1", u"UninstallString",
               u"\"C:\\21\\unins000.exe\"")
             .File(u"C:\\21\\21st.exe");
       },
       {u"21st Century Dictionary | C:\\21\\21st.exe | C:\\21\\21st.exe | ^a^v"}},
      {"24 Anagram Genius 11",
       [](TFakeMachine& m) {
         m.Reg(HKLM, U_ + u"Anagram Genius version 11", u"UninstallString",
               u"C:\\AG\\UNWISE.EXE C:\\AG\\INSTALL.LOG")
             .File(u"C:\\AG\\anagramgenius.exe");
         // The older kind is looked for only when the newer gave nothing.
         m.Reg(HKLM, U_ + u"Anagram Genius", u"UninstallString", u"x -f\"C:\\AG8\\a.isu\"")
             .File(u"C:\\AG8\\ag.exe");
       },
       {u"Anagram Genius | C:\\AG\\anagramgenius.exe | C:\\AG\\anagramgenius.exe | "
        u"@ti{CLEAREDIT}^v@ts"}},
      {"25 Anagram Genius, older",
       [](TFakeMachine& m) {
         m.Reg(HKLM, U_ + u"Anagram Genius", u"UninstallString",
               u"C:\\IsUn.exe -f \"C:\\AG8\\DeIsL1.isu\" ")
             .File(u"C:\\AG8\\ag.exe");
       },
       {u"Anagram Genius | C:\\AG8\\ag.exe | C:\\AG8\\ag.exe | @ti{CLEAREDIT}^v@ts"}},
      {"26 Macquarie",
       [](TFakeMachine& m) {
         m.Reg(HKLM, A_ + u"mqd2.exe", u"Path", u"C:\\MQD").File(u"C:\\MQD\\mqd.exe");
       },
       {u"Macquarie | C:\\MQD\\mqd.exe | C:\\MQD\\mqd.exe | ^z+{INS}{ENTER}"}},
      {"27 WordGenius titles",
       [](TFakeMachine& m) {
         m.Reg(HKLM, U_ + u"Macquarie Thesaurus - WordGenius", u"InstallLocation", u"C:\\WG")
             .File(u"C:\\WG\\WGMT.exe");
         m.Reg(HKLM, U_ + u"Random House Webster's Unabridged Dictionary - WordGenius",
               u"InstallLocation", u"C:\\WG")
             .File(u"C:\\WG\\WGRU.exe");
       },
       {u"Macquarie Thesaurus - WordGenius | C:\\WG\\WGMT.exe | C:\\WG\\WGMT.exe | "
        u"^F+{INS}{ENTER}",
        u"Random House Webster's Unabridged Dictionary - WordGenius | C:\\WG\\WGRU.exe | "
        u"C:\\WG\\WGRU.exe | ^F+{INS}{ENTER}"}},
      {"28 reference titles, at most seven, a bad one skipped",
       [](TFakeMachine& m) {
         const std::u16string key = u"SOFTWARE\\Microsoft\\ReferenceTitles\\";
         for (int i = 1; i <= 9; ++i) {
           const std::u16string n = Utf8ToUtf16(std::to_string(i));
           const std::u16string exe = u"C:\\Ref\\t" + n + u".exe";
           m.Reg(HKLM, key + u"T" + n, u"AppName", u"Title " + n)
               .Reg(HKLM, key + u"T" + n, u"AppPath", u"\"" + exe + u"\"")
               .Reg(HKLM, key + u"T" + n, u"AppKeyword", exe + u" /k %s")
               .File(exe);
         }
         m.Unreadable(HKLM, key + u"T2");
       },
       {u"Title 1 | C:\\Ref\\t1.exe /k %s | C:\\Ref\\t1.exe | ",
        u"Title 3 | C:\\Ref\\t3.exe /k %s | C:\\Ref\\t3.exe | ",
        u"Title 4 | C:\\Ref\\t4.exe /k %s | C:\\Ref\\t4.exe | ",
        u"Title 5 | C:\\Ref\\t5.exe /k %s | C:\\Ref\\t5.exe | ",
        u"Title 6 | C:\\Ref\\t6.exe /k %s | C:\\Ref\\t6.exe | ",
        u"Title 7 | C:\\Ref\\t7.exe /k %s | C:\\Ref\\t7.exe | ",
        u"Title 8 | C:\\Ref\\t8.exe /k %s | C:\\Ref\\t8.exe | "}},
      {"29, 30 Encarta and its dictionary",
       [](TFakeMachine& m) {
         const std::u16string key = u"SOFTWARE\\Microsoft\\Microsoft Reference\\L03AXLRD";
         m.Reg(HKLM, key, u"InstalledTo", u"C:\\Enc\\")
             .Reg(HKLM, key + u"\\EDICT", u"PluginPath", u"C:\\Enc\\Dict\\")
             .File(u"C:\\Enc\\encarta.exe")
             .File(u"C:\\Enc\\Dict\\edict.exe");
       },
       {u"Microsoft Encarta | C:\\Enc\\encarta.exe | C:\\Enc\\encarta.exe | "
        u"{CLEAREDIT}^v{ENTER}",
        u"Encarta Dictionary | C:\\Enc\\Dict\\edict.exe | C:\\Enc\\Dict\\edict.exe | "
        u"{CLEAREDIT}^v{ENTER}"}},
      {"31 Encarta searches, the first six",
       [](TFakeMachine& m) {
         const std::u16string key = u"SOFTWARE\\Microsoft\\Microsoft Reference\\Encarta Search\\S";
         for (int i = 1; i <= 7; ++i) {
           const std::u16string n = Utf8ToUtf16(std::to_string(i));
           m.Reg(HKLM, key + n, u"", u"Search Book " + n)
               .Reg(HKLM, key + n, u"Command", u"C:\\Enc\\s.exe")
               .Reg(HKLM, key + n, u"Params", u"/b" + n + u" \"%1\"");
         }
         m.File(u"C:\\Enc\\s.exe");
       },
       {u"Book 1 | \"C:\\Enc\\s.exe\" /b1 \"%s\" | C:\\Enc\\s.exe | ",
        u"Book 2 | \"C:\\Enc\\s.exe\" /b2 \"%s\" | C:\\Enc\\s.exe | ",
        u"Book 3 | \"C:\\Enc\\s.exe\" /b3 \"%s\" | C:\\Enc\\s.exe | ",
        u"Book 4 | \"C:\\Enc\\s.exe\" /b4 \"%s\" | C:\\Enc\\s.exe | ",
        u"Book 5 | \"C:\\Enc\\s.exe\" /b5 \"%s\" | C:\\Enc\\s.exe | ",
        u"Book 6 | \"C:\\Enc\\s.exe\" /b6 \"%s\" | C:\\Enc\\s.exe | "}},
      {"programs on a drive that is not read",
       [](TFakeMachine& m) {
         m.Reg(HKLM, U_ + u"Collins_is1", u"DisplayIcon", u"E:\\Collins\\collins.exe");
       },
       {}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.product);
    NewStore();
    TFakeMachine machine;
    row.machine(machine);
    const std::vector<std::u16string> got = Detect(machine);
    std::vector<std::u16string> want = row.entries;
    // The settings list comes back in the store's order of subkeys.
    std::sort(want.begin(), want.end());
    std::vector<std::u16string> sorted = got;
    std::sort(sorted.begin(), sorted.end());
    std::vector<std::string> gotText, wantText;
    for (auto& s : sorted) gotText.push_back(Utf16ToUtf8(s));
    for (auto& s : want) wantText.push_back(Utf16ToUtf8(s));
    EXPECT_EQ(gotText, wantText);
  }
}

TEST_F(Detection, StoredEntriesAreKeptReplacedOrDropped) {
  TDict collins(u"Collins", u"C:\\Old\\collins.exe", u"C:\\Old\\collins.exe");
  Store(collins);
  TDict cd(u"On CD", u"E:\\cd.exe", u"E:\\cd.exe");
  Store(cd);
  TDict gone(u"Gone", u"C:\\Gone\\gone.exe", u"C:\\Gone\\gone.exe");
  Store(gone);
  TDict web(u"Web", u"http://example.invalid/%s", u"");
  Store(web);
  TDict search(u"Search Encarta Dictionary", u"C:\\Enc\\s.exe", u"C:\\Enc\\s.exe");
  Store(search);
  TFakeMachine machine;
  machine.File(u"C:\\Old\\collins.exe").File(u"C:\\Enc\\s.exe");
  machine.Reg(HKLM, U_ + u"Collins_is1", u"DisplayIcon", u"C:\\New\\collins.exe")
      .File(u"C:\\New\\collins.exe");

  DetectInstalledDicts(*store_, machine);
  EXPECT_FALSE(store_->KeyExists(kDicts + u"\\Gone"));
  EXPECT_FALSE(store_->KeyExists(kDicts + u"\\Search Encarta Dictionary"));
  TDictList list;
  list.LoadFromSettings(*store_);
  ASSERT_EQ(list.Count(), 3u);
  const int c = list.IndexOfName(u"Collins");
  ASSERT_GE(c, 0);
  EXPECT_EQ(list[size_t(c)].ExeOnly, u"C:\\New\\collins.exe");
  EXPECT_GE(list.IndexOfName(u"On CD"), 0);
  EXPECT_GE(list.IndexOfName(u"Web"), 0);
}

TEST_F(Detection, ReplacedEntryMovesToTheEndAndKeepsItsKey) {
  TDictList list;
  list.Add(std::make_unique<TDict>(u"Collins", u"a", u"a")).KeyName = u"Collins old";
  list.Add(std::make_unique<TDict>(u"Other", u"b", u"b"));
  AddDetectedDict(list, std::make_unique<TDict>(u"Collins", u"c", u"c"));
  ASSERT_EQ(list.Count(), 2u);
  EXPECT_EQ(list[0].Name, u"Other");
  EXPECT_EQ(list[1].ExeName, u"c");
  EXPECT_EQ(list[1].KeyName, u"Collins old");
  // Names compare case-sensitively.
  AddDetectedDict(list, std::make_unique<TDict>(u"collins", u"d", u"d"));
  EXPECT_EQ(list.Count(), 3u);
}

TEST_F(Detection, AnErrorOutsideTheGuardedProbesChangesNothing) {
  TDict gone(u"Gone", u"C:\\Gone\\gone.exe", u"C:\\Gone\\gone.exe");
  Store(gone);
  TFakeMachine machine;
  machine.Reg(HKLM, U_ + u"Collins_is1", u"DisplayIcon", u"C:\\Collins\\collins.exe")
      .File(u"C:\\Collins\\collins.exe");
  // The iFinger probe is guarded: its error loses only iFinger.
  machine.Unreadable(HKLM, u"SOFTWARE\\iFinger");
  std::vector<std::u16string> found = Detect(machine);
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0], u"Collins | C:\\Collins\\collins.exe | C:\\Collins\\collins.exe | ^v");

  // The Longman probe is not: detection stops, and neither the new entry nor the drop of the
  // stale one is written.
  Store(gone);
  TFakeMachine broken;
  broken.Reg(HKLM, U_ + u"LingoPad_is1", u"UninstallString", u"C:\\LP\\unins.exe")
      .File(u"C:\\LP\\LingoPad.exe");
  broken.Unreadable(HKLM, U_ + u"LDOCE");
  EXPECT_THROW(DetectInstalledDicts(*store_, broken), ESettingError);
  TDictList list;
  ASSERT_TRUE(store_->OpenKeyReadOnly(kDicts));
  list.LoadFromSettings(*store_);
  EXPECT_EQ(list.IndexOfName(u"LingoPad"), -1);
  EXPECT_GE(list.IndexOfName(u"Gone"), 0);
}

}  // namespace
}  // namespace lx
