// TWinControl: a control with its own window. Its window is made when first needed, with the
// windows of its children; the control subclasses it and receives the notifications its parent
// gets about it (commands, notifications, owner drawing, colours). It runs the align pass over
// its children when its size changes, and paints and hit-tests its windowless children.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "ui/win_control.h"

namespace lx {

struct TCreateParams {
  std::u16string className;
  DWORD style = WS_CHILD | WS_CLIPSIBLINGS;
  DWORD exStyle = 0;
  HWND parent = nullptr;
  HMENU menuOrId = nullptr;
  // A top-level window whose place the platform picks.
  bool defaultPosition = false;
};

class TWinControl : public TControl {
 public:
  explicit TWinControl(TComponent* owner);
  ~TWinControl() override;

  // The window, made now (with the parents' windows) when it does not exist yet.
  HWND Handle();
  bool HandleAllocated() const { return hwnd_ != nullptr; }
  void HandleNeeded() { Handle(); }
  // The control whose window this is (a control's inner windows, such as a combo box's edit
  // part, map to the control), or null.
  static TWinControl* FromHandle(HWND hwnd);
  // The control of this window or of its nearest ancestor window that has one.
  static TWinControl* FindControl(HWND hwnd);

  size_t ControlCount() const { return controls_.size(); }
  TControl* Controls(size_t index) const { return controls_[index]; }
  bool ContainsControl(const TControl* c) const;

  bool IsWindowed() const override { return true; }
  TRect ClientRect() const override;
  TPoint OriginInWindow() const override { return {0, 0}; }
  void Invalidate() override;
  void Update() override;
  bool Showing() const override;
  void SetText(const std::u16string& text) override;
  std::u16string Text() const override;

  bool TabStop() const { return tabStop_; }
  void SetTabStop(bool value);
  // The position among the parent's windowed children as Tab visits them; setting it moves the
  // control there and the others along.
  int TabOrder() const;
  void SetTabOrder(int value);
  int BorderWidth() const { return borderWidth_; }
  void SetBorderWidth(int value);
  bool DoubleBuffered() const { return doubleBuffered_; }
  void SetDoubleBuffered(bool value) { doubleBuffered_ = value; }

  virtual void SetFocus();
  bool Focused() const;
  virtual bool CanFocus() const;
  // The windowed controls of this one that can take the focus, in tab order, depth first.
  void CollectTabStops(std::vector<TWinControl*>& out);

  // The align pass: stops while disabled (nested); enabling runs one pending pass.
  void DisableAlign() { ++alignDisabled_; }
  void EnableAlign();
  void Realign();
  // The area the align pass fills: the client rectangle less the borders.
  virtual TRect AlignArea() const;

  // Sends a message to the window (made if needed).
  LRESULT Perform(UINT msg, WPARAM wp, LPARAM lp);
  // The control's own handling; overrides end by calling the base, which passes the message to
  // DefaultHandler unless it handled it.
  virtual LRESULT WndProc(UINT msg, WPARAM wp, LPARAM lp);
  // The window's original procedure.
  LRESULT DefaultHandler(UINT msg, WPARAM wp, LPARAM lp);

  // Notifications about this control that its parent received; true when handled.
  virtual bool CommandNotify(WORD code) { return false; }
  virtual bool Notify(NMHDR& header, LRESULT& result) { return false; }
  virtual bool DrawItem(DRAWITEMSTRUCT& dis) { return false; }
  virtual bool MeasureItem(MEASUREITEMSTRUCT& mis) { return false; }
  // WM_CTLCOLOR* for this control: a brush for its background, or null for the default.
  virtual HBRUSH CtlColor(HDC dc);

  // Whether the control wants a dialog key (Tab, Enter, Escape, arrows) for itself; otherwise
  // the form uses it to move the focus or press its default or cancel button.
  virtual bool WantsKey(WORD vk);
  // The keyboard, as the window reports it; the form's key preview runs first. A handler that
  // sets the key to 0 consumes it.
  virtual void KeyDown(uint16_t& key, TShiftState shift);
  virtual void KeyUp(uint16_t& key, TShiftState shift);
  virtual void KeyPress(char16_t& key);
  virtual void DoEnter();
  virtual void DoExit();

