#pragma once

#include "platform/message_boxes.h"

namespace Gtk {
class Window;
}

namespace velmora {

// Modal Gtk::MessageDialog boxes with the kind's icon and GTK's own button captions; GTK must be
// initialised.
class GtkMessageBoxes : public MessageBoxes {
 public:
  // parent: the window the boxes belong to and are centred over; without one they are centred
  // on the screen. The parent must outlive the boxes or be replaced first.
  explicit GtkMessageBoxes(Gtk::Window* parent = nullptr) : parent_(parent) {}
  void SetParent(Gtk::Window* parent) { parent_ = parent; }

  MessageAnswer Show(const MessageRequest& request) override;

 private:
  Gtk::Window* parent_;
};

}  // namespace velmora
