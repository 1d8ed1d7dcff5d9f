#include "common/os_library.h"

#include <string>

#include "common/os_system.h"
#include "common/os_text.h"
#include "common/text_helpers.h"

namespace lx {

namespace {

// The search flags of LoadLibraryExW exist where kernel32 has AddDllDirectory (Windows 8, and
// Windows 7 with its update); elsewhere they make the call fail.
bool HaveSearchFlags() {
  HMODULE kernel = GetModuleHandleW(L"kernel32.dll");
  return kernel && GetProcAddress(kernel, "AddDllDirectory");
}

}  // namespace

HMODULE LoadLibraryBeside(HMODULE module, const wchar_t* name) {
  return LoadLibraryInFolder(FolderOf(ModuleFileName(module)), name);
}

HMODULE LoadLibraryInFolder(const std::u16string& folder, const wchar_t* name) {
  if (folder.empty()) {
    SetLastError(ERROR_MOD_NOT_FOUND);
    return nullptr;
  }
  const std::wstring path = ToWide(AddBackslash(folder)) + name;
  const DWORD flags = HaveSearchFlags()
                          ? LOAD_LIBRARY_SEARCH_DLL_LOAD_DIR | LOAD_LIBRARY_SEARCH_SYSTEM32
                          : LOAD_WITH_ALTERED_SEARCH_PATH;
  return LoadLibraryExW(path.c_str(), nullptr, flags);
}

}  // namespace lx
