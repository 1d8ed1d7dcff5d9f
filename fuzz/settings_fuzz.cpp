// Arbitrary bytes as a settings file: parsing never fails, every value it read survives writing
// and parsing again, and what it writes reads back to the same text.
#include <cstddef>
#include <cstdint>
#include <string>

#include "common/ini_settings.h"
#include "fuzz/fuzz_support.h"

using lx::fuzz::Check;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string bytes(reinterpret_cast<const char*>(data), size);
  lx::TIniDocument first = lx::TIniDocument::Parse(bytes);
  std::string written = first.Serialize();
  lx::TIniDocument second = lx::TIniDocument::Parse(written);
  Check(second.SectionNames() == first.SectionNames());
  for (const std::u16string& section : first.SectionNames()) {
    Check(second.ValueNames(section) == first.ValueNames(section));
    for (const std::u16string& name : first.ValueNames(section)) {
      const std::u16string* was = first.Find(section, name);
      const std::u16string* is = second.Find(section, name);
      Check(was && is && *was == *is);
    }
  }
  Check(second.Serialize() == written);
  return 0;
}
