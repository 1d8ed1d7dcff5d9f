// TForm: a top-level window built from its form resource. It keeps the focus among its
// controls, previews keys when asked, presses its default and cancel buttons for Enter and
// Escape, runs its menus' shortcuts, and runs a modal loop that ends when ModalResult is set.
#pragma once

#include <cstdint>
#include <string>

#include "ui/win_custom_control.h"
#include "ui/handler_table.h"

namespace lx {

class TMainMenu;
class TButton;

enum class TPosition : uint8_t {
  poDesigned,
  poDefault,
  poDefaultPosOnly,
  poDefaultSizeOnly,
  poScreenCenter,
  poDesktopCenter,
  poMainFormCenter,
  poOwnerFormCenter,
};
enum class TFormBorderStyle : uint8_t {
  bsNone,
  bsSingle,
  bsSizeable,
  bsDialog,
  bsToolWindow,
  bsSizeToolWin
};
enum TBorderIcon : uint8_t { biSystemMenu = 1, biMinimize = 2, biMaximize = 4, biHelp = 8 };
using TBorderIcons = uint8_t;
enum class TFormStyle : uint8_t { fsNormal, fsStayOnTop };
enum class TWindowState : uint8_t { wsNormal, wsMinimized, wsMaximized };

class TForm : public TCustomControl {
 public:
  explicit TForm(TComponent* owner);
  ~TForm() override;
  void BeforeDestruction() override;

  // Builds the components from the form resource of this object's registered class (with the
  // ancestors' forms it inherits), then runs OnCreate. Call once, from the most derived class or
  // through CreateForm.
  void InitializeComponents();
  // The form class's handlers and fields, by name, for its form resource.
  virtual void DeclareHandlers(THandlerTable& table) {}

  void SetClientWidth(int width);
  void SetClientHeight(int height);
  void SetClientSize(int width, int height);
  TPosition Position() const { return position_; }
  void SetPosition(TPosition p) { position_ = p; }
  TFormBorderStyle BorderStyle() const { return borderStyle_; }
  void SetBorderStyle(TFormBorderStyle s);
  TBorderIcons BorderIcons() const { return borderIcons_; }
  void SetBorderIcons(TBorderIcons icons);
  TFormStyle FormStyle() const { return formStyle_; }
  void SetFormStyle(TFormStyle style);
  TWindowState WindowState() const { return windowState_; }
  void SetWindowState(TWindowState state);
  bool KeyPreview() const { return keyPreview_; }
  void SetKeyPreview(bool value) { keyPreview_ = value; }
  TWinControl* ActiveControl() const { return activeControl_; }
  void SetActiveControl(TWinControl* control);
  TMainMenu* Menu() const { return menu_; }
  void SetMenu(TMainMenu* menu);
  // The window that owns this one (a host program's window, say); else the owner form's.
  void SetParentWindow(HWND window) { parentWindow_ = window; }

  TModalResult ModalResult() const { return modalResult_; }
  void SetModalResult(TModalResult result) { modalResult_ = result; }
  bool IsModal() const { return modal_; }
  bool Active() const;

  // Shows the form modally and returns the ModalResult that ended the loop.
  TModalResult ShowModal();
  // Asks OnCloseQuery, then OnClose decides: hide (the default), free, minimize, or nothing. A
  // modal form ends its loop with mrCancel.
  void Close();
  bool CloseQuery();
  // Frees the form after the current message (from its own handlers), on the form's thread.
  // A form freed meanwhile is not freed again, nor is another form made at its address.
  void Release();
  // Brings the form to the front and activates it.
  void BringToFront();

  // The keyboard at form level, before the controls see the key.
  bool IsShortCut(TShortCut shortCut, TWinControl* focused);
  bool DialogKey(WORD vk, TWinControl* focused);
  bool MnemonicKey(char16_t ch);
  // Moves the focus to the next (or previous) control in tab order.
  void SelectNext(TWinControl* current, bool forward, bool tabStopsOnly);
  void FocusEntered(TWinControl* control);
  TButton* DefaultButton() const;
  TButton* CancelButton() const;

  TRect ClientRect() const override;
  LRESULT WndProc(UINT msg, WPARAM wp, LPARAM lp) override;
  void Paint(TCanvas& canvas) override;
  void Loaded() override;

  TNotifyEvent OnCreate;
  TNotifyEvent OnDestroy;
  TNotifyEvent OnShow;
  TNotifyEvent OnHide;
  TNotifyEvent OnActivate;
  TNotifyEvent OnDeactivate;
  TNotifyEvent OnPaint;
  TCloseEvent OnClose;
  TCloseQueryEvent OnCloseQuery;

  static void DeclareClass(TClassRegistry& registry);

 protected:
  void CreateParams(TCreateParams& params) override;
  void CreateWnd() override;
  void VisibleChanged() override;
  void Notification(TComponent* component, TOperation operation) override;
  TRect NonClientEstimate() const override;

 private:
  void ApplyPosition();
  void FocusFirst();
  void CloseModal();
  void ApplyStyle();

  TPosition position_ = TPosition::poDefaultPosOnly;
  TFormBorderStyle borderStyle_ = TFormBorderStyle::bsSizeable;
  TBorderIcons borderIcons_ = biSystemMenu | biMinimize | biMaximize;
  TFormStyle formStyle_ = TFormStyle::fsNormal;
  TWindowState windowState_ = TWindowState::wsNormal;
  bool keyPreview_ = false;
  TWinControl* activeControl_ = nullptr;
  TMainMenu* menu_ = nullptr;
  HWND parentWindow_ = nullptr;
  TModalResult modalResult_ = mrNone;
  bool modal_ = false;
  bool positioned_ = false;
  bool destroyNotified_ = false;
  // Never reused within the process, unlike the form's address (see Release).
  uint64_t serial_;
  int clientWidth_ = -1;
  int clientHeight_ = -1;
};

// Makes a form of class F and builds it from its resource.
template <class F>
F* CreateForm(TComponent* owner) {
  F* form = new F(owner);
  try {
    form->InitializeComponents();
  } catch (...) {
    TComponent::Free(form);
    throw;
  }
  return form;
}
template <class F>
TOwned<F> CreateForm() {
  TOwned<F> form(new F(nullptr));
  form->InitializeComponents();
  return form;
}

}  // namespace lx
