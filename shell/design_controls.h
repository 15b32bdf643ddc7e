// The kinds of control the shell window is built from, as thin GTK widgets: each keeps the look
// of the window design and leaves behaviour to the window.
#pragma once

#include <gtkmm.h>

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "shell/button_bitmaps.h"
#include "shell/window_design.h"

namespace velmora::shell {

// The client area: every control gets exactly its designed bounds, whatever size it would ask
// for, as controls of the design do.
class DesignCanvas : public Gtk::Fixed {
 public:
  // Adds the control on top of those added before.
  void Place(Gtk::Widget& control, const Bounds& bounds);
  void SetBounds(Gtk::Widget& control, const Bounds& bounds);
  Bounds BoundsOf(const Gtk::Widget& control) const;
  // The topmost visible control at a point of the canvas, or none.
  Gtk::Widget* ControlAt(int x, int y) const;

 protected:
  void on_size_allocate(Gtk::Allocation& allocation) override;
  void get_preferred_width_vfunc(int& minimum, int& natural) const override;
  void get_preferred_height_vfunc(int& minimum, int& natural) const override;

 private:
  std::vector<std::pair<Gtk::Widget*, Bounds>> bounds_;
};

// Gives a widget a style sheet of its own, which a later call replaces.
class OwnStyle {
 public:
  void Apply(Gtk::Widget& widget, const std::string& css);

 private:
  Glib::RefPtr<Gtk::CssProvider> provider_;
};

// A picture: shown from its top-left corner, clipped to the control, transparent where there is
// none. It has an input window of its own, so presses on it can be told from those next to it.
class PictureControl : public Gtk::EventBox {
 public:
  PictureControl();
  void SetPicture(const Glib::RefPtr<Gdk::Pixbuf>& picture);
  bool HasPicture() const { return static_cast<bool>(image_.get_pixbuf()); }

 private:
  Gtk::Image image_;
};

// A transparent label with its text centred vertically; texts are Windows-1251.
class LabelControl : public Gtk::EventBox {
 public:
  enum class Align { kLeft, kCentre };

  LabelControl(Align align, bool word_wrap);
  // A carriage return breaks the line.
  void SetCaption(std::string_view cp1251);
  const std::string& Caption() const { return caption_; }
  // Arial; size_points above 0.
  void SetFont(Colour colour, int size_points, bool italic);
  Gtk::Label& label() { return label_; }

 private:
  Gtk::Label label_;
  std::string caption_;
  OwnStyle style_;
};

// A rectangle of the design: filled, or only its outline of the given width.
class ShapeControl : public Gtk::EventBox {
 public:
  ShapeControl(Colour colour, int outline_width);

 private:
  Gtk::Box box_;
  OwnStyle style_;
};

// A coloured panel without bevel that holds one control at its top-left corner.
class PanelControl : public Gtk::EventBox {
 public:
  explicit PanelControl(Colour colour);
  // The child fills the panel.
  void Hold(Gtk::Widget& child, bool fill);

 private:
  OwnStyle style_;
};

// A picture that acts as a button: the hand pointer over it, clicks, an accessible name. It takes
// no keyboard focus, like the pictures of the design.
class ImageButton : public Gtk::Button {
 public:
  explicit ImageButton(ImageButtonId id);
  ImageButtonId Id() const { return id_; }
  int Tag() const { return TagOf(id_); }
  void SetPicture(const Glib::RefPtr<Gdk::Pixbuf>& picture);
  Glib::RefPtr<const Gdk::Pixbuf> Picture() const { return image_.get_pixbuf(); }
  // UTF-8, for screen readers.
  void SetAccessibleName(const Glib::ustring& name);

 protected:
  void on_realize() override;

 private:
  ImageButtonId id_;
  Gtk::Image image_;
};

// A timer of the design: ticks every interval while enabled.
class DesignTimer {
 public:
  explicit DesignTimer(int interval_ms) : interval_ms_(interval_ms) {}
  ~DesignTimer() { Stop(); }
  void OnTimer(std::function<void()> handler) { on_timer_ = std::move(handler); }
  void Start();
  void Stop();
  bool Enabled() const { return tick_.connected(); }

 private:
  int interval_ms_;
  std::function<void()> on_timer_;
  sigc::connection tick_;
};

}  // namespace velmora::shell
