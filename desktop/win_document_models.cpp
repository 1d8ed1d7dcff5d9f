#include "desktop/win_document_models.h"

// The automation headers need windows.h before them.
// clang-format off
#include <windows.h>
#include <oleacc.h>
#include <richedit.h>
#include <richole.h>
#include <tom.h>
// clang-format on

#include <initializer_list>
#include <iterator>
#include <vector>

#include "desktop/win_com_ref.h"
#include "desktop/win_desktop_roads.h"

namespace lx {

namespace {

// The text object model's document (mingw-w64's uuid library lacks it).
constexpr IID kIIDTextDocument = {
    0x8CC497C0, 0xA1DF, 0x11CE, {0x80, 0x98, 0x00, 0xAA, 0x00, 0x47, 0xBE, 0x5D}};
// The word processor's Window dispinterface, which its document panes give as native object.
constexpr IID kIIDWordWindow = {
    0x00020962, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
// The word processor's unit for Expand: a sentence.
constexpr int32_t kWordSentenceUnit = 3;
// Another program's window must answer within this time before its objects are asked for.
constexpr UINT kAnswerMs = 100;

void Check(HRESULT hr, const char* what) {
  if (FAILED(hr)) throw EDocumentError(what);
}

// A string the callee reads and the caller frees.
class TBstr {
 public:
  explicit TBstr(const std::u16string& text)
      : b_(SysAllocStringLen(reinterpret_cast<const OLECHAR*>(text.data()), UINT(text.size()))) {
    if (!b_) throw EDocumentError("Out of memory for the text");
  }
  ~TBstr() { SysFreeString(b_); }
  TBstr(const TBstr&) = delete;
  TBstr& operator=(const TBstr&) = delete;
  BSTR Get() const { return b_; }

 private:
  BSTR b_;
};

class TVariant {
 public:
  TVariant() { VariantInit(&v_); }
  ~TVariant() { VariantClear(&v_); }
  TVariant(TVariant&& other) noexcept : v_(other.v_) { VariantInit(&other.v_); }
  TVariant(const TVariant&) = delete;
  TVariant& operator=(const TVariant&) = delete;
  VARIANT* Get() { return &v_; }

  int32_t AsInt() {
    TVariant n;
    Check(VariantChangeType(n.Get(), &v_, 0, VT_I4), "Not a number");
    return int32_t(V_I4(n.Get()));
  }
  std::u16string AsText() {
    TVariant t;
    Check(VariantChangeType(t.Get(), &v_, 0, VT_BSTR), "Not a text");
    return std::u16string(reinterpret_cast<const char16_t*>(V_BSTR(t.Get())),
                          SysStringLen(V_BSTR(t.Get())));
  }
  // The object it holds, or none.
  TComRef<IDispatch> AsObject() {
    if (V_VT(&v_) != VT_DISPATCH || !V_DISPATCH(&v_)) return {};
    V_DISPATCH(&v_)->AddRef();
    return TComRef<IDispatch>(V_DISPATCH(&v_));
  }

 private:
  VARIANT v_;
};

// Calls on an automation object by member name, as a script would.
class TLateBound {
 public:
  explicit TLateBound(TComRef<IDispatch> object) : object_(std::move(object)) {}

  TVariant Get(const wchar_t* name) { return Call(name, {}); }
  TVariant Call(const wchar_t* name, std::initializer_list<int32_t> args) {
    std::vector<VARIANT> values;
    // The arguments go last to first.
    for (auto it = std::rbegin(args); it != std::rend(args); ++it) {
      VARIANT v;
      VariantInit(&v);
      V_VT(&v) = VT_I4;
      V_I4(&v) = *it;
      values.push_back(v);
    }
    DISPPARAMS params{values.data(), nullptr, UINT(values.size()), 0};
    TVariant result;
    Invoke(name, DISPATCH_METHOD | DISPATCH_PROPERTYGET, params, result.Get());
    return result;
  }
  void Put(const wchar_t* name, VARIANT value) {
    DISPID named = DISPID_PROPERTYPUT;
    DISPPARAMS params{&value, &named, 1, 1};
    Invoke(name, DISPATCH_PROPERTYPUT, params, nullptr);
  }
  void PutInt(const wchar_t* name, int32_t value) {
    VARIANT v;
    VariantInit(&v);
    V_VT(&v) = VT_I4;
    V_I4(&v) = value;
    Put(name, v);
  }
  void PutText(const wchar_t* name, const std::u16string& text) {
    TBstr b(text);
    VARIANT v;
    VariantInit(&v);
    V_VT(&v) = VT_BSTR;
    V_BSTR(&v) = b.Get();
    Put(name, v);
  }

 private:
  void Invoke(const wchar_t* name, WORD flags, DISPPARAMS& params, VARIANT* result) {
    DISPID id = 0;
    LPOLESTR member = const_cast<LPOLESTR>(name);
    Check(object_->GetIDsOfNames(IID_NULL, &member, 1, LOCALE_USER_DEFAULT, &id), "Unknown member");
    Check(object_->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, flags, &params, result, nullptr,
                          nullptr),
          "The call failed");
  }

  TComRef<IDispatch> object_;
};

// ---- The rich-edit text object model ----

class TTomRange : public ITextRangeModel {
 public:
  TTomRange(TComRef<ITextRange> range, HWND window) : r_(std::move(range)), window_(window) {}

