// Start-up time of the viewer: from starting `start` on the demo disc, with its prerequisites
// registered, to its main window mapped on the screen, timed by the X server's map
// notification. The introduction page follows when the browser engine is ready and is not part
// of this figure. Prints the median and the slowest of nine starts. Needs a display
// (xvfb-run -a).
#include <X11/Xlib.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "bench/window_start_timer.h"
#include "platform/file_registry_store.h"
#include "platform/isolated_desktop.h"
#include "tools/demo_disc/demo_disc.h"
#include "viewer/prerequisites.h"

namespace {

namespace fs = std::filesystem;

void RegisterPrerequisites() {
  velmora::FileRegistryStore registry = velmora::FileRegistryStore::FromEnvironment();
  using velmora::RegistryRoot;
  using velmora::RegistryValue;
  registry.WriteValue(RegistryRoot::kLocalMachine, velmora::viewer::kFlashKey, "version",
                      RegistryValue::FromText("10,0,45,2"));
  registry.WriteValue(RegistryRoot::kLocalMachine, velmora::viewer::kInternetExplorerKey, "version",
                      RegistryValue::FromText("6.0.2900.2180"));
}

}  // namespace

int main() {
  Display* display = velmora::bench::OpenDisplayWatchingMaps();
  const fs::path root = fs::temp_directory_path() / ("viewer-startup-" + std::to_string(getpid()));
  velmora::IsolateDesktopFolders(root);
  fs::create_directories(root / "etc" / "velmora");
  RegisterPrerequisites();
  velmora::demo::GenerateDemoDisc(root / "disc", VELMORA_PROGRAMS);

  const velmora::bench::StartSummary summary =
      velmora::bench::MeasureStarts(display, (root / "disc" / "start").string(), {}, root / "disc");
  std::printf(
      "viewer start to window mapped: median %.0f ms, slowest %.0f ms; processor time until "
      "then: median %.0f ms (%d starts)\n",
      summary.median_wall_ms, summary.slowest_wall_ms, summary.median_cpu_ms, summary.starts);
  XCloseDisplay(display);
  fs::remove_all(root);
  return 0;
}
