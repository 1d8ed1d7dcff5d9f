// Each thread's own caches: what one thread's controls make is not another's, and it goes with
// its thread.
#include <gtest/gtest.h>
#include <objbase.h>

#include <thread>

#include "ui/win_font.h"
#include "ui/win_graphics.h"
#include "ui/win_menu_item.h"
#include "ui/win_thread_state.h"

namespace lx {
namespace {

constexpr TColor kOddColor = 0x123456;

bool IsGdiObject(HGDIOBJ object) { return GetObjectType(object) != 0; }

// A font made here takes its handle on the thread that first asks for it.
void DescribeTimes(TFont& font) {
  font.SetName(u"Times New Roman");
  font.SetHeight(-17);
}

TEST(ThreadState, AThreadsFontsAndBrushesGoWhenItEnds) {
  TFont font;  // this thread's object, its handle taken by the other thread
  DescribeTimes(font);
  HFONT fontThere = nullptr;
  HBRUSH brushThere = nullptr;
  bool aliveThere = false;
  std::thread([&] {
    fontThere = font.Handle();
    brushThere = BrushForColor(kOddColor);
    aliveThere = IsGdiObject(fontThere) && IsGdiObject(brushThere);
  }).join();
  EXPECT_TRUE(aliveThere);
  EXPECT_FALSE(IsGdiObject(fontThere));
  EXPECT_FALSE(IsGdiObject(brushThere));
  // The font's holder goes without giving the handle back to a state that is not its own.
}

TEST(ThreadState, EachThreadHasItsOwnCachesAndMenuCommands) {
  TFont here1, here2;
  DescribeTimes(here1);
  DescribeTimes(here2);
  EXPECT_EQ(here1.Handle(), here2.Handle());
  const HBRUSH brushHere = BrushForColor(kOddColor);
  EXPECT_EQ(BrushForColor(kOddColor), brushHere);
  TOwned<TMenuItem> itemHere(new TMenuItem(nullptr));

  HFONT fontThere = nullptr;
  HBRUSH brushThere = nullptr;
  TMenuItem* itemThere = nullptr;
  UINT commandThere = 0;
  std::thread([&] {
    TFont there;
    DescribeTimes(there);
    fontThere = there.Handle();
    brushThere = BrushForColor(kOddColor);
    TOwned<TMenuItem> item(new TMenuItem(nullptr));
    commandThere = item->Command();
    itemThere = TMenuItem::FromCommand(commandThere);
  }).join();
  EXPECT_NE(fontThere, here1.Handle());
  EXPECT_NE(brushThere, brushHere);
  EXPECT_NE(itemThere, nullptr);
  // The other thread numbers its commands for itself.
  EXPECT_EQ(commandThere, itemHere->Command());
  EXPECT_EQ(TMenuItem::FromCommand(itemHere->Command()), itemHere.get());
}

TEST(ThreadState, EndingItEarlyDeletesItsObjectsAndTheNextUseStartsAfresh) {
  std::thread([] {
    TFont font;
    DescribeTimes(font);
    const HFONT first = font.Handle();
    const uint64_t serial = ThreadState().Serial();
    EndThreadState();
    EXPECT_FALSE(IsGdiObject(first));
    EXPECT_EQ(ThreadStateIfAlive(), nullptr);
    EXPECT_NE(ThreadState().Serial(), serial);
    // A change of description takes a handle from the new state.
    font.SetHeight(-19);
    EXPECT_TRUE(IsGdiObject(font.Handle()));
  }).join();
}

// OLE runs while a window of the thread needs it and is ended with the last one; a thread that
// had it before keeps it.
TEST(ThreadState, OleIsStartedAndEndedOnItsThread) {
  std::thread([] {
    {
      TThreadOle first;
      TThreadOle second;
      EXPECT_TRUE(first.Usable());
      EXPECT_EQ(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED), S_FALSE);
      CoUninitialize();
    }
    EXPECT_EQ(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED), S_OK);
    {
      TThreadOle inHostApartment;
      EXPECT_TRUE(inHostApartment.Usable());
    }
    EXPECT_EQ(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED), S_FALSE);
    CoUninitialize();
    CoUninitialize();
  }).join();
}

}  // namespace
}  // namespace lx
