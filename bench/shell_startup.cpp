// Start-up time of the shell: from starting `orvanti` on the demo disc to its skinned window
// mapped on the screen, timed by the X server's map notification. The start page follows when
// the browser engine is ready and is not part of this figure. Prints the median and the slowest
// of nine starts, beside the same for a bare GTK window of the same size started by this program
// itself (`--bare`), which shows what the machine allows. Needs a display (xvfb-run -a).
#include <X11/Xlib.h>
#include <gtk/gtk.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <vector>

#include "platform/isolated_desktop.h"
#include "tools/demo_disc/demo_disc.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kRuns = 9;

constexpr char kBareFlag[] = "--bare";

int RunBareWindow() {
  gtk_init(nullptr, nullptr);
  GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  gtk_window_set_default_size(GTK_WINDOW(window), 583, 485);
  gtk_widget_show(window);
  gtk_main();
  return 0;
}

// Milliseconds from spawning the program to the first window it maps.
double TimeOneStart(Display* display, const std::string& program, const char* flag,
                    const fs::path& folder) {
  char* argv[] = {const_cast<char*>(program.c_str()), const_cast<char*>(flag), nullptr};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
  XSync(display, True);  // forget the events of earlier runs
  pid_t child = 0;
  const auto start = Clock::now();
  if (posix_spawn(&child, program.c_str(), &actions, nullptr, argv, environ) != 0) {
    std::fprintf(stderr, "cannot start %s\n", program.c_str());
    std::exit(1);
  }
  posix_spawn_file_actions_destroy(&actions);
  XEvent event;
  do {
    XNextEvent(display, &event);
  } while (event.type != MapNotify);
  const auto mapped = Clock::now();
  kill(child, SIGTERM);
  waitpid(child, nullptr, 0);
  return std::chrono::duration<double, std::milli>(mapped - start).count();
}

// Prints the median and the slowest of kRuns starts, after one start that warms the caches.
void Measure(Display* display, const char* what, const std::string& program, const char* flag,
             const fs::path& folder) {
  TimeOneStart(display, program, flag, folder);
  std::vector<double> times;
  for (int run = 0; run < kRuns; ++run) {
    times.push_back(TimeOneStart(display, program, flag, folder));
  }
  std::sort(times.begin(), times.end());
  std::printf("%s: median %.0f ms, slowest %.0f ms (%d starts)\n", what, times[kRuns / 2],
              times.back(), kRuns);
}

}  // namespace

int main(int argc, char* argv[]) {
  if (argc > 1 && std::strcmp(argv[1], kBareFlag) == 0) return RunBareWindow();
  const fs::path root = fs::temp_directory_path() / ("shell-startup-" + std::to_string(getpid()));
  velmora::IsolateDesktopFolders(root);
  velmora::demo::GenerateDemoDisc(root / "disc", VELMORA_PROGRAMS);

  Display* display = XOpenDisplay(nullptr);
  if (!display) {
    std::fprintf(stderr, "no display: run under xvfb-run -a\n");
    return 1;
  }
  XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
  const fs::path disc = root / "disc";
  Measure(display, "shell start to window mapped", (disc / "orvanti").string(), nullptr, disc);
  Measure(display, "bare GTK window, for comparison", fs::read_symlink("/proc/self/exe"), kBareFlag,
          disc);
  XCloseDisplay(display);
  fs::remove_all(root);
  return 0;
}
