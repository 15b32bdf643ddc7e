// The skin of the main window: its outline and layout, the lit buttons, dragging the window,
// minimise and close, and the right-button press on the inactive window.
#include <cairomm/region.h>

#include "shell/main_window.h"
#include "shell/window_regions.h"

namespace velmora::shell {
// Each picture button gets both motion and enter handlers that call ButtonImageMouseMove; then the
// timer, the minimise and close buttons and the drag handlers are wired. The lambdas hold each
// button by reference, so every button must outlive its connections.
void TForm1::ConnectSkinEvents() {
  for (int id = 0; id < kImageButtonCount; ++id) {
    ImageButton& button = ButtonOf(static_cast<ImageButtonId>(id));
    // A pointer that jumps onto a button may bring an enter event and no move.
    button.add_events(Gdk::POINTER_MOTION_MASK | Gdk::ENTER_NOTIFY_MASK);
    button.signal_motion_notify_event().connect([this, &button](GdkEventMotion*) {
      ButtonImageMouseMove(button);
      // Returning false lets GTK pass the event on to any other handler, so lighting a button does
      // not consume it.
      return false;
    });
    button.signal_enter_notify_event().connect([this, &button](GdkEventCrossing*) {
      ButtonImageMouseMove(button);
      return false;
    });
  }
  Timer1.OnTimer([this] { Timer1Timer(); });
  MinImg.signal_clicked().connect([this] { MinImgClick(); });
  CloseImg.signal_clicked().connect([this] { CloseImgClick(); });
  ConnectDragEvents();
}

void TForm1::SetSSVisibility(bool show_screens) {
  // LayoutFor also reads ShowHTMLTitles, so that field must be set before this call, as FormCreate
  // does.
  const ScreenLayout layout = LayoutFor(show_screens, ShowHTMLTitles);
  SetFormRgn(layout.region);
  Canvas.SetBounds(Panel8, layout.Panel8);
  for (Gtk::Widget* control : std::initializer_list<Gtk::Widget*>{
           &Screen1Img, &Screen2Img, &Screen3Img, &Shape2, &Shape3, &Shape4}) {
    control->set_visible(layout.screens_visible);
  }
  Canvas.SetBounds(Shape1, layout.Shape1);
  // Panel9 and Panel10 keep the design's left, width and height and take only their top from the
  // layout.
  Canvas.SetBounds(
      Panel9, {design::Panel9.left, layout.Panel9Top, design::Panel9.width, design::Panel9.height});
  Canvas.SetBounds(Panel10, {design::Panel10.left, layout.Panel10Top, design::Panel10.width,
                             design::Panel10.height});
  HTMLTitle.set_visible(layout.html_title_visible);
}

// A block that fails to parse leaves the previous shape and region_ untouched. region_ keeps the
// span, which is a view, so the caller's bytes must stay alive while it is used.
void TForm1::SetFormRgn(std::span<const std::uint8_t> block) {
  const RegionData data = ReadRegionData(block);
  if (data.error != RegionError::kNone) return;
  region_ = block;
  auto shape = Cairo::Region::create();
  for (const RegionRect& rect : data.rects) {
    // Right and bottom are edges, not last pixels: a rect of 10,20,110,70 becomes a 100 by 50
    // rectangle at (10,20).
    shape->do_union({rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top});
  }
  // GTK keeps the shape and gives it to the window whenever that exists on the screen.
  shape_combine_region(shape);
}

void TForm1::SetLightOn(ImageButton& button) { hover_.SetLightOn(button.Id()); }

void TForm1::SetLightOff() { hover_.SetLightOff(); }

void TForm1::ButtonImageMouseMove(ImageButton& button) { SetLightOn(button); }

// hover_ gets the lit button's screen rectangle and the pointer only while a button is lit, and
// decides from them whether the light goes out.
void TForm1::Timer1Timer() {
  ImageButton* lit = LitButton();
  if (lit) hover_.TimerTick(ScreenRectOf(*lit), PointerPosition());
}

// The result is the widget's origin in window coordinates plus the window's screen origin, with
// right and bottom one past the last pixel. Before the window exists, the result stays in window
// coordinates.
ScreenRect TForm1::ScreenRectOf(Gtk::Widget& control) {
  int left = 0, top = 0;
  control.translate_coordinates(*this, 0, 0, left, top);
  if (auto window = get_window()) {
    int origin_x = 0, origin_y = 0;
    window->get_origin(origin_x, origin_y);
    left += origin_x;
    top += origin_y;
  }
  return {left, top, left + control.get_allocated_width(), top + control.get_allocated_height()};
}

ScreenPoint TForm1::PointerPosition() {
  // A pointer service, when one is given, takes precedence over the default seat's pointer device.
  if (services_.pointer_position) return services_.pointer_position();
  ScreenPoint point;
  auto pointer = get_display()->get_default_seat()->get_pointer();
  pointer->get_position(point.x, point.y);
  return point;
}

void TForm1::MinImgClick() { iconify(); }

void TForm1::CloseImgClick() { close(); }

}  // namespace velmora::shell
