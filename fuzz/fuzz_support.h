// What the fuzz targets share: a check that stops the run (libFuzzer keeps the input), and a
// database whose file is bytes in memory.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "common/stream.h"
#include "engine/database.h"

namespace lx::fuzz {

// The check's place goes to the log, so that a crash input says which property it broke.
inline void Check(bool condition, const char* file = __builtin_FILE(), int line = __builtin_LINE()) {
  if (condition) return;
  std::fprintf(stderr, "Check failed at %s:%d\n", file, line);
  std::abort();
}

class TMemoryDatabase : public TLXDatabase {
 public:
  explicit TMemoryDatabase(std::string bytes) : bytes_(std::move(bytes)) {}

 protected:
  std::unique_ptr<TStream> CreateStream(bool) override {
    return std::make_unique<TMemoryStream>(bytes_);
  }

 private:
  std::string bytes_;
};

}  // namespace lx::fuzz
