#include "mainwindow/main_settings.h"

#include <algorithm>
#include <exception>
#include <string>

namespace lx {

namespace {

// A read of settings values with its own guard (not a boundary: nothing is reported): runs
// `read`; a missing or damaged value leaves the values as `fallback` makes them.
template <class Read, class Fallback>
void ReadGuarded(Read&& read, Fallback&& fallback) {
  try {
    read();
  } catch (const std::exception&) {
    fallback();
  }
}

// A value with its own guard: the default when it is missing or unreadable.
int32_t OwnInteger(TSettingFile& store, const std::u16string& name, int32_t defaultValue) {
  try {
    return store.ReadInteger(name);
  } catch (const std::exception&) {
    return defaultValue;
  }
}

// Gives the value name for one list line: prefix "web" and 3 make "web3". The digits are plain
// ASCII, so widening them char by char is enough.
std::u16string Numbered(const std::u16string& prefix, int i) {
  const std::string digits = std::to_string(i);
  return prefix + std::u16string(digits.begin(), digits.end());
}

const std::u16string kHidden = u"[H]";

// More numbered lines than any real list holds: a damaged count must not run on for hours.
constexpr int kMaxNumberedLines = 1000;

// Appends the numbered values "<prefix>0".. up to the stored count, ending at the first one
// missing. A value that cannot be read ends the list too, keeping the lines read before it.
void ReadNumbered(TSettingFile& store, const std::u16string& countName,
                  const std::u16string& prefix, std::vector<std::u16string>& lines) {
  const int count = std::min(store.ReadInteger(countName), kMaxNumberedLines);
  for (int i = 0; i < count; ++i) {
    const std::u16string name = Numbered(prefix, i);
    if (!store.ValueExists(name)) break;
    lines.push_back(store.ReadString(name));
  }
}

// The stored order of the external dictionaries: each name found moves to the next place from
// the top and takes its hidden mark; the others keep their order after them.
void ApplyExtOrder(TSettingFile& store, std::vector<TExtDictEntry>& list) {
  size_t found = 0;
  std::vector<std::u16string> names;
  ReadNumbered(store, u"ext dicts", u"ext", names);
  for (std::u16string& name : names) {
    const size_t mark = name.find(kHidden);
    const bool hidden = mark != std::u16string::npos;
    if (hidden) name.resize(mark);
    auto it = std::find_if(list.begin(), list.end(),
                           [&](const TExtDictEntry& e) { return e.Name == name; });
    if (it == list.end()) continue;
    it->Hidden = hidden;
    TExtDictEntry entry = *it;
    list.erase(it);
    list.insert(list.begin() + std::ptrdiff_t(std::min(found, list.size())), std::move(entry));
    ++found;
  }
}

}  // namespace

TFontChoice StoredFontChoice(const std::u16string& name, int32_t size) {
  // Sizes beyond any readable one are damage, not a choice; they would be saved back too.
  if (size > kMaxFontSize) size = TFontChoice().Size;
  // Small sizes are raised rather than replaced: 3 becomes 8, while 100 has already become 10
  // above. Without a name the minimum is 10, so an unnamed 8 gives Arial 10 and an unnamed 12
  // stays 12.
  TFontChoice font{name, std::max(size, 8)};
  if (font.Name.empty()) {
    font.Name = u"Arial";
    font.Size = std::max(font.Size, 10);
  }
  return font;
}

namespace {

// One axis: the extent cut to the screen (a negative one, which no window has, to 0), and the
// position moved so that the far edge is on the screen and the near edge not before it. In 64
// bits, as any stored value is allowed, INT_MIN and INT_MAX too.
void ClampAxis(int screenExtent, int32_t& position, int32_t& extent) {
  const int64_t screen = std::max(screenExtent, 0);
  const int64_t size = std::clamp<int64_t>(extent, 0, screen);
  int64_t at = position;
  if (at > screen - size) {
    at = screen - size;
  } else if (at < 0) {
    at = 0;
  }
  extent = int32_t(size);
  position = int32_t(at);
}

}  // namespace

void ClampPlacement(const TScreenSize& screen, int32_t& left, int32_t& top, int32_t& width,
                    int32_t& height) {
  ClampAxis(screen.Width, left, width);
  ClampAxis(screen.Height, top, height);
}

void ReadInstallValues(TSettingFile& key, const std::u16string& programFolder, TMainSettings& s,
                       uint8_t& installEnglish) {
  s.DatabaseFile = key.ReadString(u"Database File");
  if (s.DatabaseFile.empty()) s.DatabaseFile = programFolder + u"lexo.lx6";
  const size_t dot = s.DatabaseFile.find_last_of(u".\\/:");
  if (dot != std::u16string::npos && s.DatabaseFile.compare(dot, std::u16string::npos, u".lx3") == 0)
    s.DatabaseFile.replace(dot, 4, u".lx6");
  s.SoundFolder = key.ReadString(u"Sound files");
  s.BasicEnglish = key.ReadString(u"Basic English");
  ReadGuarded(
      [&] {
        const int32_t english = key.ReadInteger(u"English");
        if (english >= 0 && english <= kLastEnglishVariety) installEnglish = uint8_t(english);
      },
      [] {});
  s.ExtList.clear();
}

TLoadOutcome ReadMainSettings(TSettingFile& store, const TLoadContextValues& context,
                              TMainSettings& s) {
  TLoadOutcome outcome;

  // The font and the window's placement; the first failure outside the inner guards ends the
  // block, and the window is centred.
  try {
    const int32_t fontSize = OwnInteger(store, u"Font Size", 10);
    s.ExtIndex = OwnInteger(store, u"Ext Index", 1) != 0;
    const TFontChoice font = StoredFontChoice(store.ReadString(u"Font Name"), fontSize);
    s.FontName = font.Name;
    s.FontSize = font.Size;
    outcome.FontRead = true;
    s.MatchSpeechPart = store.ReadInteger(u"Match Speech Part") == 1;
    s.ShowDerived = OwnInteger(store, u"Show Derived", 1) != 0;
    if (!context.ResidentMode)
      s.LookupClipboardOnStart =
          OwnInteger(store, u"Lookup clipboard", s.LookupClipboardOnStart ? 1 : 0) != 0;
    s.StayOnTop = store.ReadInteger(u"Stay on Top") == 1;
    s.StoredDefHeight = store.ReadInteger(u"DefHeight");
    if (store.ValueExists(u"Max")) {
      s.StoredMax = store.ReadInteger(u"Max") == 1;
      outcome.Maximize = s.StoredMax;
    }
    s.StoredHeight = store.ReadInteger(u"Height");
    s.StoredWidth = store.ReadInteger(u"Width");
    s.StoredTop = store.ReadInteger(u"Top");
    s.StoredLeft = store.ReadInteger(u"Left");
    ClampPlacement(context.Screen, s.StoredLeft, s.StoredTop, s.StoredWidth, s.StoredHeight);
    // The definitions panel lies inside the window.
    s.StoredDefHeight = std::clamp(s.StoredDefHeight, 0, s.StoredHeight);
  } catch (const std::exception&) {
    outcome.CentreWindow = true;
  }

  s.ProdID = context.Portable ? store.ReadString(u"ProdID") : std::u16string();

  ReadGuarded(
      [&] {
        s.ShowExamples = store.ReadInteger(u"Show usage") == 1;
        s.ShowPron = store.ReadInteger(u"Show pron") == 1;
        s.HideVulgar = store.ReadInteger(u"Hide vulgar") == 1;
      },
      [&] { s.ShowExamples = s.ShowPron = s.HideVulgar = true; });

  // Values beyond the varieties and locale modes there are count as missing.
  int32_t english = OwnInteger(store, u"English", context.InstallEnglish);
  if (english < 0 || english > kLastEnglishVariety) english = context.InstallEnglish;
  const int32_t regionDefault = english == 0 ? 1 : 0;
  s.RegionMode = OwnInteger(store, u"Show opt", regionDefault);
  if (s.RegionMode < 0 || s.RegionMode > 2) s.RegionMode = regionDefault;

  const int32_t hintsBefore = s.HintsFlags;
  ReadGuarded(
      [&] {
        s.HintsFlags = store.ReadInteger(u"Hints");
        s.BoldBasic = store.ReadInteger(u"Basic bold") != 0;
      },
      [&] {
        s.HintsFlags = hintsBefore;
        s.BoldBasic = true;
      });
  s.EnglishVariety = english;

  s.BasicEnglish = store.ReadString(u"Basic English");
  s.WebMessages = store.ReadString(u"Web messages") == u"1";
  ReadGuarded([&] { s.Server = store.ReadString(u"Server"); }, [&] { s.Server.clear(); });
  // The host program's window must not overwrite the choice the resident process stored.
  s.GetSelTextOnClick = OwnInteger(store, u"Get sel text", s.GetSelTextOnClick ? 1 : 0) != 0;

  if (s.SoundFolder.empty()) s.SoundFolder = store.ReadString(u"Sound files");
  if (s.SoundFolder.empty()) s.SoundFolder = context.DatabaseFolder + u"WyabdcRealPeopleTTS";

  // TODO(xref/ web references): each "web" line becomes a web-reference entry once that list is
  // built; until then the lines are kept as they are stored.
  s.WebList.clear();
  ReadGuarded([&] { ReadNumbered(store, u"webs", u"web", s.WebList); }, [] {});

  ReadGuarded([&] { ApplyExtOrder(store, s.ExtList); }, [] {});

  ReadGuarded(
      [&] {
        s.WebRefsDate = store.ReadFloat(u"Usage6");
        s.UpdateBaseDate = store.ReadFloat(u"Base6");
      },
      [&] { s.WebRefsDate = s.UpdateBaseDate = 0.0; });

  s.NumCols = store.ReadIntegerDef(u"NumCols", 1);
  if (s.WebRefsDate != 0.0) s.ServerMsgId = store.ReadString(u"Msg");
  return outcome;
}

bool OpenXRefSubkey(TSettingFile& store, const std::u16string& settingsKey,
                    const std::u16string& subkey, bool portable, const std::u16string& productId,
                    const std::u16string& storedProdId,
                    const std::function<void(TSettingFile&)>& detect) {
  const std::u16string path = settingsKey + u"\\" + subkey;
  if (store.KeyExists(path) && (!portable || productId == storedProdId) &&
      store.OpenKeyReadOnly(path))
    return false;
  if (portable) store.WriteString(u"ProdID", productId);
  // Detection writes into the open key: never into the settings key itself.
  if (!store.OpenKey(path, true)) return false;
  try {
    if (detect) detect(store);
  } catch (const std::exception&) {
    // The list is whatever the subkey holds.
  }
  return true;
}

void WriteMainSettings(TSettingFile& store, const TSaveContextValues& context, bool full,
                       TMainSettings& s) {
  store.WriteInteger(u"Hints", s.HintsFlags);
  if (full) {
    store.WriteBool(u"Get sel text", s.GetSelTextOnClick);
    store.WriteBool(u"Lookup clipboard", s.LookupClipboardOnStart);
    store.WriteBool(u"Show usage", s.ShowExamples);
    store.WriteBool(u"Show pron", s.ShowPron);
    store.WriteInteger(u"English", s.EnglishVariety);
    store.WriteInteger(u"Show opt", s.RegionMode);
    store.WriteBool(u"Basic bold", s.BoldBasic);
    if (s.WebMessages) {
      store.WriteString(u"Web messages", u"1");
    } else {
      // Absence stands for off: the reader accepts only the text "1" as on.
      store.DeleteValue(u"Web messages");
    }
    store.WriteBool(u"Hide vulgar", s.HideVulgar);
    if (!context.Portable) store.WriteString(u"Database File", s.DatabaseFile);
    store.WriteBool(u"Match Speech Part", s.MatchSpeechPart);
    store.WriteBool(u"Show Derived", s.ShowDerived);
    store.WriteInteger(u"Font Size", s.FontSize);
    store.WriteString(u"Font Name", s.FontName);
    store.WriteBool(u"Stay On Top", s.StayOnTop);
    store.WriteString(u"Basic English", s.BasicEnglish);
    // With no dictionaries in the list, the choice stored earlier is left alone.
    if (!s.ExtList.empty()) store.WriteBool(u"Ext Index", s.ExtIndex);
  }
  store.WriteBool(u"Max", context.Maximized);
  // A maximized window leaves the stored bounds as they were, so the last normal size and position
  // survive.
  if (!context.Maximized) {
    store.WriteInteger(u"Height", context.Height);
    store.WriteInteger(u"Width", context.Width);
    store.WriteInteger(u"Top", context.Top);
    store.WriteInteger(u"Left", context.Left);
  }
  store.WriteInteger(u"DefHeight", context.DefHeight);
  store.WriteFloat(u"Usage6", s.WebRefsDate);
  // The first save fixes the base date in `s` as well, so later saves with the same values keep it
  // instead of moving it to the current time.
  if (s.UpdateBaseDate == 0.0) {
    s.UpdateBaseDate = context.Now;
    store.WriteFloat(u"Base6", s.UpdateBaseDate);
  }
  if (!s.ServerMsgId.empty()) store.WriteString(u"Msg", s.ServerMsgId);
  if (!full) return;
  store.WriteFloat(u"Base6", s.UpdateBaseDate);
  store.WriteInteger(u"NumCols", s.NumCols);
  // Numbered values beyond the new count are not deleted; the count keeps the reader off them.
  // Going from five lines to three leaves "web3" and "web4" in the store unread.
  const int webs = context.PlaceholderWebList ? 0 : int(s.WebList.size());
  store.WriteInteger(u"webs", webs);
  for (int i = 0; i < webs; ++i) store.WriteString(Numbered(u"web", i), s.WebList[size_t(i)]);
  store.WriteInteger(u"ext dicts", int(s.ExtList.size()));
  for (size_t i = 0; i < s.ExtList.size(); ++i) {
    const TExtDictEntry& e = s.ExtList[i];
    // The position in the list becomes the number, which is how the order is kept. A hidden entry
    // Roots in second place is stored as "ext1" with the text "Roots[H]".
    store.WriteString(Numbered(u"ext", int(i)), e.Name + (e.Hidden ? kHidden : u""));
  }
}

}  // namespace lx
