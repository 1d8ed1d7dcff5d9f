// Arbitrary bytes as a settings file: parsing never fails, and what it keeps survives writing and
// parsing again unchanged.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "common/ini_settings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string bytes(reinterpret_cast<const char*>(data), size);
  lx::TIniDocument first = lx::TIniDocument::Parse(bytes);
  std::string written = first.Serialize();
  lx::TIniDocument second = lx::TIniDocument::Parse(written);
  if (second.Serialize() != written) std::abort();
  return 0;
}
