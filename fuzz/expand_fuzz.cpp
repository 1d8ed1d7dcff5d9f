// Arbitrary bytes as a token table followed by a stored text: loading fails cleanly or succeeds,
// expansion stays inside its input, a table fit for round trips gives texts back, and the
// shortest form gives them back under any table.
#include <cstddef>
#include <cstdint>
#include <string>

#include "common/errors.h"
#include "common/stream.h"
#include "engine/compressor.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string bytes(reinterpret_cast<const char*>(data), size);
  lx::TMemoryStream stream(bytes);
  lx::TDataCompressor compressor;
  try {
    compressor.LoadFromStream(stream);
  } catch (const lx::ELXError&) {
  }
  std::string plain = compressor.Expand(bytes.substr(static_cast<size_t>(stream.Position())));
  if (compressor.IsRoundTripTable() && plain.find('\0') == std::string::npos &&
      compressor.Expand(compressor.Compress(plain)) != plain)
    __builtin_trap();
  if (plain.find('\0') == std::string::npos) {
    const std::string shortest = compressor.CompressShortest(plain);
    if (compressor.Expand(shortest) != plain ||
        (compressor.IsRoundTripTable() && shortest.size() > compressor.Compress(plain).size()))
      __builtin_trap();
  }
  return 0;
}
