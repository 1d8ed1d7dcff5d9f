#include "mainwindow/setting_data.h"

#include <chrono>
#include <ctime>
#include <mutex>
#include <utility>

namespace lx {

std::atomic<void*> ResidentMode{nullptr};
std::atomic<bool> NoSaveSettings{false};
std::atomic<bool> LookupClipboardOnStart{false};
std::atomic<bool> GetSelTextOnClick{true};
std::atomic<int32_t> HintsFlags{0};
std::atomic<double> WebRefsDate{0.0};

namespace {

// The process's settings data, which the windows of every thread use.
std::mutex instanceMutex;
std::unique_ptr<TSettingData> instance;

}  // namespace

// The process's one settings.ini document. Windows on several threads keep stores open on it at
// once, so every operation holds its lock.
struct TSettingData::TSharedIni {
  explicit TSharedIni(const std::u16string& path) : file(path) {}
  std::mutex mutex;
  TIniSettingFile file;
};

namespace {

// A store over the shared document. Each store keeps its own open key and puts it back into
// the document before every operation.
class TSharedIniStore final : public TSettingFile {
 public:
  explicit TSharedIniStore(std::shared_ptr<TSettingData::TSharedIni> ini) : ini_(std::move(ini)) {}
  ~TSharedIniStore() override {
    try {
      Close();
    } catch (...) {
      // A destructor must not throw; callers that need to know call Close themselves.
    }
  }

 private:
  // Runs one operation on the document with this store's key open, under the document's lock.
  template <class F>
  auto Locked(F&& operation) {
    std::lock_guard lock(ini_->mutex);
    // An absolute key never creates anything when opened this way; the empty one is the root.
    ini_->file.OpenKey(section_, false);
    return operation(ini_->file);
  }

 public:
  bool OpenKey(const std::u16string& key, bool canCreate) override {
    return Locked([&](TIniSettingFile& ini) {
      const bool opened = ini.OpenKey(key, canCreate);
      section_ = ini.Section();
      return opened;
    });
  }
  bool OpenKeyReadOnly(const std::u16string& key) override {
    return Locked([&](TIniSettingFile& ini) {
      const bool opened = ini.OpenKeyReadOnly(key);
      section_ = ini.Section();
      return opened;
    });
  }
  bool KeyExists(const std::u16string& key) override {
    return Locked([&](TIniSettingFile& ini) { return ini.KeyExists(key); });
  }
  std::vector<std::u16string> GetKeyNames() override {
    return Locked([&](TIniSettingFile& ini) { return ini.GetKeyNames(); });
  }
  std::vector<std::u16string> GetValueNames() override {
    return Locked([&](TIniSettingFile& ini) { return ini.GetValueNames(); });
  }
  bool DeleteKey(const std::u16string& key) override {
    return Locked([&](TIniSettingFile& ini) { return ini.DeleteKey(key); });
  }
  void CloseKey() override {}
  std::u16string GetCurrentPath() const override {
    return section_.empty() ? std::u16string() : section_.substr(1);
  }
  int32_t ReadInteger(const std::u16string& name) override {
    return Locked([&](TIniSettingFile& ini) { return ini.ReadInteger(name); });
  }
  double ReadFloat(const std::u16string& name) override {
    return Locked([&](TIniSettingFile& ini) { return ini.ReadFloat(name); });
  }
  std::u16string ReadString(const std::u16string& name) override {
    return Locked([&](TIniSettingFile& ini) { return ini.ReadString(name); });
  }
  bool ValueExists(const std::u16string& name) override {
    return Locked([&](TIniSettingFile& ini) { return ini.ValueExists(name); });
  }
  void WriteInteger(const std::u16string& name, int32_t value) override {
    Locked([&](TIniSettingFile& ini) { ini.WriteInteger(name, value); });
  }
  void WriteFloat(const std::u16string& name, double value) override {
    Locked([&](TIniSettingFile& ini) { ini.WriteFloat(name, value); });
  }
  void WriteString(const std::u16string& name, const std::u16string& value) override {
    Locked([&](TIniSettingFile& ini) { ini.WriteString(name, value); });
  }
  bool DeleteValue(const std::u16string& name) override {
    return Locked([&](TIniSettingFile& ini) { return ini.DeleteValue(name); });
  }
  // Writes the shared document when anyone changed it.
  void Close() override {
    std::lock_guard lock(ini_->mutex);
    ini_->file.Close();
  }
  std::string ReadError() const override {
    std::lock_guard lock(ini_->mutex);
    return ini_->file.ReadError();
  }

 private:
  std::shared_ptr<TSettingData::TSharedIni> ini_;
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
  std::lock_guard lock(sharedIniMutex_);
  std::shared_ptr<TSharedIni> ini = sharedIni_.lock();
  if (!ini) {
    // Nobody holds the document: read the file afresh, as another process may have written it.
    ini = std::make_shared<TSharedIni>(IniPath);
    sharedIni_ = ini;
  }
  return std::make_unique<TSharedIniStore>(std::move(ini));
}

bool IsWin2000OrLater(uint32_t major, uint32_t minor) {
  return major >= 5 || (major == 4 && minor == 90);
}

TSettingData* SettingData() {
  std::lock_guard lock(instanceMutex);
  return instance.get();
}

void ReplaceSettingData(std::unique_ptr<TSettingData> data) {
  std::lock_guard lock(instanceMutex);
  instance = std::move(data);
}

TSettingData& EnsureSettingData(const std::function<std::unique_ptr<TSettingData>()>& make) {
  std::lock_guard lock(instanceMutex);
  if (!instance) instance = make();
  return *instance;
}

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
