/*
 * Runs programs under test in a private Xvfb display and a temporary folder, and drives them with
 * xdotool and ImageMagick. The constructor makes the folder's parts, starts the server, runs
 * VELMORA_DEMO_GENERATOR on the disc folder and writes a registry file. The destructor stops the
 * programs not yet reaped, then the server, then removes the folder. Helper commands go through
 * Run, so each one gets Environment with the session's display and XDG folders.
 */
#include "e2e/e2e_session.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "e2e/window_ping.h"

extern char** environ;

namespace velmora::e2e {
namespace {

namespace fs = std::filesystem;
using std::chrono::milliseconds;
using std::chrono::steady_clock;

struct Spawned {
  pid_t pid;
  int stdout_fd;  // -1 when not captured
};

// Spawns argv[0], searched on PATH, with the given environment and working folder; an empty cwd
// keeps the caller's. When stdout is captured, it goes to a pipe whose read end is returned.
// keep_fd is mapped onto its own number so that it stays open in the child.
Spawned Spawn(const std::vector<std::string>& argv, const std::vector<std::string>& env,
              const fs::path& cwd, bool capture_stdout, int keep_fd = -1) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  int pipe_fds[2] = {-1, -1};
  if (capture_stdout) {
    // Both ends are close-on-exec, so only the dup2 onto stdout reaches the child.
    if (::pipe2(pipe_fds, O_CLOEXEC) != 0) throw std::runtime_error("pipe");
    posix_spawn_file_actions_adddup2(&actions, pipe_fds[1], STDOUT_FILENO);
  }
  if (keep_fd >= 0) posix_spawn_file_actions_adddup2(&actions, keep_fd, keep_fd);
  if (!cwd.empty()) posix_spawn_file_actions_addchdir_np(&actions, cwd.c_str());
  std::vector<char*> args;
  for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  std::vector<char*> envp;
  for (const auto& e : env) envp.push_back(const_cast<char*>(e.c_str()));
  envp.push_back(nullptr);
  pid_t pid;
  const int error = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  // The parent's write end must be closed, or reading the pipe would never see end of file.
  if (capture_stdout) ::close(pipe_fds[1]);
  if (error != 0) {
    if (capture_stdout) ::close(pipe_fds[0]);
    throw std::runtime_error("cannot start " + argv[0]);
  }
  return {pid, pipe_fds[0]};
}

std::string ReadAll(int fd) {
  std::string out;
  char buffer[4096];
  ssize_t n;
  while ((n = ::read(fd, buffer, sizeof buffer)) > 0) out.append(buffer, static_cast<size_t>(n));
  ::close(fd);
  return out;
}

int Wait(pid_t pid) {
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  return status;
}

// Sends SIGTERM and polls for up to 50 × 20 ms, one second, before SIGKILL; either way the child
// is reaped.
void Stop(pid_t pid) {
  ::kill(pid, SIGTERM);
  for (int i = 0; i < 50; ++i) {
    if (::waitpid(pid, nullptr, WNOHANG) == pid) return;
    std::this_thread::sleep_for(milliseconds(20));
  }
  ::kill(pid, SIGKILL);
  Wait(pid);
}

std::vector<std::string> CurrentEnvironment() {
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) env.emplace_back(*e);
  return env;
}

std::string Trim(std::string text) {
  while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
  return text;
}

}  // namespace

E2eSession::E2eSession(std::string screen) : screen_(std::move(screen)) {
  char pattern[] = "/tmp/velmora-e2e.XXXXXX";
  if (!::mkdtemp(pattern)) throw std::runtime_error("mkdtemp");
  root_ = pattern;
  disc_ = root_ / "disc";
  markers_ = root_ / "markers";
  config_home_ = root_ / "config";
  for (const char* sub : {"markers", "config", "data", "cache", "runtime", "config-dirs"}) {
    fs::create_directories(root_ / sub);
  }
  // The XDG base directory rules require the runtime folder to be owner-only.
  fs::permissions(root_ / "runtime", fs::perms::owner_all);
  // The server starts before the generator runs, because Run passes display_ in the environment.
  StartXServer();
  Run({VELMORA_DEMO_GENERATOR, disc_.string(), VELMORA_BIN_DIR});
  fs::create_directories(SystemRegistryFile().parent_path());
  std::ofstream(SystemRegistryFile(), std::ios::binary)
      << "REGEDIT4\r\n\r\n"
         "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Active Setup\\Installed Components\\"
         "{D27CDB6E-AE6D-11cf-96B8-444553540000}]\r\n\"version\"=\"10,0,45,2\"\r\n\r\n"
         "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Internet Explorer]\r\n"
         "\"Version\"=\"6.0.2900.2180\"\r\n";
}

