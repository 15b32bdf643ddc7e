// The disc shell. Until its skinned window lands: a window of the designed size showing the
// shell folder's start page.
#include <gtkmm.h>

#include "browser/webkit_browser.h"
#include "platform/native_paths.h"

int main(int argc, char* argv[]) {
  auto app = Gtk::Application::create(argc, argv, "", Gio::APPLICATION_NON_UNIQUE);
  const velmora::NativePaths paths = velmora::NativePaths::ForRunningProgram();

  Gtk::Window window;
  window.set_title("Velmora");
  window.set_default_size(578, 480);
  window.set_position(Gtk::WIN_POS_CENTER);

  velmora::WebkitBrowser browser(paths);
  window.add(browser.Widget());
  window.show_all();
  try {
    browser.Navigate(paths.ProgramFolder() + "Orvanti\\index.htm");
  } catch (const velmora::BrowserError&) {
    // The pane stays empty, as for a missing start page.
  }
  return app->run(window);
}
