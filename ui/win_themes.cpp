#include "ui/win_themes.h"

// The theme header needs windows.h before it.
// clang-format off
#include <windows.h>
#include <uxtheme.h>
// clang-format on

#include <atomic>

namespace lx {

namespace {
// A test's override, read by the windows of every thread: -1 none, else 0 or 1.
std::atomic<int> forced{-1};
}  // namespace

bool ThemesEnabled() {
  if (int value = forced; value >= 0) return value != 0;
  return IsAppThemed() && IsThemeActive();
}

void SetThemesEnabledOverride(std::optional<bool> value) { forced = value ? int(*value) : -1; }

}  // namespace lx
