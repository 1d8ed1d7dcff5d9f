// What the main window's Windows tests share: scratch folders, the removal of their registry
// keys, and a help viewer that records.
#pragma once

#include <windows.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/os_text.h"
#include "mainwindow/win_help.h"
#include "tests/test_support.h"

namespace lx::test {

// A help viewer that records what it was asked to show.
class TRecordingHelp : public IHelp {
 public:
  bool ShowContext(HWND, const std::u16string& file, int context) override {
    contexts.push_back(context);
    this->file = file;
    return true;
  }
  bool ShowContents(HWND, const std::u16string& file) override {
    ++contents;
    this->file = file;
    return true;
  }
  void ShutDown() override { ++shutDowns; }
  std::vector<int> contexts;
  int contents = 0;
  int shutDowns = 0;
  std::u16string file;
};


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
