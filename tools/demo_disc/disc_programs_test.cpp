// The two small programs of the demo disc, run as the shell and the viewer would run them.
#include <gtest/gtest.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "common/file_bytes.h"
#include "platform/file_registry_store.h"

// The test process's own environment; Run copies it into each child after the test's extra
// entries.
extern char** environ;

namespace velmora {
namespace {

namespace fs = std::filesystem;

// Each test gets a fresh folder from mkdtemp holding "work" and "markers", removed again in
// TearDown. Run starts one of the built programs, whose paths come from VELMORA_DEMO_PROGRAM and
// VELMORA_FLASH_INSTALLER, inside a chosen folder and waits for it to finish.
class DiscProgramsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp replaces the trailing XXXXXX in the buffer itself, which is why the pattern is read
    // back into root_ afterwards.
    std::string pattern = (fs::path(::testing::TempDir()) / "disc-programs.XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    root_ = pattern;
    fs::create_directories(root_ / "work");
    fs::create_directories(root_ / "markers");
  }
  void TearDown() override { fs::remove_all(root_); }

  // Runs `argv` in `folder` with the test's own environment plus `extra`; the exit code.
  int Run(const std::vector<std::string>& argv, const fs::path& folder,
          const std::vector<std::string>& extra) {
    std::vector<std::string> env = extra;
    for (char** entry = environ; *entry; ++entry) {
      const std::string text = *entry;
      // The name keeps its '='. For example, "HOME=/x" gives "HOME=", so an extra "HOMEDIR=..."
      // does not hide it. An entry without '=' gets an empty name, because npos + 1 wraps to 0,
      // and any extra entry then hides it.
      const std::string name = text.substr(0, text.find('=') + 1);
      bool overridden = false;
      for (const std::string& own : extra) overridden = overridden || own.starts_with(name);
      if (!overridden) env.push_back(text);
    }
    std::vector<char*> args;
    // posix_spawn takes char* const*, so the const is cast away here; args[0] is used as the path,
    // and PATH is not searched.
    for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);
    std::vector<char*> envp;
    for (std::string& entry : env) envp.push_back(entry.data());
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child alone starts in `folder`; the test process keeps its own working folder.
    posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
    pid_t pid = 0;
    const int error = posix_spawn(&pid, args[0], &actions, nullptr, args.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    // A spawn failure and a child killed by a signal both give -1, which matches no exit code that
    // the tests expect.
    if (error != 0) return -1;
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  // These point every XDG folder under root_, so the installer's store files land in config/ and
  // xdg/. Index 1, XDG_CONFIG_DIRS, is the entry that the failure test replaces.
  std::vector<std::string> XdgFolders() const {
    return {"XDG_CONFIG_HOME=" + (root_ / "config").string(),
            "XDG_CONFIG_DIRS=" + (root_ / "xdg").string(),
            "XDG_DATA_HOME=" + (root_ / "data").string(),
            "XDG_RUNTIME_DIR=" + (root_ / "runtime").string()};
  }

  fs::path root_;
};

TEST_F(DiscProgramsTest, DemoProgramAppendsOneRecordPerRunToTheMarkerFolder) {
  const std::vector<std::string> env = {"VELMORA_DEMO_MARKER_DIR=" + (root_ / "markers").string()};
  ASSERT_EQ(Run({VELMORA_DEMO_PROGRAM}, root_ / "work", env), 0);
  ASSERT_EQ(Run({VELMORA_DEMO_PROGRAM, "two words"}, root_ / "work", env), 0);

  const std::string marker = ReadFileBytes(root_ / "markers/demo_program_started.txt").value_or("");
  const std::string cwd = "cwd=" + (root_ / "work").string() + "\n";
  // Each run appends one record: "started", cwd, argc, one line per argv entry and a blank line.
  // "two words" arrives as a single argument.
  EXPECT_EQ(marker, "started\n" + cwd + "argc=1\nargv[0]=" VELMORA_DEMO_PROGRAM "\n\n" +
                        "started\n" + cwd + "argc=2\nargv[0]=" VELMORA_DEMO_PROGRAM "\n" +
                        "argv[1]=two words\n\n");
  EXPECT_FALSE(fs::exists(root_ / "work/demo_program_started.txt"));
}

TEST_F(DiscProgramsTest, DemoProgramWithoutMarkerFolderWritesIntoItsWorkingFolder) {
  // The variable is present but empty. It still overrides any inherited value, and the program
  // then falls back to its working folder.
  ASSERT_EQ(Run({VELMORA_DEMO_PROGRAM}, root_ / "work", {"VELMORA_DEMO_MARKER_DIR="}), 0);
  EXPECT_TRUE(
      ReadFileBytes(root_ / "work/demo_program_started.txt").value_or("").starts_with("started\n"));
}

TEST_F(DiscProgramsTest, DemoProgramReportsAMarkerFolderItCannotWriteInto) {
  EXPECT_NE(Run({VELMORA_DEMO_PROGRAM}, root_ / "work",
                {"VELMORA_DEMO_MARKER_DIR=" + (root_ / "missing").string()}),
            0);
}

TEST_F(DiscProgramsTest, FlashInstallerRegistersTheComponentForTheWholeMachine) {
  ASSERT_EQ(Run({VELMORA_FLASH_INSTALLER}, root_ / "work", XdgFolders()), 0);

  // The first file holds the user store and the second the machine store. An absent user.reg shows
  // that the installer wrote only machine-wide.
  FileRegistryStore store(root_ / "config/velmora/user.reg", root_ / "xdg/velmora/system.reg");
  const auto version = store.ReadValue(RegistryRoot::kLocalMachine,
                                       "SOFTWARE\\Microsoft\\Active Setup\\Installed Components\\"
                                       "{D27CDB6E-AE6D-11cf-96B8-444553540000}",
                                       "version");
  ASSERT_TRUE(version.has_value());
  EXPECT_EQ(version->type, kRegSz);
  EXPECT_EQ(version->AsText(), "10,0,45,2");
  EXPECT_FALSE(fs::exists(root_ / "config/velmora/user.reg"));
}

TEST_F(DiscProgramsTest, FlashInstallerFailsWhenTheStoreCannotBeWritten) {
  // A plain file stands where XDG_CONFIG_DIRS must hold a folder, so the machine store's folder
  // cannot be created there; the expected exit code is exactly 1.
  std::ofstream(root_ / "work/file") << "a file where the store's folder should be";
  std::vector<std::string> env = XdgFolders();
  env[1] = "XDG_CONFIG_DIRS=" + (root_ / "work/file").string();
  EXPECT_EQ(Run({VELMORA_FLASH_INSTALLER}, root_ / "work", env), 1);
}

}  // namespace
}  // namespace velmora
