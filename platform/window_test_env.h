// Shared by the window tests: a display, the toolkit, the desktop's and the browser engine's
// folders under a temporary folder, a main loop that runs until something has happened, and the
// dialogs a window has put up.
#pragma once

#include <gtest/gtest.h>
#include <gtkmm.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "platform/isolated_desktop.h"

namespace velmora {

// Call first in every test that needs widgets. The engine never sees the real home folder.
inline void PrepareWindowTests() {
  namespace fs = std::filesystem;
  static const fs::path home =
      fs::temp_directory_path() / ("velmora-window-tests-" + std::to_string(getpid()));
  static const bool ready = [] {
    std::atexit([] {
      std::error_code ignored;
      fs::remove_all(home, ignored);
    });
    IsolateDesktopFolders(home);
    if (!gtk_init_check(nullptr, nullptr)) return false;
    Gtk::Main::init_gtkmm_internals();
    return true;
  }();
  ASSERT_TRUE(ready) << "no display: run under xvfb-run";
}

// Runs the main loop until done() holds; false when it still does not after the time limit.
inline bool RunUntil(const std::function<bool()>& done,
                     std::chrono::milliseconds limit = std::chrono::seconds(20)) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    if (!g_main_context_iteration(nullptr, FALSE)) g_usleep(1000);
  }
  return true;
}

// The dialog that is shown now, if any.
inline Gtk::Dialog* FindShownDialog() {
  for (Gtk::Window* window : Gtk::Window::list_toplevels()) {
    auto* dialog = dynamic_cast<Gtk::Dialog*>(window);
    if (dialog && dialog->get_visible() && dialog->get_mapped()) return dialog;
  }
  return nullptr;
}

// Answers the next dialog that comes up, from inside its own modal loop: `inspect` sees it first,
// then it gets `response`. For code that shows a real modal dialog and waits for the answer.
// Gives up after ten seconds, so a dialog that never comes cannot haunt later tests.
inline void AnswerNextDialog(int response, std::function<void(Gtk::Dialog&)> inspect = {}) {
  constexpr int kPeriodMs = 20;
  Glib::signal_timeout().connect(
      [response, inspect, tries = 10000 / kPeriodMs]() mutable {
        Gtk::Dialog* dialog = FindShownDialog();
        if (!dialog) return --tries > 0;  // not up yet: look again
        if (inspect) inspect(*dialog);
        dialog->response(response);
        return false;
      },
      kPeriodMs);
}

}  // namespace velmora
