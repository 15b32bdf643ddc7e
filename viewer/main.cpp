// The reference viewer; its window fills in as the content package comes to it.
#include <gtkmm.h>

int main(int argc, char* argv[]) {
  auto app = Gtk::Application::create(argc, argv, "", Gio::APPLICATION_NON_UNIQUE);
  Gtk::Window window;
  window.set_default_size(983, 696);
  window.set_position(Gtk::WIN_POS_CENTER);
  return app->run(window);
}