E2eSession::~E2eSession() {
  for (pid_t pid : programs_) Stop(pid);
  if (x_server_ > 0) Stop(x_server_);
  std::error_code error;
  // The error_code form keeps a failed removal from throwing out of the destructor.
  fs::remove_all(root_, error);
}

void E2eSession::StartXServer() {
  // Servers started at the same moment by tests running side by side race for one display
  // number, and the loser's clean-up removes the winner's socket: one start at a time, until
  // the server has named its display, which it does once it accepts connections.
  const int lock = ::open("/tmp/velmora-e2e-xvfb.lock", O_RDWR | O_CREAT | O_CLOEXEC, 0666);
  // If the lock file cannot be opened, the server starts without the lock.
  if (lock >= 0) ::flock(lock, LOCK_EX);
  struct Unlock {
    int fd;
    // Closing the descriptor releases the flock on every way out, a throw included.
    ~Unlock() {
      if (fd >= 0) ::close(fd);
    }
  } unlock{lock};
  // Without -noreset the server resets whenever its last client leaves, and a program connecting
  // just then (after a probe by xdpyinfo or xdotool) fails to open the display.
  // A server can report a display whose socket another one holds (a stale or racing server):
  // only a display that answers a client counts.
  for (int attempt = 0; attempt < 5; ++attempt) {
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) throw std::runtime_error("pipe");
    // The write end must survive into Xvfb, which prints its display number there.
    const int write_fd = ::dup(fds[1]);
    ::close(fds[1]);
    const Spawned xvfb = Spawn({"Xvfb", "-displayfd", std::to_string(write_fd), "-screen", "0",
                                screen_, "-nolisten", "tcp", "-noreset"},
                               CurrentEnvironment(), {}, false, write_fd);
    ::close(write_fd);
    x_server_ = xvfb.pid;
    // Xvfb writes its display number and a newline, so 99 gives display :99. With the parent's
    // write ends closed, the read also stops if Xvfb exits without writing.
    std::string number;
    char c;
    while (::read(fds[0], &c, 1) == 1 && c != '\n') number += c;
    ::close(fds[0]);
    if (!number.empty()) {
      display_ = ":" + number;
      try {
        // xdpyinfo fails unless the display answers, and the throw leads to another attempt.
        Run({"xdpyinfo"});
        return;
      } catch (const std::runtime_error&) {
      }
    }
    Stop(x_server_);
    x_server_ = -1;
  }
  throw std::runtime_error("Xvfb did not start");
}

// Keeps each inherited variable whose name the session does not set, then appends the session's
// own entries. Names keep their '=', so an entry is dropped only when an own entry has exactly
// that name. An entry with no '=' gives an empty name, which every own entry starts with, so it is
// dropped.
std::vector<std::string> E2eSession::Environment() const {
  std::vector<std::string> env;
  const std::vector<std::string> own = {
      "DISPLAY=" + display_,
      "XDG_CONFIG_HOME=" + config_home_.string(),
      "XDG_DATA_HOME=" + (root_ / "data").string(),
      "XDG_CACHE_HOME=" + (root_ / "cache").string(),
      "XDG_RUNTIME_DIR=" + (root_ / "runtime").string(),
      "XDG_CONFIG_DIRS=" + (root_ / "config-dirs").string(),
      "VELMORA_DEMO_MARKER_DIR=" + markers_.string(),
      "WAYLAND_DISPLAY=",
  };
  for (const std::string& entry : CurrentEnvironment()) {
    const std::string name = entry.substr(0, entry.find('=') + 1);
    bool replaced = false;
    for (const auto& o : own) replaced = replaced || o.starts_with(name);
    if (!replaced) env.push_back(entry);
  }
  env.insert(env.end(), own.begin(), own.end());
  return env;
}

