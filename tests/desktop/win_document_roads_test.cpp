// The direct road and the hand-back against real windows: a word-processor pane whose native
// object is a fake of that program's automation objects (served through WM_GETOBJECT, as the
// accessibility call asks the window first), a real rich-edit control through its text object
// model, the caret of other windows, the highlight test, and the paste into an edit box.
#include "desktop/win_document_roads.h"

#include <gtest/gtest.h>
#include <oleacc.h>
#include <richedit.h>
#include <windows.h>

#include <atomic>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "common/os_clipboard.h"
#include "desktop/win_desktop_roads.h"
#include "tests/common/win_test_support.h"
#include "tests/desktop/fake_document_text.h"

namespace lx {
namespace {

// TFakeDispatch::QueryInterface answers this id only for an object that called SetWindowInterface,
// so a range or a selection cannot pass for the window.
constexpr IID kIIDWordWindow = {
    0x00020962, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};

// A document of the fake word processor, and the calls its objects received.
struct TWordDocument {
  explicit TWordDocument(std::u16string text) : Doc(std::move(text)) {}
  test::TFakeText Doc;
  std::vector<std::string> Calls;
};

// The length goes in explicitly, so the text needs no terminator. SysAllocStringLen copies it, and
// whoever receives the BSTR has to free it. The cast holds because OLECHAR and char16_t are both
// 16 bits wide on Windows.
BSTR MakeBstr(const std::u16string& text) {
  return SysAllocStringLen(reinterpret_cast<const OLECHAR*>(text.data()), UINT(text.size()));
}

// An automation object that knows its members by name, as the real ones answer a script.
class TFakeDispatch : public IDispatch {
 public:
  using TMember = std::function<HRESULT(WORD flags, DISPPARAMS* params, VARIANT* result)>;

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
    if (iid == IID_IUnknown || iid == IID_IDispatch || (iid == kIIDWordWindow && isWindow_)) {
      *out = static_cast<IDispatch*>(this);
      // A pointer handed out by QueryInterface carries a reference of its own, which the caller
      // gives back with Release.
      AddRef();
      return S_OK;
    }
    *out = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++refs_; }
  // The count is copied to a local first, because after the delete no field may be read.
  ULONG STDMETHODCALLTYPE Release() override {
    const ULONG left = --refs_;
    if (left == 0) delete this;
    return left;
  }
  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
    *count = 0;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  // Resolves one name per call, with an exact, case-sensitive match. A name that was never
  // registered fails here, before any Invoke.
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID,
                                          DISPID* ids) override {
    if (count != 1) return E_INVALIDARG;
    auto it = ids_.find(names[0]);
    if (it == ids_.end()) return DISP_E_UNKNOWNNAME;
    *ids = it->second;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID, LCID, WORD flags, DISPPARAMS* params,
                                   VARIANT* result, EXCEPINFO*, UINT*) override {
    // An id is the member's position plus one: id 1 runs members_[0]. Zero and the negative ids
    // that automation reserves are refused before the index is computed.
    if (id < 1 || size_t(id) > members_.size()) return DISP_E_MEMBERNOTFOUND;
    // Members that set no result, such as Select, thus leave an empty VARIANT instead of whatever
    // the caller's memory held.
    if (result) VariantInit(result);
    return members_[size_t(id - 1)](flags, params, result);
  }

 protected:
  // Protected, so that outside code cannot delete an object directly and its life ends through
  // Release.
  virtual ~TFakeDispatch() = default;
  // Called from the constructors of derived classes. The member is appended first, so that the new
  // size is its id: the first name gets 1, the second 2.
  void Member(const wchar_t* name, TMember member) {
    members_.push_back(std::move(member));
    ids_[name] = DISPID(members_.size());
  }
  void SetWindowInterface() { isWindow_ = true; }

