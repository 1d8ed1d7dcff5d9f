#include "window/win_text_measurer.h"

#include "ui/win_scroll_box.h"
#include "window/win_def_controls.h"

namespace lx {

namespace {
// The serif face of respellings.
constexpr const char16_t* kPronFontName = u"Times New Roman";
}  // namespace

void ApplyTextStyle(TFont& font, const TDefTextStyle& style) {
  font.SetStyle(font.Style() | style.Styles);
  if (style.PronFont) font.SetName(kPronFontName);
  // Multiplying first keeps the integer result: size 10 gives 30 / 4 = 7.
  if (style.Small) font.SetSize(font.Size() * 3 / 4);
}

TWinTextMeasurer::TWinTextMeasurer(TScrollBox& area) : area_(area) {}

TWinTextMeasurer::~TWinTextMeasurer() = default;

TSize TWinTextMeasurer::TextSize(const std::u16string& text, const TDefTextStyle& style) {
  // Start from the area's font on every call, since ApplyTextStyle adds to what the font already
  // has and would compound earlier styles.
  canvas_.Font().Assign(area_.Font());
  ApplyTextStyle(canvas_.Font(), style);
  // As an auto-sized label measures itself: an empty one keeps the height of a line.
  TRect r{0, 0, 0, 0};
  canvas_.DrawText(text.empty() ? u" " : text, r,
                   DT_EXPANDTABS | DT_SINGLELINE | DT_NOPREFIX | DT_CALCRECT);
  return {r.Width(), r.Height()};
}

int TWinTextMeasurer::EditLineCount(const std::u16string& text, int width) {
  if (!box_) {
    box_.reset(new TDefEdit(nullptr, 0, 0, width, 20));
    box_->SetVisible(false);
    box_->SetParent(&area_);
    box_->HandleNeeded();
  }
  // The box is reused, so it still has the previous call's width.
  box_->SetWidth(width);
  box_->SetText(text);
  return box_->LineCount();
}

}  // namespace lx
