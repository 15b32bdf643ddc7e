#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>
#include <thread>

#include "platform/posix_process_launcher.h"
#include "platform/single_instance.h"

namespace velmora {
namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

// Script reports: the working directory, $0 and the arguments after their count; the process id.
constexpr char kReportArguments[] = R"(pwd -P; printf '%s\n' "$0" "$#" "$@")";
constexpr char kReportPid[] = "echo $$";

TEST(SplitCommandLineTest, SplitsAsWindowsProgramsSeeTheirArguments) {
  const struct {
    std::string line;
    Lines argv;
  } cases[] = {
      {R"(FlashPlugin\InstallAXFlash.exe)", {R"(FlashPlugin\InstallAXFlash.exe)"}},
      {"", {""}},
      // The program word: quotes group blanks and are dropped, backslashes never escape.
      {R"("Flash Plugin\setup.exe" /s)", {R"(Flash Plugin\setup.exe)", "/s"}},
      {R"(a"b c"d e)", {"ab cd", "e"}},
      {R"("C:\dir\"x)", {R"(C:\dir\x)"}},
      // Arguments.
      {"p  a\tb ", {"p", "a", "b"}},
      {R"(p "a b" c""d "")", {"p", "a b", "cd", ""}},
      {R"(p a\\b C:\dir\)", {"p", R"(a\\b)", R"(C:\dir\)"}},
      {R"(p \"x\" a\\\"b)", {"p", R"("x")", R"(a\"b)"}},
      {R"(p "c\\" d)", {"p", R"(c\)", "d"}},
      {R"(p "a""b" c)", {"p", R"(a"b)", "c"}},
      {R"(p "open ended)", {"p", "open ended"}},
      {"p \xCF\xF0\xE8\xE2\xE5\xF2", {"p", "\xCF\xF0\xE8\xE2\xE5\xF2"}},
  };
  for (const auto& c : cases) EXPECT_EQ(SplitCommandLine(c.line), c.argv) << c.line;
}

constexpr auto kPatience = std::chrono::seconds(10);

// Polls, within a bound, until the predicate holds.
template <typename Predicate>
bool Eventually(Predicate predicate) {
  const auto deadline = std::chrono::steady_clock::now() + kPatience;
  while (!predicate()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return true;
}

Lines ReadLines(const fs::path& file) {
  Lines lines;
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Started programs are small scripts that report to a marker file, written whole by a rename.
class ProcessLauncherTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "process_launcher_test.XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    root_ = fs::canonical(pattern);
    marker_ = root_ / "marker";
    saved_cwd_ = fs::current_path();
    // The instance lock of these tests lies here, away from any real shell's.
    if (const char* old = std::getenv("XDG_RUNTIME_DIR")) saved_runtime_dir_ = old;
    setenv("XDG_RUNTIME_DIR", root_.c_str(), 1);
  }
  void TearDown() override {
    if (lingering_child_ > 0) {
      kill(lingering_child_, SIGKILL);
      waitpid(lingering_child_, nullptr, 0);
    }
    if (saved_runtime_dir_) {
      setenv("XDG_RUNTIME_DIR", saved_runtime_dir_->c_str(), 1);
    } else {
      unsetenv("XDG_RUNTIME_DIR");
    }
    fs::current_path(saved_cwd_);
    fs::remove_all(root_);
  }

  // A script that writes what `report` prints to the marker file, then runs `then`.
  void WriteScript(const fs::path& file, const std::string& report, const std::string& then = "") {
    const std::string marker = "'" + marker_.string() + "'";
    fs::create_directories(file.parent_path());
    std::ofstream(file) << "#!/bin/sh\n{ " << report << "; } > " << marker << ".tmp\nmv " << marker
                        << ".tmp " << marker << "\n"
                        << then << "\n";
    fs::permissions(file, fs::perms::owner_all);
  }

  Lines WaitForReport() {
    EXPECT_TRUE(Eventually([&] { return fs::exists(marker_); })) << "the program never reported";
    return ReadLines(marker_);
  }
  pid_t WaitForPid() {
    const Lines lines = WaitForReport();
    return lines.empty() ? 0 : std::stoi(lines[0]);
  }

  fs::path root_;
  fs::path marker_;
  fs::path saved_cwd_;
  std::optional<std::string> saved_runtime_dir_;
  pid_t lingering_child_ = 0;  // killed at the end of the test
};

TEST_F(ProcessLauncherTest, StartsExactlyTheNamedFileInItsFolderWithoutArguments) {
  const std::string odd = R"(it's "odd" $(touch x) ;|&*)";
  const fs::path folder = root_ / ("disc " + odd);
  const fs::path program = folder / ("run " + odd + ".sh");
  WriteScript(program, kReportArguments);
  PosixProcessLauncher launcher{NativePaths(root_)};

  EXPECT_TRUE(launcher.StartProcess(NativePaths(root_).ToWindows(program)));

  EXPECT_EQ(WaitForReport(), (Lines{folder.string(), program.string(), "0"}));
  EXPECT_EQ(fs::current_path(), folder);  // the folder stays this process's current directory
  EXPECT_FALSE(fs::exists(folder / "x"));
}

TEST_F(ProcessLauncherTest, StartsOnlyWhenTheFolderCanBeEntered) {
  const NativePaths paths(root_);
  fs::create_directories(root_ / "sub");
  const struct {
    std::string path;
    bool started;
    fs::path cwd_after;
  } cases[] = {
      {paths.ProgramFolder() + "missing\\run.sh", false, saved_cwd_},
      {"run.sh", false, saved_cwd_},  // no folder part
      // The folder is entered even when the file then cannot start.
      {paths.ProgramFolder() + "sub\\missing.sh", true, root_ / "sub"},
  };
  for (const auto& c : cases) {
    fs::current_path(saved_cwd_);
    PosixProcessLauncher launcher{paths};
    EXPECT_EQ(launcher.StartProcess(c.path), c.started) << c.path;
    EXPECT_EQ(fs::current_path(), c.cwd_after) << c.path;
  }
}

TEST_F(ProcessLauncherTest, EndedProgramsDoNotStayZombies) {
  const NativePaths paths(root_);
  WriteScript(root_ / "quick.sh", kReportPid);
  PosixProcessLauncher launcher{paths};
  ASSERT_TRUE(launcher.StartProcess(paths.ToWindows(root_ / "quick.sh")));
  const pid_t started = WaitForPid();
  ASSERT_GT(started, 0);

  // Collected without any further call: the process entry goes away.
  const fs::path entry = "/proc/" + std::to_string(started);
  EXPECT_TRUE(Eventually([&] { return !fs::exists(entry); })) << "the ended program stays a zombie";
}

TEST_F(ProcessLauncherTest, StartedProgramsInheritNoDescriptors) {
  // As the libraries of a running shell do: descriptors opened without close-on-exec.
  const int low = ::open("/dev/null", O_RDONLY);
  const int high = ::fcntl(low, F_DUPFD, 200);
  ASSERT_GE(low, 3);
  ASSERT_GE(high, 200);
  const NativePaths paths(root_);
  WriteScript(root_ / "descriptors.sh", "for fd in " + std::to_string(low) + " " +
                                            std::to_string(high) +
                                            "; do test -e /proc/$$/fd/$fd && echo $fd; done; true");
  PosixProcessLauncher launcher{paths};

  ASSERT_TRUE(launcher.StartProcess(paths.ToWindows(root_ / "descriptors.sh")));
  const Lines open_in_child = WaitForReport();
  ::close(low);
  ::close(high);

  EXPECT_EQ(open_in_child, Lines{});
}

TEST_F(ProcessLauncherTest, CommandLineProgramIsResolvedAgainstTheCurrentDirectory) {
  WriteScript(root_ / "Flash Plugin" / "install.sh", kReportArguments);
  fs::current_path(root_);
  // Program folders never apply to command lines.
  PosixProcessLauncher launcher{NativePaths(root_ / "elsewhere")};

  ASSERT_TRUE(launcher.RunCommandLine(
      "\"Flash Plugin\\install.sh\" /q \"a b\" c\\\"d \xCF\xF0\xE8\xE2\xE5\xF2"));

  EXPECT_EQ(WaitForReport(),
            (Lines{root_.string(), "Flash Plugin/install.sh", "4", "/q", "a b", "c\"d", "Привет"}));
  EXPECT_EQ(fs::current_path(), root_);
}

// Regression: the bare name "-c" reached the script's interpreter as its option.
TEST_F(ProcessLauncherTest, CommandLineProgramNamedLikeAnOptionIsTheFile) {
  WriteScript(root_ / "-c", R"(printf '%s\n' "$0" "$@")");
  fs::current_path(root_);
  PosixProcessLauncher launcher{NativePaths(root_)};

  ASSERT_TRUE(launcher.RunCommandLine("-c \"touch x\""));

  EXPECT_EQ(WaitForReport(), (Lines{"./-c", "touch x"}));
  EXPECT_FALSE(fs::exists(root_ / "x"));
}

TEST_F(ProcessLauncherTest, CommandLineProgramIsNeverSearchedOnThePath) {
  fs::current_path(root_);
  PosixProcessLauncher launcher{NativePaths(root_)};
  EXPECT_FALSE(launcher.RunCommandLine("sh -c true"));
  EXPECT_FALSE(launcher.RunCommandLine(""));
}

// A started program outlives the shell that started it; it must not keep the shell's lock.
TEST_F(ProcessLauncherTest, StartedProgramDoesNotInheritTheInstanceLock) {
  WriteScript(root_ / "stays.sh", kReportPid, "exec sleep 60 >/dev/null 2>&1");
  const NativePaths paths(root_);
  PosixProcessLauncher launcher{paths};
  {
    SingleInstance shell("VelmoraShell");
    ASSERT_EQ(shell.Status(), InstanceStatus::kHeld);
    ASSERT_TRUE(launcher.StartProcess(paths.ToWindows(root_ / "stays.sh")));
    lingering_child_ = WaitForPid();
  }
  ASSERT_GT(lingering_child_, 0);

  EXPECT_EQ(SingleInstance("VelmoraShell").Status(), InstanceStatus::kHeld);
}

}  // namespace
}  // namespace velmora
