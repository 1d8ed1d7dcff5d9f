#include "mainwindow/main_settings.h"

namespace lx {

TLoadOutcome ReadMainSettings(TSettingFile&, const TLoadContextValues&, TMainSettings&) {
  return {};
}

void WriteMainSettings(TSettingFile&, const TSaveContextValues&, bool, TMainSettings&) {}

TFontChoice StoredFontChoice(const std::u16string& name, int32_t size) { return {name, size}; }

void ClampPlacement(const TScreenSize&, int32_t&, int32_t&, int32_t&, int32_t&) {}

}  // namespace lx
