// Moving the borderless window by dragging its background: the pressed point stays under the
// pointer. Positions are relative to the control that got the press.
#pragma once

#include <optional>

namespace velmora::shell {

enum class MouseButton { kLeft, kMiddle, kRight, kOther };

inline constexpr int kNoDrag = -100;

struct WindowPosition {
  int left = 0;
  int top = 0;
  bool operator==(const WindowPosition&) const = default;
};

class WindowDrag {
 public:
  int DragX = kNoDrag;  // kNoDrag: no drag in progress
  int DragY = 0;

  // Any button starts a drag.
  void MouseDown(int x, int y) {
    DragX = x;
    DragY = y;
  }
  // Where the window goes while a drag is in progress.
  std::optional<WindowPosition> MouseMove(int x, int y, WindowPosition window) const {
    if (DragX < 0) return std::nullopt;
    return WindowPosition{window.left + x - DragX, window.top + y - DragY};
  }
  void MouseUp() { DragX = kNoDrag; }
};

// Only a press of the left button captures the mouse: the moves and the release of another
// button reach a control only while the pointer is over it.
inline bool ReachesPressedControl(MouseButton pressed, bool pointer_over_control) {
  return pressed == MouseButton::kLeft || pointer_over_control;
}

// A right-button press on the inactive window is eaten and does not activate it.
inline bool EatsActivatingPress(MouseButton button, bool window_active) {
  return !window_active && button == MouseButton::kRight;
}

}  // namespace velmora::shell
