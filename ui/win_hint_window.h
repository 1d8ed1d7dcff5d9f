// The small window that shows a control's hint. Its font can be set; the application makes the
// kind of hint window its factory names.
#pragma once

#include <string>

#include "ui/win_custom_control.h"

namespace lx {

class THintWindow : public TCustomControl {
 public:
  explicit THintWindow(TComponent* owner);

  // The size the text needs, at most `maxWidth` wide, at (0, 0).
  virtual TRect CalcHintRect(int maxWidth, const std::u16string& text);
  // Shows the text at the screen rectangle, kept on the monitor, without taking the focus.
  virtual void ActivateHint(TRect rect, const std::u16string& text);
  void ReleaseHint();
  bool HintShowing() const;

  void Paint(TCanvas& canvas) override;
  LRESULT WndProc(UINT msg, WPARAM wp, LPARAM lp) override;

 protected:
  void CreateParams(TCreateParams& params) override;

 private:
  static constexpr int kMargin = 3;
};

}  // namespace lx