  static HRESULT ReturnInt(VARIANT* result, long value) {
    if (!result) return E_INVALIDARG;
    V_VT(result) = VT_I4;
    V_I4(result) = value;
    return S_OK;
  }
  // Hands the object's first reference over to the result without an AddRef. Callers pass a
  // freshly made object, and clearing the VARIANT releases it.
  static HRESULT ReturnObject(VARIANT* result, IDispatch* object) {
    if (!result) return E_INVALIDARG;
    V_VT(result) = VT_DISPATCH;
    V_DISPATCH(result) = object;
    return S_OK;
  }
  // The arguments come last to first.
  static long Arg(DISPPARAMS* params, UINT index) {
    VARIANT v;
    VariantInit(&v);
    // With two arguments, index 0 reads rgvarg[1] and index 1 reads rgvarg[0]. The conversion lets
    // a caller pass other number types than VT_I4.
    VariantChangeType(&v, &params->rgvarg[params->cArgs - 1 - index], 0, VT_I4);
    return V_I4(&v);
  }

 private:
  // Starts at one for the creator, who must either Release the object or pass that reference on.
  std::atomic<ULONG> refs_{1};
  bool isWindow_ = false;
  std::vector<TMember> members_;
  std::map<std::wstring, DISPID> ids_;
};

// A range keeps its own start and end but works on the shared document. Moving one range leaves
// the others where they are, while its edits show to all. The document must outlive it.
class TFakeWordRange : public TFakeDispatch {
 public:
  TFakeWordRange(TWordDocument& d, int32_t s, int32_t e) : d_(d), r_{d.Doc, s, e} {
    // Reading gives the text between the two ends. Writing is refused, so in this fake new text
    // gets into the document through the selection's Text.
    Member(L"Text", [this](WORD flags, DISPPARAMS*, VARIANT* r) {
      if (flags & DISPATCH_PROPERTYPUT) return E_NOTIMPL;
      V_VT(r) = VT_BSTR;
      V_BSTR(r) = MakeBstr(r_.Text());
      return S_OK;
    });
    Member(L"Start", [this](WORD, DISPPARAMS*, VARIANT* r) { return ReturnInt(r, r_.Start); });
    // Logs the unit it was asked for, then widens to the sentence whatever that unit was. The test
    // checks the unit through the log.
    Member(L"Expand", [this](WORD, DISPPARAMS* p, VARIANT* r) {
      d_.Calls.push_back("Expand " + std::to_string(Arg(p, 0)));
      return ReturnInt(r, r_.ExpandToSentence());
    });
    // One member serves both directions, and the flags tell a read from a write. A write colours
    // the positions from Start up to but not including End, so an empty range changes nothing.
    Member(L"HighlightColorIndex", [this](WORD flags, DISPPARAMS* p, VARIANT* r) {
      if (!(flags & DISPATCH_PROPERTYPUT))
        return ReturnInt(r, r_.Doc.HighlightOf(r_.Start, r_.End));
      // Tested before the loop, so a protected document keeps its highlight untouched.
      if (r_.Doc.Protected) return DISP_E_EXCEPTION;
      for (int32_t k = r_.Start; k < r_.End; ++k) r_.Doc.Highlight[size_t(k)] = Arg(p, 0);
      return S_OK;
    });
    Member(L"SetRange", [this](WORD, DISPPARAMS* p, VARIANT*) {
      r_.Start = Arg(p, 0);
      r_.End = Arg(p, 1);
      return S_OK;
    });
    Member(L"Select", [this](WORD, DISPPARAMS*, VARIANT*) {
      r_.Doc.Select(r_.Start, r_.End);
      return S_OK;
    });
  }

 private:
  TWordDocument& d_;
  test::TFakeSpan r_;
};

class TFakeWordSelection : public TFakeDispatch {
 public:
  explicit TFakeWordSelection(TWordDocument& d) : d_(d) {
    // The range is made from the selection as it stands at this call. A later change of the
    // selection does not move it.
    Member(L"Range", [this](WORD, DISPPARAMS*, VARIANT* r) {
      return ReturnObject(r, new TFakeWordRange(d_, d_.Doc.SelStart, d_.Doc.SelEnd));
    });
    // Takes a write of a string only. It replaces what the document has selected at that moment,
    // so a caller has to Select the right range first.
    Member(L"Text", [this](WORD flags, DISPPARAMS* p, VARIANT*) {
      if (!(flags & DISPATCH_PROPERTYPUT) || V_VT(&p->rgvarg[0]) != VT_BSTR) return E_NOTIMPL;
      const BSTR text = V_BSTR(&p->rgvarg[0]);
      d_.Doc.Replace(d_.Doc.SelStart, d_.Doc.SelEnd,
                     std::u16string(reinterpret_cast<const char16_t*>(text), SysStringLen(text)));
      return S_OK;
    });
  }

