#include "xref/detect.h"

#include <exception>
#include <functional>

#include "common/settings_file.h"
#include "common/text_helpers.h"
#include "common/utf8.h"

namespace lx {

namespace {

using TRoot = IDetectionSource::TRoot;

const std::u16string kUninstall = u"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\";
const std::u16string kAppPaths = u"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\";

std::u16string Decimal(int n) { return Utf8ToUtf16(std::to_string(n)); }

// The text before `part`, or all of it without one.
std::u16string CutBefore(std::u16string_view text, std::u16string_view part) {
  const size_t at = text.find(part);
  return std::u16string(at == std::u16string_view::npos ? text : text.substr(0, at));
}

class TProbes {
 public:
  TProbes(TDictList& list, IDetectionSource& source) : list_(list), src_(source) {}

  void Run() {
    Chambers();
    UninstallProgram(u"Collins_is1", u"DisplayIcon", u"", u"Collins", u"^v", false);
    UninstallProgram(u"LingoPad_is1", u"UninstallString", u"LingoPad.exe", u"LingoPad",
                     u"^v{ENTER}", true);
    Guarded([&] { XrefIni(); }, true);
    bool unabridged = false;
    Guarded([&] { unabridged = MerriamWebster(); }, true);
    if (!unabridged) Guarded([&] { MerriamWebsterAppPath(); }, true);
    Guarded([&] { RandomHouse(); }, true);
    AmericanHeritage();
    Oxford(u"oedcd_v", u"Oxford English Dictionary", u"{CLEAREDIT}^v{ENTER}", u"{CLEAREDIT}^v");
    Oxford(u"soedcdv", u"The Shorter Oxford", u"{STARTPAUSE}{CLEAREDIT}^v{ENTER}",
           u"{STARTPAUSE}{CLEAREDIT}^v{ENTER}");
    UninstallProgram(u"Shorter Oxford English Dictionary (Sixth Edition)", u"UninstallString",
                     u"soed6.exe", u"Shorter Oxford English", u"", true);
    NewOxford();
    Guarded([&] { IFinger(); }, true);
    NewShorterOxford();
    UninstallProgram(u"OALD7", u"UninstallString", u"oald7.exe", u"Oxford Advanced Learner's",
                     u"^a^v{ENTER}", true);
    Lexicon();
    UninstallProgram(u"LDOCE", u"UninstallString", u"ldoce.exe", u"Longman Dictionary",
                     u"{CLEAREDIT}^v{ENTER}", true);
    LongmanAmerican();
    Guarded(
        [&] {
          Cambridge();
          UninstallProgram(u"NSIS_cald3", u"UninstallString", u"cald3.exe",
                           u"Cambridge Advanced Learner", u"^v{ENTER}", true);
          Mobysaurus();
        },
        true);
    ConciseOxford();
    UninstallProgram(u"Chambers 21st Century Dictionary_is1", u"UninstallString", u"21st.exe",
                     u"21st Century Dictionary", u"^a^v", true);
    if (!AnagramGenius()) AnagramGeniusOld();
    Macquarie();
    WordGenius();
    ReferenceTitles();
    Encarta();
    EncartaSearch();
  }

 private:
  // A guarded probe is abandoned on an error; any other error ends the detection.
  static void Guarded(const std::function<void()>& probe, bool guarded) {
    if (!guarded) return probe();
    try {
      probe();
    } catch (const std::exception&) {
      // This product is simply not detected.
    }
  }

  bool Key(std::u16string_view key, TRoot root = TRoot::LocalMachine) {
    return src_.KeyExists(root, key);
  }
  std::u16string Value(std::u16string_view key, std::u16string_view name,
                       TRoot root = TRoot::LocalMachine) {
    return src_.ReadString(root, key, name);
  }

