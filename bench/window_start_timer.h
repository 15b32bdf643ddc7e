// Times a program from its start to the first window it maps, by the X server's map notification,
// so that what the program does after showing its window (the browser engine) does not count.
#pragma once

#include <X11/Xlib.h>

#include <filesystem>
#include <string>
#include <vector>

namespace velmora::bench {

struct StartTimes {
  double wall_ms = 0;
  double cpu_ms =
      0;  // the program's own processor time until then: what a busy machine cannot hide
};

// The default display, told to report every window mapped on its screen. Without a display the
// benchmark ends here with a message.
Display* OpenDisplayWatchingMaps();

// display: from OpenDisplayWatchingMaps(). The program runs in `folder` with `args` and is ended
// once its window is up.
StartTimes TimeFirstMap(Display* display, const std::string& program,
                        const std::vector<std::string>& args, const std::filesystem::path& folder);

struct StartSummary {
  double median_wall_ms = 0;
  double slowest_wall_ms = 0;
  double median_cpu_ms = 0;
  int starts = 0;
};

// One start to warm the caches, then `starts` measured ones.
StartSummary MeasureStarts(Display* display, const std::string& program,
                           const std::vector<std::string>& args,
                           const std::filesystem::path& folder, int starts = 9);

}  // namespace velmora::bench