 private:
  TWordDocument& d_;
};

// The root object that the pane gives out. The selection and the ranges are reached from here, and
// they share the one document.
class TFakeWordWindow : public TFakeDispatch {
 public:
  explicit TFakeWordWindow(TWordDocument& d) : d_(d) {
    SetWindowInterface();
    Member(L"Selection", [this](WORD, DISPPARAMS*, VARIANT* r) {
      return ReturnObject(r, new TFakeWordSelection(d_));
    });
    // The point is only logged. The empty range returned lies at PointPos, which the test sets
    // beforehand, so no text layout is needed.
    Member(L"RangeFromPoint", [this](WORD, DISPPARAMS* p, VARIANT* r) {
      d_.Calls.push_back("RangeFromPoint " + std::to_string(Arg(p, 0)) + "," +
                         std::to_string(Arg(p, 1)));
      return ReturnObject(r, new TFakeWordRange(d_, d_.Doc.PointPos, d_.Doc.PointPos));
    });
  }

 private:
  TWordDocument& d_;
};

// The word processor's document pane: its class name, and its native object on request.
struct TWordPane {
  static LRESULT CALLBACK Proc(HWND wnd, UINT msg, WPARAM wp, LPARAM lp) {
    auto* self = reinterpret_cast<TWordPane*>(GetWindowLongPtrW(wnd, GWLP_USERDATA));
    // Both sides are cut to 32 bits, since the object id is a negative 32-bit number that may
    // arrive widened in a 64-bit LPARAM. self is null for messages sent during creation, before
    // the constructor has stored the pointer.
    if (msg == WM_GETOBJECT && LONG(lp) == LONG(OBJID_NATIVEOM) && self) {
      // Lets a test prove that the automation object was not requested at all.
      ++self->Asked;
      auto* window = new TFakeWordWindow(self->Word);
      const LRESULT result = LresultFromObject(IID_IDispatch, wp, window);
      // LresultFromObject holds the object for the client by itself, so the reference from new is
      // given up here.
      window->Release();
      return result;
    }
    return DefWindowProcW(wnd, msg, wp, lp);
  }

  // Builds a frame with the pane as its child. Tests hand over the frame as the target and expect
  // the pane to be found, which is why the pane takes the focus. With a second pane alive at the
  // same time the registration fails, and the class already registered serves both.
  explicit TWordPane(std::u16string text) : Word(std::move(text)) {
    WNDCLASSW wc = {};
    wc.lpfnWndProc = &Proc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = L"_WwG";
    wc.hbrBackground = HBRUSH(COLOR_WINDOW + 1);
    RegisterClassW(&wc);
    Frame = CreateWindowExW(0, L"STATIC", L"LxWordFrame", WS_POPUP | WS_VISIBLE, 100, 100, 400, 200,
                            nullptr, nullptr, nullptr, nullptr);
    Pane = CreateWindowExW(0, L"_WwG", L"", WS_CHILD | WS_VISIBLE, 0, 0, 400, 200, Frame, nullptr,
                           nullptr, nullptr);
    SetWindowLongPtrW(Pane, GWLP_USERDATA, LONG_PTR(this));
    SetForegroundWindow(Frame);
    SetFocus(Pane);
  }
  ~TWordPane() {
    // Destroying the frame destroys the pane too. This has to come first, since a class cannot be
    // unregistered while a window of it exists.
    DestroyWindow(Frame);
    UnregisterClassW(L"_WwG", GetModuleHandleW(nullptr));
  }
  // A point inside the pane in screen coordinates: client (50, 50) is (150, 150) with the frame at
  // (100, 100). Which word lies there is decided by Doc.PointPos, not by this point.
  TScreenPoint PointIn() const {
    POINT p{50, 50};
    ClientToScreen(Pane, &p);
    return {p.x, p.y};
  }

  TWordDocument Word;
  // Another name for Word.Doc, so Word must be declared before it.
  test::TFakeText& Doc = Word.Doc;
  HWND Frame = nullptr;
  HWND Pane = nullptr;
  int Asked = 0;
};

