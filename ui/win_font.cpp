#include "ui/win_font.h"

#include <algorithm>

#include "ui/win_text.h"
#include "ui/win_thread_state.h"

namespace lx {

TFont::~TFont() { ReleaseHandle(); }

void TFont::ReleaseHandle() {
  if (!handle_) return;
  // Only into the state the handle came from: a state that is gone deleted its fonts itself.
  TThreadState* state = ThreadStateIfAlive();
  if (state && state->Serial() == handleState_) state->ReleaseFont(handle_);
  handle_ = nullptr;
}

int TFont::PixelsPerInch() {
  static int ppi = [] {
    HDC dc = GetDC(nullptr);
    int v = GetDeviceCaps(dc, LOGPIXELSY);
    ReleaseDC(nullptr, dc);
    return v > 0 ? v : 96;
  }();
  return ppi;
}

void TFont::Changed(bool handleChanges) {
  if (handleChanges) ReleaseHandle();
  if (OnChange) OnChange();
}

bool TFont::SameAs(const TFont& o) const {
  return name_ == o.name_ && height_ == o.height_ && style_ == o.style_ && color_ == o.color_ &&
         charset_ == o.charset_;
}

void TFont::Assign(const TFont& o) {
  if (SameAs(o)) return;
  bool handle =
      !(name_ == o.name_ && height_ == o.height_ && style_ == o.style_ && charset_ == o.charset_);
  name_ = o.name_;
  height_ = o.height_;
  style_ = o.style_;
  color_ = o.color_;
  charset_ = o.charset_;
  Changed(handle);
}

void TFont::SetName(const std::u16string& name) {
  if (name == name_ || name.empty()) return;
  name_ = name;
  Changed(true);
}

void TFont::SetHeight(int height) {
  if (height == height_) return;
  height_ = height;
  Changed(true);
}

int TFont::Size() const { return -MulDiv(height_, 72, PixelsPerInch()); }

void TFont::SetSize(int points) { SetHeight(-MulDiv(points, PixelsPerInch(), 72)); }

void TFont::SetStyle(TFontStyles style) {
  if (style == style_) return;
  style_ = style;
  Changed(true);
}

void TFont::SetColor(TColor color) {
  if (color == color_) return;
  color_ = color;
  Changed(false);
}

void TFont::SetCharset(int charset) {
  if (charset == charset_) return;
  charset_ = charset;
  Changed(true);
}

LOGFONTW TFont::ToLogFont() const {
  LOGFONTW lf{};
  lf.lfHeight = height_;
  lf.lfWeight = (style_ & fsBold) ? FW_BOLD : FW_NORMAL;
  lf.lfItalic = (style_ & fsItalic) ? TRUE : FALSE;
  lf.lfUnderline = (style_ & fsUnderline) ? TRUE : FALSE;
  lf.lfStrikeOut = (style_ & fsStrikeOut) ? TRUE : FALSE;
  lf.lfCharSet = BYTE(charset_);
  lf.lfOutPrecision = OUT_DEFAULT_PRECIS;
  lf.lfClipPrecision = CLIP_DEFAULT_PRECIS;
  lf.lfQuality = DEFAULT_QUALITY;
  lf.lfPitchAndFamily = DEFAULT_PITCH;
  size_t n = std::min<size_t>(name_.size(), LF_FACESIZE - 1);
  std::copy_n(reinterpret_cast<const wchar_t*>(name_.data()), n, lf.lfFaceName);
  lf.lfFaceName[n] = 0;
  return lf;
}

void TFont::SetFromLogFont(const LOGFONTW& lf) {
  TFontStyles s = 0;
  if (lf.lfWeight >= FW_BOLD) s |= fsBold;
  if (lf.lfItalic) s |= fsItalic;
  if (lf.lfUnderline) s |= fsUnderline;
  if (lf.lfStrikeOut) s |= fsStrikeOut;
  bool handle = true;
  name_ = FromWide(lf.lfFaceName);
  height_ = lf.lfHeight;
  style_ = s;
  charset_ = lf.lfCharSet;
  Changed(handle);
}

HFONT TFont::Handle() const {
  if (!handle_) {
    TThreadState& state = ThreadState();
    handle_ = state.AcquireFont(ToLogFont());
    handleState_ = state.Serial();
  }
  return handle_;
}

}  // namespace lx
