/*
 * Starts a program with posix_spawn in a given folder, then waits on an X connection for the first
 * MapNotify. The connection comes from OpenDisplayWatchingMaps, which subscribes to the root
 * window's substructure events; without that subscription no MapNotify arrives and the wait would
 * never end. TimeFirstMap takes the wall time from spawn to map and reads the child's user plus
 * system CPU time from /proc, then ends the child with SIGTERM. MeasureStarts repeats this after
 * one unrecorded warm-up run and reduces the samples to medians and the slowest wall time.
 */
#include "bench/window_start_timer.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>

extern char** environ;

namespace velmora::bench {
namespace {

// Processor time (user and system) a running process has used so far.
double CpuMilliseconds(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
  // The command name in field 2 may itself hold spaces or parentheses, so parsing starts two
  // characters past the last ')', at field 3, which is why the counter starts at 3.
  std::istringstream fields(text.substr(text.rfind(')') + 2));
  std::string field;
  unsigned long long user = 0, system = 0;
  // Fields 14 and 15 are user and system time in clock ticks; for example 30 + 12 ticks at 100
  // ticks per second give 420 ms.
  for (int i = 3; fields >> field; ++i) {
    if (i == 14) user = std::stoull(field);
    if (i == 15) {
      system = std::stoull(field);
      break;
    }
  }
  return 1000.0 * static_cast<double>(user + system) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  // This takes the upper middle element: for 4 values it returns index 2, not the mean of the two
  // middle ones. Callers must pass at least one value.
  return values[values.size() / 2];
}

}  // namespace

Display* OpenDisplayWatchingMaps() {
  Display* display = XOpenDisplay(nullptr);
  if (!display) {
    std::fprintf(stderr, "no display: run under xvfb-run -a\n");
    std::exit(1);
  }
  XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
  return display;
}

StartTimes TimeFirstMap(Display* display, const std::string& program,
                        const std::vector<std::string>& args, const std::filesystem::path& folder) {
  std::vector<char*> argv{const_cast<char*>(program.c_str())};
  for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
  // Passing True discards the queued events, so a MapNotify left over from an earlier child cannot
  // end this wait.
  XSync(display, True);  // forget the events of earlier runs
  pid_t child = 0;
  // The clock starts before the spawn, so process creation counts toward the wall time.
  const auto start = std::chrono::steady_clock::now();
  if (posix_spawn(&child, program.c_str(), &actions, nullptr, argv.data(), environ) != 0) {
    std::fprintf(stderr, "cannot start %s\n", program.c_str());
    std::exit(1);
  }
  posix_spawn_file_actions_destroy(&actions);
  XEvent event;
  // Blocks until a MapNotify arrives; other events such as CreateNotify are read and dropped.
  do {
    XNextEvent(display, &event);
  } while (event.type != MapNotify);
  const auto mapped = std::chrono::steady_clock::now();
  // The CPU time is read before the kill, while the child's /proc entry still exists.
  const double cpu = CpuMilliseconds(child);
  kill(child, SIGTERM);
  // Reaping the child removes it before the next start and keeps it from lingering as a zombie.
  waitpid(child, nullptr, 0);
  return {std::chrono::duration<double, std::milli>(mapped - start).count(), cpu};
}

StartSummary MeasureStarts(Display* display, const std::string& program,
                           const std::vector<std::string>& args,
                           const std::filesystem::path& folder, int starts) {
  // The warm-up result is thrown away.
  TimeFirstMap(display, program, args, folder);
  std::vector<double> wall, cpu;
  for (int run = 0; run < starts; ++run) {
    const StartTimes times = TimeFirstMap(display, program, args, folder);
    wall.push_back(times.wall_ms);
    cpu.push_back(times.cpu_ms);
  }
  // With starts of 0 the vectors are empty, so starts must be at least 1.
  return {Median(wall), *std::max_element(wall.begin(), wall.end()), Median(cpu), starts};
}

}  // namespace velmora::bench
