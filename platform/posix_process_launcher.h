// Starts programs with posix_spawn: the native file itself, an argv, never through a shell.
#pragma once

#include <sys/types.h>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/native_paths.h"
#include "platform/process_launcher.h"

namespace velmora {

// The argv that a Windows C program gets from the command line: the program word ends at the
// first blank or tab outside double quotes, which are dropped; each argument after it follows the
// runtime's rules (quotes group blanks, 2n backslashes before a quote give n and the quote
// toggles, 2n+1 give n and a literal quote, "" inside quotes is a literal quote, other
// backslashes stay). The first element, the program, is always there, if need be empty.
std::vector<std::string> SplitCommandLine(std::string_view command_line);

class PosixProcessLauncher : public ProcessLauncher {
 public:
  explicit PosixProcessLauncher(NativePaths paths) : paths_(std::move(paths)) {}

  bool StartProcess(std::string_view windows_path) override;
  bool RunCommandLine(std::string_view command_line) override;

 private:
  // Starts the native file argv[0] in the current directory; true when it started.
  bool Spawn(const std::vector<std::string>& argv);
  // Collects the exit status of a started program as soon as it ends, so none stays a zombie.
  static void ReapWhenEnded(pid_t pid);

  NativePaths paths_;
};

}  // namespace velmora
