// The disc shell `Orvanti`: one copy at a time, a skinned main window and its two dialogs.
#include <gtkmm.h>

#include <memory>

#include "browser/deferred_browser.h"
#include "browser/webkit_browser.h"
#include "platform/file_registry_store.h"
#include "platform/gio_document_opener.h"
#include "platform/gtk_message_boxes.h"
#include "platform/gtk_screen.h"
#include "platform/native_folder_listing.h"
#include "platform/native_paths.h"
#include "platform/posix_process_launcher.h"
#include "platform/single_instance.h"
#include "shell/main_window.h"
#include "shell/search/search_options_dialog.h"
#include "shell/search/search_results_dialog.h"

int main(int, char* argv[]) {
  using namespace velmora;
  // Held until the process ends. A copy already running keeps the field: this one leaves
  // quietly; a guard that cannot be set up lets the start go on.
  const SingleInstance guard("VelmoraShell");
  if (guard.Status() == InstanceStatus::kAlreadyExists) return 0;

  // The command line is ignored: only the program's own path counts.
  int argc = 1;
  char* program_only[] = {argv[0], nullptr};
  char** arguments = program_only;
  auto app = Gtk::Application::create(argc, arguments, "", Gio::APPLICATION_NON_UNIQUE);

  const NativePaths paths = NativePaths::ForRunningProgram();
  FileRegistryStore registry = FileRegistryStore::FromEnvironment();
  GtkMessageBoxes message_boxes;
  PosixProcessLauncher launcher(paths);
  GioDocumentOpener documents(paths);
  NativeFolderListing folders(paths);
  GtkScreen screen;

  shell::TForm1 Form1({.registry = registry,
                       .message_boxes = message_boxes,
                       .launcher = launcher,
                       .documents = documents,
                       .folders = folders,
                       .screen = screen,
                       // The window shows first; the engine follows.
                       .browser_factory =
                           [&paths] {
                             return std::make_unique<DeferredBrowser>(
                                 [&paths] { return std::make_unique<WebkitBrowser>(paths); });
                           },
                       .paths = paths,
                       .pointer_position = {}});
  message_boxes.SetParent(&Form1);
  // The two dialogs follow the main window, in this order, and live as long as it does.
  shell::TForm2 Form2(Form1, Form1.FindCaseSens);
  shell::TForm3 Form3(Form1, message_boxes,
                      [&Form1](const std::string& path) { Form1.GoPage(path); });
  Form1.AttachDialogs(Form2, Form3);

  // A button picture that cannot be loaded ends the run before the window shows.
  if (Form1.StartupFailed()) return 0;
  app->run(Form1);
  return 0;
}
