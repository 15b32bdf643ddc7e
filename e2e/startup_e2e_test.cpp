/*
 * Starts the shell ("orvanti") and the viewer ("start") from the demo disc in one session and
 * checks their window titles and drawn pages. It also checks that the shell's start page leaves
 * for another page after a mouse click or after Tab and Return. PageShows decides that a page has
 * drawn when a screenshot holds more than 16 colours. PageChanges compares the raw bytes of new
 * screenshots with one taken before the input.
 */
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

// Reads the whole file in binary mode, so PNG screenshots can be compared byte for byte.
std::string ReadBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Polls a screenshot of the window until its page has drawn.
bool PageShows(E2eSession& session, const std::string& window, const std::string& name) {
  // Gives up after 40 tries 250 ms apart, about 10 seconds. More than 16 colours counts as
  // content, since a blank window shows only one or two.
  for (int attempt = 0; attempt < 40; ++attempt) {
    if (session.ColourCount(session.Screenshot(name, window)) > 16) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(250));
  }
  return false;
}

// Polls screenshots of the window until they differ from `before`.
bool PageChanges(E2eSession& session, const std::string& window, const std::string& before,
                 const std::string& name) {
  // Sleeps before the first shot because it is called right after an input. Any differing byte
  // counts as a change, so it checks only that something was redrawn, not which page came.
  for (int attempt = 0; attempt < 40; ++attempt) {
    std::this_thread::sleep_for(std::chrono::milliseconds(250));
    if (ReadBytes(session.Screenshot(name, window)) != before) return true;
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
  session.Click(shell_window, 207, 252);  // in the browser pane of the skinned window
  EXPECT_TRUE(PageChanges(session, shell_window, start_page, "shell-after-click"));

  // The viewer starts while the shell still runs, and the test ends by checking that neither has
  // exited.
  const pid_t viewer = session.Start("start");
  const std::string viewer_window = session.WaitForWindow(viewer);
  EXPECT_EQ(session.WindowName(viewer_window), "Велмора: справочник терминов");
  EXPECT_TRUE(PageShows(session, viewer_window, "viewer"));

  session.Screenshot("both-programs");
  EXPECT_FALSE(session.HasExited(shell));
  EXPECT_FALSE(session.HasExited(viewer));
}

TEST(StartupE2eTest, TheKeyboardFollowsALinkOfTheStartPage) {
  E2eSession session;
  const pid_t shell = session.Start("orvanti");
  const std::string window = session.WaitForWindow(shell);
  ASSERT_TRUE(PageShows(session, window, "start-page"));
  const std::string start_page = ReadBytes(session.Screenshot("start-page", window));
  // Only a changed picture is checked after Tab and Return, not which page they led to.
  session.Key(window, "Tab");
  session.Key(window, "Return");
  EXPECT_TRUE(PageChanges(session, window, start_page, "after-keys"));
}

}  // namespace
}  // namespace velmora::e2e
