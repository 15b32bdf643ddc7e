// Start-up time of the browser: from starting a process to its first document complete, for a
// process that shows a window with the WebKit browser and sends it to a small local page.
// Without arguments it starts itself five times as such a process and prints the median.
// Needs a display (xvfb-run -a).
#include <gtkmm.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "browser/webkit_browser.h"
#include "platform/isolated_desktop.h"
#include "platform/native_paths.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kRuns = 5;
constexpr char kChildFlag[] = "--child";

// Shows the window, sends the browser to index.htm of `folder`, and writes one line to the
// standard output at the first document complete.
int RunChild(const fs::path& folder) {
  auto app = Gtk::Application::create("", Gio::APPLICATION_NON_UNIQUE);
  Gtk::Window window;
  window.set_default_size(800, 600);
  velmora::WebkitBrowser browser{velmora::NativePaths(folder)};
  window.add(browser.Widget());
  browser.OnDocumentComplete([&] {
    std::puts("complete");
    std::fflush(stdout);
    window.hide();
  });
  window.show_all();
  browser.Navigate(velmora::NativePaths(folder).ProgramFolder() + "index.htm");
  return app->run(window);
}

// Milliseconds from spawning a child to its line on the standard output.
double TimeOneStart(const char* self, const fs::path& folder) {
  int pipe_ends[2];
  if (pipe(pipe_ends) != 0) std::exit(1);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipe_ends[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, pipe_ends[0]);
  std::string folder_text = folder.string();
  char* argv[] = {const_cast<char*>(self), const_cast<char*>(kChildFlag), folder_text.data(),
                  nullptr};
  pid_t child = 0;
  const auto start = Clock::now();
  if (posix_spawn(&child, self, &actions, nullptr, argv, environ) != 0) std::exit(1);
  close(pipe_ends[1]);
  char buffer[64];
  const ssize_t got = read(pipe_ends[0], buffer, sizeof buffer);
  const auto end = Clock::now();
  close(pipe_ends[0]);
  int status = 0;
  waitpid(child, &status, 0);
  posix_spawn_file_actions_destroy(&actions);
  if (got <= 0) {
    std::fprintf(stderr, "the child ended without a document complete\n");
    std::exit(1);
  }
  return std::chrono::duration<double, std::milli>(end - start).count();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::string(argv[1]) == kChildFlag) return RunChild(argv[2]);

  const fs::path folder =
      fs::temp_directory_path() / ("velmora-browser-startup-" + std::to_string(getpid()));
  fs::create_directories(folder);
  velmora::IsolateDesktopFolders(folder);
  // A short page in Windows-1251 without a declared code page, as on the discs.
  std::ofstream(folder / "index.htm")
      << "<html><head><title>\xD1\xF2\xE0\xF0\xF2</title></head><body><p>\xC4\xEE\xE1\xF0\xEE "
         "\xEF\xEE\xE6\xE0\xEB\xEE\xE2\xE0\xF2\xFC</p></body></html>\n";

  const std::string self = fs::read_symlink("/proc/self/exe").string();
  std::vector<double> times;
  for (int i = 0; i < kRuns; ++i) times.push_back(TimeOneStart(self.c_str(), folder));
  fs::remove_all(folder);

  std::sort(times.begin(), times.end());
  std::printf("browser start-up, process start to first document complete (%d runs):\n", kRuns);
  std::printf("  median %.0f ms, min %.0f ms, max %.0f ms\n", times[kRuns / 2], times.front(),
              times.back());
  return 0;
}
