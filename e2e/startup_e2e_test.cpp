#include <gtest/gtest.h>

#include <filesystem>

#include "e2e/e2e_session.h"

namespace velmora::e2e {
namespace {

namespace fs = std::filesystem;

TEST(StartupE2eTest, BothProgramsOpenTheirWindowsOnTheDemoDisc) {
  E2eSession session;
  ASSERT_TRUE(fs::is_regular_file(session.Disc() / "orvanti"));
  ASSERT_TRUE(fs::is_directory(session.Disc() / "Orvanti"));

  const pid_t shell = session.Start("orvanti");
  const std::string shell_window = session.WaitForWindow(shell);
  EXPECT_EQ(session.WindowName(shell_window), "Velmora");

  const pid_t viewer = session.Start("start");
  session.WaitForWindow(viewer);

  const fs::path picture = session.Screenshot("both-programs");
  EXPECT_GT(fs::file_size(picture), 1000u);
  EXPECT_FALSE(session.HasExited(shell));
  EXPECT_FALSE(session.HasExited(viewer));
}

}  // namespace
}  // namespace velmora::e2e