  // Adds the entry when its program exists; true when it did.
  bool Add(std::u16string name, const std::u16string& program, std::u16string keys) {
    if (program.empty() || !src_.FileExists(program, false)) return false;
    auto entry = std::make_unique<TDict>(std::move(name), program, program);
    entry->Keys = std::move(keys);
    AddDetectedDict(list_, std::move(entry));
    return true;
  }
  bool AddDde(std::u16string name, const std::u16string& program, std::u16string service,
              std::u16string topic, std::u16string command) {
    if (program.empty() || !src_.FileExists(program, false)) return false;
    auto entry = std::make_unique<TDict>(std::move(name), program, program);
    entry->DDEService = std::move(service);
    entry->DDETopic = std::move(topic);
    entry->DDECommand = std::move(command);
    AddDetectedDict(list_, std::move(entry));
    return true;
  }
  bool AddCommand(std::u16string name, std::u16string command, const std::u16string& program) {
    if (program.empty() || !src_.FileExists(program, false)) return false;
    AddDetectedDict(list_, std::make_unique<TDict>(std::move(name), std::move(command), program));
    return true;
  }

  // The products whose uninstall entry names a file in their folder (or, with an empty
  // `exe`, the program itself).
  void UninstallProgram(std::u16string_view entry, std::u16string_view value,
                        std::u16string_view exe, std::u16string name, std::u16string keys,
                        bool unquote) {
    const std::u16string key = kUninstall + std::u16string(entry);
    if (!Key(key)) return;
    std::u16string path = Value(key, value);
    if (unquote) path = UnquotePath(path);
    if (!exe.empty()) {
      if (path.empty()) return;
      path = PathFolder(path) + std::u16string(exe);
    }
    Add(std::move(name), path, std::move(keys));
  }

  void Chambers() {
    const std::u16string key = kUninstall + u"The Chambers Dictionary & Thesaurus";
    if (!Key(key)) return;
    const std::u16string uninstall = CutBefore(UnquotePath(Value(key, u"UninstallString")), u"/u");
    if (uninstall.empty()) return;
    Add(u"Chambers Dictionary", PathFolder(uninstall) + u"chadct.exe", u"{SLOW}{STARTPAUSE3}^v");
  }

  void XrefIni() {
    constexpr std::u16string_view kFile = u"XREF.INI";
    const std::vector<std::u16string> lines = src_.ReadIniSection(kFile, u"BOOKLIST", 1000);
    // The characters that came back, each line with its terminating zero.
    size_t chars = 0;
    for (const std::u16string& line : lines) chars += line.size() + 1;
    if (chars <= 2) return;
    for (const std::u16string& line : lines) {
      if (line.empty()) break;
      const std::u16string book = line.substr(0, line.size() - 1);
      const std::u16string program = src_.ReadIniString(kFile, book, u"PathExe", u"", 80);
      if (program.size() <= 2) continue;
      std::u16string name = src_.ReadIniString(kFile, book, u"MenuName", u"", 256);
      if (const size_t amp = name.find(u'&'); amp != std::u16string::npos) name.erase(amp, 1);
      AddDde(std::move(name), program, u"DIC",
             src_.ReadIniString(kFile, book, u"DDEServerName", u"", 256), u"LOOKUP %s");
    }
  }

  // The first of the keys that opens, under the machine's root first, then the user's.
  bool FirstKey(std::initializer_list<std::u16string_view> keys, TRoot& root,
                std::u16string& found) {
    for (TRoot r : {TRoot::LocalMachine, TRoot::CurrentUser})
      for (std::u16string_view key : keys)
        if (Key(key, r)) {
          root = r;
          found = std::u16string(key);
          return true;
        }
    return false;
  }

  bool HasGuideBeside(const std::u16string& program) {
    return src_.FileExists(PathFolder(program) + u"unabridged_guide.pdf", false);
  }

  // True when it added the unabridged edition.
  bool MerriamWebster() {
    TRoot root;
    std::u16string key;
    if (!FirstKey(
            {u"Software\\Merriam-Webster\\Install", u"Software\\Merriam-Webster\\LookupMacro"},
            root, key))
      return false;
    const std::u16string program =
        Value(key, u"Drive", root) + Value(key, u"Folder", root) + Value(key, u"Name", root);
    const bool unabridged = !program.empty() && HasGuideBeside(program);
    return Add(unabridged ? u"Merriam-Webster's Unabridged" : u"Merriam-Webster's", program,
               u"@EP{ENTER}") &&
           unabridged;
  }

