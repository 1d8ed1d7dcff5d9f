// The controls in real windows: painting and hit-testing of windowless controls, notifications
// reflected to the controls they concern, owner drawing, subclassed inner windows, menus, hints.
// The common controls header needs windows.h before it.
// clang-format off
#include <windows.h>
#include <commctrl.h>
// clang-format on
#include <gtest/gtest.h>

#include <stdexcept>

#include "common/errors.h"
#include "common/utf8.h"
#include "tests/ui/win_ui_support.h"
#include "ui/win_bevel.h"
#include "ui/win_button.h"
#include "ui/win_canvas.h"
#include "ui/win_check_box.h"
#include "ui/win_combo_box.h"
#include "ui/win_edit.h"
#include "ui/win_font_dialog.h"
#include "ui/win_form.h"
#include "ui/win_hint_window.h"
#include "ui/win_hot_key.h"
#include "ui/win_label.h"
#include "ui/win_list_box.h"
#include "ui/win_main_menu.h"
#include "ui/win_menu_item.h"
#include "ui/win_page_control.h"
#include "ui/win_panel.h"
#include "ui/win_radio_button.h"
#include "ui/win_radio_group.h"
#include "ui/win_scroll_box.h"
#include "ui/win_speed_button.h"
#include "ui/win_splitter.h"
#include "ui/win_tab_control.h"
#include "ui/win_tab_sheet.h"
#include "ui/win_thread_state.h"
#include "ui/win_timer.h"

