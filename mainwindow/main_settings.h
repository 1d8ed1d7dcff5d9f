// The main window's settings table: every value it reads and writes under its settings key, with
// the defaults and the guards that decide what a missing or damaged value gives. The window
// copies its state into TMainSettings and back; this unit only talks to the settings store.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "common/settings_file.h"

namespace lx {

// English varieties run from 0 (international) to 9.
inline constexpr int32_t kLastEnglishVariety = 9;

// An external dictionary of the window's list, as far as its settings concern it.
struct TExtDictEntry {
  std::u16string Name;
  bool Hidden = false;
};

// The screen the stored placement must fit on.
struct TScreenSize {
  int Width = 0;
  int Height = 0;
};

struct TMainSettings {
  // Process-wide values the table holds.
  int32_t HintsFlags = 0;
  bool GetSelTextOnClick = true;
  bool LookupClipboardOnStart = false;
  // Options of the base window and of the database.
  bool ShowExamples = true;
  bool ShowPron = true;
  bool HideVulgar = true;
  int32_t EnglishVariety = 0;
  int32_t RegionMode = 1;
  bool BoldBasic = true;
  bool MatchSpeechPart = true;
  bool ShowDerived = true;
  std::u16string FontName = u"Arial";
  int32_t FontSize = 10;
  std::u16string DatabaseFile;
  // The main window's own.
  bool StayOnTop = false;
  bool WebMessages = false;
  bool ExtIndex = true;
  std::u16string BasicEnglish;
  std::u16string SoundFolder;
  bool StoredMax = false;
  // Left 0 means that no placement is stored.
  int32_t StoredLeft = 0, StoredTop = 0, StoredWidth = 0, StoredHeight = 0;
  int32_t StoredDefHeight = 0;
  double WebRefsDate = 0.0;
  double UpdateBaseDate = 0.0;
  std::u16string ServerMsgId;
  int32_t NumCols = 1;
  std::vector<std::u16string> WebList;
  // The stored order and hidden marks applied to the window's external dictionaries.
  std::vector<TExtDictEntry> ExtList;
  std::u16string ProdID;
  // The dictionary's web server ("Server"; empty for the default). Read, never written.
  std::u16string Server;
};

// What reading needs besides the store, and what it found out on the way.
struct TLoadContextValues {
  bool ResidentMode = false;
  bool Portable = false;
  uint8_t InstallEnglish = 0;
  std::u16string DatabaseFolder;
  TScreenSize Screen;
};

struct TLoadOutcome {
  // The font-and-placement block ended early: the window is to be centred.
  bool CentreWindow = false;
  // The block was read as far as "Font Name": the font values are to be applied.
  bool FontRead = false;
  // "Max" was stored as 1.
  bool Maximize = false;
};

// The install values of an administrator install (the machine key) or of the user key: the
// database file (the program folder's lexo.lx6 when none is named), the recordings folder, the
// Basic English choice and the English variety. `key` is the open key wrapped as a store.
void ReadInstallValues(TSettingFile& key, const std::u16string& programFolder, TMainSettings& s,
                       uint8_t& installEnglish);

// Reads every value from the store's open key into `s`, which holds the defaults on entry
// (and the install values). Values follow their guards; a failure outside every guard passes
// to the caller.
TLoadOutcome ReadMainSettings(TSettingFile& store, const TLoadContextValues& context,
                              TMainSettings& s);

// What a save needs besides the values.
struct TSaveContextValues {
  bool Portable = false;
  bool Maximized = false;
  // The window's current bounds and definitions height.
  int32_t Left = 0, Top = 0, Width = 0, Height = 0, DefHeight = 0;
  // The current date-time, for a first "Base6".
  double Now = 0.0;
  // The web list is still the placeholder list ("webs" = 0).
  bool PlaceholderWebList = false;
};

// Writes the values to the store's open key; `full` false writes only the tip flags and the
// window values. `s.UpdateBaseDate` becomes `context.Now` when it was 0.
void WriteMainSettings(TSettingFile& store, const TSaveContextValues& context, bool full,
                       TMainSettings& s);

// Opens the subkey of the X-ref programs below the open settings key, ready for the list to be
// read from it. A missing subkey, or a portable copy now on another computer (`productId`
// differs from the stored "ProdID"), has the programs detected again into a created subkey;
// portable mode then stores the new "ProdID" first. `detect` fills the open subkey; its
// failures are ignored. Returns whether detection ran.
bool OpenXRefSubkey(TSettingFile& store, const std::u16string& settingsKey,
                    const std::u16string& subkey, bool portable, const std::u16string& productId,
                    const std::u16string& storedProdId,
                    const std::function<void(TSettingFile&)>& detect);

// The definitions font a stored name and size give: sizes from 8 to kMaxFontSize, the default
// 10 for a larger one.
inline constexpr int32_t kMaxFontSize = 72;
struct TFontChoice {
  std::u16string Name;
  int32_t Size = 10;
};
TFontChoice StoredFontChoice(const std::u16string& name, int32_t size);

// Cuts and moves a stored placement so that the window lies on the screen; a negative width or
// height becomes 0. Any values are allowed.
void ClampPlacement(const TScreenSize& screen, int32_t& left, int32_t& top, int32_t& width,
                    int32_t& height);

}  // namespace lx
