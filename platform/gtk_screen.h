#pragma once

#include "platform/screen.h"

namespace velmora {

// The primary monitor of the default display; GTK must be initialised.
class GtkScreen : public Screen {
 public:
  int PrimaryWidth() const override;
};

}  // namespace velmora
