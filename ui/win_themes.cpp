#include "ui/win_themes.h"

// The theme header needs windows.h before it.
// clang-format off
#include <windows.h>
#include <uxtheme.h>
// clang-format on

namespace lx {

namespace {
std::optional<bool> forced;
}

bool ThemesEnabled() {
  if (forced) return *forced;
  return IsAppThemed() && IsThemeActive();
}

void SetThemesEnabledOverride(std::optional<bool> value) { forced = value; }

}  // namespace lx
