// A line (or, word-wrapped, a block) of text without a window. It sizes itself to its text unless
// AutoSize is off, and Alt with its accelerator focuses its FocusControl.
#pragma once

#include "ui/win_graphic_control.h"

namespace lx {

class TWinControl;

class TLabel : public TGraphicControl {
 public:
  explicit TLabel(TComponent* owner);

  bool AutoSize() const { return autoSize_; }
  void SetAutoSize(bool value);
  bool WordWrap() const { return wordWrap_; }
  void SetWordWrap(bool value);
  TAlignment Alignment() const { return alignment_; }
  void SetAlignment(TAlignment a);
  TVerticalAlignment Layout() const { return layout_; }
  void SetLayout(TVerticalAlignment l);
  TWinControl* FocusControl() const { return focusControl_; }
  void SetFocusControl(TWinControl* c);
  bool ShowAccelChar() const { return showAccelChar_; }
  void SetShowAccelChar(bool value);
  bool Transparent() const { return transparent_; }
  void SetTransparent(bool value);

  void Paint(TCanvas& canvas) override;
  bool DialogChar(char16_t ch) override;
  void Loaded() override;

  static void DeclareClass(TClassRegistry& registry);

 protected:
  void TextChanged() override;
  void FontChanged() override;
  void Notification(TComponent* component, TOperation operation) override;
  // Fits the bounds to the text (keeping the edge the alignment names).
  virtual void AdjustBounds();
  unsigned TextFlags() const;

 private:
  bool autoSize_ = true;
  bool wordWrap_ = false;
  TAlignment alignment_ = TAlignment::taLeftJustify;
  TVerticalAlignment layout_ = TVerticalAlignment::tlTop;
  TWinControl* focusControl_ = nullptr;
  bool showAccelChar_ = true;
  bool transparent_ = false;
};

}  // namespace lx
