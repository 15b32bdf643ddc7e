// The disc shell; its skinned window fills in as its settings and pictures come to it.
#include <gtkmm.h>

int main(int argc, char* argv[]) {
  auto app = Gtk::Application::create(argc, argv, "", Gio::APPLICATION_NON_UNIQUE);
  Gtk::Window window;
  window.set_title("Velmora");
  window.set_default_size(578, 480);
  window.set_position(Gtk::WIN_POS_CENTER);
  return app->run(window);
}
