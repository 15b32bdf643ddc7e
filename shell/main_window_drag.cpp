// Moving the window by dragging its background, and the right-button press on the inactive
// window.
#include <algorithm>

#include "shell/main_window.h"
#include "shell/window_regions.h"

namespace velmora::shell {
namespace {

MouseButton MouseButtonOf(guint button) {
  switch (button) {
    case 1:
      return MouseButton::kLeft;
    case 2:
      return MouseButton::kMiddle;
    case 3:
      return MouseButton::kRight;
  }
  return MouseButton::kOther;
}

TForm1* form_eating_presses = nullptr;

void DeliverEvent(GdkEvent* event, gpointer) { gtk_main_do_event(event); }

// Sees every event before GTK hands it to a widget, as the window's own message handler would.
void FilterEvents(GdkEvent* event, gpointer) {
  if (form_eating_presses && event->type == GDK_BUTTON_PRESS &&
      form_eating_presses->EatsPress(event->button)) {
    return;
  }
  DeliverEvent(event, nullptr);
}

}  // namespace

void TForm1::ConnectDragEvents() {
  for (Gtk::Widget* control : DragControls()) {
    control->add_events(Gdk::BUTTON_PRESS_MASK | Gdk::BUTTON_RELEASE_MASK |
                        Gdk::POINTER_MOTION_MASK);
    control->signal_button_press_event().connect(
        [this, control](GdkEventButton* event) { return FormMouseDown(event, *control); });
    control->signal_motion_notify_event().connect(
        [this, control](GdkEventMotion* event) { return FormMouseMove(event, *control); });
    control->signal_button_release_event().connect(
        [this, control](GdkEventButton* event) { return FormMouseUp(event, *control); });
  }
  form_eating_presses = this;
  gdk_event_handler_set(FilterEvents, nullptr, nullptr);
}

void TForm1::DisconnectDragEvents() {
  if (form_eating_presses != this) return;
  form_eating_presses = nullptr;
  gdk_event_handler_set(DeliverEvent, nullptr, nullptr);
}

bool TForm1::EatsPress(const GdkEventButton& press) {
  auto window = get_window();
  if (!window || gdk_window_get_toplevel(press.window) != window->gobj()) return false;
  return EatsActivatingPress(MouseButtonOf(press.button), is_active());
}

bool TForm1::OwnEvent(GdkWindow* event_window, Gtk::Widget& control) {
  // Presses on the captions and other controls reach the window too: only its own count.
  return &control != this || event_window == get_window()->gobj();
}

Gtk::Widget* TForm1::DragControlAt(int x, int y) {
  if (!ReadRegionData(region_).Contains(x, y)) return nullptr;
  Gtk::Widget* control = Canvas.ControlAt(x, y);
  if (!control) return this;  // the window's own background
  const auto controls = DragControls();
  return std::ranges::find(controls, control) != controls.end() ? control : nullptr;
}

std::array<Gtk::Widget*, 7> TForm1::DragControls() {
  return {this, &BgrImg, &Screen1Img, &Screen2Img, &Screen3Img, &TitleLabel, &HTMLTitle};
}

TForm1::MousePoint TForm1::Recipient(Gtk::Widget& control, double x, double y) {
  int left = 0, top = 0;
  control.translate_coordinates(*this, 0, 0, left, top);
  const int window_x = left + static_cast<int>(x);
  const int window_y = top + static_cast<int>(y);
  MousePoint point{&control, static_cast<int>(x), static_cast<int>(y), window_x, window_y};
  // The moves and the release of a button that does not capture go to the control under the
  // pointer.
  if (drag_button_ && *drag_button_ != MouseButton::kLeft) {
    point.control = DragControlAt(window_x, window_y);
    if (point.control) {
      point.control->translate_coordinates(*this, 0, 0, left, top);
      point.x = window_x - left;
      point.y = window_y - top;
    }
  }
  return point;
}

bool TForm1::FormMouseDown(GdkEventButton* event, Gtk::Widget& control) {
  if (event->type != GDK_BUTTON_PRESS || !OwnEvent(event->window, control)) return false;
  drag_button_ = MouseButtonOf(event->button);
  Drag.MouseDown(static_cast<int>(event->x), static_cast<int>(event->y));
  return true;
}

bool TForm1::FormMouseMove(GdkEventMotion* event, Gtk::Widget& control) {
  if (!OwnEvent(event->window, control)) return false;
  const MousePoint point = Recipient(control, event->x, event->y);
  if (!point.control) return true;
  // Where the window was when the event happened, not where the last move request put it.
  const WindowPosition window{static_cast<int>(event->x_root) - point.window_x,
                              static_cast<int>(event->y_root) - point.window_y};
  if (const auto to = Drag.MouseMove(point.x, point.y, window)) move(to->left, to->top);
  return true;
}

bool TForm1::FormMouseUp(GdkEventButton* event, Gtk::Widget& control) {
  if (!OwnEvent(event->window, control)) return false;
  if (Recipient(control, event->x, event->y).control) Drag.MouseUp();
  drag_button_.reset();
  return true;
}

}  // namespace velmora::shell
