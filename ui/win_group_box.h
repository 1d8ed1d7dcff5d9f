// A captioned frame around other controls, painted by us so that windowless children and the
// mouse behave as in any container.
#pragma once

#include "ui/win_custom_control.h"

namespace lx {

class TGroupBox : public TCustomControl {
 public:
  explicit TGroupBox(TComponent* owner);

  TRect AlignArea() const override;
  void Paint(TCanvas& canvas) override;

  static void DeclareClass(TClassRegistry& registry);

 protected:
  void TextChanged() override { Invalidate(); }
  int CaptionHeight() const;
};

}  // namespace lx
