// A label that looks and acts like a link: blue and underlined with a hand cursor, purple while
// the left button is down, and a click opens its address with the shell.
#pragma once

#include <windows.h>

#include <functional>
#include <string>

#include "ui/win_label.h"

namespace lx {

// The screen cursor number of the link hand.
inline constexpr TCursor crLinkHand = 5;

// Opens an address for a window (null for none).
using TUrlOpener = std::function<void(HWND owner, const std::u16string& url)>;

class TUrlLabel : public TLabel {
 public:
  explicit TUrlLabel(TComponent* owner);

  const std::u16string& URL() const { return url_; }
  void SetURL(const std::u16string& url) { url_ = url; }
  // The font colour while the left button is down.
  TColor ActiveColor() const { return activeColor_; }
  void SetActiveColor(TColor color) { activeColor_ = color; }

  // OnClick, then the address (trimmed) opens unless it is blank.
  void Click() override;
  void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
  void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;

  // How every link label opens its address: the shell's "open", unless replaced (tests record
  // the request instead); an empty function brings the shell back.
  static void SetOpener(TUrlOpener opener);

  static void DeclareClass(TClassRegistry& registry);

 private:
  std::u16string url_;
  TColor savedColour_ = clBlue;
  TColor activeColor_ = clPurple;
};

}  // namespace lx
