// Runs the built programs on a freshly generated demo disc, on an X server of their own, with
// their own XDG folders, and drives them as a user would (xdotool) with screenshots (ImageMagick).
#pragma once

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

namespace velmora::e2e {

class E2eSession {
 public:
  // screen: the X server's screen, width x height x depth.
  explicit E2eSession(std::string screen = "1280x1024x24");
  ~E2eSession();
  E2eSession(const E2eSession&) = delete;
  E2eSession& operator=(const E2eSession&) = delete;

  const std::filesystem::path& Disc() const { return disc_; }
  // Folder the demo program writes its marker file into.
  const std::filesystem::path& MarkerFolder() const { return markers_; }
  const std::filesystem::path& ConfigHome() const { return config_home_; }
  // The HKEY_LOCAL_MACHINE registry file the programs read. A new session registers the viewer's
  // prerequisites there (Flash and Internet Explorer), as an installed system has them.
  std::filesystem::path SystemRegistryFile() const {
    return root_ / "config-dirs" / "velmora" / "system.reg";
  }

  // Starts a program of the disc (a path relative to the disc) with the disc as working folder.
  // Run as root, the program loses the power to read past file modes, as a user has none.
  pid_t Start(const std::string& program);
  // The X window of a started program once it is visible; throws after the timeout.
  std::string WaitForWindow(pid_t pid, std::chrono::seconds timeout = std::chrono::seconds(20));
  // Every visible window of a started program, none while it has none.
  std::vector<std::string> Windows(pid_t pid);
  // Whether the program behind the window answers the window manager's ping within `limit`: its
  // event loop runs.
  bool Answers(const std::string& window, std::chrono::milliseconds limit);
  // Whether the process has ended (and reaps it); its exit status goes to `status`.
  bool HasExited(pid_t pid, int* status = nullptr);

  void Click(const std::string& window, int x, int y);
  void Type(const std::string& window, const std::string& utf8_text);
  void Key(const std::string& window, const std::string& key);
  std::string WindowName(const std::string& window);

  // Saves a picture of the whole screen, or of one window, under
  // build/e2e-artifacts/<test name>/<name>.png.
  std::filesystem::path Screenshot(const std::string& name, const std::string& window = "root");
  // How many different colours a picture holds: a blank window has one or two.
  int ColourCount(const std::filesystem::path& picture);

  // Runs a command on the session's display; returns its standard output; throws on failure.
  std::string Run(const std::vector<std::string>& argv);

 private:
  void StartXServer();
  std::vector<std::string> Environment() const;

  std::filesystem::path root_;
  std::filesystem::path disc_;
  std::filesystem::path markers_;
  std::filesystem::path config_home_;
  std::string screen_;
  std::string display_;
  pid_t x_server_ = -1;
  std::vector<pid_t> programs_;
};

}  // namespace velmora::e2e
