// What the portable engine takes from Windows, installed when the library starts: the user's
// default language, which decides the spelling of international English, and the user locale's
// order of the word lists.
#pragma once

#include <string_view>

namespace lx {

// Installs both once per process. A thread that calls it while another does waits until they
// are in place, so no list is sorted and no spelling chosen before.
void InstallPlatformServices();

// The order that it installs: the user locale's, ignoring case; texts it holds equal that
// differ in more than case are told apart by their characters, so only a difference of case
// makes two words one.
int CompareUserLocaleText(std::u16string_view a, std::u16string_view b);

}  // namespace lx