  std::u16string Text() override {
    BSTR text = nullptr;
    Check(r_->GetText(&text), "GetText");
    return TakeString(text);
  }
  void SetText(const std::u16string& text) override {
    TBstr b(text);
    Check(r_->SetText(b.Get()), "SetText");
  }
  int32_t Start() override {
    long v = 0;
    Check(r_->GetStart(&v), "GetStart");
    return int32_t(v);
  }
  int32_t End() override {
    long v = 0;
    Check(r_->GetEnd(&v), "GetEnd");
    return int32_t(v);
  }
  bool CanEdit() override {
    long v = tomFalse;
    if (SUCCEEDED(r_->CanEdit(&v))) return v == tomTrue;
    // A model that cannot tell (some do not implement the call): the control's read-only style
    // decides.
    return (GetWindowLongW(window_, GWL_STYLE) & ES_READONLY) == 0;
  }
  int32_t ExpandToSentence() override {
    long delta = 0;
    Check(r_->Expand(tomSentence, &delta), "Expand");
    return int32_t(delta);
  }
  void Select() override { Check(r_->Select(), "Select"); }

 private:
  TComRef<ITextRange> r_;
  HWND window_;
};

class TTomDocument : public ITextDocumentModel {
 public:
  TTomDocument(TComRef<ITextDocument> document, HWND window)
      : d_(std::move(document)), window_(window) {}

  std::unique_ptr<ITextRangeModel> Selection() override {
    ITextSelection* selection = nullptr;
    Check(d_->GetSelection(&selection), "GetSelection");
    return Wrap(selection);
  }
  std::unique_ptr<ITextRangeModel> Range(int32_t start, int32_t end) override {
    ITextRange* range = nullptr;
    Check(d_->Range(start, end, &range), "Range");
    return Wrap(range);
  }
  std::unique_ptr<ITextRangeModel> RangeFromPoint(TScreenPoint point) override {
    ITextRange* range = nullptr;
    Check(d_->RangeFromPoint(point.X, point.Y, &range), "RangeFromPoint");
    return Wrap(range);
  }

 private:
  // A selection is a range of its own.
  std::unique_ptr<ITextRangeModel> Wrap(ITextRange* range) {
    if (!range) return nullptr;
    return std::make_unique<TTomRange>(TComRef<ITextRange>(range), window_);
  }

  TComRef<ITextDocument> d_;
  HWND window_;
};

// ---- The word processor's object model ----

class TWordRange : public IWordRangeModel {
 public:
  explicit TWordRange(TComRef<IDispatch> range) : r_(std::move(range)) {}

  std::u16string Text() override { return r_.Get(L"Text").AsText(); }
  int32_t Start() override { return r_.Get(L"Start").AsInt(); }
  int32_t ExpandToSentence() override { return r_.Call(L"Expand", {kWordSentenceUnit}).AsInt(); }
  int32_t HighlightColorIndex() override { return r_.Get(L"HighlightColorIndex").AsInt(); }
  void SetHighlightColorIndex(int32_t index) override { r_.PutInt(L"HighlightColorIndex", index); }
  void SetRange(int32_t start, int32_t end) override { r_.Call(L"SetRange", {start, end}); }
  void Select() override { r_.Call(L"Select", {}); }

