// A windowless bar between aligned controls; dragging it resizes the control on its near side
// (above a top-aligned splitter, left of a left-aligned one), keeping MinSize on both sides.
#pragma once

#include "ui/win_graphic_control.h"

namespace lx {

enum class TResizeStyle : uint8_t { rsNone, rsLine, rsUpdate, rsPattern };

class TSplitter : public TGraphicControl {
 public:
  explicit TSplitter(TComponent* owner);

  int MinSize() const { return minSize_; }
  void SetMinSize(int value) { minSize_ = value > 0 ? value : 1; }
  void SetResizeStyle(TResizeStyle s) { resizeStyle_ = s; }
  void SetBeveled(bool value);
  // The control the splitter resizes, or null.
  TControl* FindControl() const;

  void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
  void MouseMove(TShiftState shift, int x, int y) override;
  void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;
  void Paint(TCanvas& canvas) override;

  TNotifyEvent OnMoved;

  static void DeclareClass(TClassRegistry& registry);

 protected:
  void AlignChanged() override { UpdateCursor(); }

 private:
  bool Vertical() const;  // moves up and down
  void UpdateCursor();
  int minSize_ = 30;
  TResizeStyle resizeStyle_ = TResizeStyle::rsUpdate;
  bool beveled_ = false;
  TControl* control_ = nullptr;
  int downAt_ = 0;
  int startSize_ = 0;
  int maxSize_ = 0;
};

}  // namespace lx
