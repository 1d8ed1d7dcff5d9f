#include "desktop/win_hand_back_window.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "desktop/win_desktop_roads.h"
#include "mainwindow/setting_data.h"
#include "mainwindow/win_lxdllform.h"

namespace lx {

namespace {

class TCallerDataUnit : public ICallerData {
 public:
  TCallerDataUnit(TStartLookupData& data, std::function<void(int32_t)> setCopyMode)
      : data_(data), setCopyMode_(std::move(setCopyMode)) {}

  void SyncCallerState() override {
    CheckReplaceable(data_);
    if (ResidentMode && !data_.ReplacePossible) setCopyMode_(1);
  }
  bool CanReplace() override { return data_.ReplacePossible; }
  void SetReplacement(std::optional<std::u16string> replacement) override {
    data_.Replacement = replacement ? std::move(*replacement) : std::u16string();
  }
  void RestoreDocumentView() override { lx::RestoreDocumentView(data_); }
  HWND TargetWindow() override { return ToHwnd(data_.TargetWnd); }

 private:
  TStartLookupData& data_;
  std::function<void(int32_t)> setCopyMode_;
};

}  // namespace

void InstallCallerData(TLXDLLForm& window) {
  window.AdoptCallerData(std::make_unique<TCallerDataUnit>(
      LookupData(), [&window](int32_t mode) { window.SetCopyMode(mode); }));
}

}  // namespace lx
