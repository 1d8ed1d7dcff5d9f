#include "desktop/win_capture_libraries.h"

#include <algorithm>
#include <cstdint>
#include <mutex>

#include "common/os_library.h"
#include "common/os_system.h"
#include "common/text_helpers.h"

namespace lx {
namespace {

std::mutex gFolderLock;
std::u16string gDatabaseFolder;

// The module this code is linked into: LexorinFree.dll, or a test program.
void AddFolder(std::vector<std::u16string>& folders, std::u16string_view folder) {
  if (folder.empty()) return;
  const std::u16string f = AddBackslash(folder);
  const bool known = std::any_of(folders.begin(), folders.end(), [&](const std::u16string& g) {
    return CompareStringOrdinal(reinterpret_cast<const wchar_t*>(g.c_str()), -1,
                                reinterpret_cast<const wchar_t*>(f.c_str()), -1,
                                TRUE) == CSTR_EQUAL;
  });
  if (!known) folders.push_back(f);
}

bool IsReadableRegion(const MEMORY_BASIC_INFORMATION& region) {
  constexpr DWORD kReadable = PAGE_READONLY | PAGE_READWRITE | PAGE_WRITECOPY | PAGE_EXECUTE_READ |
                              PAGE_EXECUTE_READWRITE | PAGE_EXECUTE_WRITECOPY;
  return region.State == MEM_COMMIT && (region.Protect & (PAGE_GUARD | PAGE_NOACCESS)) == 0 &&
         (region.Protect & kReadable) != 0;
}

}  // namespace

void SetOutsideLibraryDatabaseFolder(std::u16string_view folder) {
  const std::lock_guard<std::mutex> lock(gFolderLock);
  gDatabaseFolder = std::u16string(folder);
}

std::vector<std::u16string> OutsideLibraryFolders() {
  std::vector<std::u16string> folders;
  if (HMODULE self = OwnModule(GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT))
    AddFolder(folders, FolderOf(ModuleFileName(self)));
  AddFolder(folders, FolderOf(ModuleFileName(nullptr)));
  const std::lock_guard<std::mutex> lock(gFolderLock);
  AddFolder(folders, gDatabaseFolder);
  return folders;
}

HMODULE LoadOutsideLibrary(const wchar_t* fileName) {
  for (const std::u16string& folder : OutsideLibraryFolders())
    if (HMODULE library = LoadLibraryInFolder(folder, fileName)) return library;
  return nullptr;
}

bool CopyLibraryText(const void* address, size_t limit, std::u16string& text) {
  text.clear();
  if (!address) return false;
  // Each region's protection, as the system reports it, decides what may be read: a plain read
  // of an unreadable page faults, and ReadProcessMemory is no test (under Wine it reads pages
  // marked no-access).
  const auto* p = static_cast<const uint8_t*>(address);
  const uint8_t* readableEnd = p;
  const size_t wanted = limit * sizeof(char16_t);
  for (size_t i = 0; i < wanted; i += 2) {
    // A unit may straddle two regions when the text's address is odd.
    for (const uint8_t* b = p + i; b <= p + i + 1; ++b) {
      if (b < readableEnd) continue;
      MEMORY_BASIC_INFORMATION region{};
      if (VirtualQuery(b, &region, sizeof region) == 0 || !IsReadableRegion(region)) {
        text.clear();
        return false;
      }
      readableEnd = static_cast<const uint8_t*>(region.BaseAddress) + region.RegionSize;
    }
    const char16_t c = char16_t(p[i] | p[i + 1] << 8);
    if (c == u'\0') return true;
    text += c;
  }
  text.clear();
  return false;
}

}  // namespace lx
