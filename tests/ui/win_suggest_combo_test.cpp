// The suggestion popup of the system's combo box in real windows, with real mouse input and our
// mouse-hook library: it shows under the box without taking the focus or the caret, its rows
// take clicks, and a click anywhere else closes it.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "common/os_mouse_hook.h"
#include "tests/ui/win_ui_support.h"
#include "ui/form_loader.h"
#include "ui/win_lx_combo_box.h"
#include "ui/win_lx_menus.h"
#include "ui/win_panel.h"
#include "ui/win_standard_classes.h"
#include "ui/win_suggest_box.h"

namespace lx {
namespace {

using test::PumpPending;
using test::PumpUntil;

constexpr char kFormText[] = R"(
object SuggestForm: TSuggestForm
  Left = 120
  Top = 100
  BorderStyle = bsSingle
  Caption = 'Suggestions'
  ClientHeight = 320
  ClientWidth = 420
  Menu = MainMenu
  Position = poDesigned
  object KeyWord: TLXComboBox
    Left = 20
    Top = 20
    Width = 240
    Height = 21
    MaxLength = 255
    TabOrder = 0
    OnSelect = KeyWordSelect
    OnSuggest = KeyWordSuggest
  end
  object Area: TPanel
    Left = 20
    Top = 230
    Width = 380
    Height = 70
    PopupMenu = AreaMenu
  end
  object MainMenu: TLXMainMenu
    object FileItem: TLXMenuItem
      Caption = '&File'
      object CloseItem: TLXMenuItem
        Caption = '&Close'
      end
    end
  end
  object AreaMenu: TLXPopupMenu
    object CopyItem: TLXMenuItem
      Caption = '&Copy'
    end
  end
end
)";

class TSuggestForm : public TForm {
 public:
  explicit TSuggestForm(TComponent* owner) : TForm(owner) {}
  void DeclareHandlers(THandlerTable& t) override {
    t.Add(u"KeyWordSuggest", this, &TSuggestForm::KeyWordSuggest);
    t.Add(u"KeyWordSelect", this, &TSuggestForm::KeyWordSelect);
    t.Field(u"KeyWord", KeyWord);
    t.Field(u"Area", Area);
    t.Field(u"MainMenu", MainMenu);
    t.Field(u"AreaMenu", AreaMenu);
  }
  // Fifteen words that start with the text, more than the popup shows at once.
  void KeyWordSuggest(TObject*) {
    ++suggests;
    TSuggestionList& list = KeyWord->Suggestions();
    list.BeginUpdate();
    list.Clear();
    for (int i = 0; i < 15; ++i) list.Add(KeyWord->Text() + u"-" + std::u16string(1, u'a' + i));
    list.EndUpdate();
  }
  void KeyWordSelect(TObject*) { selected.push_back(KeyWord->Text()); }

  TLXComboBox* KeyWord = nullptr;
  TPanel* Area = nullptr;
  TLXMainMenu* MainMenu = nullptr;
  TLXPopupMenu* AreaMenu = nullptr;
  int suggests = 0;
  std::vector<std::u16string> selected;
};

class TTextSource : public IFormSource {
 public:
  bool FormText(std::u16string_view className, std::string& text) override {
    if (className != u"TSuggestForm") return false;
    text = kFormText;
    return true;
  }
};

void SendClicks(POINT at, int clicks) {
  SetCursorPos(at.x, at.y);
  PumpUntil([&] {
    POINT p;
    return GetCursorPos(&p) && p.x == at.x && p.y == at.y;
  });
  std::vector<INPUT> in(size_t(2 * clicks));
  for (size_t i = 0; i < in.size(); ++i) {
    in[i].type = INPUT_MOUSE;
    in[i].mi.dwFlags = i % 2 ? MOUSEEVENTF_LEFTUP : MOUSEEVENTF_LEFTDOWN;
  }
  SendInput(UINT(in.size()), in.data(), sizeof(INPUT));
}

RECT WindowRect(HWND h) {
  RECT r{};
  GetWindowRect(h, &r);
  return r;
}

// One window for the suite: every test starts from an empty box with the focus.
class SuggestCombo : public test::UiTest {
 protected:
  static void SetUpTestSuite() {
    TClassRegistry& classes = ComponentClasses();
    if (!classes.Find(u"TSuggestForm")) classes.Register<TSuggestForm>(u"TSuggestForm", u"TForm");
    form_.reset(new TSuggestForm(nullptr));
    TTextSource source;
    THandlerTable handlers;
    form_->DeclareHandlers(handlers);
    LoadForm(*form_, u"TSuggestForm", classes, source, handlers);
    // The outside clicks come from the hook; no mouse hot key is needed for them.
    InstallMouseHook(form_->Handle(), form_->Handle(), 0);
  }
  static void TearDownTestSuite() {
    RemoveMouseHook();
    form_.reset();
    PumpPending();
  }

