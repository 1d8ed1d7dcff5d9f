// The program's icon: the resource "MAINICON" in the three sizes it is drawn at, and the
// lookup window wearing it large and small.
#include <gtest/gtest.h>
#include <windows.h>

#include <set>

#include "mainwindow/win_free_di.h"
#include "tests/ui/win_ui_support.h"
#include "ui/win_application.h"
#include "ui/win_standard_classes.h"

namespace lx {
namespace {

#pragma pack(push, 2)
struct TIconDirEntry {
  BYTE Width, Height, Colors, Reserved;
  WORD Planes, BitCount;
  DWORD Bytes;
  WORD Id;
};
struct TIconDir {
  WORD Reserved, Type, Count;
  TIconDirEntry Entries[1];
};
#pragma pack(pop)

// The width of an icon handle's image.
int IconWidth(HICON icon) {
  ICONINFO info{};
  if (!GetIconInfo(icon, &info)) return 0;
  BITMAP bitmap{};
  GetObjectW(info.hbmColor ? info.hbmColor : info.hbmMask, sizeof(bitmap), &bitmap);
  if (info.hbmColor) DeleteObject(info.hbmColor);
  if (info.hbmMask) DeleteObject(info.hbmMask);
  return bitmap.bmWidth;
}

TEST(ProgramIcon, TheResourceHoldsTheThreeSizes) {
  HMODULE module = Application().Instance();
  HRSRC found = FindResourceW(module, L"MAINICON", MAKEINTRESOURCEW(14));  // a group icon
  ASSERT_NE(found, nullptr);
  const auto* dir = static_cast<const TIconDir*>(LockResource(LoadResource(module, found)));
  ASSERT_NE(dir, nullptr);
  std::set<int> sizes;
  for (WORD i = 0; i < dir->Count; ++i) {
    sizes.insert(dir->Entries[i].Width);
    EXPECT_EQ(dir->Entries[i].Width, dir->Entries[i].Height);
    EXPECT_EQ(dir->Entries[i].BitCount, 32);
  }
  EXPECT_EQ(sizes, (std::set<int>{16, 32, 48}));
}

class WindowIcon : public test::UiTest {};

TEST_F(WindowIcon, TheLookupWindowHasTheProgramsIconLargeAndSmall) {
  RegisterMainWindowClasses();
  TOwned<TLXDLLForm> window(CreateForm<TLXDLLForm>(nullptr));
  HWND h = window->Handle();
  const auto big = reinterpret_cast<HICON>(SendMessageW(h, WM_GETICON, ICON_BIG, 0));
  const auto small = reinterpret_cast<HICON>(SendMessageW(h, WM_GETICON, ICON_SMALL, 0));
  ASSERT_NE(big, nullptr);
  ASSERT_NE(small, nullptr);
  EXPECT_EQ(IconWidth(big), GetSystemMetrics(SM_CXICON));
  EXPECT_EQ(IconWidth(small), GetSystemMetrics(SM_CXSMICON));
}

}  // namespace
}  // namespace lx
