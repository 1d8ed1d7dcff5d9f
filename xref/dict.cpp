#include "xref/dict.h"

#include <algorithm>
#include <limits>

#include "common/settings_file.h"
#include "common/text_helpers.h"
#include "common/utf8.h"

namespace lx {

namespace {

constexpr std::u16string_view kFolderBar = u"||";

// The whole text as a decimal integer with an optional sign, or EConvertError.
int32_t StrictToInt(std::u16string_view s) {
  size_t i = 0;
  bool negative = false;
  if (i < s.size() && (s[i] == u'-' || s[i] == u'+')) negative = s[i++] == u'-';
  if (i == s.size()) throw EConvertError("'" + Utf16ToUtf8(s) + "' is not a valid integer value");
  int64_t value = 0;
  for (; i < s.size(); ++i) {
    if (s[i] < u'0' || s[i] > u'9' || value > std::numeric_limits<int32_t>::max())
      throw EConvertError("'" + Utf16ToUtf8(s) + "' is not a valid integer value");
    value = value * 10 + (s[i] - u'0');
  }
  if (negative) value = -value;
  if (value > std::numeric_limits<int32_t>::max() || value < std::numeric_limits<int32_t>::min())
    throw EConvertError("'" + Utf16ToUtf8(s) + "' is not a valid integer value");
  return int32_t(value);
}

// Splits at the first "|": false when there is none.
bool TakeField(std::u16string_view& rest, std::u16string_view& field) {
  const size_t bar = rest.find(u'|');
  if (bar == std::u16string_view::npos) return false;
  field = rest.substr(0, bar);
  rest.remove_prefix(bar + 1);
  return true;
}

void WriteOrDelete(TSettingFile& store, const std::u16string& name, const std::u16string& value) {
  if (value.empty())
    store.DeleteValue(name);
  else
    store.WriteString(name, value);
}

}  // namespace

TDict::TDict(std::u16string name, std::u16string exeName, std::u16string exeOnly)
    : Name(std::move(name)), ExeOnly(std::move(exeOnly)), ExeName(std::move(exeName)) {}

const std::u16string& TDict::GetKeyName() {
  if (KeyName.empty()) {
    KeyName = ReplaceAllChars(Name, u'\\', u'_');
    if (KeyName.empty()) KeyName = u"_";
  }
  return KeyName;
}

std::u16string TDict::GetAsText() const {
  return Lang + u"|" + Name + (Hidden ? u"[H]" : u"") + u"|" +
         Utf8ToUtf16(std::to_string(MinWidth)) + u"|" + ExeName;
}

void TDict::SetAsText(std::u16string_view line) {
  Hidden = false;
  std::u16string_view rest = line, field;
  if (!TakeField(rest, field)) return;
  Lang = std::u16string(field);
  if (!TakeField(rest, field)) return;
  const size_t hidden = field.find(u"[H]");
  if (hidden != std::u16string_view::npos) {
    field = field.substr(0, hidden);
    Hidden = true;
  }
  Name = std::u16string(field);
  if (!TakeField(rest, field)) return;
  MinWidth = StrictToInt(field);
  ExeName = ReplaceAll(rest, u"lx5.pl?lx=5", u"lx5.pl?lx=6", true);
}

void TDict::LoadFromSettings(TSettingFile& store) {
  Name = store.ReadString(u"Dict Name");
  ExeName = store.ReadString(u"Dict Exe Name");
  ExeOnly = store.ReadString(u"Dict Exe Only");
  // Switches after the program file (an uninstall command's " /u") are not part of it.
  if (const size_t slash = ExeOnly.find(u'/'); slash != std::u16string::npos) ExeOnly.resize(slash);
  DDEService = store.ReadString(u"DDE Service");
  DDETopic = store.ReadString(u"DDE Topic");
  DDECommand = store.ReadString(u"DDE Command");
  Keys = store.ReadString(u"Dict keys");
}

void TDict::SaveToSettings(TSettingFile& store) const {
  WriteOrDelete(store, u"Dict Name", Name);
  WriteOrDelete(store, u"Dict Exe Name", ExeName);
  WriteOrDelete(store, u"Dict Exe Only", ExeOnly);
  WriteOrDelete(store, u"DDE Service", DDEService);
  WriteOrDelete(store, u"DDE Topic", DDETopic);
  WriteOrDelete(store, u"DDE Command", DDECommand);
  WriteOrDelete(store, u"Dict keys", Keys);
}

std::u16string TDict::Folder() const {
  const size_t bar = ExeName.find(kFolderBar);
  return bar == std::u16string::npos ? std::u16string() : ExeName.substr(0, bar);
}

std::u16string TDict::Command() const {
  const size_t bar = ExeName.find(kFolderBar);
  return bar == std::u16string::npos ? ExeName : ExeName.substr(bar + kFolderBar.size());
}

bool TDict::IsWebLink() const { return IsLink(Command()); }

TDict& TDictList::Add(std::unique_ptr<TDict> entry) {
  items_.push_back(std::move(entry));
  return *items_.back();
}

void TDictList::Delete(size_t i) { items_.erase(items_.begin() + ptrdiff_t(i)); }

int TDictList::IndexOfName(std::u16string_view name) const {
  for (size_t i = 0; i < items_.size(); ++i)
    if (items_[i]->Name == name) return int(i);
  return -1;
}

bool TDictList::Contains(const TDict* entry) const {
  return std::any_of(items_.begin(), items_.end(),
                     [entry](const std::unique_ptr<TDict>& d) { return d.get() == entry; });
}

void TDictList::LoadFromSettings(TSettingFile& store) {
  clear();
  const std::u16string base = u"\\" + store.GetCurrentPath();
  for (const std::u16string& name : store.GetKeyNames()) {
    // The INI store lists deeper sections too ("A\B"); only the entries' own keys count.
    if (name.find(u'\\') != std::u16string::npos) continue;
    if (!store.OpenKeyReadOnly(base + u"\\" + name)) continue;
    auto entry = std::make_unique<TDict>();
    entry->LoadFromSettings(store);
    entry->KeyName = name;
    Add(std::move(entry));
    store.CloseKey();
  }
  store.OpenKeyReadOnly(base);
}

void TDictList::SaveToSettings(TSettingFile& store) {
  const std::u16string base = u"\\" + store.GetCurrentPath();
  store.SetAccess(kKeyRead | kKeyWrite);
  for (auto& entry : items_) {
    const std::u16string path = base + u"\\" + entry->GetKeyName();
    store.DeleteKey(path);
    if (store.OpenKey(path, true)) {
      entry->SaveToSettings(store);
      store.CloseKey();
    }
  }
  store.OpenKey(base, true);
}

std::u16string UnquotePath(std::u16string_view s) {
  if (s.empty() || s[0] != u'"') return std::u16string(s);
  s.remove_prefix(1);
  return std::u16string(s.substr(0, s.find(u'"')));
}

std::u16string PathFolder(std::u16string_view path) {
  const size_t end = path.find_last_of(u"\\:");
  return end == std::u16string_view::npos ? std::u16string()
                                          : std::u16string(path.substr(0, end + 1));
}

}  // namespace lx
