// Start-up time of the viewer: from starting `start` on the demo disc, with its prerequisites
// registered, to its main window mapped on the screen, timed by the X server's map
// notification. The introduction page follows when the browser engine is ready and is not part
// of this figure. Prints the median and the slowest of nine starts. Needs a display
// (xvfb-run -a).
#include <X11/Xlib.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "platform/file_registry_store.h"
#include "platform/isolated_desktop.h"
#include "tools/demo_disc/demo_disc.h"
#include "viewer/prerequisites.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kRuns = 9;

void RegisterPrerequisites() {
  velmora::FileRegistryStore registry = velmora::FileRegistryStore::FromEnvironment();
  using velmora::RegistryRoot;
  using velmora::RegistryValue;
  registry.WriteValue(RegistryRoot::kLocalMachine, velmora::viewer::kFlashKey, "version",
                      RegistryValue::FromText("10,0,45,2"));
  registry.WriteValue(RegistryRoot::kLocalMachine, velmora::viewer::kInternetExplorerKey, "version",
                      RegistryValue::FromText("6.0.2900.2180"));
}

struct StartTimes {
  double wall_ms;
  double cpu_ms;  // the viewer's own processor time until then: what a busy machine cannot hide
};

// Processor time (user and system) a running process has used so far.
double CpuMilliseconds(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
  std::istringstream fields(text.substr(text.rfind(')') + 2));
  std::string field;
  unsigned long long user = 0, system = 0;
  for (int i = 3; fields >> field; ++i) {
    if (i == 14) user = std::stoull(field);
    if (i == 15) {
      system = std::stoull(field);
      break;
    }
  }
  return 1000.0 * static_cast<double>(user + system) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

// From spawning the viewer to the first window it maps.
StartTimes TimeOneStart(Display* display, const fs::path& disc) {
  const std::string program = (disc / "start").string();
  char* argv[] = {const_cast<char*>(program.c_str()), nullptr};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addchdir_np(&actions, disc.c_str());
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
  const double cpu = CpuMilliseconds(child);
  kill(child, SIGTERM);
  waitpid(child, nullptr, 0);
  return {std::chrono::duration<double, std::milli>(mapped - start).count(), cpu};
}

}  // namespace

int main() {
  const fs::path root = fs::temp_directory_path() / ("viewer-startup-" + std::to_string(getpid()));
  velmora::IsolateDesktopFolders(root);
  fs::create_directories(root / "etc" / "velmora");
  RegisterPrerequisites();
  velmora::demo::GenerateDemoDisc(root / "disc", VELMORA_PROGRAMS);

  Display* display = XOpenDisplay(nullptr);
  if (!display) {
    std::fprintf(stderr, "no display: run under xvfb-run -a\n");
    return 1;
  }
  XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
  TimeOneStart(display, root / "disc");  // warms the file cache
  std::vector<double> wall, cpu;
  for (int run = 0; run < kRuns; ++run) {
    const StartTimes times = TimeOneStart(display, root / "disc");
    wall.push_back(times.wall_ms);
    cpu.push_back(times.cpu_ms);
  }
  std::sort(wall.begin(), wall.end());
  std::sort(cpu.begin(), cpu.end());
  std::printf(
      "viewer start to window mapped: median %.0f ms, slowest %.0f ms; processor time until "
      "then: median %.0f ms (%d starts)\n",
      wall[kRuns / 2], wall.back(), cpu[kRuns / 2], kRuns);
  XCloseDisplay(display);
  fs::remove_all(root);
  return 0;
}
