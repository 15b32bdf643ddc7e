// `start`, the reference viewer: checks its prerequisites, then runs its window until it closes.
// The command line is not read, and every way through ends with exit code 0.
#include <gtkmm.h>

#include <iostream>

#include "browser/webkit_browser.h"
#include "platform/file_registry_store.h"
#include "platform/gtk_message_boxes.h"
#include "platform/gtk_screen.h"
#include "platform/native_paths.h"
#include "platform/posix_process_launcher.h"
#include "viewer/main_window.h"
#include "viewer/prerequisites.h"

int main() {
  using namespace velmora;
  if (!gtk_init_check(nullptr, nullptr)) {
    std::cerr << "start: cannot open the display\n";
    return 1;
  }
  Gtk::Main::init_gtkmm_internals();
  const NativePaths paths = NativePaths::ForRunningProgram();

  GtkMessageBoxes boxes;
  {
    FileRegistryStore registry = FileRegistryStore::FromEnvironment();
    PosixProcessLauncher launcher(paths);
    if (viewer::CheckPrerequisites(registry, boxes, launcher) == viewer::StartDecision::kEnd) {
      return 0;
    }
  }

  // A plain main loop: an application object would first look for the session bus.
  GtkScreen screen;
  viewer::TForm1 form(
      {paths, boxes, screen, [&paths] { return std::make_unique<WebkitBrowser>(paths); }});
  boxes.SetParent(&form);
  form.signal_hide().connect([] { gtk_main_quit(); });
  form.show();
  gtk_main();
  return 0;
}