 private:
  TLateBound r_;
};

std::unique_ptr<IWordRangeModel> WordRangeOf(TVariant& value) {
  TComRef<IDispatch> range = value.AsObject();
  if (!range) return nullptr;
  return std::make_unique<TWordRange>(std::move(range));
}

class TWordSelection : public IWordSelectionModel {
 public:
  explicit TWordSelection(TComRef<IDispatch> selection) : s_(std::move(selection)) {}

  std::unique_ptr<IWordRangeModel> Range() override {
    TVariant range = s_.Get(L"Range");
    return WordRangeOf(range);
  }
  void SetText(const std::u16string& text) override { s_.PutText(L"Text", text); }

 private:
  TLateBound s_;
};

class TWordWindow : public IWordWindowModel {
 public:
  explicit TWordWindow(TComRef<IDispatch> window) : w_(std::move(window)) {}

  std::unique_ptr<IWordSelectionModel> Selection() override {
    TComRef<IDispatch> selection = w_.Get(L"Selection").AsObject();
    if (!selection) return nullptr;
    return std::make_unique<TWordSelection>(std::move(selection));
  }
  std::unique_ptr<IWordRangeModel> RangeFromPoint(TScreenPoint point) override {
    TVariant range = w_.Call(L"RangeFromPoint", {point.X, point.Y});
    return WordRangeOf(range);
  }

 private:
  TLateBound w_;
};

bool IsRichEditClass(HWND window) {
  wchar_t name[32] = {};
  GetClassNameW(window, name, int(std::size(name)));
  return _wcsnicmp(name, L"RichEdit", 8) == 0;
}

// A rich-edit control of this thread hands its text object model over by message. The message
// carries a pointer, which means nothing in another process, and the object belongs to the
// control's thread.
TComRef<ITextDocument> OwnRichEditDocument(HWND window) {
  if (GetWindowThreadProcessId(window, nullptr) != GetCurrentThreadId() || !IsRichEditClass(window))
    return {};
  IRichEditOle* ole = nullptr;
  if (!SendMessageW(window, EM_GETOLEINTERFACE, 0, reinterpret_cast<LPARAM>(&ole)) || !ole)
    return {};
  TComRef<IRichEditOle> owner(ole);
  TComRef<ITextDocument> document;
  if (FAILED(owner->QueryInterface(kIIDTextDocument, document.OutVoid()))) return {};
  return document;
}

}  // namespace

TCallerDocument OpenCallerDocument(HWND window, TDocumentKinds kinds) {
  TCallerDocument document;
  if (!window || !IsWindow(window)) return document;
  // The accessibility call waits for the window without a time limit: a program that hangs is
  // not asked.
  DWORD_PTR answer = 0;
  if (!SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, kAnswerMs, &answer))
    return document;
  const bool wantWord = kinds != TDocumentKinds::RichEdit;
  const bool wantText = kinds != TDocumentKinds::WordProcessor;
  TComRef<IDispatch> native;
  if (SUCCEEDED(AccessibleObjectFromWindow(window, DWORD(OBJID_NATIVEOM), IID_IDispatch,
                                           native.OutVoid())) &&
      native) {
    TComRef<IDispatch> word;
    if (wantWord && SUCCEEDED(native->QueryInterface(kIIDWordWindow, word.OutVoid())) && word)
      document.Word = std::make_unique<TWordWindow>(std::move(word));
    TComRef<ITextDocument> text;
    if (wantText && SUCCEEDED(native->QueryInterface(kIIDTextDocument, text.OutVoid())) && text)
      document.Text = std::make_unique<TTomDocument>(std::move(text), window);
  }
  if (wantText && !document.Text) {
    if (TComRef<ITextDocument> own = OwnRichEditDocument(window))
      document.Text = std::make_unique<TTomDocument>(std::move(own), window);
  }
  return document;
}

TCallerDocument OpenCallerDocumentOf(TWindowRef window) {
  return OpenCallerDocument(ToHwnd(window));
}

}  // namespace lx
