#include "platform/single_instance.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>

namespace velmora {
namespace {

namespace fs = std::filesystem;

constexpr char kName[] = "VelmoraShell";

// Each test gets its own runtime folder, so no lock of a real shell is ever touched.
class SingleInstanceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "single_instance_test.XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    runtime_dir_ = pattern;
    if (const char* old = std::getenv("XDG_RUNTIME_DIR")) saved_runtime_dir_ = old;
    setenv("XDG_RUNTIME_DIR", runtime_dir_.c_str(), 1);
  }
  void TearDown() override {
    if (saved_runtime_dir_) {
      setenv("XDG_RUNTIME_DIR", saved_runtime_dir_->c_str(), 1);
    } else {
      unsetenv("XDG_RUNTIME_DIR");
    }
    fs::remove_all(runtime_dir_);
  }

  fs::path runtime_dir_;
  std::optional<std::string> saved_runtime_dir_;
};

TEST_F(SingleInstanceTest, LockFileInTheRuntimeFolderElsePerUserInTmp) {
  const std::string tmp_file = "/tmp/VelmoraShell-" + std::to_string(getuid()) + ".lock";
  const struct {
    const char* runtime_dir;  // nullptr: unset
    std::string expected;
  } cases[] = {
      {"/run/user/5", "/run/user/5/VelmoraShell.lock"},
      {nullptr, tmp_file},
      {"", tmp_file},
      {"relative/dir", tmp_file},
  };
  for (const auto& c : cases) {
    if (c.runtime_dir) {
      setenv("XDG_RUNTIME_DIR", c.runtime_dir, 1);
    } else {
      unsetenv("XDG_RUNTIME_DIR");
    }
    EXPECT_EQ(SingleInstance::LockFile(kName), c.expected)
        << (c.runtime_dir ? c.runtime_dir : "(unset)");
  }
}

TEST_F(SingleInstanceTest, AlreadyExistsExactlyWhileALiveProcessHoldsTheLock) {
  int ready[2];
  int hold[2];  // the holder waits on it; if this test dies early, end of file lets it go
  ASSERT_EQ(pipe(ready), 0);
  ASSERT_EQ(pipe(hold), 0);
  const pid_t holder = fork();
  ASSERT_GE(holder, 0);
  if (holder == 0) {
    close(hold[1]);
    SingleInstance instance(kName);
    const char status = static_cast<char>(instance.Status());
    if (write(ready[1], &status, 1) != 1) _exit(1);
    char unused;
    _exit(read(hold[0], &unused, 1) == 0 ? 0 : 1);
  }
  close(ready[1]);
  close(hold[0]);
  char holder_status = -1;
  ASSERT_EQ(read(ready[0], &holder_status, 1), 1);
  close(ready[0]);
  EXPECT_EQ(static_cast<InstanceStatus>(holder_status), InstanceStatus::kHeld);

  EXPECT_EQ(SingleInstance(kName).Status(), InstanceStatus::kAlreadyExists);

  // A holder that dies without cleaning up never blocks the next start.
  ASSERT_EQ(kill(holder, SIGKILL), 0);
  ASSERT_EQ(waitpid(holder, nullptr, 0), holder);
  close(hold[1]);
  SingleInstance next(kName);
  EXPECT_EQ(next.Status(), InstanceStatus::kHeld);
  EXPECT_EQ(SingleInstance(kName).Status(), InstanceStatus::kAlreadyExists);
}

TEST_F(SingleInstanceTest, CreatesThePrivateLockFileAndLeavesItForTheNextStart) {
  { EXPECT_EQ(SingleInstance(kName).Status(), InstanceStatus::kHeld); }
  const fs::path lock_file = runtime_dir_ / "VelmoraShell.lock";
  EXPECT_EQ(fs::status(lock_file).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_EQ(SingleInstance(kName).Status(), InstanceStatus::kHeld);
}

// Another user can plant files in a shared /tmp: taking one would let them hold our lock or
// make us write through their link. Such a file is refused and the start goes on.
TEST_F(SingleInstanceTest, RefusesAPlantedLinkOrAFileOfAnotherUser) {
  const fs::path lock_file = runtime_dir_ / "VelmoraShell.lock";
  const fs::path link_target = runtime_dir_ / "target";
  fs::create_symlink(link_target, lock_file);
  EXPECT_EQ(SingleInstance(kName).Status(), InstanceStatus::kFailed);
  EXPECT_FALSE(fs::exists(link_target));

  if (geteuid() != 0) GTEST_SKIP() << "only root can plant a file of another user";
  fs::remove(lock_file);
  std::ofstream(lock_file).put('x');
  ASSERT_EQ(chown(lock_file.c_str(), 54321, 54321), 0);
  EXPECT_EQ(SingleInstance(kName).Status(), InstanceStatus::kFailed);
}

}  // namespace
}  // namespace velmora
