// The link label on a real form: its look, its cursor, the colour while pressed, and the address
// a click opens (through a recording opener, not the shell).
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "tests/ui/win_pages_form.h"
#include "tests/ui/win_ui_support.h"
#include "ui/win_graphics.h"
#include "ui/win_standard_classes.h"

namespace lx {
namespace {

using test::PumpPending;
using test::PumpUntil;

// Each test gets a fresh form and an opener that records instead of launching anything.
class UrlLabelTest : public test::UiTest {
 protected:
  void SetUp() override {
    test::UiTest::SetUp();
    form = CreateForm<TPagesForm>();
    link = form->HomeLink;
    TUrlLabel::SetOpener([this](HWND owner, const std::u16string& url) {
      // The click count is copied at the moment of opening, which lets a test tell whether OnClick
      // ran before or after.
      opened.push_back({owner, url, form->linkClicks});
    });
  }
  void TearDown() override {
    // The opener captures this fixture and reads the form, so it is removed before the form goes.
    // The base class checks the reported errors last, so those raised while the form closes still
    // fail the test.
    TUrlLabel::SetOpener(nullptr);
    form.reset();
    PumpPending();
    test::UiTest::TearDown();
  }
  // A point of the label in its form's client area.
  POINT OnLink() { return {link->Left() + link->Width() / 2, link->Top() + link->Height() / 2}; }
  struct Opened {
    HWND owner;
    std::u16string url;
    int clicksBefore;  // OnClick calls when the address opened
  };
  TOwned<TPagesForm> form;
  TUrlLabel* link = nullptr;
  std::vector<Opened> opened;
};

TEST_F(UrlLabelTest, LooksAndPointsLikeALink) {
  ASSERT_NE(link, nullptr);
  // The property keeps its surrounding blanks; they are dropped only in the address handed to the
  // opener.
  EXPECT_EQ(link->URL(), u"  http://www.example.com/  ");
  EXPECT_EQ(link->Font().Color(), clBlue);
  EXPECT_TRUE(link->Font().Style() & fsUnderline);
  EXPECT_EQ(link->ActiveColor(), clPurple);
  EXPECT_EQ(link->Cursor(), crLinkHand);
  HCURSOR hand = LoadCursorW(nullptr, IDC_HAND);
  EXPECT_EQ(CursorHandle(crLinkHand), hand);

  form->Show();
  ASSERT_TRUE(PumpUntil([&] { return form->Showing(); }));
  HWND h = form->Handle();
  POINT p = OnLink();
  ClientToScreen(h, &p);
  // WM_SETCURSOR carries no coordinates, so the real pointer is put over the link first.
  SetCursorPos(p.x, p.y);
  // Starting from the arrow shows that the hand comes from handling the message.
  SetCursor(LoadCursorW(nullptr, IDC_ARROW));
  SendMessageW(h, WM_SETCURSOR, WPARAM(h), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
  EXPECT_EQ(GetCursor(), hand);
}

TEST_F(UrlLabelTest, ClickRunsOnClickThenOpensTheTrimmedAddress) {
  form->Show();
  ASSERT_TRUE(PumpUntil([&] { return form->Showing(); }));
  POINT p = OnLink();
  // The click goes to the form's window at the label's place in its client area.
  test::Click(form->Handle(), p.x, p.y);
  EXPECT_EQ(form->linkClicks, 1);
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0].url, u"http://www.example.com/");
  EXPECT_EQ(opened[0].owner, form->Handle());
  // A count of 1 here means OnClick had already run when the address opened; 0 would mean the
  // reverse order.
  EXPECT_EQ(opened[0].clicksBefore, 1);
}

TEST_F(UrlLabelTest, BlankAddressStillClicksButOpensNothing) {
  // Empty, spaces only, and tab with line breaks: each still counts as a click, hence 3 below.
  for (const char16_t* url : {u"", u"   ", u"\t \r\n"}) {
    link->SetURL(url);
    link->Click();
  }
  EXPECT_EQ(form->linkClicks, 3);
  EXPECT_TRUE(opened.empty());
}

TEST_F(UrlLabelTest, ActiveColourOnlyWhileTheLeftButtonIsDown) {
  form->Show();
  ASSERT_TRUE(PumpUntil([&] { return form->Showing(); }));
  HWND h = form->Handle();
  POINT p = OnLink();
  LPARAM at = MAKELPARAM(p.x, p.y);
  // Neither colour is the label's initial one, so the check after release proves that the font's
  // current colour comes back, not a fixed blue.
  link->Font().SetColor(clGreen);
  link->SetActiveColor(clRed);

  SendMessageW(h, WM_RBUTTONDOWN, MK_RBUTTON, at);
  EXPECT_EQ(link->Font().Color(), clGreen);
  SendMessageW(h, WM_RBUTTONUP, 0, at);

  SendMessageW(h, WM_LBUTTONDOWN, MK_LBUTTON, at);
  EXPECT_EQ(link->Font().Color(), clRed);
  SendMessageW(h, WM_LBUTTONUP, 0, at);
  EXPECT_EQ(link->Font().Color(), clGreen);
  // The left press and release make one whole click; the right pair before it added no entry.
  EXPECT_EQ(opened.size(), 1u);
}

}  // namespace
}  // namespace lx
