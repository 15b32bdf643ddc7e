// The window manager's ping: a window whose program runs its event loop sends it back at once.
#pragma once

#include <chrono>
#include <string>

namespace velmora::e2e {

// Whether the program behind `window` (an X window id in decimal) on the display answers the ping
// within `limit`.
bool WindowAnswersPing(const std::string& display_name, const std::string& window,
                       std::chrono::milliseconds limit);

}  // namespace velmora::e2e
