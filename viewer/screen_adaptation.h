// The main window's size for small screens: only the width of the primary screen counts.
#pragma once

namespace velmora::viewer {

struct WindowSize {
  int width;
  int height;
  bool operator==(const WindowSize&) const = default;
};

inline constexpr WindowSize kDesignedSize{983, 696};

struct ScreenAdaptation {
  WindowSize size;
  bool advise_resolution;  // the resolution message comes before the window
};

inline ScreenAdaptation AdaptToScreen(int screen_width) {
  if (screen_width == 800) return {{750, 550}, true};
  if (screen_width == 640) return {{620, 460}, true};
  return {kDesignedSize, false};
}

}  // namespace velmora::viewer
