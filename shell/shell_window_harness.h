// For window tests of the shell: a disc folder holding the demo disc's shell files, the test
// doubles the main window takes, and the window itself. Call PrepareWindowTests() first.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "browser/recording_browser.h"
#include "platform/fixed_folder_listing.h"
#include "platform/fixed_screen.h"
#include "platform/memory_registry_store.h"
#include "platform/recording_document_opener.h"
#include "platform/recording_process_launcher.h"
#include "platform/scripted_message_boxes.h"
#include "shell/main_window.h"
#include "tools/demo_disc/disc_tree.h"
#include "tools/demo_disc/shell_folder.h"

namespace velmora::shell {

class ShellWindowHarness {
 public:
  ShellWindowHarness() {
    static int serial = 0;
    disc_ = std::filesystem::temp_directory_path() /
            ("shell-window-" + std::to_string(getpid()) + "-" + std::to_string(++serial));
    demo::DiscTree tree;
    demo::AddShellFiles(tree);
    tree.WriteTo(disc_);
  }
  ~ShellWindowHarness() {
    form_.reset();
    std::error_code ignored;
    std::filesystem::remove_all(disc_, ignored);
  }

  const std::filesystem::path& Disc() const { return disc_; }
  // The program folder in the window's Windows form.
  std::string Folder() const { return NativePaths(disc_).ProgramFolder(); }

  // path: native, relative to the disc.
  void WriteFile(const std::string& path, const std::string& bytes) const {
    std::ofstream(disc_ / path, std::ios::binary | std::ios::trunc) << bytes;
  }
  void RemoveFile(const std::string& path) const { std::filesystem::remove(disc_ / path); }

  // Creates the window, which runs its start-up sequence.
  TForm1& CreateForm() {
    form_ = std::make_unique<TForm1>(ShellServices{.registry = registry,
                                                   .message_boxes = message_boxes,
                                                   .launcher = launcher,
                                                   .documents = documents,
                                                   .folders = folders,
                                                   .screen = screen,
                                                   .browser_factory =
                                                       [this] {
                                                         auto made =
                                                             std::make_unique<RecordingBrowser>();
                                                         browser = made.get();
                                                         return made;
                                                       },
                                                   .paths = NativePaths(disc_),
                                                   .pointer_position = [this] { return pointer; }});
    return *form_;
  }

  MemoryRegistryStore registry;
  ScriptedMessageBoxes message_boxes;
  RecordingProcessLauncher launcher;
  RecordingDocumentOpener documents;
  FixedFolderListing folders;
  FixedScreen screen{1280};
  RecordingBrowser* browser = nullptr;  // the window's, once it exists
  ScreenPoint pointer;                  // where the hover timer finds the pointer

 private:
  std::filesystem::path disc_;
  std::unique_ptr<TForm1> form_;
};

}  // namespace velmora::shell
