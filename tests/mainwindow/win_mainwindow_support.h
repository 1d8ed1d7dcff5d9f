// What the main window's Windows tests share: scratch folders and the removal of their registry
// keys.
#pragma once

#include <windows.h>

#include <filesystem>
#include <string>

#include "common/os_text.h"
#include "tests/test_support.h"

namespace lx::test {

// A scratch folder of the build tree, made when missing, with its final separator.
inline std::u16string ScratchFolder(const std::u16string& name) {
  std::u16string folder = TempPath(name + u"\\");
  std::filesystem::create_directories(std::filesystem::path(ToWide(folder)));
  return folder;
}

// Deletes a key given by its settings path ("\Software\...") with everything below it.
inline void DeleteRegistryTree(HKEY root, const std::u16string& key) {
  RegDeleteTreeW(root, ToWide(key.substr(1)).c_str());
}

}  // namespace lx::test