class DirectRoad : public ::testing::Test {
 protected:
  // Loading the library registers the rich-edit window class. Without it TTextBox could not create
  // such a control.
  static void SetUpTestSuite() {
    OleInitialize(nullptr);
    LoadLibraryW(L"riched20.dll");
  }
  // The test framework builds a new fixture for each test, so this starts fresh there. A test with
  // several lookups resets it by hand.
  TStartLookupData data;
};

TEST_F(DirectRoad, WordProcessorPaneGivesItsSelectionAndTheWordAtThePoint) {
  TWordPane word(u"Hello there friend");
  // Positions 6 to 12 hold "there " with its trailing space, which has to end up in Suffix and not
  // in Word.
  word.Doc.SelStart = 6;
  word.Doc.SelEnd = 12;
  data.TargetWnd = ToWindowRef(word.Frame);
  ASSERT_TRUE(GetSelectionDirect(data));
  EXPECT_EQ(data.DocumentWnd, ToWindowRef(word.Pane));
  EXPECT_TRUE(data.WordSource && data.HadSelection && data.ReplacePossible);
  EXPECT_EQ(data.Captured, u"there ");
  EXPECT_EQ(data.Word, u"there");
  EXPECT_EQ(data.Suffix, u" ");

  // The mouse road asks the pane for the range at the point and widens it to its sentence.
  data = TStartLookupData();
  // Empties the selection, so that the word can come only from the point: position 8 is the first
  // "e" of "there".
  word.Doc.SelEnd = 6;
  word.Doc.PointPos = 8;
  const TScreenPoint at = word.PointIn();
  // No target window is set here; the pane has to be found from the point alone.
  ASSERT_TRUE(GetDocumentTextAtPoint(data, at));
  EXPECT_EQ(word.Word.Calls, (std::vector<std::string>{"RangeFromPoint " + std::to_string(at.X) +
                                                           "," + std::to_string(at.Y),
                                                       "Expand 3"}));
  EXPECT_EQ(data.Word, u"there");
  EXPECT_EQ(data.Before, u"Hello ");
  EXPECT_EQ(data.After, u" friend");
  // The widened range is the whole text, so its sentence begins at position 0.
  EXPECT_EQ(data.ContextPos, 0);
  EXPECT_TRUE(data.WordSource && !data.HadSelection);

  // With automation off the pane is never asked.
  const int asked = word.Asked;
  data = TStartLookupData();
  data.DisableCOM = true;
  data.TargetWnd = ToWindowRef(word.Frame);
  EXPECT_FALSE(GetSelectionDirect(data));
  EXPECT_FALSE(GetDocumentTextAtPoint(data, at));
  EXPECT_EQ(word.Asked, asked);
}

TEST_F(DirectRoad, WordProcessorTrialMarksTheWordAndTheHandBackWritesIt) {
  TWordPane word(u"Hello there friend");
  word.Doc.PointPos = 8;
  data.TargetWnd = ToWindowRef(word.Frame);
  ASSERT_TRUE(GetDocumentTextAtPoint(data, word.PointIn()));
  // The trial leaves its traces in the document: the word is selected and its highlight changed.
  // Position 6 is the first letter of "there".
  CheckReplaceable(data);
  EXPECT_TRUE(data.ReplacePossible);
  EXPECT_EQ(word.Doc.Selected(), u"there");
  EXPECT_EQ(word.Doc.Highlight[6], 3);
  // Back in the document, the mark goes.
  RestoreDocumentView(data);
  EXPECT_EQ(word.Doc.Highlight[6], 0);

  // Marks the word a second time, so that the replacement below starts with a mark in place and
  // has to remove it.
  CheckReplaceable(data);
  data.Replacement = u"here";
  ReplaceInCaller(data);
  EXPECT_EQ(word.Doc.Text, u"Hello here friend");
  EXPECT_EQ(word.Doc.Highlight[6], 0);
  // A start of -1 means that no mark is left to take away.
  EXPECT_EQ(data.MarkStart, -1);

  // A document whose highlight cannot be changed cannot take the word either.
  TWordPane locked(u"Hello there friend");
  // The fake now answers a write of the highlight with DISP_E_EXCEPTION, while reading the word
  // still works.
  locked.Doc.Protected = true;
  locked.Doc.PointPos = 8;
  data = TStartLookupData();
  ASSERT_TRUE(GetDocumentTextAtPoint(data, locked.PointIn()));
  CheckReplaceable(data);
  EXPECT_FALSE(data.ReplacePossible);
}