  void SetUp() override {
    test::UiTest::SetUp();
    ASSERT_NE(form.KeyWord, nullptr);
    form.KeyWord->HideSuggestions();
    form.KeyWord->SetText(u"");
    form.suggests = 0;
    form.selected.clear();
    form.Show();
    form.BringToFront();
    form.KeyWord->SetFocus();
    ASSERT_TRUE(PumpUntil(
        [&] { return GetForegroundWindow() == form.Handle() && form.KeyWord->Focused(); }));
  }

  HWND Edit() { return form.KeyWord->EditHandle(); }
  TSuggestBox* Popup() { return form.KeyWord->SuggestBox(); }
  bool PopupShowing() {
    return form.KeyWord->SuggestionsShowing() && Popup() && IsWindowVisible(Popup()->Handle());
  }

  // Types into the box and waits for the popup.
  void OpenPopup(const char* typed) {
    for (const char* c = typed; *c; ++c) test::PressKey(Edit(), WORD(toupper(*c)));
    ASSERT_TRUE(PumpUntil([&] { return PopupShowing(); }, 3000));
  }

  // The focus and the caret are in the box's edit part, and the box's form is the active window.
  void ExpectFocusAndCaretInTheBox() {
    GUITHREADINFO info{};
    info.cbSize = sizeof(info);
    ASSERT_TRUE(GetGUIThreadInfo(GetCurrentThreadId(), &info));
    EXPECT_EQ(info.hwndFocus, Edit());
    EXPECT_EQ(info.hwndCaret, Edit());
    EXPECT_EQ(info.hwndActive, form.Handle());
    EXPECT_EQ(GetForegroundWindow(), form.Handle());
  }