  bool DoMouseWheel(TShiftState shift, int delta, TPoint mousePos) override;
  bool DialogChar(char16_t ch) override;
  // The topmost windowless child at a client point that takes the mouse, or null.
  TControl* ControlAtPos(TPoint p, bool allowDisabled = false) const;
  void Loaded() override;

  TNotifyEvent OnEnter;
  TNotifyEvent OnExit;
  TKeyEvent OnKeyDown;
  TKeyEvent OnKeyUp;
  TKeyPressEvent OnKeyPress;

  static void DeclareClass(TClassRegistry& registry);
  static TShiftState KeyShiftState();
  static TShiftState MouseShiftState(WPARAM wp);

 protected:
  virtual void CreateParams(TCreateParams& params);
  // Makes the window and subclasses it; then AfterCreateWnd, then the children's windows.
  virtual void CreateWnd();
  // Gives a new window the state the control kept without one (items, selection, ...).
  virtual void AfterCreateWnd() {}
  // Keeps what the window holds before it goes (RecreateWnd).
  virtual void BeforeDestroyWnd() {}
  void DestroyWnd();
  // A style change that the platform takes only at creation.
  void RecreateWnd();
  // Subclasses an inner window of this control (it then maps to this control).
  void SubclassInner(HWND inner);
  virtual LRESULT InnerWndProc(HWND inner, UINT msg, WPARAM wp, LPARAM lp);
  LRESULT DefaultInner(HWND inner, UINT msg, WPARAM wp, LPARAM lp);

  // Paints the background and the windowless children (own window classes).
  virtual void PaintWindow(HDC dc);
  void PaintControls(HDC dc, const RECT& update);
  virtual void AlignControls();
  // Lets the align pass leave some children alone (tab sheets of a page control).
  virtual bool AlignsChild(const TControl* c) const { return true; }
  // Whether WM_PAINT is ours (own classes) or the window's (with the windowless children after).
  virtual bool PaintsItself() const { return false; }

  void FontChanged() override;
  void ColorChanged() override;
  void EnabledChanged() override;
  void BoundsChanged(const TRect& old) override;
  void VisibleChanged() override;
  void TextChanged() override {}

  // Key preview of the form, then the key events; true when the key was consumed (wp may change).
  bool HandleKeyMessage(UINT msg, WPARAM& wp, LPARAM lp);
  // How big the frame (border, caption, scroll bars) of a window of this style is; used while the
  // control has no window yet.
  virtual TRect NonClientEstimate() const;
  // The height its window gets for a control of this height (a drop-down combo box adds its list).
  virtual int WindowHeight(int height) const { return height; }

 private:
  friend class TControl;
  friend LRESULT CALLBACK ControlSubclassProc(HWND, UINT, WPARAM, LPARAM, UINT_PTR, DWORD_PTR);
  friend LRESULT CALLBACK InnerSubclassProc(HWND, UINT, WPARAM, LPARAM, UINT_PTR, DWORD_PTR);

  void InsertControl(TControl* c);
  void RemoveControl(TControl* c);
  LRESULT HandleMouse(UINT msg, WPARAM wp, LPARAM lp, bool& handled);
  void UpdateBoundsFromWindow();

  HWND hwnd_ = nullptr;
  std::vector<HWND> innerWindows_;
  std::vector<TControl*> controls_;
  std::vector<TWinControl*> tabList_;
  TControl* mouseCapture_ = nullptr;
  TControl* mouseOver_ = nullptr;
  bool trackingLeave_ = false;
  bool tabStop_ = false;
  int borderWidth_ = 0;
  bool doubleBuffered_ = false;
  int alignDisabled_ = 0;
  bool alignPending_ = false;
  bool aligning_ = false;
  bool settingBounds_ = false;
  bool creating_ = false;
};

}  // namespace lx
