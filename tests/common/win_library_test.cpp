// Our own libraries come from the folder of the module that loads them, and from nowhere else.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "common/os_library.h"
#include "common/os_system.h"
#include "common/os_text.h"
#include "common/text_helpers.h"

namespace lx {
namespace {

// A library of ours beside the test program.
constexpr wchar_t kLibrary[] = L"lxpostprobe.dll";

TEST(LoadLibraryBeside, TakesTheLibraryFromTheModulesFolderOnly) {
  HMODULE program = GetModuleHandleW(nullptr);
  const std::u16string folder = FolderOf(ModuleFileName(program));
  ASSERT_FALSE(folder.empty());

  HMODULE library = LoadLibraryBeside(program, kLibrary);
  ASSERT_NE(library, nullptr) << GetLastError();
  EXPECT_EQ(FolderOf(ModuleFileName(library)), folder);
  FreeLibrary(library);

  // Asked for by a module of another folder (the system's), the library is not found, though
  // the current folder holds it.
  wchar_t current[MAX_PATH];
  GetCurrentDirectoryW(MAX_PATH, current);
  SetCurrentDirectoryW(ToWide(folder).c_str());
  HMODULE system = GetModuleHandleW(L"kernel32.dll");
  EXPECT_EQ(LoadLibraryBeside(system, kLibrary), nullptr);
  EXPECT_EQ(GetModuleHandleW(kLibrary), nullptr);
  SetCurrentDirectoryW(current);
}

}  // namespace
}  // namespace lx
