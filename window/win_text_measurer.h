// Text measured as the definitions area's controls will show it: labels on a canvas with the
// area's font, boxes by a hidden box of the same kind that counts its own lines.
#pragma once

#include <memory>
#include <string>

#include "ui/win_canvas.h"
#include "ui/component.h"
#include "window/definitions_layout.h"

namespace lx {

class TScrollBox;
class TDefEdit;
class TFont;

// The area's font with a style's changes.
void ApplyTextStyle(TFont& font, const TDefTextStyle& style);

class TWinTextMeasurer : public ITextMeasurer {
 public:
  // Lives for one layout: the box it counts lines with is a hidden child of the area.
  explicit TWinTextMeasurer(TScrollBox& area);
  ~TWinTextMeasurer() override;

  TSize TextSize(const std::u16string& text, const TDefTextStyle& style) override;
  int EditLineCount(const std::u16string& text, int width) override;

 private:
  TScrollBox& area_;
  TCanvas canvas_;
  TOwned<TDefEdit> box_;
};

}  // namespace lx
