/*
 * Sends the window a _NET_WM_PING request over a fresh Xlib connection and waits until the
 * deadline for the reply. The reply must match the request's message type, ping atom and target
 * id. The connection is closed before the result is returned.
 */
#include "e2e/window_ping.h"

#include <X11/Xlib.h>
#include <poll.h>

#include <stdexcept>

namespace velmora::e2e {

bool WindowAnswersPing(const std::string& display_name, const std::string& window,
                       std::chrono::milliseconds limit) {
  // The deadline starts before the display is opened, so connecting counts against `limit`.
  const auto deadline = std::chrono::steady_clock::now() + limit;
  // A window that went away must not end the test through Xlib's default error handler.
  XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
  Display* display = XOpenDisplay(display_name.c_str());
  if (!display) throw std::runtime_error("cannot open " + display_name);
  // The id is parsed as decimal; text that is not a number makes std::stoul throw.
  const ::Window target = std::stoul(window);
  const Atom protocols = XInternAtom(display, "WM_PROTOCOLS", False);
  const Atom ping = XInternAtom(display, "_NET_WM_PING", False);
  // The answer goes to the root window, to whoever listens for its children's changes.
  XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
  XEvent request{};
  request.xclient.type = ClientMessage;
  request.xclient.window = target;
  request.xclient.message_type = protocols;
  request.xclient.format = 32;
  request.xclient.data.l[0] = static_cast<long>(ping);
  request.xclient.data.l[1] = CurrentTime;
  request.xclient.data.l[2] = static_cast<long>(target);
  XSendEvent(display, target, False, NoEventMask, &request);
  XFlush(display);
  bool answered = false;
  while (!answered && std::chrono::steady_clock::now() < deadline) {
    // With nothing queued, waiting at most 50 ms on the socket lets the loop check the deadline
    // again soon.
    if (XPending(display) == 0) {
      pollfd connection{ConnectionNumber(display), POLLIN, 0};
      ::poll(&connection, 1, 50);
      continue;
    }
    XEvent event;
    XNextEvent(display, &event);
    // Any other event is read and dropped.
    answered = event.type == ClientMessage && event.xclient.message_type == protocols &&
               static_cast<Atom>(event.xclient.data.l[0]) == ping &&
               static_cast<::Window>(event.xclient.data.l[2]) == target;
  }
  XCloseDisplay(display);
  return answered;
}

}  // namespace velmora::e2e
