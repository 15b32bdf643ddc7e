// The reference viewer. Until its own window lands: a window of the designed size, titled from
// the content package, showing the book's introduction.
#include <gtkmm.h>

#include "common/cp1251.h"
#include "common/profile.h"
#include "browser/webkit_browser.h"
#include "platform/native_paths.h"

int main(int argc, char* argv[]) {
  auto app = Gtk::Application::create(argc, argv, "", Gio::APPLICATION_NON_UNIQUE);
  const velmora::NativePaths paths = velmora::NativePaths::ForRunningProgram();
  const std::string& folder = paths.ProgramFolder();

  Gtk::Window window;
  window.set_default_size(983, 696);
  window.set_position(Gtk::WIN_POS_CENTER);
  const auto config =
      velmora::ProfileFile::Load(paths.ToNative(folder + "data\\shared\\config.ini"));
  window.set_title(velmora::Cp1251ToUtf8(config.ReadString("information", "value", "")));

  velmora::WebkitBrowser browser(paths);
  window.add(browser.Widget());
  window.show_all();
  try {
    browser.Navigate(folder + "data\\shared\\intro.html");
  } catch (const velmora::BrowserError&) {
    // The window stays empty, as for a missing introduction.
  }
  return app->run(window);
}