// An edit box of this thread in a frame of its own, with the focus (a rich-edit control draws
// its caret then).
struct TTextBox {
  // The edit is a child of the frame and goes with it. Tests name the frame as the target, so the
  // edit is reached through the focus set here.
  TTextBox(const wchar_t* cls, const wchar_t* text) {
    Frame = CreateWindowExW(0, L"STATIC", L"LxTextFrame", WS_POPUP | WS_VISIBLE, 100, 100, 400, 200,
                            nullptr, nullptr, nullptr, nullptr);
    Edit = CreateWindowExW(0, cls, text, WS_CHILD | WS_VISIBLE | ES_MULTILINE, 0, 0, 400, 200,
                           Frame, nullptr, nullptr, nullptr);
    SetForegroundWindow(Frame);
    SetFocus(Edit);
  }
  ~TTextBox() { DestroyWindow(Frame); }
  // Holds up to 255 characters; a longer text would come back cut.
  std::wstring Text() const {
    wchar_t buffer[256] = {};
    GetWindowTextW(Edit, buffer, 256);
    return buffer;
  }
  HWND Frame, Edit;
};

TEST_F(DirectRoad, RichEditSelectionIsReadAndReplacedThroughItsTextObjectModel) {
  TTextBox rich(RICHEDIT_CLASSW, L"Say Hello, friend.");
  // Selects "Hello, " from 4 to 11: the word, then the comma and the space that become the suffix.
  SendMessageW(rich.Edit, EM_SETSEL, 4, 11);
  data.TargetWnd = ToWindowRef(rich.Frame);
  ASSERT_TRUE(GetSelectionDirect(data));
  EXPECT_TRUE(data.TomSource && data.HadSelection && data.ReplacePossible);
  EXPECT_EQ(data.Word, u"Hello");
  EXPECT_EQ(data.Suffix, u", ");
  data.Replacement = u"greetings";
  ReplaceInCaller(data);
  // The selection covered the comma and the space as well, so they survive only because the suffix
  // is written back after the new word.
  EXPECT_EQ(rich.Text(), L"Say greetings, friend.");

  // A read-only control is read, but cannot take the word.
  data = TStartLookupData();
  SendMessageW(rich.Edit, EM_SETREADONLY, TRUE, 0);
  // "greetings" has nine letters, so it runs from 4 to 13.
  SendMessageW(rich.Edit, EM_SETSEL, 4, 13);
  data.TargetWnd = ToWindowRef(rich.Frame);
  ASSERT_TRUE(GetSelectionDirect(data));
  EXPECT_EQ(data.Word, u"greetings");
  EXPECT_FALSE(data.ReplacePossible);
}

TEST_F(DirectRoad, WithoutADocumentTheCaretIsKeptForTheCopyRoad) {
  // Wine's text object model cannot widen a range to its sentence: an empty selection reads
  // nothing, and the caret is kept as in any window without a document.
  TTextBox rich(RICHEDIT_CLASSW, L"Say Hello, friend.");
  // An empty selection inside "Hello": there is a caret but no selected text.
  SendMessageW(rich.Edit, EM_SETSEL, 6, 6);
  data.TargetWnd = ToWindowRef(rich.Frame);
  EXPECT_FALSE(GetSelectionDirect(data));
  GUITHREADINFO info{};
  // GetGUIThreadInfo fails unless the size is filled in first.
  info.cbSize = sizeof info;
  ASSERT_TRUE(GetGUIThreadInfo(GetCurrentThreadId(), &info));
  ASSERT_EQ(info.hwndCaret, rich.Edit);
  // The expected point is the caret's left edge at half its height. It is in client coordinates
  // until the next call turns it into screen ones.
  POINT caret{info.rcCaret.left, (info.rcCaret.top + info.rcCaret.bottom) / 2};
  ClientToScreen(rich.Edit, &caret);
  EXPECT_EQ(data.CaretWnd, ToWindowRef(rich.Edit));
  EXPECT_EQ(data.CaretPoint, (TScreenPoint{caret.x, caret.y}));
  EXPECT_FALSE(data.TomSource);

  // A target without a focus window gives nothing.
  data = TStartLookupData();
  EXPECT_FALSE(GetSelectionDirect(data));
  // A window that holds no browser document has no selection there.
  EXPECT_FALSE(GetHtmlSelectionAtPoint(data, data.CaretPoint));
}

