// The last-write time of an open file from the system, to the 100 ns the file system keeps.
#include <windows.h>

#include <io.h>

#include <cstdint>

namespace lx {

bool PlatformLastWriteTime(int fd, int64_t& time) {
  const intptr_t handle = _get_osfhandle(fd);
  if (handle == -1) return false;
  FILETIME written;
  if (!GetFileTime(reinterpret_cast<HANDLE>(handle), nullptr, nullptr, &written)) return false;
  time = int64_t((uint64_t(written.dwHighDateTime) << 32) | written.dwLowDateTime);
  return true;
}

}  // namespace lx
