// A windowless line or frame in the 3-D style (a lowered line under a menu bar, say).
#pragma once

#include "ui/win_graphic_control.h"

namespace lx {

enum class TBevelShape : uint8_t {
  bsBox,
  bsFrame,
  bsTopLine,
  bsBottomLine,
  bsLeftLine,
  bsRightLine,
  bsSpacer
};
enum class TBevelStyle : uint8_t { bsLowered, bsRaised };

class TBevel : public TGraphicControl {
 public:
  explicit TBevel(TComponent* owner);

  void SetShape(TBevelShape s);
  void SetStyle(TBevelStyle s);
  void Paint(TCanvas& canvas) override;

  static void DeclareClass(TClassRegistry& registry);

 private:
  TBevelShape shape_ = TBevelShape::bsBox;
  TBevelStyle style_ = TBevelStyle::bsLowered;
};

}  // namespace lx
