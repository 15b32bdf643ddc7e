// Test double: a screen of the width the test chooses.
#pragma once

#include "platform/screen.h"

namespace velmora {

class FixedScreen : public Screen {
 public:
  explicit FixedScreen(int width) : width_(width) {}
  int PrimaryWidth() const override { return width_; }

 private:
  int width_;
};

}  // namespace velmora