// A window painted half in the system's highlight colour, half white.
LRESULT CALLBACK HalfHighlightProc(HWND wnd, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_PAINT) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(wnd, &ps);
    RECT r;
    GetClientRect(wnd, &r);
    RECT left = r, right = r;
    // The client area is 200 wide, so the halves meet at 100. With the window at x = 200 that is
    // screen x = 300.
    left.right = right.left = r.right / 2;
    FillRect(dc, &left, GetSysColorBrush(COLOR_HIGHLIGHT));
    FillRect(dc, &right, HBRUSH(GetStockObject(WHITE_BRUSH)));
    EndPaint(wnd, &ps);
    return 0;
  }
  return DefWindowProcW(wnd, msg, wp, lp);
}

TEST_F(DirectRoad, HighlightIsSeenOnlyNearThePoint) {
  WNDCLASSW wc = {};
  wc.lpfnWndProc = &HalfHighlightProc;
  wc.hInstance = GetModuleHandleW(nullptr);
  wc.lpszClassName = L"LxHalfHighlight";
  RegisterClassW(&wc);
  // Topmost, because the test reads pixels from the screen and another window above would change
  // them.
  HWND wnd = CreateWindowExW(WS_EX_TOPMOST, L"LxHalfHighlight", L"", WS_POPUP | WS_VISIBLE, 200,
                             200, 200, 100, nullptr, nullptr, nullptr, nullptr);
  UpdateWindow(wnd);
  // Pumps messages until the painted colour can be read from the screen. The checks after it rely
  // on the window being visible by then.
  EXPECT_TRUE(test::PumpUntil([] { return HighlightNearPoint({250, 250}); }));
  EXPECT_FALSE(HighlightNearPoint({370, 250}));
  // The square reaches 5 pixels to the left: at 4 pixels right of the edge it sees the colour.
  EXPECT_TRUE(HighlightNearPoint({304, 250}));
  // 306 - 5 = 301 is already in the white half, while 304 - 5 = 299 above was the last coloured
  // column.
  EXPECT_FALSE(HighlightNearPoint({306, 250}));
  TScreenPixels pixels;
  // A rectangle without width must be refused, not returned as an empty picture.
  EXPECT_FALSE(GrabScreenRect(0, 0, 0, 10, pixels));
  DestroyWindow(wnd);
}

TEST_F(DirectRoad, CopyRoadPastesOverTheSelectionOfTheTargetOnly) {
  TTextBox box(L"EDIT", L"one (two) three");
  // Selects "(two) " from 4 to 10, the same text as the captured one below. The brackets and the
  // space must come back around the new word.
  SendMessageW(box.Edit, EM_SETSEL, 4, 10);
  data.TargetWnd = ToWindowRef(box.Frame);
  data.SetCapturedText(u"(two) ");
  data.Replacement = u"2";
  ReplaceInCaller(data);
  // The edit box belongs to this thread, so a paste that arrives as a message takes effect only
  // while messages are pumped.
  EXPECT_TRUE(test::PumpUntil([&] { return box.Text() == L"one (2) three"; }));
  EXPECT_EQ(ClipboardText(), u"(2) ");

  // An empty replacement only gives the focus back; a target that went gets nothing pasted.
  SetClipboardText(u"kept");
  data.Replacement.clear();
  ReplaceInCaller(data);
  HWND gone = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr,
                              nullptr);
  data.TargetWnd = ToWindowRef(gone);
  // Destroyed before use, so that the target is a handle without a window.
  DestroyWindow(gone);
  data.Replacement = u"2";
  ReplaceInCaller(data);
  // The marker text is still there, so neither of the two calls touched the clipboard.
  EXPECT_EQ(ClipboardText(), u"kept");
  EXPECT_EQ(box.Text(), L"one (2) three");
}

}  // namespace
}  // namespace lx
