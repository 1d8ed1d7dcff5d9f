#include "mainwindow/setting_data.h"

#include <chrono>
#include <ctime>
#include <utility>

namespace lx {

void* ResidentMode = nullptr;
bool NoSaveSettings = false;
bool LookupClipboardOnStart = false;
bool GetSelTextOnClick = true;
int32_t HintsFlags = 0;
double WebRefsDate = 0.0;

namespace {

std::unique_ptr<TSettingData>& Instance() {
  static std::unique_ptr<TSettingData> data;
  return data;
}

// A store over the process's one settings.ini document. Each store keeps its own open key and
// puts it back into the shared document before every operation.
class TSharedIniStore final : public TSettingFile {
 public:
  explicit TSharedIniStore(std::shared_ptr<TIniSettingFile> ini) : ini_(std::move(ini)) {}
  ~TSharedIniStore() override {
    try {
      Close();
    } catch (...) {
      // A destructor must not throw; callers that need to know call Close themselves.
    }
  }

  bool OpenKey(const std::u16string& key, bool canCreate) override {
    Sync();
    const bool opened = ini_->OpenKey(key, canCreate);
    section_ = ini_->Section();
    return opened;
  }
  bool OpenKeyReadOnly(const std::u16string& key) override {
    Sync();
    const bool opened = ini_->OpenKeyReadOnly(key);
    section_ = ini_->Section();
    return opened;
  }
  bool KeyExists(const std::u16string& key) override { return Sync().KeyExists(key); }
  std::vector<std::u16string> GetKeyNames() override { return Sync().GetKeyNames(); }
  std::vector<std::u16string> GetValueNames() override { return Sync().GetValueNames(); }
  bool DeleteKey(const std::u16string& key) override { return Sync().DeleteKey(key); }
  void CloseKey() override {}
  std::u16string GetCurrentPath() const override {
    return section_.empty() ? std::u16string() : section_.substr(1);
  }
  int32_t ReadInteger(const std::u16string& name) override { return Sync().ReadInteger(name); }
  double ReadFloat(const std::u16string& name) override { return Sync().ReadFloat(name); }
  std::u16string ReadString(const std::u16string& name) override {
    return Sync().ReadString(name);
  }
  bool ValueExists(const std::u16string& name) override { return Sync().ValueExists(name); }
  void WriteInteger(const std::u16string& name, int32_t value) override {
    Sync().WriteInteger(name, value);
  }
  void WriteFloat(const std::u16string& name, double value) override {
    Sync().WriteFloat(name, value);
  }
  void WriteString(const std::u16string& name, const std::u16string& value) override {
    Sync().WriteString(name, value);
  }
  bool DeleteValue(const std::u16string& name) override { return Sync().DeleteValue(name); }
  // Writes the shared document when anyone changed it.
  void Close() override { ini_->Close(); }
  std::string ReadError() const override { return ini_->ReadError(); }

 private:
  TIniSettingFile& Sync() {
    // An absolute key never creates anything when opened this way; the empty one is the root.
    ini_->OpenKey(section_, false);
    return *ini_;
  }

  std::shared_ptr<TIniSettingFile> ini_;
  std::u16string section_;
};

}  // namespace

TSettingData::TSettingData(std::u16string programFolder, const TFileExists& fileExists,
                           bool win2000OrLater, TStoreFactory userRegistry)
    : Win2000OrLater(win2000OrLater),
      programFolder_(std::move(programFolder)),
      userRegistry_(std::move(userRegistry)) {
  IniPath = programFolder_ + u"settings.ini";
  Portable = fileExists(IniPath) && fileExists(programFolder_ + u"lexo.lx6");
}

std::unique_ptr<TSettingFile> TSettingData::CreateSettingFile() {
  if (!Portable) {
    if (!userRegistry_) throw ESettingError("No registry store on this system");
    return userRegistry_();
  }
  std::shared_ptr<TIniSettingFile> ini = sharedIni_.lock();
  if (!ini) {
    // Nobody holds the document: read the file afresh, as another process may have written it.
    ini = std::make_shared<TIniSettingFile>(IniPath);
    sharedIni_ = ini;
  }
  return std::make_unique<TSharedIniStore>(std::move(ini));
}

bool IsWin2000OrLater(uint32_t major, uint32_t minor) {
  return major >= 5 || (major == 4 && minor == 90);
}

TSettingData* SettingData() { return Instance().get(); }

void ReplaceSettingData(std::unique_ptr<TSettingData> data) { Instance() = std::move(data); }

double DateTimeNow() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
#ifdef _WIN32
  localtime_s(&local, &now);
#else
  localtime_r(&now, &local);
#endif
  // The local wall-clock time as seconds of a UTC calendar, so the day count is the local one.
  local.tm_isdst = 0;
  const double seconds = double(local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec);
  const int64_t days =
      std::chrono::sys_days(std::chrono::year(local.tm_year + 1900) /
                            std::chrono::month(unsigned(local.tm_mon + 1)) /
                            std::chrono::day(unsigned(local.tm_mday)))
          .time_since_epoch()
          .count();
  // 25569 is 1 Jan 1970 counted from 30 Dec 1899.
  return double(days + 25569) + seconds / 86400.0;
}

}  // namespace lx
