// Start-up time of the shell: from starting `orvanti` on the demo disc to its skinned window
// mapped on the screen, timed by the X server's map notification. The start page follows when
// the browser engine is ready and is not part of this figure. Prints the median and the slowest
// of nine starts, beside the same for a bare GTK window of the same size started by this program
// itself (`--bare`), which shows what the machine allows. Needs a display (xvfb-run -a).
#include <X11/Xlib.h>
#include <gtk/gtk.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <vector>

#include "bench/window_start_timer.h"
#include "platform/isolated_desktop.h"
#include "tools/demo_disc/demo_disc.h"

namespace {

namespace fs = std::filesystem;

constexpr char kBareFlag[] = "--bare";

int RunBareWindow() {
  gtk_init(nullptr, nullptr);
  GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  gtk_window_set_default_size(GTK_WINDOW(window), 583, 485);
  gtk_widget_show(window);
  gtk_main();
  return 0;
}

// Prints the median and the slowest of the measured starts.
void Measure(Display* display, const char* what, const std::string& program,
             const std::vector<std::string>& args, const fs::path& folder) {
  const velmora::bench::StartSummary summary =
      velmora::bench::MeasureStarts(display, program, args, folder);
  std::printf(
      "%s: median %.0f ms, slowest %.0f ms; processor time until then: median %.0f ms "
      "(%d starts)\n",
      what, summary.median_wall_ms, summary.slowest_wall_ms, summary.median_cpu_ms, summary.starts);
}

}  // namespace

int main(int argc, char* argv[]) {
  if (argc > 1 && std::strcmp(argv[1], kBareFlag) == 0) return RunBareWindow();
  Display* display = velmora::bench::OpenDisplayWatchingMaps();
  const fs::path root = fs::temp_directory_path() / ("shell-startup-" + std::to_string(getpid()));
  velmora::IsolateDesktopFolders(root);
  velmora::demo::GenerateDemoDisc(root / "disc", VELMORA_PROGRAMS);

  const fs::path disc = root / "disc";
  Measure(display, "shell start to window mapped", (disc / "orvanti").string(), {}, disc);
  Measure(display, "bare GTK window, for comparison", fs::read_symlink("/proc/self/exe"),
          {kBareFlag}, disc);
  XCloseDisplay(display);
  fs::remove_all(root);
  return 0;
}
