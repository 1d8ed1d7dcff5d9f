// Themed pages in real windows: what they paint, themed and not, and the hot tab under a mouse
// moved by injected input.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdint>
#include <vector>

#include "tests/ui/win_pages_form.h"
#include "tests/ui/win_ui_support.h"
#include "ui/win_graphics.h"
#include "ui/win_standard_classes.h"
#include "ui/win_themes.h"

namespace lx {

void PrintTo(const TRect& r, std::ostream* os);

namespace {

using test::PumpPending;
using test::PumpUntil;

// A client area's pixels, 0x00RRGGBB, row by row.
struct TPixels {
  int width = 0;
  int height = 0;
  std::vector<uint32_t> data;
  uint32_t At(int x, int y) const { return data[size_t(y) * size_t(width) + size_t(x)]; }
  // The pixels of a rectangle, for comparing parts of two pictures.
  std::vector<uint32_t> Part(const TRect& r) const {
    std::vector<uint32_t> out;
    for (int y = r.top; y < r.bottom; ++y)
      for (int x = r.left; x < r.right; ++x) out.push_back(At(x, y));
    return out;
  }
  friend bool operator==(const TPixels&, const TPixels&) = default;
};

// Renders through `draw` into a memory bitmap of the window's client size.
template <class Draw>
TPixels Render(HWND hwnd, Draw draw) {
  RECT cr;
  GetClientRect(hwnd, &cr);
  TPixels px;
  px.width = cr.right;
  px.height = cr.bottom;
  BITMAPINFO bi{};
  bi.bmiHeader.biSize = sizeof(bi.bmiHeader);
  bi.bmiHeader.biWidth = px.width;
  bi.bmiHeader.biHeight = -px.height;
  bi.bmiHeader.biPlanes = 1;
  bi.bmiHeader.biBitCount = 32;
  void* bits = nullptr;
  HDC mem = CreateCompatibleDC(nullptr);
  HBITMAP bmp = CreateDIBSection(mem, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
  HGDIOBJ old = SelectObject(mem, bmp);
  draw(mem);
  GdiFlush();
  auto* p = static_cast<const uint32_t*>(bits);
  px.data.assign(p, p + size_t(px.width) * size_t(px.height));
  for (uint32_t& v : px.data) v &= 0xFFFFFF;
  SelectObject(mem, old);
  DeleteObject(bmp);
  DeleteDC(mem);
  return px;
}

// What the window shows on the screen now.
TPixels OnScreen(HWND hwnd) {
  return Render(hwnd, [&](HDC mem) {
    HDC dc = GetDC(hwnd);
    RECT cr;
    GetClientRect(hwnd, &cr);
    BitBlt(mem, 0, 0, cr.right, cr.bottom, dc, 0, 0, SRCCOPY);
    ReleaseDC(hwnd, dc);
  });
}

// What the control paints into a context of its own.
TPixels Printed(HWND hwnd) {
  return Render(hwnd, [&](HDC mem) {
    SendMessageW(hwnd, WM_PRINTCLIENT, WPARAM(mem), PRF_CLIENT | PRF_ERASEBKGND);
  });
}

// Moves the mouse as the user would, to a client point of the window.
void MoveMouse(HWND hwnd, int x, int y) {
  POINT p{x, y};
  ClientToScreen(hwnd, &p);
  INPUT in{};
  in.type = INPUT_MOUSE;
  in.mi.dx = LONG(p.x * 65535 / (GetSystemMetrics(SM_CXSCREEN) - 1));
  in.mi.dy = LONG(p.y * 65535 / (GetSystemMetrics(SM_CYSCREEN) - 1));
  in.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
  SendInput(1, &in, sizeof(in));
  PumpUntil([&] {
    POINT now;
    GetCursorPos(&now);
    return now.x == p.x && now.y == p.y;
  });
}

TPoint Middle(const TRect& r) { return {(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

bool ThemeAvailable(HWND hwnd) {
  if (!ThemesEnabled()) return false;
  HTHEME t = OpenThemeData(hwnd, L"TAB");
  if (t) CloseThemeData(t);
  return t != nullptr;
}

class PagesFormTest : public test::UiTest {
 protected:
  void SetUp() override {
    test::UiTest::SetUp();
    TPagesForm::Register(ComponentClasses());
    form = CreateForm<TPagesForm>();
  }
  void TearDown() override {
    SetThemesEnabledOverride(std::nullopt);
    TUrlLabel::SetOpener(nullptr);
    form.reset();
    PumpPending();
    test::UiTest::TearDown();
  }
  // Shown and painted, with the focus away from the pages (a focused strip draws a focus
  // rectangle that would differ between pictures).
  void ShowForm() {
    form->Show();
    ASSERT_TRUE(PumpUntil([&] { return form->Showing(); }));
    form->CloseButton->SetFocus();
    PumpPending();
  }
  HWND PagesWnd() { return form->Pages->Handle(); }
  // Shows the changes a mouse move made (the paint comes once the input is handled).
  void Settle() {
    PumpPending();
    UpdateWindow(PagesWnd());
  }
  TOwned<TPagesForm> form;
};

TEST_F(PagesFormTest, ThemedTabsGetTheOwnersDrawingOnTopAndTheSelectedTabLast) {
  EXPECT_TRUE(ComponentClasses().Find(u"TPageControlEx")->InheritsFrom(u"TPageControl"));
  EXPECT_TRUE(ComponentClasses().Find(u"TLXPageControl")->InheritsFrom(u"TPageControlEx"));
  ASSERT_NE(form->Pages, nullptr);
  HWND h = PagesWnd();
  if (!ThemeAvailable(h)) GTEST_SKIP() << "no visual styles here";
  ASSERT_TRUE(form->Pages->TabHelper()->UseThemedTabs());

  form->drawnTabs.clear();
  TPixels themed = Printed(h);
  ASSERT_EQ(form->drawnTabs.size(), 4u);
  EXPECT_EQ(form->drawnTabs.back().index, 0);
  EXPECT_TRUE(form->drawnTabs.back().active);
  TRect first = form->Pages->TabRect(0);
  int o = first.top;
  EXPECT_EQ(form->drawnTabs.back().rect, first.Inflated(o, o));
  TRect second = form->Pages->TabRect(1);
  EXPECT_EQ(form->drawnTabs[0].index, 1);
  EXPECT_EQ(form->drawnTabs[0].rect,
            (TRect{second.left + o, second.top, second.right - o, second.bottom}));
  EXPECT_EQ(form->Pages->TabHelper()->DC(), nullptr);

  // The selected tab stands above the others, and the owner's red marks are on their tabs.
  uint32_t background = themed.At(second.left + 5, 0);
  EXPECT_NE(themed.At(Middle(first).x, 0), background);
  auto hasRed = [&](const TRect& r) {
    for (uint32_t v : themed.Part(r))
      if (v == 0xFF0000) return true;
    return false;
  };
  EXPECT_FALSE(hasRed(first));
  EXPECT_TRUE(hasRed(second));

  // The classic way is the platform's painting, which differs here.
  SetThemesEnabledOverride(false);
  EXPECT_FALSE(form->Pages->TabHelper()->UseThemedTabs());
  EXPECT_NE(Printed(h), themed);
}

TEST_F(PagesFormTest, OtherwisePaintsExactlyAsThePlatformsPageControl) {
  // A plain page control with the same pages beside the themed one.
  auto* plain = new TPageControl(form.get());
  plain->SetParent(form.get());
  plain->SetBoundsRect(form->Pages->BoundsRect());
  plain->OnDrawTab = form->Pages->OnDrawTab;
  for (const char16_t* caption : {u"Words", u"    Senses", u"Examples", u"    Notes"}) {
    auto* sheet = new TTabSheet(form.get());
    sheet->SetCaption(caption);
    sheet->SetTag(caption[0] == u' ' ? 1 : 0);
    sheet->SetPageControl(plain);
  }
  plain->SetActivePageIndex(0);
  form->Find<TLabel>(u"WordsLabel")->Hide();
  form->Pages->SendToBack();
  ShowForm();

  struct Case {
    const char* what;
    bool themes;
    bool ownerDraw;
    TTabPosition position;
  } cases[] = {
      {"without themes", false, true, TTabPosition::tpTop},
      {"tabs at the bottom", true, true, TTabPosition::tpBottom},
      {"not owner-drawn", true, false, TTabPosition::tpTop},
  };
  for (const Case& c : cases) {
    SetThemesEnabledOverride(c.themes);
    for (TPageControl* pc : {static_cast<TPageControl*>(form->Pages), plain}) {
      pc->SetOwnerDraw(c.ownerDraw);
      pc->SetTabPosition(c.position);
    }
    EXPECT_FALSE(form->Pages->TabHelper()->UseThemedTabs()) << c.what;
    form->CloseButton->SetFocus();
    PumpPending();
    EXPECT_EQ(Printed(PagesWnd()), Printed(plain->Handle())) << c.what;
    // On the screen, where each covers the other in turn.
    form->Pages->BringToFront();
    UpdateWindow(form->Handle());
    PumpPending();
    TPixels ours = OnScreen(PagesWnd());
    plain->BringToFront();
    UpdateWindow(form->Handle());
    PumpPending();
    EXPECT_EQ(ours, OnScreen(plain->Handle())) << c.what;
  }
}

TEST_F(PagesFormTest, DoubleBufferedLooksTheSame) {
  ShowForm();
  HWND h = PagesWnd();
  if (!ThemeAvailable(h)) GTEST_SKIP() << "no visual styles here";
  InvalidateRect(h, nullptr, TRUE);
  UpdateWindow(h);
  TPixels direct = OnScreen(h);
  form->Pages->SetDoubleBuffered(true);
  InvalidateRect(h, nullptr, TRUE);
  UpdateWindow(h);
  EXPECT_EQ(OnScreen(h), direct);
  // Only the pane's frame comes from erasing a context of its own.
  TPixels erased = Render(h, [&](HDC mem) {
    RECT all{0, 0, form->Pages->Width(), form->Pages->Height()};
    FillRect(mem, &all, HBRUSH(GetStockObject(BLACK_BRUSH)));
    SendMessageW(h, WM_ERASEBKGND, WPARAM(mem), LPARAM(mem));
  });
  TRect page = form->Pages->DisplayRect();
  TRect last = form->Pages->TabRect(3);
  // The page stays as it was; the strip gets the background; the frame is the pane's.
  EXPECT_EQ(erased.At(Middle(page).x, Middle(page).y), 0u);
  EXPECT_EQ(erased.At(Middle(last).x, Middle(last).y), direct.At(last.right + 10, Middle(last).y));
  EXPECT_EQ(erased.At(page.left - 1, Middle(page).y), direct.At(page.left - 1, Middle(page).y));
}

TEST_F(PagesFormTest, HotTabFollowsTheMouse) {
  ShowForm();
  HWND h = PagesWnd();
  bool themed = ThemeAvailable(h);
  TCustomTabControlHelper* helper = form->Pages->TabHelper();
  TRect tabs[4];
  for (int i = 0; i < 4; ++i) tabs[i] = form->Pages->TabRect(i);
  TPixels before = OnScreen(h);

  // Into the empty strip right of the tabs, then onto a tab from there.
  MoveMouse(h, tabs[3].right + 20, Middle(tabs[3]).y);
  Settle();
  EXPECT_EQ(helper->HotTab(), -1);
  MoveMouse(h, Middle(tabs[1]).x, Middle(tabs[1]).y);
  ASSERT_TRUE(PumpUntil([&] { return helper->HotTab() == 1; }));
  EXPECT_EQ(helper->HotRect(), tabs[1]);
  Settle();
  TPixels hot1 = OnScreen(h);
  if (themed) EXPECT_NE(hot1.Part(tabs[1]), before.Part(tabs[1]));

  // Within the tab nothing changes; to the neighbour both tabs repaint.
  MoveMouse(h, tabs[1].left + 1, tabs[1].top + 1);
  Settle();
  EXPECT_EQ(helper->HotTab(), 1);
  MoveMouse(h, Middle(tabs[2]).x, Middle(tabs[2]).y);
  ASSERT_TRUE(PumpUntil([&] { return helper->HotTab() == 2; }));
  Settle();
  TPixels hot2 = OnScreen(h);
  EXPECT_EQ(hot2.Part(tabs[1]), before.Part(tabs[1]));
  if (themed) {
    EXPECT_NE(hot2.Part(tabs[2]), before.Part(tabs[2]));
    // Every tab looks the same when hot.
    EXPECT_EQ(hot2.At(Middle(tabs[2]).x, tabs[2].top), hot1.At(Middle(tabs[1]).x, tabs[1].top));
  }

  // The selected tab never looks hot.
  MoveMouse(h, Middle(tabs[0]).x, Middle(tabs[0]).y);
  ASSERT_TRUE(PumpUntil([&] { return helper->HotTab() == 0; }));
  Settle();
  TPixels onSelected = OnScreen(h);
  EXPECT_EQ(onSelected.Part(tabs[2]), before.Part(tabs[2]));
  EXPECT_EQ(onSelected.Part(tabs[0]), before.Part(tabs[0]));

  // Off the strip onto the page: the hot tab goes.
  MoveMouse(h, tabs[1].left + 1, tabs[1].top + 1);
  ASSERT_TRUE(PumpUntil([&] { return helper->HotTab() == 1; }));
  TRect page = form->Pages->DisplayRect();
  MoveMouse(h, Middle(page).x, Middle(page).y);
  ASSERT_TRUE(PumpUntil([&] { return helper->HotTab() == -1; }));
  EXPECT_EQ(helper->HotRect(), TRect{});
  Settle();
  EXPECT_EQ(OnScreen(h).Part(tabs[1]), before.Part(tabs[1]));
}

}  // namespace
}  // namespace lx
