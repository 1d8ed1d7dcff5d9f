#include "desktop/win_document_roads.h"

// The automation headers need windows.h before them.
// clang-format off
#include <windows.h>
#include <oleacc.h>
#include <mshtml.h>
#include <servprov.h>
// clang-format on

#include <algorithm>
#include <exception>

#include "common/os_handles.h"
#include "common/os_system.h"
#include "common/os_text.h"
#include "common/text_helpers.h"
#include "desktop/caller_document.h"
#include "desktop/win_com_ref.h"
#include "desktop/win_desktop_roads.h"
#include "desktop/win_document_models.h"
#include "ui/win_thread_state.h"

namespace lx {

namespace {

// Code editors whose selection the copy road takes when it is highlighted near the caret.
constexpr char16_t kCodeEditorClasses[][16] = {u"EditControl", u"VsTextEditPane"};
// The side of the square the highlight test looks at, centred on the caret.
constexpr int kHighlightSquare = 10;

bool IsCodeEditorClass(const std::u16string& cls) {
  return std::any_of(std::begin(kCodeEditorClasses), std::end(kCodeEditorClasses),
                     [&](const char16_t* name) { return cls == name; });
}

}  // namespace

bool GetSelectionDirect(TStartLookupData& data) {
  // The document's objects live within OLE on the tray thread.
  TThreadOle ole;
  try {
    const DWORD thread = GetWindowThreadProcessId(ToHwnd(data.TargetWnd), nullptr);
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    if (!thread || !GetGUIThreadInfo(thread, &info) || !info.hwndFocus) return false;
    data.DocumentWnd = ToWindowRef(info.hwndFocus);
    const std::u16string cls = WindowClassName(info.hwndFocus);
    if (cls != kBrowserDocumentClass && !data.DisableCOM) {
      TCallerDocument document = OpenCallerDocument(info.hwndFocus);
      if (ReadDocumentSelection(data, document)) return true;
    }
    if (!info.hwndCaret) return false;
    // The caret's left edge, half way down.
    POINT caret{info.rcCaret.left, (info.rcCaret.top + info.rcCaret.bottom) / 2};
    ClientToScreen(info.hwndCaret, &caret);
    const TScreenPoint point{caret.x, caret.y};
    if (data.CaretWnd == 0) {
      if (cls == kBrowserDocumentClass) {
        if (!data.DisableCOM && GetHtmlSelectionAtPoint(data, point)) return true;
      } else if (IsCodeEditorClass(cls)) {
        // A highlighted selection near the caret is the copy road's to take.
        if (HighlightNearPoint(point)) return false;
      } else {
        // The copy road runs first; when it brings no text, the word at the caret is read.
        data.CaretWnd = ToWindowRef(info.hwndCaret);
        data.CaretPoint = point;
        return false;
      }
    }
    return CaptureTextAtPoint(data, point, true, info.hwndCaret, 1);
  } catch (const std::exception&) {
    return false;
  }
}

bool GetDocumentTextAtPoint(TStartLookupData& data, TScreenPoint point) {
  if (data.DisableCOM) return false;
  try {
    HWND window = WindowFromPoint({point.X, point.Y});
    if (!window) return false;
    data.DocumentWnd = ToWindowRef(window);
    const std::u16string cls = WindowClassName(window);
    if (cls == kBrowserDocumentClass) return false;
    TCallerDocument document =
        OpenCallerDocument(window, cls == kWordDocumentClass ? TDocumentKinds::WordProcessor
                                                             : TDocumentKinds::RichEdit);
    return ReadDocumentAtPoint(data, document, point);
  } catch (const std::exception&) {
    return false;
  }
}

bool GetHtmlSelectionAtPoint(TStartLookupData& data, TScreenPoint point) {
  TComRef<IAccessible> accessible;
  VARIANT child;
  VariantInit(&child);
  if (FAILED(AccessibleObjectFromPoint({point.X, point.Y}, accessible.Out(), &child)) ||
      !accessible)
    return false;
  VariantClear(&child);
  TComRef<IServiceProvider> provider;
  if (FAILED(accessible->QueryInterface(IID_IServiceProvider, provider.OutVoid()))) return false;
  TComRef<IHTMLElement> element;
  if (FAILED(provider->QueryService(IID_IHTMLElement, IID_IHTMLElement, element.OutVoid())) ||
      !element)
    return false;
  TComRef<IDispatch> documentObject;
  if (FAILED(element->get_document(documentObject.Out())) || !documentObject) return false;
  TComRef<IHTMLDocument2> document;
  if (FAILED(documentObject->QueryInterface(IID_IHTMLDocument2, document.OutVoid()))) return false;
  TComRef<IHTMLSelectionObject> selection;
  if (FAILED(document->get_selection(selection.Out())) || !selection) return false;
  TComRef<IDispatch> rangeObject;
  if (FAILED(selection->createRange(rangeObject.Out())) || !rangeObject) return false;
  TComRef<IHTMLTxtRange> range;
  if (FAILED(rangeObject->QueryInterface(IID_IHTMLTxtRange, range.OutVoid()))) return false;
  BSTR text = nullptr;
  if (FAILED(range->get_text(&text))) return false;
  const std::u16string selected = TakeString(text);
  if (TrimText(selected).empty()) return false;
  data.SetCapturedText(selected);
  // Editable where the page says so; a page that cannot say is taken as editable.
  data.ReplacePossible = true;
  TComRef<IHTMLElement3> element3;
  VARIANT_BOOL editable = VARIANT_TRUE;
  if (SUCCEEDED(element->QueryInterface(__uuidof(IHTMLElement3), element3.OutVoid())) &&
      SUCCEEDED(element3->get_isContentEditable(&editable)))
    data.ReplacePossible = editable != VARIANT_FALSE;
  return true;
}

bool GrabScreenRect(int x, int y, int width, int height, TScreenPixels& pixels) {
  if (width <= 0 || height <= 0) return false;
  TWindowDC screen(nullptr);
  if (!screen) return false;
  if (GetDeviceCaps(screen.Get(), RASTERCAPS) & RC_PALETTE) return false;
  TMemoryDC memory(CreateCompatibleDC(screen.Get()));
  if (!memory) return false;
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = width;
  // Top-down rows.
  info.bmiHeader.biHeight = -height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  TGdiObject<HBITMAP> bitmap(
      CreateDIBSection(memory.Get(), &info, DIB_RGB_COLORS, &bits, nullptr, 0));
  if (!bitmap || !bits) return false;
  {
    TSelection selected(memory.Get(), bitmap.Get());
    if (!BitBlt(memory.Get(), 0, 0, width, height, screen.Get(), x, y, SRCCOPY)) return false;
    GdiFlush();
  }
  // Each pixel is blue, green, red and an unused byte, in memory order.
  const auto* p = static_cast<const uint32_t*>(bits);
  pixels.Width = width;
  pixels.Height = height;
  pixels.Rgb.assign(p, p + size_t(width) * size_t(height));
  for (uint32_t& v : pixels.Rgb) v &= 0x00FFFFFF;
  return true;
}

bool HighlightNearPoint(TScreenPoint point) {
  TScreenPixels pixels;
  if (!GrabScreenRect(std::max(point.X - kHighlightSquare / 2, 0),
                      std::max(point.Y - kHighlightSquare / 2, 0), kHighlightSquare,
                      kHighlightSquare, pixels))
    return false;
  const COLORREF c = GetSysColor(COLOR_HIGHLIGHT);
  const uint32_t highlight =
      (uint32_t(GetRValue(c)) << 16) | (uint32_t(GetGValue(c)) << 8) | GetBValue(c);
  return std::find(pixels.Rgb.begin(), pixels.Rgb.end(), highlight) != pixels.Rgb.end();
}

}  // namespace lx