// All output is read before waiting, so a child that fills the pipe cannot block. A non-zero exit
// or a signal throws with that output.
std::string E2eSession::Run(const std::vector<std::string>& argv) {
  const Spawned child = Spawn(argv, Environment(), {}, true);
  std::string out = ReadAll(child.stdout_fd);
  const int status = Wait(child.pid);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    throw std::runtime_error(argv[0] + " failed: " + out);
  }
  return out;
}

pid_t E2eSession::Start(const std::string& program) {
  std::vector<std::string> argv = {(disc_ / program).string()};
  // As root, setpriv drops CAP_DAC_OVERRIDE and CAP_DAC_READ_SEARCH from the bounding set, so
  // permissions such as none still stop the program.
  if (::geteuid() == 0) {
    argv.insert(argv.begin(), {"setpriv", "--bounding-set", "-dac_override,-dac_read_search"});
  }
  const Spawned child = Spawn(argv, Environment(), disc_, false);
  programs_.push_back(child.pid);
  return child.pid;
}

// Polls without blocking and reaps the child. Once it is reaped, waitpid fails, so only the first
// call that sees the exit returns true and sets status.
bool E2eSession::HasExited(pid_t pid, int* status) {
  int s = 0;
  if (::waitpid(pid, &s, WNOHANG) != pid) return false;
  std::erase(programs_, pid);
  if (status) *status = s;
  return true;
}

std::vector<std::string> E2eSession::Windows(pid_t pid) {
  std::string found;
  try {
    // xdotool prints one visible window id per line for the pid.
    found = Run({"xdotool", "search", "--onlyvisible", "--pid", std::to_string(pid)});
  } catch (const std::runtime_error&) {
    return {};  // xdotool fails while no window matches
  }
  std::vector<std::string> windows;
  std::istringstream lines(found);
  for (std::string line; std::getline(lines, line);) {
    if (!line.empty()) windows.push_back(line);
  }
  return windows;
}

std::string E2eSession::WaitForWindow(pid_t pid, std::chrono::seconds timeout) {
  const auto deadline = steady_clock::now() + timeout;
  // Polls every 100 ms and fails early if the program has ended.
  while (steady_clock::now() < deadline) {
    const std::vector<std::string> windows = Windows(pid);
    if (!windows.empty()) return windows.front();
    if (HasExited(pid)) throw std::runtime_error("program ended without a window");
    std::this_thread::sleep_for(milliseconds(100));
  }
  throw std::runtime_error("no window within the timeout");
}

bool E2eSession::Answers(const std::string& window, std::chrono::milliseconds limit) {
  return WindowAnswersPing(display_, window, limit);
}

void E2eSession::Click(const std::string& window, int x, int y) {
  // --sync waits until the pointer reaches the point, given relative to the window, before
  // clicking.
  Run({"xdotool", "mousemove", "--sync", "--window", window, std::to_string(x), std::to_string(y),
       "click", "1"});
}

// Without a window manager no window gets the keyboard by itself.
void E2eSession::Type(const std::string& window, const std::string& utf8_text) {
  Run({"xdotool", "windowfocus", "--sync", window, "type", "--delay", "30", utf8_text});
}

void E2eSession::Key(const std::string& window, const std::string& key) {
  Run({"xdotool", "windowfocus", "--sync", window, "key", key});
}

std::string E2eSession::WindowName(const std::string& window) {
  return Trim(Run({"xdotool", "getwindowname", window}));
}

fs::path E2eSession::Screenshot(const std::string& name, const std::string& window) {
  const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
  // Pictures go under VELMORA_E2E_ARTIFACTS in a folder named suite.test, or session outside a
  // test; a picture with the same name overwrites the earlier one.
  const fs::path folder =
      fs::path(VELMORA_E2E_ARTIFACTS) /
      (test ? std::string(test->test_suite_name()) + "." + test->name() : std::string("session"));
  fs::create_directories(folder);
  const fs::path file = folder / (name + ".png");
  Run({"import", "-display", display_, "-window", window, file.string()});
  return file;
}

int E2eSession::ColourCount(const fs::path& picture) {
  // ImageMagick's %k format prints the number of distinct colours.
  return std::stoi(Run({"identify", "-format", "%k", picture.string()}));
}

}  // namespace velmora::e2e
