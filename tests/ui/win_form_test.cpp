// Forms in real windows: loading from the resource, the align pass, the modal loop, the keyboard
// at form level.
#include <gtest/gtest.h>

#include "tests/ui/win_demo_form.h"
#include "tests/ui/win_ui_support.h"
#include "ui/win_form_resources.h"
#include "ui/win_standard_classes.h"
#include "ui/win_tab_sheet.h"

namespace lx {
namespace {

using test::PumpPending;
using test::PumpUntil;

class DemoFormTest : public test::UiTest {
 protected:
  void SetUp() override {
    test::UiTest::SetUp();
    TDemoForm::Register(ComponentClasses());
    form = CreateForm<TDemoForm>();
  }
  void TearDown() override {
    form.reset();
    PumpPending();
    test::UiTest::TearDown();
  }
  // The window rectangle of a control relative to the form's client area.
  TRect PlacedAt(TWinControl* c) {
    RECT r;
    GetWindowRect(c->Handle(), &r);
    MapWindowPoints(nullptr, form->Handle(), reinterpret_cast<POINT*>(&r), 2);
    return {r.left, r.top, r.right, r.bottom};
  }
  TOwned<TDemoForm> form;
};

TEST_F(DemoFormTest, LoadsFromItsResourceWithEveryComponentBound) {
  EXPECT_EQ(form->Name(), u"DemoForm");
  EXPECT_EQ(form->Caption(), u"Word list");
  // Each limit the text sets keeps the others.
  EXPECT_EQ(form->Constraints(), (TSizeConstraints{360, 260, 0, 0}));
  ASSERT_NE(form->WordList, nullptr);
  EXPECT_EQ(form->WordList->Count(), 5);
  EXPECT_EQ(form->Pages->PageCount(), 2);
  EXPECT_EQ(form->Pages->ActivePage()->Name(), u"TextSheet");
  EXPECT_EQ(form->ActiveControl(), form->WordCombo);
  EXPECT_TRUE(form->SortUpButton->Down());
  EXPECT_EQ(form->NotesMemo->PopupMenu(), form->NotesMenu);
  // No window exists until the form needs one.
  EXPECT_FALSE(form->HandleAllocated());
  EXPECT_FALSE(form->WordList->HandleAllocated());
}

TEST_F(DemoFormTest, AlignPassPlacesPanelsAndFollowsResizes) {
  form->Show();
  ASSERT_TRUE(PumpUntil([&] { return form->Showing(); }));
  EXPECT_EQ(form->shows, 1);
  RECT cr;
  GetClientRect(form->Handle(), &cr);
  EXPECT_EQ(cr.right, 540);
  EXPECT_EQ(cr.bottom, 360);
  EXPECT_EQ(PlacedAt(form->ToolPanel), TRect::FromBounds(0, 0, 540, 30));
  EXPECT_EQ(PlacedAt(form->StatusPanel), TRect::FromBounds(0, 320, 540, 40));
  EXPECT_EQ(PlacedAt(form->Pages), TRect::FromBounds(0, 32, 540, 288));
  // Right-anchored buttons keep their distance to the right edge.
  TRect ok = PlacedAt(form->OkButton);
  EXPECT_EQ(540 - ok.right, 540 - (374 + 75));

  int panelResizes = 0;
  form->StatusPanel->OnResize = [&](TObject*) { ++panelResizes; };
  form->SetClientSize(700, 400);
  PumpPending();
  GetClientRect(form->Handle(), &cr);
  ASSERT_EQ(cr.right, 700);
  EXPECT_EQ(PlacedAt(form->StatusPanel), TRect::FromBounds(0, 360, 700, 40));
  EXPECT_EQ(PlacedAt(form->Pages), TRect::FromBounds(0, 32, 700, 328));
  EXPECT_EQ(700 - PlacedAt(form->OkButton).right, 540 - (374 + 75));
  EXPECT_EQ(700 - PlacedAt(form->CancelButton).right, 540 - (457 + 75));
  // The list keeps its width on the left; the word box stretches with its panel.
  EXPECT_EQ(form->WordList->Width(), 150);
  EXPECT_EQ(form->WordCombo->Width(), 297 + 160);
  // One align pass, and so one resize, per change of the form's size.
  EXPECT_EQ(panelResizes, 1);
}

TEST_F(DemoFormTest, ModalLoopEndsWithTheModalResultOfAPostedClick) {
  form->OnShow = [&](TObject*) { PostMessageW(form->OkButton->Handle(), BM_CLICK, 0, 0); };
  EXPECT_EQ(form->ShowModal(), mrOk);
  EXPECT_FALSE(form->Showing());
}

TEST_F(DemoFormTest, ModalLoopEndsFromATimer) {
  form->closeAfterTicks = 3;
  form->Ticker->SetEnabled(true);
  EXPECT_EQ(form->ShowModal(), mrOk);
  EXPECT_EQ(form->ticks, 3);
  // Closing the window is a cancel; a refusing OnCloseQuery keeps the loop running.
  int asked = 0;
  form->OnCloseQuery = [&](TObject*, bool& can) { can = ++asked > 1; };
  form->OnShow = [&](TObject*) {
    PostMessageW(form->Handle(), WM_CLOSE, 0, 0);
    PostMessageW(form->Handle(), WM_CLOSE, 0, 0);
  };
  EXPECT_EQ(form->ShowModal(), mrCancel);
  EXPECT_EQ(asked, 2);
}

TEST_F(DemoFormTest, EnterAndEscapePressTheDefaultAndCancelButtons) {
  struct Case {
    WORD key;
    TModalResult expected;
  } cases[] = {{VK_RETURN, mrOk}, {VK_ESCAPE, mrCancel}};
  for (const Case& c : cases) {
    form->OnShow = [&](TObject*) {
      Application().Post([&] { test::PressKey(GetFocus(), c.key); });
    };
    EXPECT_EQ(form->ShowModal(), c.expected) << c.key;
  }
  // In the memo, Enter is a new line, not the default button.
  form->OnShow = [&](TObject*) {
    Application().Post([&] {
      form->NotesMemo->SetFocus();
      test::PressKey(GetFocus(), VK_RETURN);
      if (form->ModalResult() == mrNone) form->SetModalResult(mrRetry);
    });
  };
  EXPECT_EQ(form->ShowModal(), mrRetry);
}

TEST_F(DemoFormTest, KeyPreviewSeesKeysFirstAndCanConsumeThem) {
  form->Show();
  ASSERT_TRUE(PumpUntil([&] { return form->WordCombo->Focused(); }));
  test::PressKey(GetFocus(), 'A');
  test::PressKey(GetFocus(), 'B');
  // A consumed key never reaches the box: the caret stays at the end.
  form->swallowKey = VK_LEFT;
  test::PressKey(GetFocus(), VK_LEFT);
  test::PressKey(GetFocus(), 'C');
  EXPECT_EQ(form->WordCombo->Text(), u"abc");
  form->swallowKey = 0;
  test::PressKey(GetFocus(), VK_LEFT);
  test::PressKey(GetFocus(), 'D');
  EXPECT_EQ(form->WordCombo->Text(), u"abdc");
  EXPECT_EQ(form->previewedKeys, (std::vector<uint16_t>{'A', 'B', VK_LEFT, 'C', VK_LEFT, 'D'}));
  EXPECT_EQ(form->StatusLabel->Caption(), u"Name: abdc");
}

TEST_F(DemoFormTest, TabMovesThroughTheTabOrderAndMnemonicsFocusTheirControls) {
  form->Show();
  ASSERT_TRUE(PumpUntil([&] { return form->WordCombo->Focused(); }));
  test::PressKey(GetFocus(), VK_TAB);
  EXPECT_TRUE(form->KindCombo->Focused());  // the combo box's edit part has the focus
  test::PressKey(GetFocus(), VK_TAB);
  EXPECT_TRUE(form->NotesMemo->Focused());
  test::PressKey(GetFocus(), VK_TAB, ssShift);
  EXPECT_TRUE(form->KindCombo->Focused());
  test::PressAltChar(GetFocus(), u'w');
  EXPECT_TRUE(form->WordCombo->Focused());
  // Alt+O picks the Options page by its caption's accelerator.
  test::PressAltChar(GetFocus(), u'o');
  EXPECT_EQ(form->Pages->ActivePage()->Name(), u"OptionsSheet");
  EXPECT_EQ(form->pageChanges, 1);
  EXPECT_FALSE(form->WordCombo->Showing());
}

TEST_F(DemoFormTest, PopupMenuShortcutRunsItsItemFromTheControl) {
  form->Show();
  form->NotesMemo->SetFocus();
  ASSERT_TRUE(PumpUntil([&] { return form->NotesMemo->Focused(); }));
  test::PressKey(GetFocus(), 'L', ssCtrl);
  EXPECT_EQ(form->clears, 1);
  EXPECT_EQ(form->NotesMemo->Text(), u"");
  // Not while another control has the focus: the menu belongs to the memo.
  form->WordCombo->SetFocus();
  test::PressKey(GetFocus(), 'L', ssCtrl);
  EXPECT_EQ(form->clears, 1);
}

TEST_F(DemoFormTest, EveryFormResourceOfThisProgramLoads) {
  auto names = FormResourceNames(Application().Instance());
  ASSERT_FALSE(names.empty());
  for (const auto& name : names) {
    const TClassInfo* info = ComponentClasses().Find(name);
    ASSERT_NE(info, nullptr) << "no form class for resource";
    TOwned<TComponent> made(info->Create(nullptr));
    auto* f = dynamic_cast<TForm*>(made.get());
    ASSERT_NE(f, nullptr);
    EXPECT_NO_THROW(f->InitializeComponents());
  }
}

// A form that is always made at one address, as the heap may well do after a form was freed.
class TSameAddressForm : public TForm {
 public:
  using TForm::TForm;
  ~TSameAddressForm() override { ++freed; }
  static void* operator new(size_t) { return place; }
  static void operator delete(void*) {}
  alignas(std::max_align_t) static inline unsigned char place[sizeof(TForm) + 64];
  static inline int freed = 0;
};

// A form freed before its release came due must not take along the form made at its address.
TEST(FormRelease, FreesNoOtherFormMadeAtTheFreedOnesAddress) {
  static_assert(sizeof(TSameAddressForm) <= sizeof(TSameAddressForm::place));
  TSameAddressForm::freed = 0;
  auto* first = new TSameAddressForm(nullptr);
  first->Release();
  TComponent::Free(first);
  ASSERT_EQ(TSameAddressForm::freed, 1);
  TOwned<TSameAddressForm> second(new TSameAddressForm(nullptr));
  ASSERT_EQ(static_cast<void*>(second.get()), static_cast<void*>(first));
  PumpPending();
  EXPECT_EQ(TSameAddressForm::freed, 1);
  // Its own release still frees it.
  second.release()->Release();
  PumpPending();
  EXPECT_EQ(TSameAddressForm::freed, 2);
}

}  // namespace
}  // namespace lx
