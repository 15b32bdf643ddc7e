// Starting the disc's programs as separate processes that run on their own: never waited for,
// collected as soon as they end, and given no descriptor of this process but the standard three.
#pragma once

#include <string_view>

namespace velmora {

class ProcessLauncher {
 public:
  virtual ~ProcessLauncher() = default;

  // Starts the program at the Windows path, without arguments, in its own folder (the path up to
  // its last backslash or colon), which also becomes this process's current directory and stays
  // so. False when that folder cannot be made current: then nothing is started. Otherwise true,
  // whether or not the program could be started.
  virtual bool StartProcess(std::string_view windows_path) = 0;

  // Starts a Windows-1251 command line: its first word (quotes group blanks into it) names the
  // program, resolved against the current directory and never searched for elsewhere; the rest
  // are its arguments, split as Windows splits a command line. True when the program started.
  virtual bool RunCommandLine(std::string_view command_line) = 0;
};

}  // namespace velmora
