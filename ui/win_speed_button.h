// A windowless button. Buttons of one parent with the same GroupIndex (not 0) stay down one at
// a time; AllowAllUp lets the down one come up again. Flat buttons show their edge only under
// the mouse.
#pragma once

#include "ui/win_graphic_control.h"

namespace lx {

class TSpeedButton : public TGraphicControl {
 public:
  explicit TSpeedButton(TComponent* owner);

  int GroupIndex() const { return groupIndex_; }
  void SetGroupIndex(int value);
  bool AllowAllUp() const { return allowAllUp_; }
  void SetAllowAllUp(bool value);
  bool Down() const { return down_; }
  void SetDown(bool value);
  bool Flat() const { return flat_; }
  void SetFlat(bool value);
  bool MouseInControl() const { return mouseIn_; }

  void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
  void MouseMove(TShiftState shift, int x, int y) override;
  void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;
  void MouseEnter() override;
  void MouseLeave() override;
  bool DialogChar(char16_t ch) override;
  void Paint(TCanvas& canvas) override;

  static void DeclareClass(TClassRegistry& registry);

 protected:
  void TextChanged() override { Invalidate(); }

 private:
  enum class State : uint8_t { up, pressed, exclusive };
  void UpdateExclusive();
  int groupIndex_ = 0;
  bool allowAllUp_ = false;
  bool down_ = false;
  bool flat_ = false;
  bool dragging_ = false;
  bool mouseIn_ = false;
  State state_ = State::up;
};

}  // namespace lx
