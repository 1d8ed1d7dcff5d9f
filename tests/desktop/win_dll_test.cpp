// Loads the DLL as a host program would and calls its exports by name and ordinal.
#include <windows.h>

#include <gtest/gtest.h>

namespace {

struct Library {
  HMODULE module = LoadLibraryW(L"LexorinFree.dll");
  ~Library() {
    if (module) FreeLibrary(module);
  }
};

TEST(Exports, GetVersionByNameAndOrdinal) {
  Library lib;
  ASSERT_NE(lib.module, nullptr) << GetLastError();
  using GetVersionFn = DWORD(WINAPI*)();
  auto byName = reinterpret_cast<GetVersionFn>(GetProcAddress(lib.module, "GetVersion"));
  auto byOrdinal = reinterpret_cast<GetVersionFn>(GetProcAddress(lib.module, MAKEINTRESOURCEA(17)));
  ASSERT_NE(byName, nullptr);
  EXPECT_EQ(byName, byOrdinal);
  EXPECT_EQ(byName(), 651u);
  EXPECT_EQ(GetProcAddress(lib.module, "LxGetVersion"), nullptr);
}

}  // namespace
