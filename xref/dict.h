// The outside references the main window sends a word to: other dictionary programs (the X-ref
// programs, kept in the settings subkey "Dicts") and web references (URL templates, kept as
// one-line texts). One entry type serves both.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "common/errors.h"

namespace lx {

class TSettingFile;

// A text that should have been a number.
class EConvertError : public ELexorinError {
 public:
  using ELexorinError::ELexorinError;
};

class TDict {
 public:
  TDict() = default;
  TDict(std::u16string name, std::u16string exeName, std::u16string exeOnly);

  // The caption in menus and on pages; for a program also the text its window title holds.
  std::u16string Name;
  // The program file (full path): tested for existence, started for a DDE service.
  std::u16string ExeOnly;
  // The command: a command line, one with "%s" for the word, a URL template with "%s", or a
  // working folder and a command line joined by "||".
  std::u16string ExeName;
  // A DDE service: the word goes to the program by DDE.
  std::u16string DDEService;
  std::u16string DDETopic;
  // The DDE macro, with "%s" for the word; empty sends the word itself.
  std::u16string DDECommand;
  // The key script typed into the program, with the directives of xref/lookup_plan.h.
  std::u16string Keys;
  // The entry's settings subkey; empty until loaded (GetKeyName then takes the name).
  std::u16string KeyName;
  // Web references: the language code ("" for all), the minimum page width, no page.
  std::u16string Lang;
  int32_t MinWidth = 0;
  bool Hidden = false;
  // Set when the word went to the program; the window's linked-entries command uses it.
  bool Linked = false;
  // The program window (an HWND) the last lookup found or started, and whether it existed
  // before that lookup.
  void* TargetWnd = nullptr;
  bool WasRunning = false;

  // KeyName, after setting it from the name when it was empty. A name holding "\" would make
  // nested keys, and an empty one would name the list's own key: both are made safe.
  const std::u16string& GetKeyName();

  // Web references: "Lang|Name[H]|MinWidth|URL template".
  std::u16string GetAsText() const;
  // Parses the text form. A missing "|" stops the parse there and the later fields keep their
  // values; a width that is not a number raises EConvertError.
  void SetAsText(std::u16string_view line);

  // The seven values of the store's open key; saving deletes the value of an empty field.
  void LoadFromSettings(TSettingFile& store);
  void SaveToSettings(TSettingFile& store) const;

  // The two halves of ExeName: the folder before "||" (empty without one) and the command.
  std::u16string Folder() const;
  std::u16string Command() const;
  // Whether the command is a link (a web reference), not a program.
  bool IsWebLink() const;

  // Sends the word to the entry: opens a link, executes a DDE macro, or finds or starts the
  // program and types the key script. True when the program road was taken; false for a link,
  // and when `onlyIfRunning` is set and the program is not running. Windows only
  // (xref/win_dict_lookup.cpp).
  bool Lookup(const std::u16string& word, bool onlyIfRunning);
};

// The entries, owned; an entry keeps its address while it is in the list.
class TDictList {
 public:
  size_t Count() const { return items_.size(); }
  bool empty() const { return items_.empty(); }
  void clear() { items_.clear(); }
  TDict& operator[](size_t i) { return *items_.at(i); }
  const TDict& operator[](size_t i) const { return *items_.at(i); }
  TDict& Add(std::unique_ptr<TDict> entry);
  void Delete(size_t i);
  // The first entry with exactly this name, or -1.
  int IndexOfName(std::u16string_view name) const;
  // Whether this very entry is still in the list.
  bool Contains(const TDict* entry) const;

  // Clears the list and loads one entry per subkey of the store's open key, which is open
  // again, read-only, afterwards.
  void LoadFromSettings(TSettingFile& store);
  // Writes each entry into its own subkey, made anew, below the store's open key, which is
  // open afterwards.
  void SaveToSettings(TSettingFile& store);

 private:
  std::vector<std::unique_ptr<TDict>> items_;
};

// Without the quotes of a quoted path: a text that begins with a double quote is cut at the
// next one; any other text is returned as it is.
std::u16string UnquotePath(std::u16string_view s);

// The folder part of a program's path: up to and including its last "\" or ":" (never a "/",
// which begins a switch); empty without one.
std::u16string PathFolder(std::u16string_view path);

}  // namespace lx
