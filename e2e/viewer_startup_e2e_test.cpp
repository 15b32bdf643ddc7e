// The real viewer on the demo disc: its prerequisite checks, its window and the small screen.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <stdexcept>

#include "e2e/e2e_session.h"
#include "e2e/viewer_e2e_helpers.h"

namespace velmora::e2e {
namespace {

namespace fs = std::filesystem;

// Waits for the process to end; true with exit code 0.
bool EndsCleanly(E2eSession& session, pid_t pid) {
  int status = -1;
  const bool ended = Eventually([&] { return session.HasExited(pid, &status); });
  return ended && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

TEST(ViewerStartupE2eTest, WithoutFlashNoEndsWithoutAWindow) {
  E2eSession session;
  fs::remove(session.SystemRegistryFile());
  const pid_t viewer = session.Start("start");
  const std::string offer = session.WaitForWindow(viewer);
  EXPECT_EQ(session.WindowName(offer), "Warning");
  session.Screenshot("offer", offer);
  session.Key(offer, "alt+n");
  EXPECT_TRUE(EndsCleanly(session, viewer));
  EXPECT_FALSE(fs::exists(session.SystemRegistryFile())) << "no installer ran";
}

TEST(ViewerStartupE2eTest, WithoutFlashYesStartsTheDiscsInstallerAndEnds) {
  E2eSession session;
  fs::remove(session.SystemRegistryFile());
  const pid_t viewer = session.Start("start");
  const std::string offer = session.WaitForWindow(viewer);
  session.Key(offer, "alt+y");
  EXPECT_TRUE(EndsCleanly(session, viewer));
  // The disc's installer registers the component it installs.
  EXPECT_TRUE(Eventually([&] {
    return ReadFile(session.SystemRegistryFile()).find("10,0,45,2") != std::string::npos;
  }));
}

TEST(ViewerStartupE2eTest, WithThePrerequisitesTheWindowShowsTheBook) {
  E2eSession session;
  const pid_t viewer = session.Start("start");
  const std::string window = session.WaitForWindow(viewer);
  EXPECT_EQ(session.WindowName(window), "Велмора: справочник терминов");
  EXPECT_EQ(WindowSize(session, window), std::make_pair(983, 696));
  ASSERT_TRUE(PageDrawn(session, window, "start"));
  // The tree shows the book's one top-level node, collapsed: text in its first row only.
  const fs::path start = session.Screenshot("start", window);
  EXPECT_LT(Darkest(session, start, 40, 40, 200, 16), 0.5) << "the book's title";
  EXPECT_GT(Darkest(session, start, 40, 62, 200, 16), 0.9) << "nothing below it";
  // The focus is in the tree: Right expands the selected node.
  session.Key(window, "Right");
  EXPECT_TRUE(Eventually([&] {
    return Darkest(session, session.Screenshot("expanded", window), 40, 62, 200, 16) < 0.5;
  }));
  EXPECT_FALSE(session.HasExited(viewer));
}

TEST(ViewerStartupE2eTest, An800PixelScreenGetsTheMessageThenASmallerWindow) {
  E2eSession session("800x600x24");
  const pid_t viewer = session.Start("start");
  const std::string message = session.WaitForWindow(viewer);
  session.Screenshot("message", message);
  EXPECT_EQ(session.WindowName(message), "start") << "before the caption is read";
  session.Key(message, "Return");
  std::string window;
  EXPECT_TRUE(Eventually([&] {
    try {
      window = session.WaitForWindow(viewer);
      return session.WindowName(window) == "Велмора: справочник терминов";
    } catch (const std::runtime_error&) {
      return false;  // the message's window went away under our feet
    }
  }));
  EXPECT_EQ(WindowSize(session, window), std::make_pair(750, 550));
  session.Screenshot("window", window);
}

}  // namespace
}  // namespace velmora::e2e
