// Small helpers shared by the test programs of both builds.
#pragma once

#include <string>

#include "common/stream.h"
#include "common/utf8.h"

namespace lx {

// A path for a scratch file inside the build tree (the same folder for both builds).
inline std::u16string TempPath(const std::u16string& name) {
  return U(LX_BUILD_DIR "/test-scratch/") + name;
}

// A whole file's bytes, and a file made of bytes.
inline std::string ReadFileBytes(const std::u16string& path) {
  TFileStream in(path, TFileStream::Mode::Read);
  std::string bytes(static_cast<size_t>(in.Size()), '\0');
  in.ReadExact(bytes.data(), bytes.size());
  return bytes;
}

inline void WriteFileBytes(const std::u16string& path, const std::string& bytes) {
  TFileStream out(path, TFileStream::Mode::Create);
  out.Write(bytes.data(), bytes.size());
  out.Close();
}

}  // namespace lx
