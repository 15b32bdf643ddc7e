// Shared by the browser tests: a display, the toolkit, the engine's folders under a temporary
// folder, and a main loop that runs until something has happened.
#pragma once

#include <gtest/gtest.h>
#include <gtkmm.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

namespace velmora {

// Call first in every test that needs widgets. The engine never sees the real home folder.
inline void PrepareGtkForTests() {
  namespace fs = std::filesystem;
  static const fs::path home =
      fs::temp_directory_path() / ("velmora-browser-tests-" + std::to_string(getpid()));
  static const bool ready = [] {
    std::atexit([] {
      std::error_code ignored;
      fs::remove_all(home, ignored);
    });
    for (const char* name :
         {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_RUNTIME_DIR"}) {
      const fs::path folder = home / name;
      fs::create_directories(folder);
      fs::permissions(folder, fs::perms::owner_all);
      setenv(name, folder.c_str(), 1);
    }
    setenv("XDG_CONFIG_DIRS", (home / "etc").c_str(), 1);
    setenv("MESA_SHADER_CACHE_DISABLE", "true", 1);
    if (geteuid() == 0) setenv("WEBKIT_DISABLE_SANDBOX_THIS_IS_DANGEROUS", "1", 1);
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

}  // namespace velmora
