// Every form text in the sources reads without an error (their classes and handlers are checked
// against the real controls by the Windows tests).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "common/utf8.h"
#include "ui/form_text.h"

namespace lx {
namespace {

TEST(FormFiles, EveryFormTextParses) {
  namespace fs = std::filesystem;
  int count = 0;
  for (const char* dir : {LX_SOURCE_DIR "/forms", LX_SOURCE_DIR "/tests/ui/forms"}) {
    if (!fs::exists(dir)) continue;
    for (const auto& entry : fs::directory_iterator(dir)) {
      fs::path p = entry.path();
      if (p.extension() != ".txt" || p.filename() == "CMakeLists.txt") continue;
      std::ifstream in(p, std::ios::binary);
      std::stringstream text;
      text << in.rdbuf();
      std::u16string name = U(p.stem().string());
      EXPECT_NO_THROW(ParseFormText(text.str(), name)) << p;
      ++count;
    }
  }
  EXPECT_GT(count, 0);
}

}  // namespace
}  // namespace lx
