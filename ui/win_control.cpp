#include "ui/win_control.h"

#include <algorithm>

#include "common/errors.h"
#include "ui/win_application.h"
#include "ui/class_registry.h"
#include "ui/win_form.h"
#include "ui/win_graphics.h"
#include "ui/win_popup_menu.h"
#include "ui/win_wincontrol.h"

namespace lx {

TControl::TControl(TComponent* owner) : TComponent(owner) {
  font_.OnChange = [this] {
    if (!settingParentFont_) parentFont_ = false;
    FontChanged();
  };
}

TControl::~TControl() {
  BeginDestroy();
  if (TApplication* app = ApplicationIfAlive()) app->ControlDestroyed(this);
  font_.OnChange = nullptr;
  if (popupMenu_) RemoveFreeNotification(popupMenu_);
  if (parent_) parent_->RemoveControl(this);
}

void TControl::SetParent(TWinControl* parent) {
  if (parent == parent_) return;
  for (TWinControl* p = parent; p; p = p->Parent()) {
    if (p == this) throw ELexorinError("A control cannot be placed inside itself");
  }
  if (parent_) parent_->RemoveControl(this);
  if (parent) parent->InsertControl(this);
}

bool TControl::SetParentComponent(TComponent* parent) {
  auto* wc = dynamic_cast<TWinControl*>(parent);
  if (!wc) return false;
  SetParent(wc);
  return true;
}

TForm* TControl::ParentForm() const {
  const TControl* c = this;
  while (c->parent_) c = c->parent_;
  return dynamic_cast<TForm*>(const_cast<TControl*>(c));
}

void TControl::SetBounds(int left, int top, int width, int height) {
  TSize s = TAlignLayout::Constrain(width, height, constraints_);
  TRect nb = TRect::FromBounds(left, top, s.cx, s.cy);
  if (nb == bounds_) return;
  TRect old = bounds_;
  bounds_ = nb;
  BoundsChanged(old);
  if (parent_ && !parent_->aligning_) {
    if (!IsLoading()) UpdateAnchorRule();
    RequestAlign();
  }
}

void TControl::BoundsChanged(const TRect& old) {
  if (parent_ && parent_->HandleAllocated()) {
    RECT o = ToRECT(old), n = ToRECT(bounds_);
    InvalidateRect(parent_->Handle(), &o, TRUE);
    InvalidateRect(parent_->Handle(), &n, TRUE);
  }
  if (old.Width() != bounds_.Width() || old.Height() != bounds_.Height()) Resize();
}

void TControl::Resize() {
  if (OnResize) OnResize(this);
}

TPoint TControl::OriginInWindow() const {
  TPoint p{bounds_.left, bounds_.top};
  if (parent_) {
    TPoint q = parent_->OriginInWindow();
    p.x += q.x;
    p.y += q.y;
  }
  return p;
}

TPoint TControl::ClientToScreen(TPoint p) const {
  // The nearest windowed control knows its place on the screen, its parents' frames, captions
  // and borders included.
  const TControl* c = this;
  while (c && !dynamic_cast<const TWinControl*>(c)) c = c->parent_;
  if (auto* windowed = const_cast<TWinControl*>(static_cast<const TWinControl*>(c));
      windowed && windowed->HandleAllocated()) {
    const TPoint origin = OriginInWindow();
    POINT pt{p.x + origin.x, p.y + origin.y};
    ::ClientToScreen(windowed->Handle(), &pt);
    return {pt.x, pt.y};
  }
  if (!parent_) return {p.x + bounds_.left, p.y + bounds_.top};
  return parent_->ClientToScreen({p.x + bounds_.left, p.y + bounds_.top});
}

TPoint TControl::ScreenToClient(TPoint p) const {
  TPoint origin = ClientToScreen({0, 0});
  return {p.x - origin.x, p.y - origin.y};
}

void TControl::SetAlign(TAlign align) {
  if (align == align_) return;
  align_ = align;
  AlignChanged();
  RequestAlign();
}

void TControl::SetAnchors(TAnchors anchors) {
  if (anchors == anchors_) return;
  anchors_ = anchors;
  if (!IsLoading()) UpdateAnchorRule();
}

void TControl::SetConstraints(const TSizeConstraints& c) {
  if (c == constraints_) return;
  constraints_ = c;
  SetBounds(Left(), Top(), Width(), Height());
  RequestAlign();
}

void TControl::UpdateAnchorRule() {
  if (!parent_) return;
  TRect pc = parent_->ClientRect();
  anchorRule_ = TAnchorRule{bounds_, {pc.Width(), pc.Height()}};
}

void TControl::RequestAlign() {
  if (parent_) parent_->Realign();
}

void TControl::SetVisible(bool visible) {
  if (visible == visible_) return;
  visible_ = visible;
  VisibleChanged();
  RequestAlign();
}

void TControl::VisibleChanged() {
  if (parent_ && parent_->HandleAllocated()) {
    RECT r = ToRECT(bounds_);
    InvalidateRect(parent_->Handle(), &r, TRUE);
  }
}

bool TControl::Showing() const { return visible_ && parent_ && parent_->Showing(); }

void TControl::SetEnabled(bool enabled) {
  if (enabled == enabled_) return;
  enabled_ = enabled;
  EnabledChanged();
}

void TControl::SetParentFont(bool value) {
  parentFont_ = value;
  if (value) ParentFontChanged();
}

void TControl::ParentFontChanged() {
  if (!parentFont_ || !parent_) return;
  settingParentFont_ = true;
  font_.Assign(parent_->Font());
  settingParentFont_ = false;
}

void TControl::FontChanged() { Invalidate(); }

void TControl::SetColor(TColor color) {
  parentColor_ = false;
  if (color == color_) return;
  color_ = color;
  ColorChanged();
  if (auto* wc = dynamic_cast<TWinControl*>(this)) {
    for (TControl* c : wc->controls_) c->ParentColorChanged();
  }
}

void TControl::SetParentColor(bool value) {
  parentColor_ = value;
  if (value) ParentColorChanged();
}

void TControl::ParentColorChanged() {
  if (!parentColor_ || !parent_ || parent_->Color() == color_) return;
  color_ = parent_->Color();
  ColorChanged();
  if (auto* wc = dynamic_cast<TWinControl*>(this)) {
    for (TControl* c : wc->controls_) c->ParentColorChanged();
  }
}

void TControl::SetText(const std::u16string& text) {
  if (text == text_) return;
  text_ = text;
  TextChanged();
}

bool TControl::ShowHint() const {
  if (parentShowHint_ && parent_) return parent_->ShowHint();
  return showHint_;
}

void TControl::SetShowHint(bool value) {
  showHint_ = value;
  parentShowHint_ = false;
}

void TControl::SetPopupMenu(TPopupMenu* menu) {
  if (menu == popupMenu_) return;
  if (popupMenu_) RemoveFreeNotification(popupMenu_);
  popupMenu_ = menu;
  if (menu) FreeNotification(menu);
}

void TControl::Notification(TComponent* component, TOperation operation) {
  TComponent::Notification(component, operation);
  if (operation == TOperation::opRemove && component == popupMenu_) popupMenu_ = nullptr;
}

void TControl::Invalidate() {
  if (parent_ && parent_->HandleAllocated()) {
    TPoint o = parent_->OriginInWindow();
    RECT r = ToRECT(bounds_.Offset(o.x, o.y));
    InvalidateRect(parent_->Handle(), &r, TRUE);
  }
}

void TControl::Update() {
  if (parent_) parent_->Update();
}

void TControl::BringToFront() {
  if (!parent_) return;
  auto& list = parent_->controls_;
  list.erase(std::find(list.begin(), list.end(), this));
  list.push_back(this);
  if (auto* wc = dynamic_cast<TWinControl*>(this); wc && wc->HandleAllocated()) {
    SetWindowPos(wc->Handle(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  }
  Invalidate();
}

void TControl::SendToBack() {
  if (!parent_) return;
  auto& list = parent_->controls_;
  list.erase(std::find(list.begin(), list.end(), this));
  list.insert(list.begin(), this);
  if (auto* wc = dynamic_cast<TWinControl*>(this); wc && wc->HandleAllocated()) {
    SetWindowPos(wc->Handle(), HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  }
  Invalidate();
}

void TControl::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  if (button == TMouseButton::mbLeft && !(shift & ssDouble)) pressed_ = true;
  if (OnMouseDown) OnMouseDown(this, button, shift, x, y);
}

void TControl::MouseMove(TShiftState shift, int x, int y) {
  if (OnMouseMove) OnMouseMove(this, shift, x, y);
}

void TControl::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
  if (button == TMouseButton::mbLeft && pressed_) {
    pressed_ = false;
    if (ClientRect().Contains({x, y})) Click();
  }
  if (OnMouseUp) OnMouseUp(this, button, shift, x, y);
}

void TControl::Click() {
  if (OnClick) OnClick(this);
}

void TControl::DblClick() {
  if (OnDblClick) OnDblClick(this);
}

bool TControl::DoMouseWheel(TShiftState shift, int delta, TPoint mousePos) {
  bool handled = false;
  if (OnMouseWheel) OnMouseWheel(this, shift, delta, mousePos, handled);
  return handled;
}

void TControl::Loaded() {
  TComponent::Loaded();
  UpdateAnchorRule();
}

}  // namespace lx

namespace lx {
namespace {

// One limit of the constraints, the others kept.
auto ConstraintSetter(int TSizeConstraints::*limit) {
  return [limit](TControl& c, const TFormValue& v, TLoadContext& ctx) {
    TSizeConstraints k = c.Constraints();
    k.*limit = ctx.Int(v);
    c.SetConstraints(k);
  };
}

}  // namespace

void TControl::DeclareClass(TClassRegistry& r) {
  r.RegisterAbstract<TControl>(u"TControl", u"TComponent")
      .Int(u"Left", &TControl::SetLeft)
      .Int(u"Top", &TControl::SetTop)
      .Int(u"Width", &TControl::SetWidth)
      .Int(u"Height", &TControl::SetHeight)
      .Enum<TAlign>(u"Align", &TControl::SetAlign,
                    {{u"alNone", TAlign::alNone},
                     {u"alTop", TAlign::alTop},
                     {u"alBottom", TAlign::alBottom},
                     {u"alLeft", TAlign::alLeft},
                     {u"alRight", TAlign::alRight},
                     {u"alClient", TAlign::alClient}})
      .Property(u"Anchors",
                [](TControl& c, const TFormValue& v, TLoadContext& ctx) {
                  c.SetAnchors(ctx.Set<TAnchors>(v, {{u"akLeft", akLeft},
                                                     {u"akTop", akTop},
                                                     {u"akRight", akRight},
                                                     {u"akBottom", akBottom}}));
                })
      .Str(u"Caption", &TControl::SetCaption)
      .Str(u"Text", &TControl::SetText)
      .Color(u"Color", &TControl::SetColor)
      .Bool(u"ParentColor", &TControl::SetParentColor)
      .Property(u"Font.Name", [](TControl& c, const TFormValue& v,
                                 TLoadContext& ctx) { c.Font().SetName(ctx.String(v)); })
      .Property(u"Font.Height", [](TControl& c, const TFormValue& v,
                                   TLoadContext& ctx) { c.Font().SetHeight(ctx.Int(v)); })
      .Property(u"Font.Size", [](TControl& c, const TFormValue& v,
                                 TLoadContext& ctx) { c.Font().SetSize(ctx.Int(v)); })
      .Property(u"Font.Color", [](TControl& c, const TFormValue& v,
                                  TLoadContext& ctx) { c.Font().SetColor(ctx.Color(v)); })
      .Property(u"Font.Charset",
                [](TControl& c, const TFormValue& v, TLoadContext& ctx) {
                  if (v.kind == TFormValue::Kind::Integer) {
                    c.Font().SetCharset(ctx.Int(v));
                  } else {
                    c.Font().SetCharset(ctx.Enum<int>(v, {{u"DEFAULT_CHARSET", DEFAULT_CHARSET},
                                                          {u"ANSI_CHARSET", ANSI_CHARSET},
                                                          {u"SYMBOL_CHARSET", SYMBOL_CHARSET}}));
                  }
                })
      .Property(u"Font.Style",
                [](TControl& c, const TFormValue& v, TLoadContext& ctx) {
                  c.Font().SetStyle(ctx.Set<TFontStyles>(v, {{u"fsBold", fsBold},
                                                             {u"fsItalic", fsItalic},
                                                             {u"fsUnderline", fsUnderline},
                                                             {u"fsStrikeOut", fsStrikeOut}}));
                })
      .Bool(u"ParentFont", &TControl::SetParentFont)
      .Bool(u"Visible", &TControl::SetVisible)
      .Bool(u"Enabled", &TControl::SetEnabled)
      .Str(u"Hint", &TControl::SetHint)
      .Bool(u"ShowHint", &TControl::SetShowHint)
      .Bool(u"ParentShowHint", &TControl::SetParentShowHint)
      .Property(u"Cursor", [](TControl& c, const TFormValue& v,
                              TLoadContext& ctx) { c.SetCursor(ctx.Cursor(v)); })
      .Reference<TPopupMenu>(u"PopupMenu", &TControl::SetPopupMenu)
      .Int(u"HelpContext", &TControl::SetHelpContext)
      .Property(u"Constraints.MinWidth", ConstraintSetter(&TSizeConstraints::minWidth))
      .Property(u"Constraints.MinHeight", ConstraintSetter(&TSizeConstraints::minHeight))
      .Property(u"Constraints.MaxWidth", ConstraintSetter(&TSizeConstraints::maxWidth))
      .Property(u"Constraints.MaxHeight", ConstraintSetter(&TSizeConstraints::maxHeight))
      .Event(u"OnClick", &TControl::OnClick)
      .Event(u"OnDblClick", &TControl::OnDblClick)
      .Event(u"OnMouseDown", &TControl::OnMouseDown)
      .Event(u"OnMouseUp", &TControl::OnMouseUp)
      .Event(u"OnMouseMove", &TControl::OnMouseMove)
      .Event(u"OnMouseWheel", &TControl::OnMouseWheel)
      .Event(u"OnResize", &TControl::OnResize);
}

}  // namespace lx