  // The screen point in the middle of a row of the popup's list.
  POINT RowPoint(int row) {
    TSuggestList* list = Popup()->List;
    TRect r = list->ItemRect(row);
    POINT p{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    ClientToScreen(list->Handle(), &p);
    return p;
  }

  static inline TOwned<TSuggestForm> form_;
  TSuggestForm& form = *form_;
};

TEST_F(SuggestCombo, FormsNameTheSystemClasses) {
  EXPECT_NE(dynamic_cast<TLXMenuItem*>(form.FindComponent(u"CloseItem")), nullptr);
  EXPECT_EQ(form.Menu(), form.MainMenu);
  EXPECT_EQ(GetMenuItemCount(GetMenu(form.Handle())), 1);
  EXPECT_EQ(form.Area->PopupMenu(), form.AreaMenu);
  EXPECT_EQ(form.AreaMenu->Items()->Count(), 1u);
}

TEST_F(SuggestCombo, OpensUnderTheBoxWithTheFocusAndCaretLeftInIt) {
  OpenPopup("ha");
  EXPECT_EQ(form.suggests, 1);
  EXPECT_EQ(form.KeyWord->Text(), u"ha");
  ExpectFocusAndCaretInTheBox();
  // The caret is where the typing left it.
  EXPECT_EQ(form.KeyWord->SelStart(), 2);
  EXPECT_EQ(form.KeyWord->SelLength(), 0);

  HWND popup = Popup()->Handle();
  // The platform adds clipping of siblings to every top-level window.
  EXPECT_EQ(DWORD(GetWindowLongPtrW(popup, GWL_STYLE)) & ~(WS_VISIBLE | WS_CLIPSIBLINGS),
            DWORD(WS_POPUP | WS_BORDER));
  EXPECT_TRUE(GetWindowLongPtrW(popup, GWL_EXSTYLE) & WS_EX_TOOLWINDOW);
  EXPECT_TRUE(GetWindowLongPtrW(popup, GWL_EXSTYLE) & WS_EX_TOPMOST);
  // Right under the box, as wide as it, and on this first showing already ten whole rows high.
  RECT box = WindowRect(form.KeyWord->Handle());
  RECT at = WindowRect(popup);
  EXPECT_EQ(at.left, box.left);
  EXPECT_EQ(at.right, box.right);
  EXPECT_EQ(at.top, box.bottom + 2);
  TSuggestList* list = Popup()->List;
  const int itemHeight = int(list->Perform(LB_GETITEMHEIGHT, 0, 0));
  EXPECT_EQ(at.bottom - at.top, PopupListHeight(itemHeight, 10) + 2);
  RECT client;
  GetClientRect(list->Handle(), &client);
  EXPECT_EQ(client.bottom, 10 * itemHeight);
  EXPECT_EQ(list->Count(), 15);

  // Its keys reach it from the box, and Enter takes the row.
  test::PressKey(Edit(), VK_DOWN);
  test::PressKey(Edit(), VK_NEXT);
  EXPECT_EQ(list->ItemIndex(), 5);
  EXPECT_EQ(list->TopIndex(), 5);
  ExpectFocusAndCaretInTheBox();
  test::PressKey(Edit(), VK_RETURN);
  EXPECT_FALSE(PopupShowing());
  EXPECT_EQ(form.KeyWord->Text(), u"ha-f");
  EXPECT_EQ(form.selected, std::vector<std::u16string>{u"ha-f"});
  ExpectFocusAndCaretInTheBox();
}

TEST_F(SuggestCombo, ClickedRowsKeepTheFocusAndCaretInTheBox) {
  OpenPopup("wa");
  SendClicks(RowPoint(2), 1);
  ASSERT_TRUE(PumpUntil([&] { return Popup()->List->ItemIndex() == 2; }));
  PumpPending();
  // A click on the popup itself leaves it open.
  EXPECT_TRUE(PopupShowing());
  ExpectFocusAndCaretInTheBox();
  EXPECT_EQ(form.KeyWord->Text(), u"wa");

  // A double click takes the row.
  SendClicks(RowPoint(3), 2);
  ASSERT_TRUE(PumpUntil([&] { return !PopupShowing(); }));
  EXPECT_EQ(form.KeyWord->Text(), u"wa-d");
  EXPECT_EQ(form.selected, std::vector<std::u16string>{u"wa-d"});
  ExpectFocusAndCaretInTheBox();
}

TEST_F(SuggestCombo, AClickOutsideThePopupClosesIt) {
  OpenPopup("ru");
  // On a part of the form that takes no focus: only the hook tells the box.
  RECT area = WindowRect(form.Area->Handle());
  SendClicks({area.left + 10, area.top + 10}, 1);
  ASSERT_TRUE(PumpUntil([&] { return !PopupShowing(); }));
  EXPECT_EQ(form.KeyWord->Text(), u"ru");
  EXPECT_TRUE(form.selected.empty());
  ExpectFocusAndCaretInTheBox();

  // A popup freed while hidden comes back as it was.
  const RECT before = WindowRect(Popup()->Handle());
  form.KeyWord->FreeSuggestBox();
  EXPECT_EQ(Popup(), nullptr);
  OpenPopup("n");
  const RECT after = WindowRect(Popup()->Handle());
  EXPECT_EQ(after.bottom - after.top, before.bottom - before.top);
  EXPECT_EQ(Popup()->List->Count(), 15);
}

}  // namespace
}  // namespace lx
