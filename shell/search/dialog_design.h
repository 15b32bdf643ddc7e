// What the shell's two dialogs share: the design's look (fixed size, dialog frame, the design's
// small font) and the design's placement.
#pragma once

#include <optional>
#include <utility>

namespace Gtk {
class Window;
}

namespace velmora::shell {

// A dialog frame with a close box only, not resizable, its client area of the given size, in
// the design's font ("MS Sans Serif" 8 pt, or its nearest match) with buttons that fit it.
void ApplyDialogDesign(Gtk::Window& dialog, int width, int height);

// Centred over the owner the first time (a negative left or top becomes 0); afterwards where it
// was last closed.
class DialogPlacement {
 public:
  void BeforeShow(Gtk::Window& dialog, Gtk::Window& owner, int width, int height);
  void BeforeHide(Gtk::Window& dialog);

 private:
  std::optional<std::pair<int, int>> last_;
};

}  // namespace velmora::shell
