// Arbitrary bytes as a form text: parsing gives a tree or EFormError, never a crash or any other
// error, and every line number it names lies within the text.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz/fuzz_support.h"
#include "ui/form_text.h"

namespace {

using lx::fuzz::Check;

void CheckLines(const lx::TFormNode& node, int lines, int depth) {
  Check(depth <= 1000);
  Check(node.line >= 1 && node.line <= lines);
  for (const lx::TFormProperty& p : node.properties) {
    Check(p.line >= 1 && p.line <= lines);
    Check(p.value.line >= 0 && p.value.line <= lines);
  }
  for (const lx::TFormNode& child : node.children) CheckLines(child, lines, depth + 1);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const int lines = 1 + int(std::count(text.begin(), text.end(), '\n'));
  try {
    CheckLines(lx::ParseFormText(text, u"Fuzz"), lines, 0);
  } catch (const lx::EFormError& e) {
    Check(e.line() >= 0 && e.line() <= lines);
    Check(e.form() == u"Fuzz");
  }
  return 0;
}
