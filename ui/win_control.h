// TControl: what every visible component has, windowed or not: a parent, bounds, alignment and
// anchors, a font and a colour (taken from the parent unless set), visibility, enabled state, a
// hint, a cursor, a popup menu, and the mouse events.
#pragma once

#include <optional>
#include <string>

#include "ui/align_layout.h"
#include "ui/component.h"
#include "ui/events.h"
#include "ui/win_font.h"
#include "ui/types.h"

namespace lx {

class TWinControl;
class TForm;
class TPopupMenu;
class TCanvas;
class TClassRegistry;

class TControl : public TComponent {
 public:
  explicit TControl(TComponent* owner);
  ~TControl() override;

  TWinControl* Parent() const { return parent_; }
  virtual void SetParent(TWinControl* parent);
  bool SetParentComponent(TComponent* parent) override;
  // The form this control is on (itself for a form), or null.
  TForm* ParentForm() const;

  int Left() const { return bounds_.left; }
  int Top() const { return bounds_.top; }
  int Width() const { return bounds_.Width(); }
  int Height() const { return bounds_.Height(); }
  void SetLeft(int v) { SetBounds(v, Top(), Width(), Height()); }
  void SetTop(int v) { SetBounds(Left(), v, Width(), Height()); }
  void SetWidth(int v) { SetBounds(Left(), Top(), v, Height()); }
  void SetHeight(int v) { SetBounds(Left(), Top(), Width(), v); }
  // In the parent's client coordinates (a form's are the screen's).
  virtual void SetBounds(int left, int top, int width, int height);
  const TRect& BoundsRect() const { return bounds_; }
  void SetBoundsRect(const TRect& r) { SetBounds(r.left, r.top, r.Width(), r.Height()); }
  virtual TRect ClientRect() const { return {0, 0, Width(), Height()}; }
  int ClientWidth() const { return ClientRect().Width(); }
  int ClientHeight() const { return ClientRect().Height(); }
  TPoint ClientToScreen(TPoint p) const;
  TPoint ScreenToClient(TPoint p) const;
  // The control's client origin in its nearest windowed ancestor (itself when windowed).
  virtual TPoint OriginInWindow() const;

  TAlign Align() const { return align_; }
  void SetAlign(TAlign align);
  TAnchors Anchors() const { return anchors_; }
  void SetAnchors(TAnchors anchors);
  const TSizeConstraints& Constraints() const { return constraints_; }
  void SetConstraints(const TSizeConstraints& c);

  bool Visible() const { return visible_; }
  virtual void SetVisible(bool visible);
  void Show() { SetVisible(true); }
  void Hide() { SetVisible(false); }
  // Visible, and every parent up to the form is showing.
  virtual bool Showing() const;
  bool Enabled() const { return enabled_; }
  virtual void SetEnabled(bool enabled);

  TFont& Font() { return font_; }
  const TFont& Font() const { return font_; }
  bool ParentFont() const { return parentFont_; }
  void SetParentFont(bool value);
  TColor Color() const { return color_; }
  void SetColor(TColor color);
  bool ParentColor() const { return parentColor_; }
  void SetParentColor(bool value);

  // Caption and Text are one value, as the platform keeps one text per window.
  virtual std::u16string Text() const { return text_; }
  virtual void SetText(const std::u16string& text);
  std::u16string Caption() const { return Text(); }
  void SetCaption(const std::u16string& text) { SetText(text); }

  const std::u16string& Hint() const { return hint_; }
  void SetHint(const std::u16string& hint) { hint_ = hint; }
  bool ShowHint() const;
  void SetShowHint(bool value);
  void SetParentShowHint(bool value) { parentShowHint_ = value; }
  TCursor Cursor() const { return cursor_; }
  void SetCursor(TCursor cursor) { cursor_ = cursor; }
  TPopupMenu* PopupMenu() const { return popupMenu_; }
  void SetPopupMenu(TPopupMenu* menu);
  int HelpContext() const { return helpContext_; }
  void SetHelpContext(int id) { helpContext_ = id; }

  virtual bool IsWindowed() const { return false; }
  virtual void Invalidate();
  // Paints now what is invalid.
  virtual void Update();
  void Repaint() {
    Invalidate();
    Update();
  }
  // Brings the control in front of its siblings / behind them.
  void BringToFront();
  void SendToBack();

  // The mouse, as the control's own window or its parent delivers it (client coordinates).
  virtual void MouseDown(TMouseButton button, TShiftState shift, int x, int y);
  virtual void MouseMove(TShiftState shift, int x, int y);
  virtual void MouseUp(TMouseButton button, TShiftState shift, int x, int y);
  virtual void MouseEnter() {}
  virtual void MouseLeave() {}
  virtual void Click();
  virtual void DblClick();
  // An Alt+letter (or a plain letter) reached this control; true when it acted on it.
  virtual bool DialogChar(char16_t ch) { return false; }
  // The mouse wheel; true when handled.
  virtual bool DoMouseWheel(TShiftState shift, int delta, TPoint mousePos);
  // Paints a windowless control on the canvas of its parent, in its own coordinates.
  virtual void Paint(TCanvas& canvas) {}
  // The canvas a windowless control paints on, or null for windowed controls.
  virtual TCanvas* PaintCanvas() { return nullptr; }

  void Loaded() override;

  TNotifyEvent OnClick;
  TNotifyEvent OnDblClick;
  TMouseEvent OnMouseDown;
  TMouseEvent OnMouseUp;
  TMouseMoveEvent OnMouseMove;
  TMouseWheelEvent OnMouseWheel;
  TNotifyEvent OnResize;

  // Registers the properties every control has.
  static void DeclareClass(TClassRegistry& registry);

 protected:
  void Notification(TComponent* component, TOperation operation) override;
  // The parent's font or colour arrived or changed.
  virtual void FontChanged();
  virtual void ColorChanged() { Invalidate(); }
  virtual void TextChanged() { Invalidate(); }
  virtual void EnabledChanged() { Invalidate(); }
  // After the bounds changed (for windowed controls, when their window reports the new size).
  virtual void Resize();
  // Windowed controls move their window; windowless ones repaint the old and new places.
  virtual void BoundsChanged(const TRect& old);
  virtual void VisibleChanged();
  virtual void AlignChanged() {}
  // Asks the parent to run its align pass (unless it is running one now).
  void RequestAlign();
  // Records where the control stands, so anchors keep these distances.
  void UpdateAnchorRule();
  void ParentFontChanged();
  void ParentColorChanged();
  // Forms start hidden.
  void SetVisibleFlag(bool value) { visible_ = value; }
  // Keeps the text without telling anyone (the caller does).
  void StoreText(const std::u16string& text) { text_ = text; }
  // The mouse-down state that turns a mouse-up into a click.
  bool pressed_ = false;
  TRect bounds_;

 private:
  friend class TWinControl;

  TWinControl* parent_ = nullptr;
  TAlign align_ = TAlign::alNone;
  TAnchors anchors_ = kDefaultAnchors;
  TSizeConstraints constraints_;
  std::optional<TAnchorRule> anchorRule_;
  bool visible_ = true;
  bool enabled_ = true;
  TFont font_;
  bool parentFont_ = true;
  bool settingParentFont_ = false;
  TColor color_ = clBtnFace;
  bool parentColor_ = true;
  std::u16string text_;
  std::u16string hint_;
  bool showHint_ = false;
  bool parentShowHint_ = true;
  TCursor cursor_ = crDefault;
  TPopupMenu* popupMenu_ = nullptr;
  int helpContext_ = 0;
};

}  // namespace lx