namespace lx {
namespace {

using test::PumpPending;
using test::PumpUntil;

// Each test builds real controls on one hidden form, shows it, drives it with window messages and
// then checks state, event counters or screen pixels. Controls come from Add and belong to the
// form, so the raw pointers the tests hold stay good until the form goes. ShowAndPaint divides a
// test in two: before it controls are set up, after it there are painted windows whose handles can
// take messages. PixelIs, Shown and Copy read back what was drawn. The form must be gone before
// the base fixture is torn down.
class ControlsTest : public test::UiTest {
 protected:
  // The base fixture is set up before the form exists. Tests count on the client area of 400 by
  // 300: the splitter test, for one, works out its limit from the 300.
  void SetUp() override {
    test::UiTest::SetUp();
    form.reset(new TForm(nullptr));
    form->SetClientSize(400, 300);
    form->SetPosition(TPosition::poScreenCenter);
  }
  // The form goes first, then the messages its end may have posted are delivered while the base
  // fixture still stands. A test that released the form leaves nothing here to destroy.
  void TearDown() override {
    form.reset();
    PumpPending();
    test::UiTest::TearDown();
  }
  // The form passed to the constructor is the owner, while the parent only decides where the
  // control sits. The parent is set before the bounds, so the bounds count from the parent's
  // client area. A control that sizes itself may change them again later, which is why some tests
  // set them twice.
  template <class T>
  T* Add(TWinControl* parent, int left, int top, int width, int height) {
    auto* c = new T(form.get());
    c->SetParent(parent);
    c->SetBounds(left, top, width, height);
    return c;
  }
  // To be called once a test has its controls and handlers in place. The ASSERT ends only this
  // helper when the form fails to show, so the calling test runs on and its own checks fail as
  // well.
  void ShowAndPaint() {
    form->Show();
    ASSERT_TRUE(PumpUntil([&] { return form->Showing(); }));
    // Painting is forced at once, child windows included, so pixels can be read right after the
    // call. The pump then delivers whatever showing and painting have posted.
    RedrawWindow(form->Handle(), nullptr, nullptr,
                 RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    PumpPending();
  }
  // The client area's pixels as shown on the screen, row by row.
  static std::vector<uint32_t> Shown(HWND window) {
    RECT r;
    GetClientRect(window, &r);
    HDC dc = GetDC(window);
    // A client rectangle starts at 0,0, so right and bottom are its width and height.
    std::vector<uint32_t> pixels = Copy(dc, r.right, r.bottom);
    ReleaseDC(window, dc);
    return pixels;
  }
  // Copies through a 32-bit bitmap, so the result has one number per pixel whatever the format of
  // the source. Rows of 32-bit pixels need no padding, so pixel x, y is at y * width + x: in a
  // copy 100 wide, pixel 5, 2 is number 205.
  static std::vector<uint32_t> Copy(HDC from, int width, int height) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;  // top row first
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HDC mem = CreateCompatibleDC(from);
    HBITMAP bitmap = CreateDIBSection(mem, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ old = SelectObject(mem, bitmap);
    BitBlt(mem, 0, 0, width, height, from, 0, 0, SRCCOPY);
    // GDI may hold drawing calls back in a batch. Reading the bitmap's memory directly without
    // this flush could find it from before the BitBlt.
    GdiFlush();
    std::vector<uint32_t> pixels(static_cast<uint32_t*>(bits),
                                 static_cast<uint32_t*>(bits) + size_t(width) * size_t(height));
    // The pixels are copied out by now, as their memory goes with the bitmap. The old bitmap is
    // put back first because one still selected into a DC cannot be deleted properly.
    SelectObject(mem, old);
    DeleteObject(bitmap);
    DeleteDC(mem);
    return pixels;
  }
  // Whether the pixel shows the colour, as near as the display can show it.
  static bool PixelIs(TWinControl* c, int x, int y, COLORREF expected) {
    HDC dc = GetDC(c->Handle());
    // For a point outside the window's visible region GetPixel gives CLR_INVALID, which is not a
    // colour, so a covered spot or one off the screen does not pass for a match.
    COLORREF color = GetPixel(dc, x, y);
    COLORREF nearest = GetNearestColor(dc, expected);
    ReleaseDC(c->Handle(), dc);
    return color == nearest;
  }
  TOwned<TForm> form;
};

// Labels and bevels have no window of their own: the panel or form under them must paint them and
// pass the mouse on. The messages here therefore go to the panel's handle, in the panel's
// coordinates.
TEST_F(ControlsTest, ParentsPaintAndHitTestTheirWindowlessChildren) {
  auto* panel = Add<TPanel>(form.get(), 0, 0, 400, 100);
  panel->SetBevelOuter(TBevelCut::bvNone);
  panel->SetColor(clWhite);
  auto* label = Add<TLabel>(panel, 10, 10, 60, 20);
  label->SetAutoSize(false);
  // The label could still size itself when Add placed it, so its place is set again once that is
  // off. The pixel checks need the full 60 by 20.
  label->SetBounds(10, 10, 60, 20);
  label->SetColor(clYellow);
  label->SetCaption(u"Label");
  int labelClicks = 0;
  label->OnClick = [&](TObject*) { ++labelClicks; };
  auto* hidden = Add<TLabel>(panel, 100, 10, 60, 20);
  hidden->SetAutoSize(false);
  hidden->SetColor(clRed);
  hidden->Hide();
  ShowAndPaint();
  // The label covers x 10 to 69 and y 10 to 29. The point 64, 26 lies near its bottom right
  // corner, clear of the caption, so it shows the background colour.
  EXPECT_TRUE(PixelIs(panel, 64, 26, RGB(255, 255, 0)));
  EXPECT_TRUE(PixelIs(panel, 154, 26, RGB(255, 255, 255)));  // a hidden label leaves the panel
  EXPECT_TRUE(PixelIs(panel, 5, 50, RGB(255, 255, 255)));

  test::Click(panel->Handle(), 20, 15);
  EXPECT_EQ(labelClicks, 1);
  test::Click(panel->Handle(), 110, 15);  // nothing there but the hidden label
  EXPECT_EQ(labelClicks, 1);
  // A press that ends outside the label is no click.
  SendMessageW(panel->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(20, 15));
  SendMessageW(panel->Handle(), WM_LBUTTONUP, 0, MAKELPARAM(200, 80));
  EXPECT_EQ(labelClicks, 1);

  auto* line = Add<TBevel>(panel, 0, 60, 400, 2);
  line->SetShape(TBevelShape::bsTopLine);
  auto* formLine = Add<TBevel>(form.get(), 0, 150, 400, 2);
  formLine->SetShape(TBevelShape::bsTopLine);
  // UpdateWindow paints only what has been marked invalid. The pixels below thus also prove that
  // adding a bevel to a parent already painted makes that parent repaint; the colour change
  // further down is checked the same way.
  UpdateWindow(panel->Handle());
  UpdateWindow(form->Handle());
  EXPECT_TRUE(PixelIs(panel, 200, 60, GetSysColor(COLOR_BTNSHADOW)));
  EXPECT_TRUE(PixelIs(form.get(), 200, 150, GetSysColor(COLOR_BTNSHADOW)));

  label->SetColor(clLime);
  UpdateWindow(panel->Handle());
  EXPECT_TRUE(PixelIs(panel, 64, 26, RGB(0, 255, 0)));
}

TEST_F(ControlsTest, ScreenPointsCountTheFramesOfWindowedParents) {
  auto* panel = Add<TPanel>(form.get(), 20, 30, 300, 100);
  auto* button = Add<TSpeedButton>(panel, 15, 5, 40, 25);
  ShowAndPaint();
  // The form's caption and frame and the panel's place lie between the screen and the button.
  POINT want{15 + 40, 5 + 25};
  ClientToScreen(panel->Handle(), &want);
  // The point 40, 25 is the button's bottom right corner in its own coordinates, so 55, 30 in the
  // panel. The platform converts the panel's point, and the windowless button has to arrive at the
  // same place through its parents.
  const TPoint got = button->ClientToScreen({40, 25});
  EXPECT_EQ(got.x, want.x);
  EXPECT_EQ(got.y, want.y);
  const TPoint back = button->ScreenToClient(got);
  EXPECT_EQ(back.x, 40);
  EXPECT_EQ(back.y, 25);
}

TEST_F(ControlsTest, LabelsSizeThemselvesToTheirText) {
  auto* one = Add<TLabel>(form.get(), 10, 10, 10, 10);
  one->SetCaption(u"A line of text");
  // One line's height in the default font, the measure for the wrapped label at the end.
  int lineHeight = one->Height();
  EXPECT_GT(one->Width(), 40);
  EXPECT_GT(lineHeight, 5);
  auto* right = Add<TLabel>(form.get(), 10, 40, 100, 10);
  right->SetAlignment(TAlignment::taRightJustify);
  int rightEdge = right->Left() + right->Width();
  right->SetCaption(u"Longer text than before");  // grows to the left, keeping its right edge
  EXPECT_EQ(right->Left() + right->Width(), rightEdge);
  auto* wrapped = Add<TLabel>(form.get(), 10, 70, 80, 10);
  wrapped->SetCaption(u"several words that cannot share one line of eighty pixels");
  // Setting the caption has sized the label to one long line. The width must be back at 80 before
  // wrapping is turned on, since wrapping works within the width it finds.
  wrapped->SetWidth(80);
  wrapped->SetWordWrap(true);  // wraps within its width, then fits the lines
  EXPECT_LE(wrapped->Width(), 80);
  EXPECT_GE(wrapped->Height(), 3 * lineHeight);
}

TEST_F(ControlsTest, SpeedButtonGroupsKeepOneDownUnlessAllUpIsAllowed) {
  auto* panel = Add<TPanel>(form.get(), 0, 0, 400, 40);
  TSpeedButton* b[3];
  int clicks[3] = {0, 0, 0};
  for (int i = 0; i < 3; ++i) {
    // The buttons lie side by side: x 10 to 49, 50 to 89 and 90 to 129. A click at 70 therefore
    // hits the second one.
    b[i] = Add<TSpeedButton>(panel, 10 + 40 * i, 5, 40, 25);
    b[i]->SetGroupIndex(1);
    // The index is captured by value because the loop variable is gone when a click arrives; the
    // counters are captured by reference and outlive the clicks.
    b[i]->OnClick = [&clicks, i](TObject*) { ++clicks[i]; };
  }
  auto* plain = Add<TSpeedButton>(panel, 200, 5, 40, 25);
  int plainClicks = 0;
  plain->OnClick = [&](TObject*) { ++plainClicks; };
  b[0]->SetDown(true);
  ShowAndPaint();
  HWND h = panel->Handle();

  test::Click(h, 70, 15);  // b[1]
  EXPECT_TRUE(b[1]->Down());
  EXPECT_FALSE(b[0]->Down());
  EXPECT_EQ(clicks[1], 1);
  test::Click(h, 70, 15);  // the down button stays down, but still clicks
  EXPECT_TRUE(b[1]->Down());
  EXPECT_EQ(clicks[1], 2);
  b[2]->SetAllowAllUp(true);  // the whole group takes it
  test::Click(h, 70, 15);
  // The permission was set on the third button, yet it is the second that now comes up, so the
  // setting must have spread through the group.
  EXPECT_FALSE(b[1]->Down());
  EXPECT_FALSE(b[0]->Down() || b[2]->Down());

  test::Click(h, 210, 15);
  EXPECT_EQ(plainClicks, 1);
  EXPECT_FALSE(plain->Down());
  plain->SetEnabled(false);
  test::Click(h, 210, 15);
  EXPECT_EQ(plainClicks, 1);

  plain->SetEnabled(true);
  plain->SetFlat(true);
  // The panel gets the mouse moves and has to tell the windowless button about both entering and
  // leaving. The button covers x 200 to 239, so 215 is over it and 300 is past it.
  SendMessageW(h, WM_MOUSEMOVE, 0, MAKELPARAM(215, 15));
  EXPECT_TRUE(plain->MouseInControl());
  SendMessageW(h, WM_MOUSEMOVE, 0, MAKELPARAM(300, 15));
  EXPECT_FALSE(plain->MouseInControl());
}

TEST_F(ControlsTest, NotificationsReachTheControlsTheyConcern) {
  auto* button = Add<TButton>(form.get(), 10, 10, 75, 25);
  int buttonClicks = 0;
  button->OnClick = [&](TObject*) { ++buttonClicks; };
  auto* check = Add<TCheckBox>(form.get(), 10, 45, 120, 17);
  int checkClicks = 0;
  check->OnClick = [&](TObject*) { ++checkClicks; };
  auto* group = Add<TRadioGroup>(form.get(), 10, 70, 300, 50);
  group->SetColumns(3);
  group->SetItems({u"One", u"Two", u"Three"});
  int groupClicks = 0;
  group->OnClick = [&](TObject*) { ++groupClicks; };
  auto* edit = Add<TEdit>(form.get(), 10, 130, 120, 21);
  edit->SetColor(clYellow);
  ShowAndPaint();

  // BM_CLICK makes the button notify its parent window, as a user's click does. The handler runs
  // only if the parent hands that notification back to the control.
  SendMessageW(button->Handle(), BM_CLICK, 0, 0);
  EXPECT_EQ(buttonClicks, 1);
  SendMessageW(check->Handle(), BM_CLICK, 0, 0);
  EXPECT_TRUE(check->Checked());
  EXPECT_EQ(SendMessageW(check->Handle(), BM_GETCHECK, 0, 0), BST_CHECKED);
  check->SetChecked(false);  // the program's change is a click too
  EXPECT_EQ(checkClicks, 2);
  SendMessageW(group->Button(1)->Handle(), BM_CLICK, 0, 0);
  EXPECT_EQ(group->ItemIndex(), 1);
  EXPECT_EQ(groupClicks, 1);
  SendMessageW(group->Button(2)->Handle(), BM_CLICK, 0, 0);
  EXPECT_EQ(group->ItemIndex(), 2);
  EXPECT_FALSE(group->Button(1)->Checked());
  // Choosing the third button also unchecks the second. That side effect must not count as a click
  // of the group, so the total goes from 1 to 2 and not to 3.
  EXPECT_EQ(groupClicks, 2);
  // The edit's background comes from its colour through WM_CTLCOLOREDIT.
  EXPECT_TRUE(PixelIs(edit, 60, 8, RGB(255, 255, 0)));
}

TEST_F(ControlsTest, OwnerDrawnListDrawsThroughItsEventAndClicksSelect) {
  auto* list = Add<TListBox>(form.get(), 10, 10, 150, 200);
  list->SetStyle(TListBoxStyle::lbOwnerDrawFixed);
  // With items 18 high, item 1 covers rows 18 to 35 and row 18 + 9 = 27 is its middle. The pixel
  // check and the click below both aim there.
  list->SetItemHeight(18);
  list->SetItems({u"alpha", u"beta", u"gamma"});
  std::vector<std::pair<int, TOwnerDrawState>> drawn;
  list->OnDrawItem = [&](TObject*, int index, const TRect& rect, TOwnerDrawState state) {
    drawn.emplace_back(index, state);
    list->Canvas().Brush().color = clNavy;
    list->Canvas().FillRect(rect);
  };
  int clicks = 0;
  list->OnClick = [&](TObject*) { ++clicks; };
  ShowAndPaint();
  ASSERT_GE(drawn.size(), 3u);
  EXPECT_TRUE(PixelIs(list, 40, 18 + 9, RGB(0, 0, 128)));
  EXPECT_EQ(list->ItemRect(1).Height(), 18);

  // Forgets the first painting, so a selected state found below can only come from drawing after
  // the click.
  drawn.clear();
  test::Click(list->Handle(), 40, 18 + 9);
  EXPECT_EQ(list->ItemIndex(), 1);
  EXPECT_EQ(clicks, 1);
  bool sawSelected = false;
  for (auto& [i, s] : drawn) sawSelected |= i == 1 && (s & odSelected);
  EXPECT_TRUE(sawSelected);
  // Row 2 * 18 + 3 = 39 falls in item 2, which covers 36 to 53. Row 190 is still inside the list
  // but below its last item, hence -1.
  EXPECT_EQ(list->ItemAtPos({40, 2 * 18 + 3}), 2);
  EXPECT_EQ(list->ItemAtPos({40, 190}), -1);
}

// A list that notes, for each item put into its window, whether it was drawing then.
class TRecordingList : public TListBox {
 public:
  using TListBox::TListBox;
  // Looks at each message on its way to the list and passes it on unchanged, so the list behaves
  // as usual. The drawing flag follows WM_SETREDRAW, and an insertion adds 1 only while the flag
  // is on. Both insert messages are watched, so it does not matter which one the list fills itself
  // with.
  LRESULT WndProc(UINT msg, WPARAM wp, LPARAM lp) override {
    if (msg == WM_SETREDRAW) drawing = wp != FALSE;
    if (msg == LB_INSERTSTRING || msg == LB_ADDSTRING) insertedWhileDrawing += drawing;
    return TListBox::WndProc(msg, wp, lp);
  }
  bool drawing = true;
  int insertedWhileDrawing = 0;
};

TEST_F(ControlsTest, ListsAreFilledWithTheirDrawingOffAndDrawnOnceFilled) {
  auto* list = Add<TRecordingList>(form.get(), 10, 10, 150, 200);
  list->SetStyle(TListBoxStyle::lbOwnerDrawFixed);
  int drawn = 0;
  list->OnDrawItem = [&](TObject*, int index, const TRect& rect, TOwnerDrawState) {
    ++drawn;
    list->Canvas().FillRect(rect);
  };
  ShowAndPaint();
  std::vector<std::u16string> words;
  std::vector<intptr_t> values;
  for (int i = 0; i < 1000; ++i) {
    std::u16string word = u"w";
    word += U(std::to_string(i));
    words.push_back(word);
    // Every third item holds 0, the rest their own number. The four checked below give 0, 1, 2
    // and, as 999 divides by 3, 0 again.
    values.push_back(i % 3 ? i : 0);
  }
  drawn = 0;
  list->SetItems(words, values);
  EXPECT_EQ(list->insertedWhileDrawing, 0);
  // Drawing has to be on again after the filling, or the list would stay blank. The count of drawn
  // items after the pump shows the same from the outside.
  EXPECT_TRUE(list->drawing);
  PumpPending();
  EXPECT_GT(drawn, 0) << "the filled list is drawn";
  ASSERT_EQ(list->Count(), 1000);
  EXPECT_EQ(SendMessageW(list->Handle(), LB_GETCOUNT, 0, 0), 1000);
  for (int i : {0, 1, 2, 999}) {
    EXPECT_EQ(list->ItemData(i), values[size_t(i)]);
    EXPECT_EQ(SendMessageW(list->Handle(), LB_GETITEMDATA, WPARAM(i), 0), values[size_t(i)]);
  }
  // Fewer values than items: the rest hold 0; a sorted list keeps each value with its item.
  list->SetSorted(true);
  // The only value goes with the first item given, pear. Sorting moves pear to index 2, and the 7
  // must move with it, while Apple at index 0 holds 0.
  list->SetItems({u"pear", u"Apple", u"fig"}, {7});
  EXPECT_EQ(list->Items(), (std::vector<std::u16string>{u"Apple", u"fig", u"pear"}));
  EXPECT_EQ(list->ItemData(2), 7);
  EXPECT_EQ(list->ItemData(0), 0);
  EXPECT_EQ(list->ItemIndex(), -1);
}

// Compares two paintings of the same tabs: one on the screen around a child window, one into a
// bitmap in a single go. Tabs that come out differently when the paint is clipped or split show up
// as differing pixels.
TEST_F(ControlsTest, TabsPaintedAroundTheirChildWindowsShowWhatOnePaintShows) {
  auto* tabs = Add<TTabControl>(form.get(), 10, 10, 360, 250);
  tabs->SetMultiLine(true);
  tabs->SetTabs({u"Nearest", u"Synonyms", u"Antonyms", u"Derived", u"Parts", u"Type of", u"Types",
                 u"Part of", u"See also", u"Similar"});
  tabs->SetTabIndex(1);
  auto* inside = Add<TPanel>(tabs, 0, 0, 10, 10);
  inside->SetAlign(TAlign::alClient);
  ShowAndPaint();
  HWND h = tabs->Handle();
  // Paints the whole control afresh just before the copy, so the comparison does not depend on
  // what earlier partial paints left.
  InvalidateRect(h, nullptr, TRUE);
  UpdateWindow(h);
  const std::vector<uint32_t> shown = Shown(h);
  // The platform's own paint of the whole control at once, off the screen.
  HDC screen = GetDC(h);
  HDC mem = CreateCompatibleDC(screen);
  // The bitmap is made for the screen's DC, not for the memory DC: a new memory DC holds a
  // monochrome bitmap, and one made to match it would have no colours.
  HBITMAP bitmap = CreateCompatibleBitmap(screen, tabs->Width(), tabs->Height());
  HGDIOBJ old = SelectObject(mem, bitmap);
  // With a DC as the first parameter the control draws there and not in its window. The background
  // comes first, as the tabs are drawn over it.
  tabs->Perform(WM_ERASEBKGND, WPARAM(mem), 0);
  tabs->Perform(WM_PAINT, WPARAM(mem), 0);
  const std::vector<uint32_t> whole = Copy(mem, tabs->Width(), tabs->Height());
  SelectObject(mem, old);
  DeleteObject(bitmap);
  DeleteDC(mem);
  ReleaseDC(h, screen);
  const TRect covered = inside->BoundsRect();
  int differ = 0, compared = 0;
  for (int y = 0; y < tabs->Height(); ++y) {
    for (int x = 0; x < tabs->Width(); ++x) {
      // The child paints its own area on the screen but was not asked to draw into the bitmap, so
      // that area cannot be compared.
      if (covered.Contains({x, y})) continue;
      // One index serves both copies. This needs the client area to be as wide as the control
      // itself, since the first copy has the client's size and the second the control's.
      const size_t at = size_t(y) * size_t(tabs->Width()) + size_t(x);
      ++compared;
      // The top byte of a 32-bit pixel carries no colour here and may differ between a screen and
      // a bitmap, so it is masked off.
      differ += (shown[at] & 0xFFFFFF) != (whole[at] & 0xFFFFFF);
    }
  }
  EXPECT_GT(compared, 0);
  EXPECT_EQ(differ, 0) << "of " << compared << " pixels";
}

TEST_F(ControlsTest, ComboBoxEditPartIsSubclassed) {
  auto* combo = Add<TComboBox>(form.get(), 10, 10, 150, 21);
  combo->SetItems({u"red", u"green", u"blue"});
  std::vector<uint16_t> keys;
  combo->OnKeyDown = [&](TObject*, uint16_t& key, TShiftState) { keys.push_back(key); };
  int changes = 0, selects = 0;
  combo->OnChange = [&](TObject*) { ++changes; };
  combo->OnSelect = [&](TObject*) { ++selects; };
  ShowAndPaint();
  ASSERT_NE(combo->EditHandle(), nullptr);
  // The inner edit is a window the platform makes, yet its handle must lead to the combo box.
  // Focus and keys go to that edit, and the combo's events depend on this link.
  EXPECT_EQ(TWinControl::FromHandle(combo->EditHandle()), combo);
  combo->SetFocus();
  ASSERT_TRUE(PumpUntil([&] { return combo->Focused(); }));
  EXPECT_EQ(GetFocus(), combo->EditHandle());
  test::PressKey(combo->EditHandle(), 'X');
  EXPECT_EQ(combo->Text(), u"x");
  EXPECT_EQ(changes, 1);
  // Nothing in the list is chosen yet, so Down goes to item 0 and its text replaces the typed x.
  test::PressKey(combo->EditHandle(), VK_DOWN);
  EXPECT_EQ(combo->ItemIndex(), 0);
  EXPECT_EQ(combo->Text(), u"red");
  EXPECT_EQ(selects, 1);
  // Both keys were sent to the inner edit, and each must reach the combo's handler exactly once.
  EXPECT_EQ(keys, (std::vector<uint16_t>{'X', VK_DOWN}));
  combo->SelectAll();
  EXPECT_EQ(combo->SelLength(), 3);
}

TEST_F(ControlsTest, PageControlSwitchesPagesOnTabClicksUnlessRefused) {
  auto* pages = Add<TPageControl>(form.get(), 0, 0, 400, 300);
  pages->SetAlign(TAlign::alClient);
  TTabSheet* sheet[2];
  TEdit* edits[2];
  for (int i = 0; i < 2; ++i) {
    // Made without Add, because a sheet joins through SetPageControl and takes its place from the
    // page control, as the check against DisplayRect shows.
    sheet[i] = new TTabSheet(form.get());
    sheet[i]->SetPageControl(pages);
    sheet[i]->SetCaption(i == 0 ? u"First" : u"Second");
    edits[i] = Add<TEdit>(sheet[i], 10, 10, 100, 21);
  }
  bool allow = true;
  int changes = 0;
  // The handler answers with whatever the variable holds at that moment, so the test can refuse
  // later changes by setting it to false.
  pages->OnChanging = [&](TObject*, bool& ok) { ok = allow; };
  pages->OnChange = [&](TObject*) { ++changes; };
  ShowAndPaint();
  EXPECT_EQ(pages->ActivePage(), sheet[0]);
  EXPECT_TRUE(edits[0]->Showing());
  EXPECT_FALSE(edits[1]->Showing());
  // The sheet fills the area under the tabs.
  TRect display = pages->DisplayRect();
  EXPECT_EQ(sheet[0]->BoundsRect(), display);

  TRect tab = pages->TabRect(1);
  test::Click(pages->Handle(), (tab.left + tab.right) / 2, (tab.top + tab.bottom) / 2);
  EXPECT_EQ(pages->ActivePage(), sheet[1]);
  EXPECT_EQ(changes, 1);
  EXPECT_TRUE(edits[1]->Showing());
  EXPECT_FALSE(edits[0]->Showing());

  allow = false;
  tab = pages->TabRect(0);
  test::Click(pages->Handle(), (tab.left + tab.right) / 2, (tab.top + tab.bottom) / 2);
  EXPECT_EQ(pages->ActivePage(), sheet[1]);
  EXPECT_EQ(changes, 1);
  pages->SetActivePage(sheet[0]);  // the program's choice needs no permission and no event
  EXPECT_TRUE(edits[0]->Showing());
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(pages->TabIndex(), 0);
}

TEST_F(ControlsTest, SplitterResizesItsNeighbourWithinTheMinimum) {
  auto* top = Add<TPanel>(form.get(), 0, 0, 400, 100);
  top->SetAlign(TAlign::alTop);
  auto* splitter = Add<TSplitter>(form.get(), 0, 100, 400, 6);
  splitter->SetAlign(TAlign::alTop);
  splitter->SetBounds(0, 100, 400, 6);  // a left splitter had the full height
  splitter->SetMinSize(50);
  auto* rest = Add<TPanel>(form.get(), 0, 106, 400, 194);
  rest->SetAlign(TAlign::alClient);
  int moved = 0;
  splitter->OnMoved = [&](TObject*) { ++moved; };
  ShowAndPaint();
  ASSERT_EQ(splitter->Top(), 100);
  EXPECT_EQ(splitter->Cursor(), crVSplit);
  HWND h = form->Handle();
  // The splitter has no window, so the form gets the press, the moves and the release. The press
  // must land on the splitter's 6 rows: each drag starts 2 rows below its current top.
  auto drag = [&](int from, int to) {
    SendMessageW(h, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(50, from));
    SendMessageW(h, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(50, to));
    SendMessageW(h, WM_LBUTTONUP, 0, MAKELPARAM(50, to));
    PumpPending();
  };
  // The mouse moves by 60, so the panel grows from 100 to 160, the splitter follows to 160 and the
  // rest begins 6 lower, at 166.
  drag(102, 162);
  EXPECT_EQ(top->Height(), 160);
  EXPECT_EQ(splitter->Top(), 160);
  EXPECT_EQ(rest->Top(), 166);
  EXPECT_EQ(moved, 1);
  // A move by -160 would leave the panel no height at all, so it stops at 50 and the splitter's
  // top is 50 for the next drag. That one asks for 50 + 247 = 297 but may go only to 300 - 6 - 50
  // = 244.
  drag(162, 2);  // not below the minimum
  EXPECT_EQ(top->Height(), 50);
  drag(52, 299);  // and the rest keeps the minimum too
  EXPECT_EQ(rest->Height(), 50);
  EXPECT_EQ(top->Height(), 300 - 6 - 50);
}

// A window that notes whether it could be seen each time it moved.
class TMoveWatcher : public TPanel {
 public:
  using TPanel::TPanel;
  LRESULT WndProc(UINT msg, WPARAM wp, LPARAM lp) override {
    // SWP_NOMOVE marks a change that left the position alone, such as a new size. Only real moves
    // count, and only while the window and its parents are visible.
    if (msg == WM_WINDOWPOSCHANGED && !(reinterpret_cast<WINDOWPOS*>(lp)->flags & SWP_NOMOVE))
      movedWhileShown += IsWindowVisible(Handle()) != FALSE;
    return TPanel::WndProc(msg, wp, lp);
  }
  int movedWhileShown = 0;
};

TEST_F(ControlsTest, ScrollingMovesEveryChildAtOnceAndShowsWhatAFreshLayoutShows) {
  // Two boxes side by side: one scrolled, one with its children laid out where the scrolled
  // ones end up.
  auto* scrolled = Add<TScrollBox>(form.get(), 0, 0, 190, 150);
  auto* fresh = Add<TScrollBox>(form.get(), 200, 0, 190, 150);
  const TColor colors[] = {clRed, clNavy, clGreen, clMaroon, clTeal};
  const int kScroll = 37;
  std::vector<TControl*> children;
  for (TScrollBox* box : {scrolled, fresh}) {
    box->SetBorderStyle(false);
    // Both boxes get the same fixed range, so it does not depend on where the children lie, which
    // differs between the two.
    box->VertScrollBar().SetRange(2000);
    const int shift = box == fresh ? -kScroll : 0;
    for (int i = 0; i < 25; ++i) {
      const int top = i * 30 + shift;
      // Odd children are windowless labels and even ones are panels with windows. The two kinds
      // move in different ways, and scrolling has to keep them in step.
      if (i % 2) {
        auto* label = Add<TLabel>(box, 5, top, 120, 20);
        label->SetAutoSize(false);
        std::u16string caption = u"label ";
        caption += U(std::to_string(i));
        label->SetCaption(caption);
        if (box == scrolled) children.push_back(label);
      } else {
        auto* panel = Add<TMoveWatcher>(box, 20, top, 100, 25);
        panel->SetColor(colors[(i / 2) % 5]);
        if (box == scrolled) children.push_back(panel);
      }
    }
  }
  ShowAndPaint();
  scrolled->VertScrollBar().SetPosition(kScroll);
  PumpPending();
  for (size_t i = 0; i < children.size(); ++i) {
    EXPECT_EQ(children[i]->Top(), int(i) * 30 - kScroll) << i;
    if (auto* panel = dynamic_cast<TMoveWatcher*>(children[i])) {
      RECT r;
      GetWindowRect(panel->Handle(), &r);
      // Turns the rectangle from screen coordinates into the box's own; the 2 stands for its two
      // corners. This checks where the platform has the window, besides what the control reports:
      // child 4 goes from 120 to 83.
      MapWindowPoints(nullptr, scrolled->Handle(), reinterpret_cast<POINT*>(&r), 2);
      EXPECT_EQ(r.top, int(i) * 30 - kScroll) << i;
      EXPECT_EQ(panel->movedWhileShown, 0) << "child " << i << " was drawn moving";
    }
  }
  // Only client areas are compared, so the scroll bars, which stand at different positions, are
  // left out.
  EXPECT_EQ(Shown(scrolled->Handle()), Shown(fresh->Handle()));
}

TEST_F(ControlsTest, ScrollBoxScrollsItsChildren) {
  auto* box = Add<TScrollBox>(form.get(), 0, 0, 200, 150);
  box->SetBorderStyle(false);
  std::vector<TLabel*> labels;
  for (int i = 0; i < 10; ++i) {
    auto* l = Add<TLabel>(box, 0, i * 40, 100, 20);
    l->SetAutoSize(false);
    labels.push_back(l);
  }
  ShowAndPaint();
  EXPECT_TRUE(box->VertScrollBar().IsScrollBarVisible());
  EXPECT_EQ(box->VertScrollBar().Range(), 0);  // follows the children
  // One line is 8 pixels: the second label moves from 40 to 32.
  SendMessageW(box->Handle(), WM_VSCROLL, SB_LINEDOWN, 0);
  EXPECT_EQ(box->VertScrollBar().Position(), 8);
  EXPECT_EQ(labels[1]->Top(), 40 - 8);
  box->VertScrollBar().SetPosition(10000);  // clamped to the end of the content
  int page = box->ClientHeight();
  // The last label ends at 9 * 40 + 20 = 380, and the furthest position puts that end at the
  // bottom of the view. With a client height of 150 this is 230.
  EXPECT_EQ(box->VertScrollBar().Position(), 9 * 40 + 20 - page);
  EXPECT_EQ(labels[9]->Top() + labels[9]->Height(), page);
  box->VertScrollBar().SetVisible(false);  // no bar: back at the top
  EXPECT_EQ(labels[0]->Top(), 0);
  EXPECT_FALSE(box->VertScrollBar().IsScrollBarVisible());
}

TEST_F(ControlsTest, MenuShortcutsRunOpenersFirstAndSkipDisabledItems) {
  auto* menu = new TMainMenu(form.get());
  auto* file = new TMenuItem(form.get());
  file->SetCaption(u"&File");
  menu->Items()->Add(file);
  auto* open = new TMenuItem(form.get());
  open->SetCaption(u"&Open");
  open->SetShortCut(scCtrl | 'O');
  // The item starts disabled and only its parent's handler enables it. Ctrl+O can therefore run it
  // only if the parent's handler runs before the item's state is looked at.
  open->SetEnabled(false);
  file->Add(open);
  auto* hidden = new TMenuItem(form.get());
  hidden->SetCaption(u"Esc");
  hidden->SetShortCut(VK_ESCAPE);
  // Being hidden keeps the item off the bar but must not switch off its shortcut: Escape still
  // reaches it below.
  hidden->SetVisible(false);
  menu->Items()->Add(hidden);
  std::vector<std::string> log;
  file->OnClick = [&](TObject*) {
    log.push_back("file opened");
    open->SetEnabled(true);  // the opener decides what is enabled
  };
  open->OnClick = [&](TObject*) { log.push_back("open"); };
  hidden->OnClick = [&](TObject*) { log.push_back("esc"); };
  form->SetMenu(menu);
  auto* edit = Add<TEdit>(form.get(), 10, 10, 100, 21);
  ShowAndPaint();
  ASSERT_NE(GetMenu(form->Handle()), nullptr);
  EXPECT_EQ(GetMenuItemCount(GetMenu(form->Handle())), 1);  // the hidden item is not on the bar
  edit->SetFocus();
  test::PressKey(edit->Handle(), 'O', ssCtrl);
  test::PressKey(edit->Handle(), VK_ESCAPE);
  EXPECT_EQ(log, (std::vector<std::string>{"file opened", "open", "esc"}));
  // The platform's command for an item runs it too.
  SendMessageW(form->Handle(), WM_COMMAND, MAKEWPARAM(open->Command(), 0), 0);
  // The last entry before this command was esc, so finding open at the end proves a new run.
  EXPECT_EQ(log.back(), "open");
  open->SetCaption(u"&Open...");
  HMENU sub = GetSubMenu(GetMenu(form->Handle()), 0);
  // The platform sends this message just before a submenu opens. Sending it by hand brings the
  // submenu up to date without opening it, which would wait for the user.
  SendMessageW(form->Handle(), WM_INITMENUPOPUP, WPARAM(sub), 0);
  wchar_t text[64];
  GetMenuStringW(sub, 0, text, 64, MF_BYPOSITION);
  EXPECT_STREQ(text, L"&Open...\tCtrl+O");
}

TEST_F(ControlsTest, HintsShowTheShortHintInASettableFont) {
  auto* button = Add<TButton>(form.get(), 10, 10, 75, 25);
  button->SetHint(u"Hear it|The long text");
  button->SetShowHint(true);
  // A short pause keeps the wait for the hint short. The setting is shared by the thread's hints,
  // so it is put back at the end.
  ThreadState().Hints.Pause = 10;
  ShowAndPaint();
  THintWindow* created = nullptr;
  Application().SetHintWindowFactory([&] {
    auto w = std::make_unique<THintWindow>(nullptr);
    w->Font().SetName(u"Times New Roman");
    w->Font().SetHeight(-24);
    // The window goes to the caller of the factory; the test keeps a plain pointer, only to look
    // at it.
    created = w.get();
    return w;
  });
  // The mouse really is over the button, or its leaving would end the hint.
  TPoint at = button->ClientToScreen({5, 5});
  SetCursorPos(at.x, at.y);
  SendMessageW(button->Handle(), WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
  ASSERT_TRUE(PumpUntil([&] { return created && created->HintShowing(); }));
  EXPECT_EQ(created->Text(), u"Hear it");
  THintWindow small(nullptr);
  // Both windows measure the same text with the same limit, so only the font set in the factory
  // can make the first one taller.
  EXPECT_GT(created->CalcHintRect(300, u"Hear it").Height(),
            small.CalcHintRect(300, u"Hear it").Height());
  // A click hides it.
  SendMessageW(button->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
  SendMessageW(button->Handle(), WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
  Application().CancelHint();
  EXPECT_FALSE(created->HintShowing());
  // The factory refers to a local variable of this test and must not stay behind once the test
  // returns.
  Application().SetHintWindowFactory(nullptr);
  ThreadState().Hints.Pause = 500;
}

TEST_F(ControlsTest, AHintBoxHoldsEveryLineOfItsTextWhole) {
  THintWindow hint(nullptr);
  hint.Font().SetName(u"Times New Roman");
  hint.Font().SetSize(13);
  // One, two and three lines, with letters such as g, p, q and j that reach below the baseline,
  // where a box too low would cut them.
  for (const std::u16string text : {u"egg", u"egg agree\npig", u"egg agree\npig\nqueue jog"}) {
    TRect needed{0, 0, 300, 0};
    // DT_CALCRECT draws nothing and only fits the rectangle to the text, breaking lines at the
    // width of 300 that CalcHintRect is given too.
    hint.Canvas().DrawText(text, needed, DT_CALCRECT | DT_LEFT | DT_WORDBREAK | DT_NOPREFIX);
    hint.ActivateHint(hint.CalcHintRect(300, text).Offset(50, 50), text);
    RECT client;
    GetClientRect(hint.Handle(), &client);
    // Three pixels of margin all round the text, inside the border.
    EXPECT_GE(client.bottom, needed.Height() + 6) << Utf16ToUtf8(text);
    EXPECT_GE(client.right, needed.Width() + 6) << Utf16ToUtf8(text);
    hint.ReleaseHint();
  }
}

TEST_F(ControlsTest, HotKeyAndCanvasSpeakThePlatformsUnits) {
  auto* hot = Add<THotKey>(form.get(), 10, 10, 150, 21);
  hot->SetHotKey(scCtrl | scAlt | 'W');
  ShowAndPaint();
  // The platform packs the key into the low byte and the modifiers into the high one: 0x57 is W,
  // and 0x06 is control (2) plus alt (4). The next lines go the other way, from the platform's
  // form to the control's.
  EXPECT_EQ(SendMessageW(hot->Handle(), HKM_GETHOTKEY, 0, 0), 0x0657);
  SendMessageW(hot->Handle(), HKM_SETHOTKEY, MAKEWORD(VK_F5, HOTKEYF_SHIFT), 0);
  EXPECT_EQ(hot->HotKey(), scShift | VK_F5);

  TCanvas canvas;
  // The canvas has no DC yet and must still be able to measure text.
  int narrow = canvas.TextWidth(u"99.");
  canvas.Font().SetHeight(-22);
  EXPECT_GT(canvas.TextWidth(u"99."), narrow);
  EXPECT_GT(narrow, 0);
  HDC dc = GetDC(form->Handle());
  canvas.SetHandle(dc);
  canvas.Brush().color = clRed;
  canvas.FillRect({0, 0, 30, 30});
  canvas.MoveTo(0, 40);
  canvas.LineTo(30, 40);
  EXPECT_EQ(canvas.PenPos(), (TPoint{30, 40}));
  // The DC was obtained by the test, which also releases it, so the canvas has to let go of it
  // first.
  canvas.SetHandle(nullptr);
  EXPECT_EQ(GetPixel(dc, 5, 5), GetNearestColor(dc, RGB(255, 0, 0)));
  EXPECT_EQ(GetPixel(dc, 10, 40), GetNearestColor(dc, RGB(0, 0, 0)));
  ReleaseDC(form->Handle(), dc);
}

TEST_F(ControlsTest, TheWheelGoesUpFromTheFocusedControlUntilOneTakesIt) {
  auto* panel = Add<TPanel>(form.get(), 0, 0, 400, 100);
  auto* edit = Add<TEdit>(panel, 10, 10, 100, 21);
  std::vector<std::string> seen;
  panel->OnMouseWheel = [&](TObject*, TShiftState, int delta, TPoint, bool& handled) {
    seen.push_back("panel " + std::to_string(delta));
    // The panel takes only turns towards the user. The first turn is thus seen by both panel and
    // form, while the second ends at the panel.
    handled = delta < 0;
  };
  form->OnMouseWheel = [&](TObject*, TShiftState, int delta, TPoint, bool& handled) {
    seen.push_back("form " + std::to_string(delta));
    handled = true;
  };
  ShowAndPaint();
  SendMessageW(edit->Handle(), WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA), MAKELPARAM(20, 20));
  // The distance travels as a signed 16-bit number in the high word, so -120 is sent as 0xFF88 and
  // must be read back with its sign.
  SendMessageW(edit->Handle(), WM_MOUSEWHEEL, MAKEWPARAM(0, -WHEEL_DELTA), MAKELPARAM(20, 20));
  EXPECT_EQ(seen, (std::vector<std::string>{"panel 120", "form 120", "panel -120"}));
}

TEST_F(ControlsTest, ClosingWithFreeReleasesTheFormAfterTheMessage) {
  bool destroyed = false;
  form->OnDestroy = [&](TObject*) { destroyed = true; };
  form->OnClose = [](TObject*, TCloseAction& action) { action = TCloseAction::caFree; };
  ShowAndPaint();
  // The fixture must give up the form here, or TearDown would destroy it a second time.
  TForm* raw = form.release();  // the form frees itself now
  SendMessageW(raw->Handle(), WM_CLOSE, 0, 0);
  // The form is still alive when the message returns, because its own window procedure was running
  // until then. The destruction comes with a later message, which the pump below delivers.
  EXPECT_FALSE(destroyed);
  EXPECT_TRUE(PumpUntil([&] { return destroyed; }));
}

TEST_F(ControlsTest, AHandlerThatThrowsIsReportedAndNothingUnwindsThroughTheSystem) {
  auto* button = Add<TButton>(form.get(), 10, 10, 75, 25);
  button->OnClick = [](TObject*) { throw std::runtime_error("handler failed"); };
  ShowAndPaint();
  // The exception is thrown while system code is on the call stack, and C++ exceptions must not
  // pass through that. It has to be caught inside the window procedure and reported, so this call
  // returns normally.
  SendMessageW(button->Handle(), BM_CLICK, 0, 0);
  ASSERT_EQ(test::ReportedErrors().size(), 1u);
  EXPECT_EQ(test::ReportedErrors()[0], "handler failed");
  // Emptied so that the check after the second click sees only what that click reports.
  test::ReportedErrors().clear();
  button->OnClick = [](TObject*) { throw EAbort(); };  // the silent abort says nothing
  SendMessageW(button->Handle(), BM_CLICK, 0, 0);
  EXPECT_TRUE(test::ReportedErrors().empty());
}

TEST_F(ControlsTest, FontDialogLetsItsDescendantAdjustTheDialog) {
  struct TPlainFontDialog : TFontDialog {
    using TFontDialog::TFontDialog;
    bool shown = false;
    bool scriptBoxFound = false;
    void DialogShown(HWND dialog) override {
      shown = true;
      HWND script = GetDlgItem(dialog, 1140);
      scriptBoxFound = script != nullptr;
      if (script) ShowWindow(script, SW_HIDE);
      // Posted rather than sent, so the dialog closes after this method has returned. Without it
      // Execute would wait for a user.
      PostMessageW(dialog, WM_COMMAND, IDOK, 0);
    }
  } dialog(nullptr);
  dialog.Font().SetName(u"Tahoma");
  dialog.Font().SetHeight(-13);
  ShowAndPaint();
  EXPECT_TRUE(dialog.Execute(form->Handle()));
  EXPECT_TRUE(dialog.shown);
  EXPECT_TRUE(dialog.scriptBoxFound);
  EXPECT_FALSE(dialog.Font().Name().empty());
  EXPECT_LT(dialog.Font().Height(), 0);
}

}  // namespace
}  // namespace lx
