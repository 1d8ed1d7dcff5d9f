// Whether the windows of this process draw with visual styles.
#pragma once

#include <optional>

namespace lx {

// The application is themed and a theme is active.
bool ThemesEnabled();
// Forces the answer, so that both ways of drawing can be checked on one machine; nullopt asks
// the system again.
void SetThemesEnabledOverride(std::optional<bool> value);

}  // namespace lx