  void MerriamWebsterAppPath() {
    const std::u16string key = kAppPaths + u"Merriam-Webster.exe";
    if (!Key(key)) return;
    const std::u16string program = Value(key, u"");
    if (!program.empty() && HasGuideBeside(program))
      Add(u"Merriam-Webster's Unabridged", program, u"@EP{ENTER}");
  }

  void RandomHouse() {
    const std::u16string key = kAppPaths + u"Rhud30.exe";
    if (!Key(key)) return;
    AddDde(u"Random House Webster's Unabridged Dictionary",
           ReplaceAll(Value(key, u""), u".\\", u"\\", true), u"DIC", u"RHUD", u"LOOKUP %s");
  }

  void AmericanHeritage() {
    TRoot root;
    std::u16string key;
    if (!FirstKey({u"SOFTWARE\\Kandasoft\\eRef", u"SOFTWARE\\Kandasoft\\AHD4"}, root, key)) return;
    AddCommand(u"American Heritage Dictionary", Value(key, u"Dde", root) + u" %s",
               Value(key, u"Exe", root));
  }

  // Versions 3, then 2, of an Oxford disc program; the first whose key opens counts.
  void Oxford(std::u16string_view stem, const std::u16string& name, const std::u16string& keys3,
              const std::u16string& keys2) {
    for (int v : {3, 2}) {
      const std::u16string exe = std::u16string(stem) + Decimal(v) + u".exe";
      const std::u16string key = kAppPaths + exe;
      if (!Key(key)) continue;
      std::u16string folder = Value(key, u"Path") + u"\\";
      if (!src_.FileExists(folder + exe, false)) folder += u"bin\\";
      Add(name, folder + exe, v == 3 ? keys3 : keys2);
      return;
    }
  }

  void NewOxford() {
    const std::u16string key = u"SOFTWARE\\Versabook Ltd\\Versabook\\99NODE";
    if (!Key(key)) return;
    Add(u"The New Oxford Dictionary of English", Value(key, u"Path"),
        u"^r^e^1{CLEAREDIT}^v{ENTER}");
  }

  void IFinger() {
    const std::u16string key = u"SOFTWARE\\iFinger";
    if (!Key(key)) return;
    const std::u16string program = Value(key, u"InstallDir") + u"\\iFinger.exe";
    const std::u16string version = Value(key, u"Version");
    const std::u16string name = version.empty() || version[0] > u'1'
                                    ? u"iFinger " + version.substr(0, 3)
                                    : std::u16string(u"iFinger");
    Add(name, program, version.empty() ? u"^v{ENTER}" : u"{HOTKEY}");
  }

  void NewShorterOxford() {
    constexpr std::u16string_view kFile = u"WIN.INI";
    const std::u16string folder = src_.ReadIniString(kFile, u"NewSOED", u"PathName", u"", 256);
    if (folder.size() <= 1) return;
    const std::u16string program =
        folder + u"\\" + src_.ReadIniString(kFile, u"newSOED", u"ExeName", u"NEWSOED", 256) +
        u".exe";
    AddDde(src_.ReadIniString(kFile, u"newSOED", u"AppName", u"New Shorter Oxford", 256), program,
           src_.ReadIniString(kFile, u"newSOED", u"ServiceName", u"NewSOED", 256), u"WinWord6",
           u"%s");
  }

  void Lexicon() {
    const std::u16string key = u"Software\\Lingea\\Lexicon";
    if (!Key(key)) return;
    const std::vector<std::u16string> subkeys = src_.SubKeys(TRoot::LocalMachine, key);
    if (subkeys.empty()) return;
    const std::u16string& s = subkeys[0];
    const std::u16string program = Value(key + u"\\" + s, u"DirLex") + u"lexicon.exe";
    const std::u16string uninstall = kUninstall + u"Lexicon " + s;
    if (!Key(uninstall)) return;
    Add(ReplaceAll(Value(uninstall, u"DisplayName"), u" and ", u" & ", false), program, u"^v");
  }

