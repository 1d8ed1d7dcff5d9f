// What the fuzz targets share: a check that stops the run (libFuzzer keeps the input), and a
// database whose file is bytes in memory.
#pragma once

#include <cstdlib>
#include <memory>
#include <string>

#include "common/stream.h"
#include "engine/database.h"

namespace lx::fuzz {

inline void Check(bool condition) {
  if (!condition) std::abort();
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
