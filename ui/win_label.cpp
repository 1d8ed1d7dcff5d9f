#include "ui/win_label.h"

#include "ui/class_registry.h"
#include "ui/shortcut.h"
#include "ui/win_wincontrol.h"

namespace lx {

TLabel::TLabel(TComponent* owner) : TGraphicControl(owner) {
  bounds_ = TRect::FromBounds(0, 0, 65, 17);
}

unsigned TLabel::TextFlags() const {
  unsigned f = DT_EXPANDTABS;
  f |= wordWrap_ ? DT_WORDBREAK : DT_SINGLELINE;
  if (!showAccelChar_) f |= DT_NOPREFIX;
  if (alignment_ == TAlignment::taCenter) f |= DT_CENTER;
  if (alignment_ == TAlignment::taRightJustify) f |= DT_RIGHT;
  return f;
}

void TLabel::AdjustBounds() {
  if (!autoSize_ || IsLoading()) return;
  std::u16string text = Text();
  // An empty label keeps the height of one line.
  if (text.empty() || (showAccelChar_ && text == u"&")) text = u" ";
  TRect r{0, 0, wordWrap_ ? Width() : 0, 0};
  TCanvas& c = Canvas();
  c.DrawText(text, r, TextFlags() | DT_CALCRECT);
  int left = Left();
  if (!wordWrap_ && alignment_ == TAlignment::taRightJustify) left = Left() + Width() - r.right;
  if (!wordWrap_ && alignment_ == TAlignment::taCenter) left = Left() + (Width() - r.right) / 2;
  SetBounds(left, Top(), r.right, r.bottom);
}

void TLabel::Loaded() {
  TGraphicControl::Loaded();
  AdjustBounds();
}

void TLabel::TextChanged() {
  AdjustBounds();
  Invalidate();
}

void TLabel::FontChanged() {
  AdjustBounds();
  Invalidate();
}

void TLabel::SetAutoSize(bool value) {
  autoSize_ = value;
  AdjustBounds();
}
void TLabel::SetWordWrap(bool value) {
  if (value == wordWrap_) return;
  wordWrap_ = value;
  AdjustBounds();
  Invalidate();
}
void TLabel::SetAlignment(TAlignment a) {
  alignment_ = a;
  Invalidate();
}
void TLabel::SetLayout(TVerticalAlignment l) {
  layout_ = l;
  Invalidate();
}
void TLabel::SetShowAccelChar(bool value) {
  showAccelChar_ = value;
  AdjustBounds();
  Invalidate();
}
void TLabel::SetTransparent(bool value) {
  transparent_ = value;
  Invalidate();
}

void TLabel::SetFocusControl(TWinControl* c) {
  if (focusControl_) RemoveFreeNotification(focusControl_);
  focusControl_ = c;
  if (c) FreeNotification(c);
}

void TLabel::Notification(TComponent* component, TOperation operation) {
  TGraphicControl::Notification(component, operation);
  if (operation == TOperation::opRemove && component == focusControl_) focusControl_ = nullptr;
}

bool TLabel::DialogChar(char16_t ch) {
  if (!showAccelChar_ || !focusControl_ || !IsAccelChar(ch, Text())) return false;
  if (!focusControl_->CanFocus()) return false;
  focusControl_->SetFocus();
  return true;
}

void TLabel::Paint(TCanvas& canvas) {
  TRect r = ClientRect();
  if (!transparent_) {
    canvas.FillRect(r);
  }
  canvas.Brush().style = TBrushStyle::bsClear;
  std::u16string text = Text();
  unsigned flags = TextFlags();
  if (layout_ != TVerticalAlignment::tlTop) {
    TRect calc{0, 0, r.Width(), 0};
    canvas.DrawText(text, calc, flags | DT_CALCRECT);
    int dy = r.Height() - calc.Height();
    r.top += layout_ == TVerticalAlignment::tlCenter ? dy / 2 : dy;
  }
  if (!Enabled()) {
    canvas.Font().SetColor(clBtnHighlight);
    TRect shifted = r.Offset(1, 1);
    canvas.DrawText(text, shifted, flags);
    canvas.Font().SetColor(clBtnShadow);
  }
  canvas.DrawText(text, r, flags);
}

void TLabel::DeclareClass(TClassRegistry& r) {
  r.Register<TLabel>(u"TLabel", u"TControl")
      .Bool(u"AutoSize", &TLabel::SetAutoSize)
      .Bool(u"WordWrap", &TLabel::SetWordWrap)
      .Enum<TAlignment>(u"Alignment", &TLabel::SetAlignment,
                        {{u"taLeftJustify", TAlignment::taLeftJustify},
                         {u"taRightJustify", TAlignment::taRightJustify},
                         {u"taCenter", TAlignment::taCenter}})
      .Enum<TVerticalAlignment>(u"Layout", &TLabel::SetLayout,
                                {{u"tlTop", TVerticalAlignment::tlTop},
                                 {u"tlCenter", TVerticalAlignment::tlCenter},
                                 {u"tlBottom", TVerticalAlignment::tlBottom}})
      .Reference<TWinControl>(u"FocusControl", &TLabel::SetFocusControl)
      .Bool(u"ShowAccelChar", &TLabel::SetShowAccelChar)
      .Bool(u"Transparent", &TLabel::SetTransparent);
}

}  // namespace lx
