/*
 * Implements the thin GTK controls of the shell window. DesignCanvas keeps each placed widget with
 * its designed bounds, in placement order, and uses that list for allocation, moves and hit tests,
 * ignoring the sizes that widgets request. The label, shape and panel controls style themselves
 * through OwnStyle, which gives a widget one CSS provider and reloads its text on each later call.
 * ImageButton strips the button's frame and puts a hand pointer on its input window once realized.
 * DesignTimer wraps a Glib timeout connection that exists only while the timer is enabled.
 */
#include "shell/design_controls.h"

#include <cstdio>

#include "common/cp1251.h"
#include "common/shown_text.h"

namespace velmora::shell {
namespace {

// Writes a colour as CSS text; red 255, green 128, blue 0 becomes "rgb(255,128,0)", well within 32
// bytes.
std::string Css(Colour colour) {
  char text[32];
  std::snprintf(text, sizeof text, "rgb(%d,%d,%d)", colour.r, colour.g, colour.b);
  return text;
}

}  // namespace

void DesignCanvas::Place(Gtk::Widget& control, const Bounds& bounds) {
  put(control, bounds.left, bounds.top);
  // The entry order is the stacking order that ControlAt walks backwards.
  bounds_.emplace_back(&control, bounds);
}

void DesignCanvas::SetBounds(Gtk::Widget& control, const Bounds& bounds) {
  for (auto& [widget, place] : bounds_) {
    if (widget == &control) place = bounds;
  }
  move(control, bounds.left, bounds.top);
  // move alone changes only the position; the resize request makes on_size_allocate run again with
  // the new width and height.
  queue_resize();
}

Bounds DesignCanvas::BoundsOf(const Gtk::Widget& control) const {
  for (const auto& [widget, place] : bounds_) {
    if (widget == &control) return place;
  }
  // A control that was never placed yields default bounds.
  return {};
}

Gtk::Widget* DesignCanvas::ControlAt(int x, int y) const {
  // Walks from the last placed control, so the one on top wins where controls overlap. The right
  // and bottom edges are exclusive: left 10 and width 5 cover x from 10 to 14.
  for (auto place = bounds_.rbegin(); place != bounds_.rend(); ++place) {
    const auto& [widget, bounds] = *place;
    if (widget->get_visible() && x >= bounds.left && x < bounds.left + bounds.width &&
        y >= bounds.top && y < bounds.top + bounds.height) {
      return widget;
    }
  }
  return nullptr;
}

// Replaces the allocation of Gtk::Fixed, which would use each child's requested size, with the
// designed bounds offset by the canvas's own position.
void DesignCanvas::on_size_allocate(Gtk::Allocation& allocation) {
  set_allocation(allocation);
  for (const auto& [widget, place] : bounds_) {
    if (!widget->get_visible()) continue;
    Gtk::Requisition minimum, natural;
    widget->get_preferred_size(minimum, natural);  // GTK allocates only measured widgets
    Gtk::Allocation child(allocation.get_x() + place.left, allocation.get_y() + place.top,
                          place.width, place.height);
    widget->size_allocate(child);
  }
}

// Always asks for the design's client size, whatever the children want.
void DesignCanvas::get_preferred_width_vfunc(int& minimum, int& natural) const {
  minimum = natural = kClientWidth;
}

void DesignCanvas::get_preferred_height_vfunc(int& minimum, int& natural) const {
  minimum = natural = kClientHeight;
}

void OwnStyle::Apply(Gtk::Widget& widget, const std::string& css) {
  // The provider is added once, to the first widget given; later calls only reload its CSS, so
  // styles never pile up and the widget argument then has no effect.
  if (!provider_) {
    provider_ = Gtk::CssProvider::create();
    widget.get_style_context()->add_provider(provider_, GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
  }
  provider_->load_from_data(css);
}

PictureControl::PictureControl() {
  // Draws no background of its own, so whatever lies behind shows through around the picture.
  set_visible_window(false);
  // Start alignment pins the picture to the top-left corner instead of centring it in a larger
  // control.
  image_.set_halign(Gtk::ALIGN_START);
  image_.set_valign(Gtk::ALIGN_START);
  add(image_);
}

void PictureControl::SetPicture(const Glib::RefPtr<Gdk::Pixbuf>& picture) { image_.set(picture); }

LabelControl::LabelControl(Align align, bool word_wrap) {
  set_visible_window(false);
  label_.set_xalign(align == Align::kCentre ? 0.5f : 0.0f);
  label_.set_yalign(0.5f);
  label_.set_justify(align == Align::kCentre ? Gtk::JUSTIFY_CENTER : Gtk::JUSTIFY_LEFT);
  label_.set_line_wrap(word_wrap);
  label_.set_line_wrap_mode(Pango::WRAP_WORD);
  add(label_);
}

void LabelControl::SetCaption(std::string_view cp1251) {
  caption_ = cp1251;
  // The raw Windows-1251 text is kept for Caption, while the label shows it cut by CutLongLines
  // and converted to UTF-8.
  label_.set_text(Cp1251ToUtf8(CutLongLines(cp1251)));
}

void LabelControl::SetFont(Colour colour, int size_points, bool italic) {
  // The style goes on the inner label, which draws the text; weight and family are fixed, and only
  // colour, size and slant vary.
  style_.Apply(label_, "label { font-family: Arial; font-weight: bold; font-style: " +
                           std::string(italic ? "italic" : "normal") + "; font-size: " +
                           std::to_string(size_points) + "pt; color: " + Css(colour) + "; }");
}

ShapeControl::ShapeControl(Colour colour, int outline_width) {
  set_visible_window(false);
  add(box_);
  // A positive outline width draws only a border of that width; zero or less fills the whole box
  // with the colour.
  style_.Apply(box_, outline_width > 0 ? "box { border: " + std::to_string(outline_width) +
                                             "px solid " + Css(colour) + "; }"
                                       : "box { background-color: " + Css(colour) + "; }");
}

PanelControl::PanelControl(Colour colour) {
  // The universal selector matches the panel whatever its CSS node is called.
  style_.Apply(*this, "* { background-color: " + Css(colour) + "; border: none; }");
}

void PanelControl::Hold(Gtk::Widget& child, bool fill) {
  // Without fill, start alignment keeps the child at its own size in the top-left corner; with
  // fill, the default alignment stretches it over the panel.
  if (!fill) {
    child.set_halign(Gtk::ALIGN_START);
    child.set_valign(Gtk::ALIGN_START);
  }
  add(child);
}

ImageButton::ImageButton(ImageButtonId id) : id_(id) {
  // Neither Tab nor a click moves keyboard focus to the button.
  set_can_focus(false);
  set_focus_on_click(false);
  set_relief(Gtk::RELIEF_NONE);
  auto style = Gtk::CssProvider::create();
  style->load_from_data(
      "button { padding: 0; margin: 0; border: none; border-radius: 0; background: none; "
      "box-shadow: none; outline: none; min-width: 0; min-height: 0; }");
  get_style_context()->add_provider(style, GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
  add(image_);
}

void ImageButton::SetPicture(const Glib::RefPtr<Gdk::Pixbuf>& picture) { image_.set(picture); }

void ImageButton::SetAccessibleName(const Glib::ustring& name) { get_accessible()->set_name(name); }

// The button takes its clicks through an input window of its own, which alone should show the
// hand pointer; GTK offers no call for it, so it is found among the parent's windows.
void ImageButton::on_realize() {
  // The base realize runs first, since the button's input window exists only after it.
  Gtk::Button::on_realize();
  GdkWindow* parent = gtk_widget_get_window(GTK_WIDGET(gobj()));
  auto hand = Gdk::Cursor::create(get_display(), "pointer");
  for (GList* child = gdk_window_peek_children(parent); child; child = child->next) {
    auto* window = static_cast<GdkWindow*>(child->data);
    gpointer owner = nullptr;
    gdk_window_get_user_data(window, &owner);
    if (owner == gobj()) gdk_window_set_cursor(window, hand->gobj());
  }
}

void DesignTimer::Start() {
  // Without this guard a second Start would add a second timeout, and each interval would tick
  // twice.
  if (Enabled()) return;
  tick_ = Glib::signal_timeout().connect(
      [this] {
        if (on_timer_) on_timer_();
        // Returning true keeps the timeout running until Stop disconnects it.
        return true;
      },
      interval_ms_);
}

// Disconnecting a connection that is not connected does nothing, so calling Stop on a stopped
// timer, and from the destructor, has no effect.
void DesignTimer::Stop() { tick_.disconnect(); }

}  // namespace velmora::shell
