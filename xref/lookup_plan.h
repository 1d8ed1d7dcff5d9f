// What a cross-reference lookup does with a word, decided before anything is started or typed:
// the road (a link, a DDE macro, a command line with the word, or a program and its key script),
// the texts filled with the word, and the directives of the key script.
//
// The word is outside text for each road's syntax: it is URL-encoded in a link, loses its
// double quotes in a command line, and is escaped in a key script, so that it can only ever
// stand for itself.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "xref/dict.h"

namespace lx {

// The directives a key script may hold beside its keys; the key-script engine skips the
// braced ones as names it does not know.
struct TKeyDirectives {
  // "{SLOW}": wait for a started program's window up to 51 polls instead of 21.
  bool Slow = false;
  // "{STARTPAUSEn}": after a started program's window was found, wait this long more
  // (n seconds, 1 when n is missing or 0, at most kMaxStartPauseSeconds); 0 without it.
  int StartPauseMs = 0;
  // "{CLEAREDIT}": empty the program's text box first.
  bool ClearEdit = false;
  // "{IFSTART}": type only into a program that had to be started.
  bool IfStart = false;
  // "{IFRUNNING}": type only into a program that was already running; a started one is not
  // waited for.
  bool IfRunning = false;
  // "{HOTKEY}": post the window WM_HOTKEY instead of typing; invisible windows count too.
  bool HotKey = false;

  int MaxPolls() const { return Slow ? 51 : 21; }
};

inline constexpr int kMaxStartPauseSeconds = 60;

TKeyDirectives ParseKeyDirectives(std::u16string_view keys);

enum class TLookupRoad { Link, Dde, Command, Keys };

struct TLookupPlan {
  TLookupRoad Road = TLookupRoad::Keys;
  // Link: the address to open.
  std::u16string Address;
  // Dde: the macro to execute.
  std::u16string Macro;
  // Command: the command line with the word. Keys: the command that starts the program.
  std::u16string CommandLine;
  // The folder a started program runs in; empty for the caller's own.
  std::u16string Folder;
  // Keys: the script with the word in it.
  std::u16string Script;
  TKeyDirectives Directives;
};

// `ansiWord` is the word in the system's ANSI code page (a link carries those bytes);
// `isFile` tells whether a text names an existing file, by which a command that is one path
// with spaces gets its quotes.
TLookupPlan PlanLookup(const TDict& dict, std::u16string_view word, std::string_view ansiWord,
                       const std::function<bool(std::u16string_view)>& isFile);

}  // namespace lx