  // The text after "-f" of an uninstall command; empty without one.
  std::u16string AfterSwitch(const std::u16string& key) {
    const std::u16string uninstall = Value(key, u"UninstallString");
    const size_t at = uninstall.find(u"-f");
    return at == std::u16string::npos ? std::u16string() : uninstall.substr(at + 2);
  }

  void LongmanAmerican() {
    const std::u16string key = kUninstall + u"Longman Advanced American Dictionary";
    if (!Key(key)) return;
    const std::u16string path = UnquotePath(AfterSwitch(key));
    if (path.empty()) return;
    Add(u"Longman Advanced American", PathFolder(path) + u"launch.exe", u"{CLEAREDIT}%s{ENTER}");
  }

  void Cambridge() {
    const std::u16string key = kAppPaths + u"Illview02.Exe";
    if (!Key(key)) return;
    const std::u16string folder = Value(key, u"Path");
    const std::u16string program =
        src_.ReadIniString(folder + u"\\CAL001CP.INI", u"FilePaths", u"IllView", u"", 256);
    if (program.empty() || !src_.FileExists(program, false)) return;
    auto entry =
        std::make_unique<TDict>(u"Cambridge Advanced Learner's", folder + u"||" + program, program);
    entry->Keys = u"{DEL}^v{ENTER}";
    AddDetectedDict(list_, std::move(entry));
  }

  void Mobysaurus() {
    const std::u16string key = kAppPaths + u"MSThesaurus.exe";
    if (!Key(key)) return;
    Add(u"Mobysaurus", Value(key, u""), u"{CLEAREDIT}^v{ENTER}");
  }

  void ConciseOxford() {
    struct {
      const char16_t* entry;
      const char16_t* exe;
      const char16_t* keys;
    } const editions[] = {
        {u"Concise Oxford English Dictionary (Eleventh Edition)", u"coed11.exe",
         u"{CLEAREDIT}%s{ENTER}"},
        {u"Concise Oxford Dictionary (Tenth Edition)", u"cod10.exe", u"{IFSTART}+{INS}{ENTER}"},
    };
    for (const auto& e : editions) {
      const std::u16string key = kUninstall + e.entry;
      if (!Key(key)) continue;
      const std::u16string uninstall = Value(key, u"UninstallString");
      if (!uninstall.empty()) Add(u"Concise Oxford", PathFolder(uninstall) + e.exe, e.keys);
      return;
    }
  }

  // True when it added an entry.
  bool AnagramGenius() {
    for (int v = 12; v >= 9; --v) {
      const std::u16string key = kUninstall + u"Anagram Genius version " + Decimal(v);
      if (!Key(key)) continue;
      const std::u16string uninstall = Value(key, u"UninstallString");
      const size_t exe = uninstall.find(u".EXE");
      if (exe == std::u16string::npos) return false;
      return Add(u"Anagram Genius", PathFolder(uninstall.substr(0, exe + 4)) + u"anagramgenius.exe",
                 u"@ti{CLEAREDIT}^v@ts");
    }
    return false;
  }

  void AnagramGeniusOld() {
    const std::u16string key = kUninstall + u"Anagram Genius";
    if (!Key(key)) return;
    std::u16string path = AfterSwitch(key);
    std::erase(path, u'"');
    path = std::u16string(TrimText(path));
    if (path.empty()) return;
    Add(u"Anagram Genius", PathFolder(path) + u"ag.exe", u"@ti{CLEAREDIT}^v@ts");
  }

  void Macquarie() {
    const std::u16string key = kAppPaths + u"mqd2.exe";
    if (!Key(key)) return;
    Add(u"Macquarie", Value(key, u"Path") + u"\\mqd.exe", u"^z+{INS}{ENTER}");
  }

