// The pictures the shell draws its window from: the background and the three screenshots.
#pragma once

#include "tools/demo_disc/canvas.h"

namespace velmora::demo {

inline constexpr int kScreenshotWidth = 121;
inline constexpr int kScreenshotHeight = 102;

// number 1 to 3: a landscape, a night sky, a board of tiles.
Picture ScreenshotPicture(int number);

// 578 x 480 with 8 bits per pixel. The body is painted exactly where the window's outline
// (either layout) lets it show; the rest is black.
IndexedPicture BackgroundPicture();

}  // namespace velmora::demo
