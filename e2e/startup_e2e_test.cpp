#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

#include "e2e/e2e_session.h"

namespace velmora::e2e {
namespace {

namespace fs = std::filesystem;

std::string ReadBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Polls a screenshot of the window until its page has drawn.
bool PageShows(E2eSession& session, const std::string& window, const std::string& name) {
  for (int attempt = 0; attempt < 40; ++attempt) {
    if (session.ColourCount(session.Screenshot(name, window)) > 16) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(250));
  }
  return false;
}

TEST(StartupE2eTest, BothProgramsShowTheirPagesOnTheDemoDisc) {
  E2eSession session;
  ASSERT_TRUE(fs::is_regular_file(session.Disc() / "orvanti"));
  ASSERT_TRUE(fs::is_directory(session.Disc() / "Orvanti"));

  const pid_t shell = session.Start("orvanti");
  const std::string shell_window = session.WaitForWindow(shell);
  EXPECT_EQ(session.WindowName(shell_window), "Velmora");
  ASSERT_TRUE(PageShows(session, shell_window, "shell"));

  // A plain link of the start page ("Новости") leads to another page of the shell folder.
  const std::string start_page = ReadBytes(session.Screenshot("shell", shell_window));
  session.Click(shell_window, 48, 140);
  bool changed = false;
  for (int attempt = 0; attempt < 40 && !changed; ++attempt) {
    std::this_thread::sleep_for(std::chrono::milliseconds(250));
    changed = ReadBytes(session.Screenshot("shell-after-link", shell_window)) != start_page;
  }
  EXPECT_TRUE(changed);

  const pid_t viewer = session.Start("start");
  const std::string viewer_window = session.WaitForWindow(viewer);
  EXPECT_EQ(session.WindowName(viewer_window), "Велмора: справочник терминов");
  EXPECT_TRUE(PageShows(session, viewer_window, "viewer"));

  session.Screenshot("both-programs");
  EXPECT_FALSE(session.HasExited(shell));
  EXPECT_FALSE(session.HasExited(viewer));
}

}  // namespace
}  // namespace velmora::e2e
