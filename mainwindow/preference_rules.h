// The Preferences and font decisions, apart from their controls: which item of the English
// group shows a variety and which variety an item stands for, what choosing International does
// to the locale option, where the start-with-Windows value lives and whether it can be changed,
// what that value holds, and the sizes a definitions font gives the other texts.
#pragma once

#include <string>

namespace lx {

// The English group's items: International, America, Australia, Britain, Canada, Ireland,
// New Zealand, South Africa, Asia. The UK variety (4) has none.
inline constexpr int kNoEnglishItem = -1;
int EnglishVarietyItem(int variety);
// The variety an item stands for; `current` for no item or an unknown one, so a variety that
// has no item is kept as it is.
int EnglishVarietyForItem(int item, int current);

// The locale option after a click on an English item: International flags the other locales.
int RegionModeAfterEnglishClick(int item, int regionMode);

// The start-with-Windows value: "Lexorin" under this key of the machine's registry for an
// administrator install, else of the user's.
inline constexpr const char16_t* kRunKey = u"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Run";
inline constexpr const char16_t* kRunValueName = u"Lexorin";

struct TStartupRunAccess {
  bool MachineRoot = false;
  // The box may change the value (once the key opens).
  bool Editable = false;
  // Not editable: the box still shows whether the machine's value exists.
  bool ShowMachineValue = false;
  // The label's text when the option cannot be changed; empty keeps the form's caption.
  std::u16string Label;
};
TStartupRunAccess StartupRunAccess(bool portable, bool adminInstall, bool canWriteMachine);

// The value: the quoted path of the launcher in the database folder, then " -startup".
std::u16string StartupRunCommand(const std::u16string& databaseFolder);

enum class TRunValueChange { None, Add, Delete };
// What OK does to the value: a ticked box adds it when it did not exist as the dialog opened,
// a cleared box deletes it when it did.
TRunValueChange RunValueChangeOnOk(bool existedAtOpen, bool ticked);

// The font dialog offers the definitions sizes from 8 to 26 points.
inline constexpr int kMinDefinitionsFontSize = 8;
inline constexpr int kMaxDefinitionsFontSize = 26;
// The keyword box keeps to 10 .. 15 points whatever the definitions use.
inline int KeyWordFontSize(int definitionsSize) {
  return definitionsSize < 10 ? 10 : definitionsSize > 15 ? 15 : definitionsSize;
}
// Pronunciation hints read two points larger than the definitions.
inline int PronHintSize(int definitionsSize) { return definitionsSize + 2; }

}  // namespace lx
