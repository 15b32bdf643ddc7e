// For tests and benchmarks: the desktop's and the browser engine's folders under one folder of
// their own, so nothing they run touches the user's home folder.
#pragma once

#include <unistd.h>

#include <cstdlib>
#include <filesystem>

namespace velmora {

inline void IsolateDesktopFolders(const std::filesystem::path& root) {
  namespace fs = std::filesystem;
  for (const char* name :
       {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_RUNTIME_DIR"}) {
    const fs::path folder = root / name;
    fs::create_directories(folder);
    fs::permissions(folder, fs::perms::owner_all);
    setenv(name, folder.c_str(), 1);
  }
  setenv("XDG_CONFIG_DIRS", (root / "etc").c_str(), 1);
  setenv("MESA_SHADER_CACHE_DISABLE", "true", 1);
  // WebKit refuses its sandbox as root; only tests and benchmarks relax it, never the programs.
  if (geteuid() == 0) setenv("WEBKIT_DISABLE_SANDBOX_THIS_IS_DANGEROUS", "1", 1);
}

}  // namespace velmora
