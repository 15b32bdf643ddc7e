// Size of the user's screen (the width of the primary monitor, as GetSystemMetrics gives it).
#pragma once

namespace velmora {

class Screen {
 public:
  virtual ~Screen() = default;
  virtual int PrimaryWidth() const = 0;
};

}  // namespace velmora
