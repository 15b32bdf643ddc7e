#include "platform/posix_process_launcher.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>
#include <thread>

#include "common/cp1251.h"

namespace velmora {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// Reads one argument that starts at `pos` (not a blank) and moves `pos` past it.
std::string ReadArgument(std::string_view line, size_t& pos) {
  std::string argument;
  bool in_quotes = false;
  while (pos < line.size()) {
    size_t backslashes = 0;
    while (pos < line.size() && line[pos] == '\\') {
      ++backslashes;
      ++pos;
    }
    bool copy = true;
    if (pos < line.size() && line[pos] == '"') {
      if (backslashes % 2 == 0) {
        if (in_quotes && pos + 1 < line.size() && line[pos + 1] == '"') {
          ++pos;  // "" inside quotes: one literal quote, still inside
        } else {
          copy = false;
          in_quotes = !in_quotes;
        }
      }
      backslashes /= 2;
    }
    argument.append(backslashes, '\\');
    if (pos == line.size() || (!in_quotes && IsBlank(line[pos]))) break;
    if (copy) argument += line[pos];
    ++pos;
  }
  return argument;
}

}  // namespace

std::vector<std::string> SplitCommandLine(std::string_view command_line) {
  std::string program;
  size_t pos = 0;
  bool in_quotes = false;
  for (; pos < command_line.size(); ++pos) {
    const char c = command_line[pos];
    if (c == '"') {
      in_quotes = !in_quotes;
    } else if (!in_quotes && IsBlank(c)) {
      break;
    } else {
      program += c;
    }
  }
  std::vector<std::string> argv{program};
  while (true) {
    while (pos < command_line.size() && IsBlank(command_line[pos])) ++pos;
    if (pos == command_line.size()) break;
    argv.push_back(ReadArgument(command_line, pos));
  }
  return argv;
}

bool PosixProcessLauncher::StartProcess(std::string_view windows_path) {
  const size_t folder_end = windows_path.find_last_of("\\:");
  // A path without a folder part names no folder to enter, and entering none fails.
  if (folder_end == std::string_view::npos) return false;
  const std::string_view folder = windows_path.substr(0, folder_end + 1);
  if (chdir(paths_.ToNative(folder).c_str()) != 0) return false;
  Spawn({paths_.ToNative(windows_path).string()});
  return true;
}

bool PosixProcessLauncher::RunCommandLine(std::string_view command_line) {
  std::vector<std::string> argv = SplitCommandLine(command_line);
  if (argv[0].empty()) return false;
  argv[0] = paths_.ToNative(argv[0]).string();
  for (size_t i = 1; i < argv.size(); ++i) argv[i] = Cp1251ToUtf8(argv[i]);
  return Spawn(argv);
}

bool PosixProcessLauncher::Spawn(const std::vector<std::string>& argv) {
  // A bare name is a file of the current directory; without a folder part a name such as "-c"
  // would reach a script's interpreter as an option.
  const std::string file = argv[0].find('/') == std::string::npos ? "./" + argv[0] : argv[0];
  std::vector<char*> pointers;
  for (const std::string& argument : argv) pointers.push_back(const_cast<char*>(argument.c_str()));
  pointers.push_back(nullptr);

  // GLib ignores SIGPIPE and the caller may block signals; a started program gets neither.
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t all_signals;
  sigset_t no_signals;
  sigfillset(&all_signals);
  sigemptyset(&no_signals);
  posix_spawnattr_setsigdefault(&attributes, &all_signals);
  posix_spawnattr_setsigmask(&attributes, &no_signals);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);

  // Handles are not inherited: the libraries of this process open descriptors without
  // close-on-exec, and a started program must not keep them.
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1);

  // posix_spawn, not posix_spawnp: the program is never searched for on the PATH.
  pid_t pid = 0;
  const int error =
      posix_spawn(&pid, file.c_str(), &actions, &attributes, pointers.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
  if (error != 0) return false;
  ReapWhenEnded(pid);
  return true;
}

void PosixProcessLauncher::ReapWhenEnded(pid_t pid) {
  // Only this child, by id: other children of the process (GLib's) are not ours to reap. The
  // waiting thread touches nothing else, so it may outlive the launcher.
  try {
    std::thread([pid] {
      while (waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
      }
    }).detach();
  } catch (const std::system_error&) {
    // No thread to spare: the ended program stays a zombie until this process ends.
  }
}

}  // namespace velmora
