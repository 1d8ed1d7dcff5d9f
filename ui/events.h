// The event types of components. A handler is a plain function object; the form loader binds
// `OnX = Name` to the form class's handler of the same type.
#pragma once

#include <cstdint>
#include <functional>

#include "ui/types.h"

namespace lx {

class TObject {
 public:
  virtual ~TObject() = default;
};

using TNotifyEvent = std::function<void(TObject* sender)>;
// Key is a virtual-key code; setting it to 0 consumes the key.
using TKeyEvent = std::function<void(TObject* sender, uint16_t& key, TShiftState shift)>;
// Key is the typed character; setting it to 0 discards it.
using TKeyPressEvent = std::function<void(TObject* sender, char16_t& key)>;
using TMouseEvent =
    std::function<void(TObject* sender, TMouseButton button, TShiftState shift, int x, int y)>;
using TMouseMoveEvent = std::function<void(TObject* sender, TShiftState shift, int x, int y)>;
using TMouseWheelEvent = std::function<void(TObject* sender, TShiftState shift, int wheelDelta,
                                            TPoint mousePos, bool& handled)>;
using TCloseEvent = std::function<void(TObject* sender, TCloseAction& action)>;
using TCloseQueryEvent = std::function<void(TObject* sender, bool& canClose)>;
// Rect is in the control's client coordinates; the control's canvas is set up for drawing.
using TDrawItemEvent =
    std::function<void(TObject* control, int index, const TRect& rect, TOwnerDrawState state)>;
using TMeasureItemEvent = std::function<void(TObject* control, int index, int& height)>;
using TTabChangingEvent = std::function<void(TObject* sender, bool& allowChange)>;
using TDrawTabEvent =
    std::function<void(TObject* control, int tabIndex, const TRect& rect, bool active)>;

}  // namespace lx
