// A container with optional bevels and a centred caption.
#pragma once

#include "ui/win_custom_control.h"

namespace lx {

// bvNone takes no room at all; bvSpace keeps a ring's room free, filled with the face colour.
enum class TBevelCut : uint8_t { bvNone, bvLowered, bvRaised, bvSpace };
enum class TBorderStyle : uint8_t { bsNone, bsSingle };

class TPanel : public TCustomControl {
 public:
  explicit TPanel(TComponent* owner);

  TBevelCut BevelInner() const { return bevelInner_; }
  void SetBevelInner(TBevelCut b);
  TBevelCut BevelOuter() const { return bevelOuter_; }
  void SetBevelOuter(TBevelCut b);
  int BevelWidth() const { return bevelWidth_; }
  void SetBevelWidth(int w);
  TBorderStyle BorderStyle() const { return borderStyle_; }
  void SetBorderStyle(TBorderStyle s);
  TAlignment Alignment() const { return alignment_; }
  void SetAlignment(TAlignment a);

  // The client area less the bevel rings, never of negative size.
  TRect AlignArea() const override;
  void Paint(TCanvas& canvas) override;

  static void DeclareClass(TClassRegistry& registry);

 protected:
  void CreateParams(TCreateParams& params) override;
  // The caption is painted by Paint, not by the system, so new text shows only after a repaint.
  void TextChanged() override { Invalidate(); }

 private:
  int BevelSize() const;
  TBevelCut bevelInner_ = TBevelCut::bvNone;
  TBevelCut bevelOuter_ = TBevelCut::bvRaised;
  // Width in pixels of each ring, at least 1; two rings inset the content by twice this.
  int bevelWidth_ = 1;
  TBorderStyle borderStyle_ = TBorderStyle::bsNone;
  TAlignment alignment_ = TAlignment::taCenter;
};

}  // namespace lx
