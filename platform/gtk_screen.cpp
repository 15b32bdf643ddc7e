#include "platform/gtk_screen.h"

#include <gtkmm.h>

namespace velmora {

int GtkScreen::PrimaryWidth() const {
  auto display = Gdk::Display::get_default();
  if (!display) return 0;
  auto monitor = display->get_primary_monitor();
  // X servers without a marked primary output (Xvfb among them) report none: take the first.
  if (!monitor) monitor = display->get_monitor(0);
  if (!monitor) return 0;
  Gdk::Rectangle geometry;
  monitor->get_geometry(geometry);
  return geometry.get_width();
}

}  // namespace velmora
