#include "xref/lookup_plan.h"

#include <algorithm>

#include "common/key_script.h"
#include "common/text_helpers.h"

namespace lx {

namespace {

bool Holds(std::u16string_view text, std::u16string_view part) {
  return text.find(part) != std::u16string_view::npos;
}

struct TProgramPart {
  // The program file the command starts, without quotes; empty when none could be told.
  std::u16string Path;
  // The command again, with the program quoted where it holds spaces.
  std::u16string CommandLine;
};

// A quoted program is taken as it is. An unquoted one may hold spaces: the shortest start of
// the command, up to a space or the end, that names a file is the program, as the system would
// read it, and it gets quotes so that nothing else can be read instead.
TProgramPart ProgramOf(std::u16string_view command,
                       const std::function<bool(std::u16string_view)>& isFile) {
  TProgramPart part;
  part.CommandLine = std::u16string(command);
  if (!command.empty() && command[0] == u'"') {
    part.Path = UnquotePath(command);
    return part;
  }
  for (size_t end = 0; end <= command.size(); ++end) {
    if (end < command.size() && command[end] != u' ') continue;
    const std::u16string_view prefix = command.substr(0, end);
    if (prefix.empty() || !isFile || !isFile(prefix)) continue;
    part.Path = std::u16string(prefix);
    if (Holds(prefix, u" "))
      part.CommandLine = u"\"" + part.Path + u"\"" + std::u16string(command.substr(end));
    break;
  }
  return part;
}

}  // namespace

TKeyDirectives ParseKeyDirectives(std::u16string_view keys) {
  TKeyDirectives d;
  d.Slow = Holds(keys, u"{SLOW}");
  d.ClearEdit = Holds(keys, u"{CLEAREDIT}");
  d.IfStart = Holds(keys, u"IFSTART");
  d.IfRunning = Holds(keys, u"IFRUNNING");
  d.HotKey = Holds(keys, u"HOTKEY");
  constexpr std::u16string_view kStartPause = u"{STARTPAUSE";
  if (const size_t at = keys.find(kStartPause); at != std::u16string_view::npos) {
    int seconds = 0;
    for (size_t i = at + kStartPause.size(); i < keys.size() && keys[i] >= u'0' && keys[i] <= u'9';
         ++i)
      seconds = std::min(seconds * 10 + (keys[i] - u'0'), kMaxStartPauseSeconds);
    d.StartPauseMs = std::max(seconds, 1) * 1000;
  }
  return d;
}

TLookupPlan PlanLookup(const TDict& dict, std::u16string_view word, std::string_view ansiWord,
                       const std::function<bool(std::u16string_view)>& isFile) {
  TLookupPlan plan;
  const std::u16string folder = dict.Folder(), command = dict.Command();
  if (IsLink(command)) {
    plan.Road = TLookupRoad::Link;
    plan.Address = FillWordTemplate(command, URLEncode(ansiWord));
    return plan;
  }
  if (!dict.DDEService.empty()) {
    plan.Road = TLookupRoad::Dde;
    plan.Macro =
        dict.DDECommand.empty() ? std::u16string(word) : FillWordTemplate(dict.DDECommand, word);
    return plan;
  }
  if (HasWordPlaceholder(command)) {
    plan.Road = TLookupRoad::Command;
    // Without its quotes the word cannot close a quoted argument and add others.
    std::u16string bare(word);
    bare.erase(std::remove(bare.begin(), bare.end(), u'"'), bare.end());
    plan.CommandLine = FillWordTemplate(command, bare);
    plan.Folder = folder;
    return plan;
  }
  plan.Road = TLookupRoad::Keys;
  plan.Directives = ParseKeyDirectives(dict.Keys);
  plan.Script = HasWordPlaceholder(dict.Keys)
                    ? FillWordTemplate(dict.Keys, EscapeKeyScriptText(word))
                    : dict.Keys;
  const TProgramPart program = ProgramOf(command, isFile);
  plan.CommandLine = program.CommandLine;
  plan.Folder = !folder.empty()         ? folder
                : !program.Path.empty() ? PathFolder(program.Path)
                                        : PathFolder(command);
  return plan;
}

}  // namespace lx