  void WordGenius() {
    struct {
      const char16_t* code;
      const char16_t* title;
    } const titles[] = {
        {u"MB", u"Macquarie Dictionary"},
        {u"MT", u"Macquarie Thesaurus"},
        {u"MP", u"Macquarie Concise Dictionary"},
        {u"RU", u"Random House Webster's Unabridged Dictionary"},
    };
    for (const auto& t : titles) {
      const std::u16string name = std::u16string(t.title) + u" - WordGenius";
      const std::u16string key = kUninstall + name;
      if (!Key(key)) continue;
      Add(name, Value(key, u"InstallLocation") + u"\\WG" + t.code + u".exe", u"^F+{INS}{ENTER}");
    }
  }

  void ReferenceTitles() {
    const std::u16string key = u"SOFTWARE\\Microsoft\\ReferenceTitles";
    if (!Key(key)) return;
    int added = 0;
    for (const std::u16string& s : src_.SubKeys(TRoot::LocalMachine, key)) {
      if (added >= 7) break;
      Guarded(
          [&] {
            const std::u16string sub = key + u"\\" + s;
            const std::u16string name = Value(sub, u"AppName");
            if (name.empty()) return;
            if (AddCommand(name, Value(sub, u"AppKeyword"), UnquotePath(Value(sub, u"AppPath"))))
              ++added;
          },
          true);
    }
  }

  void Encarta() {
    for (int n : {4, 3}) {
      const std::u16string key =
          u"SOFTWARE\\Microsoft\\Microsoft Reference\\L0" + Decimal(n) + u"AXLRD";
      if (!Key(key)) continue;
      Add(u"Microsoft Encarta", Value(key, u"InstalledTo") + u"encarta.exe",
          u"{CLEAREDIT}^v{ENTER}");
      const std::u16string edict = key + u"\\EDICT";
      if (Key(edict))
        Add(u"Encarta Dictionary", Value(edict, u"PluginPath") + u"edict.exe",
            u"{CLEAREDIT}^v{ENTER}");
      return;
    }
  }

  void EncartaSearch() {
    const std::u16string key = u"SOFTWARE\\Microsoft\\Microsoft Reference\\Encarta Search";
    if (!Key(key)) return;
    std::vector<std::u16string> subkeys = src_.SubKeys(TRoot::LocalMachine, key);
    if (subkeys.size() > 6) subkeys.resize(6);
    for (const std::u16string& s : subkeys) {
      const std::u16string sub = key + u"\\" + s;
      std::u16string name = Value(sub, u"");
      if (name.starts_with(u"Search ")) name.erase(0, 7);
      if (name.empty()) continue;
      const std::u16string program = Value(sub, u"Command");
      AddCommand(std::move(name),
                 u"\"" + program + u"\" " + ReplaceAll(Value(sub, u"Params"), u"%1", u"%s", true),
                 program);
    }
  }

  TDictList& list_;
  IDetectionSource& src_;
};

}  // namespace

void AddDetectedDict(TDictList& list, std::unique_ptr<TDict> entry) {
  const int old = list.IndexOfName(entry->Name);
  if (old >= 0) {
    if (entry->KeyName.empty()) entry->KeyName = list[size_t(old)].KeyName;
    list.Delete(size_t(old));
  }
  list.Add(std::move(entry));
}

void DetectInstalledDicts(TSettingFile& store, IDetectionSource& source) {
  const std::u16string base = u"\\" + store.GetCurrentPath();
  TDictList list;
  list.LoadFromSettings(store);
  // Nothing is written before every probe has run: a failing detection leaves the store as
  // it was.
  std::vector<std::u16string> dropped;
  for (size_t i = list.Count(); i-- > 0;) {
    TDict& d = list[i];
    if (d.Name == u"Search Encarta Dictionary" ||
        (!d.IsWebLink() && !source.FileExists(d.ExeOnly, true))) {
      dropped.push_back(d.GetKeyName());
      list.Delete(i);
    }
  }
  TProbes(list, source).Run();
  for (const std::u16string& key : dropped) store.DeleteKey(base + u"\\" + key);
  list.SaveToSettings(store);
}

}  // namespace lx
