#include "platform/gtk_screen.h"

#include <gtk/gtk.h>

namespace velmora {

int GtkScreen::PrimaryWidth() const {
  GdkDisplay* display = gdk_display_get_default();
  if (!display) return 0;
  GdkMonitor* monitor = gdk_display_get_primary_monitor(display);
  // X servers without a marked primary output (Xvfb among them) report none: take the first.
  if (!monitor) monitor = gdk_display_get_monitor(display, 0);
  if (!monitor) return 0;
  GdkRectangle geometry;
  gdk_monitor_get_geometry(monitor, &geometry);
  return geometry.width;
}

}  // namespace velmora
