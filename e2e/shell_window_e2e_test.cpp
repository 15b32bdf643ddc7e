// The skinned shell window on the demo disc: its outline, one copy at a time, a start that
// fails, dragging, lit buttons and the close button.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <thread>

#include "e2e/e2e_session.h"

namespace velmora::e2e {
namespace {

namespace fs = std::filesystem;
using std::chrono::milliseconds;

// A colour read back from a screenshot, with each channel in 0..255. The defaulted equality lets
// tests compare whole colours with EXPECT_EQ and EXPECT_NE.
struct Rgb {
  int r, g, b;
  bool operator==(const Rgb&) const = default;
};

// Lets gtest print a failing colour as rgb(r,g,b).
std::ostream& operator<<(std::ostream& out, const Rgb& c) {
  return out << "rgb(" << c.r << "," << c.g << "," << c.b << ")";
}

// The pure green that PaintDesktop lays on the root window. A screen pixel of exactly this colour
// lies outside the shell's shape.
constexpr Rgb kDesktop{0, 255, 0};

// ImageMagick's fx gives each channel of pixel (x,y) in 0..1. Scaling by 255 and truncating with
// int turns 1.0 into 255. The three numbers come back space-separated and are parsed in r, g, b
// order.
Rgb PixelAt(E2eSession& session, const fs::path& picture, int x, int y) {
  const std::string text = session.Run(
      {"convert", picture.string(), "-format",
       "%[fx:int(255*p{" + std::to_string(x) + "," + std::to_string(y) + "}.r)] %[fx:int(255*p{" +
           std::to_string(x) + "," + std::to_string(y) + "}.g)] %[fx:int(255*p{" +
           std::to_string(x) + "," + std::to_string(y) + "}.b)]",
       "info:"});
  // Value-initialised, so a channel the output fails to give stays 0.
  Rgb colour{};
  std::istringstream(text) >> colour.r >> colour.g >> colour.b;
  return colour;
}

// The desktop in a colour that no picture of the shell uses.
void PaintDesktop(E2eSession& session) {
  // The fill picture goes beside the disc folder, not inside it, so the disc keeps its generated
  // content.
  const fs::path fill = session.Disc().parent_path() / "desktop.png";
  // An 8x8 tile of the green, which display then lays on the root window.
  session.Run({"convert", "-size", "8x8", "xc:#00ff00", fill.string()});
  try {
    session.Run({"display", "-window", "root", fill.string()});
  } catch (const std::runtime_error&) {
    // display sets the root background and still reports a failure.
  }
}

struct Place {
  int x, y;
};

// Takes only the X= and Y= lines of xdotool's --shell output. Either one missing leaves that
// coordinate at 0.
Place WindowPlace(E2eSession& session, const std::string& window) {
  const std::string geometry = session.Run({"xdotool", "getwindowgeometry", "--shell", window});
  Place place{};
  std::istringstream lines(geometry);
  for (std::string line; std::getline(lines, line);) {
    if (line.starts_with("X=")) place.x = std::stoi(line.substr(2));
    if (line.starts_with("Y=")) place.y = std::stoi(line.substr(2));
  }
  return place;
}

std::string ReadText(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Polls HasExited every 50 ms until the deadline. HasExited reaps the process, so a true result
// can only be seen once per pid. Returns false when the limit passes first.
bool Exits(E2eSession& session, pid_t pid, int* status, milliseconds limit) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (std::chrono::steady_clock::now() < deadline) {
    if (session.HasExited(pid, status)) return true;
    std::this_thread::sleep_for(milliseconds(50));
  }
  return false;
}

// The coordinates are relative to the window. --sync waits until the pointer has arrived, so a
// press sent next lands there.
void PointerTo(E2eSession& session, const std::string& window, int x, int y) {
  session.Run(
      {"xdotool", "mousemove", "--sync", "--window", window, std::to_string(x), std::to_string(y)});
}

// The points are relative to the window's top-left corner and pair up across the outline's edge.
// For example, (67,0) must show the desktop while (73,0) must not.
TEST(ShellWindowE2eTest, TheDesktopShowsOutsideTheOutline) {
  E2eSession session;
  const pid_t shell = session.Start("orvanti");
  const std::string window = session.WaitForWindow(shell);
  PaintDesktop(session);  // while the shell is connected: a server left without clients resets
  // Gives the server time to repaint the new root background before the screenshot.
  std::this_thread::sleep_for(milliseconds(500));
  const Place at = WindowPlace(session, window);
  const fs::path screen = session.Screenshot("screen");
  // Adding the window's place keeps the checks valid wherever the window manager put it.
  for (const Place& outside : {Place{67, 0}, Place{70, 35}, Place{72, 71}, Place{100, 68},
                               Place{577, 70}, Place{580, 200}, Place{300, 482}, Place{5, 100}}) {
    EXPECT_EQ(PixelAt(session, screen, at.x + outside.x, at.y + outside.y), kDesktop)
        << outside.x << "," << outside.y;
  }
  for (const Place& inside : {Place{66, 0 + 40}, Place{73, 0}, Place{300, 30}, Place{30, 30},
                              Place{300, 300}, Place{577, 479}, Place{10, 150}}) {
    EXPECT_NE(PixelAt(session, screen, at.x + inside.x, at.y + inside.y), kDesktop)
        << inside.x << "," << inside.y;
  }
}

// A second copy must end on its own within 5 s with exit status 0, while the first keeps running
// under its title.
TEST(ShellWindowE2eTest, ASecondCopyEndsAtOnceAndLeavesTheFirstAlone) {
  E2eSession session;
  const pid_t first = session.Start("orvanti");
  const std::string window = session.WaitForWindow(first);
  const pid_t second = session.Start("orvanti");
  int status = -1;
  // ASSERT stops here on a timeout, so the WIFEXITED checks never read the unset -1.
  ASSERT_TRUE(Exits(session, second, &status, milliseconds(5000)));
  EXPECT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_FALSE(session.HasExited(first));
  EXPECT_EQ(session.WindowName(window), "Velmora");
}

// Removing one button picture must end the run normally, with no window. The user registry must
// also lack FindCaseSens: an absent user.reg reads as empty, and its find also gives npos.
TEST(ShellWindowE2eTest, AMissingButtonPictureEndsTheRunWithoutAWindow) {
  E2eSession session;
  fs::remove(session.Disc() / "Orvanti" / "findover.bmp");
  const pid_t shell = session.Start("orvanti");
  int status = -1;
  ASSERT_TRUE(Exits(session, shell, &status, milliseconds(10000)));
  EXPECT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(ReadText(session.ConfigHome() / "velmora" / "user.reg").find("FindCaseSens"),
            std::string::npos);
}

// Four relative moves of (10,-8) with button 1 held must move the window one to one, by 4*10 = 40
// and 4*-8 = -32.
TEST(ShellWindowE2eTest, DraggingTheBackgroundMovesTheWindow) {
  E2eSession session;
  const pid_t shell = session.Start("orvanti");
  const std::string window = session.WaitForWindow(shell);
  const Place before = WindowPlace(session, window);
  // The right column under the buttons shows only the background picture.
  PointerTo(session, window, 530, 350);
  // With no window given, the press happens at the pointer, which PointerTo just placed on the
  // background.
  session.Run({"xdotool", "mousedown", "1"});
  for (int step = 1; step <= 4; ++step) {
    session.Run({"xdotool", "mousemove_relative", "--sync", "--", "10", "-8"});
  }
  session.Run({"xdotool", "mouseup", "1"});
  // Lets the move settle before the geometry is read.
  std::this_thread::sleep_for(milliseconds(300));
  const Place after = WindowPlace(session, window);
  EXPECT_EQ(after.x - before.x, 40);
  EXPECT_EQ(after.y - before.y, -32);
}

TEST(ShellWindowE2eTest, ARightPressOnTheInactiveWindowIsEaten) {
  E2eSession session;
  const pid_t shell = session.Start("orvanti");
  const std::string window = session.WaitForWindow(shell);
  // The keyboard focus on the desktop: without it the server's focus follows the pointer, and the
  // shell would be active as soon as the pointer is over it.
  const std::string root = session.Run({"xdotool", "search", "--maxdepth", "0", "--name", ""});
  // The search may list several ids, so only the first line is used.
  session.Run({"xdotool", "windowfocus", root.substr(0, root.find('\n'))});
  const Place before = WindowPlace(session, window);
  PointerTo(session, window, 530, 350);
  session.Run({"xdotool", "mousedown", "3"});
  session.Run({"xdotool", "mousemove_relative", "--sync", "--", "5", "5"});
  session.Run({"xdotool", "mouseup", "3"});
  std::this_thread::sleep_for(milliseconds(300));
  const Place after = WindowPlace(session, window);
  EXPECT_EQ(after.x, before.x);  // the press never started a drag
  EXPECT_EQ(after.y, before.y);

  // A left press is not eaten: it drags.
  session.Run({"xdotool", "mousedown", "1"});
  // The pointer already sits 5,5 further on after the right-button move, so this drag starts from
  // there.
  session.Run({"xdotool", "mousemove_relative", "--sync", "--", "5", "5"});
  session.Run({"xdotool", "mouseup", "1"});
  std::this_thread::sleep_for(milliseconds(300));
  // Only x is checked, against a 5 px move.
  EXPECT_EQ(WindowPlace(session, window).x, before.x + 5);
}

// The pointer goes into the games button's middle, (482,161), and later away to (300,30). Each
// time, screenshots are polled until the corner pixel (472,151) changes: up to 20 tries to light,
// then 40 to go out.
TEST(ShellWindowE2eTest, AButtonLightsUnderThePointerAndGoesOutAfterIt) {
  E2eSession session;
  const pid_t shell = session.Start("orvanti");
  const std::string window = session.WaitForWindow(shell);
  constexpr int kGamesX = 471 + 1, kGamesY = 150 + 1;  // a corner pixel of the games button
  // The baseline colour is taken before the pointer comes near the button.
  const Rgb unlit = PixelAt(session, session.Screenshot("unlit", window), kGamesX, kGamesY);

  PointerTo(session, window, 471 + 11, 150 + 11);
  Rgb seen = unlit;
  for (int attempt = 0; attempt < 20 && seen == unlit; ++attempt) {
    std::this_thread::sleep_for(milliseconds(50));
    seen = PixelAt(session, session.Screenshot("lit", window), kGamesX, kGamesY);
  }
  EXPECT_NE(seen, unlit);

  PointerTo(session, window, 300, 30);
  for (int attempt = 0; attempt < 40 && seen != unlit; ++attempt) {
    std::this_thread::sleep_for(milliseconds(50));
    seen = PixelAt(session, session.Screenshot("out", window), kGamesX, kGamesY);
  }
  EXPECT_EQ(seen, unlit);  // at the timer's next tick
}

// The close button at (562,16) must end the shell with status 0 and write FindCaseSens to
// user.reg. In a fresh session that was never changed, the value written is 0.
TEST(ShellWindowE2eTest, TheCloseButtonSavesTheSearchOption) {
  E2eSession session;
  const pid_t shell = session.Start("orvanti");
  const std::string window = session.WaitForWindow(shell);
  session.Click(window, 551 + 11, 5 + 11);
  int status = -1;
  ASSERT_TRUE(Exits(session, shell, &status, milliseconds(10000)));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  const std::string registry = ReadText(session.ConfigHome() / "velmora" / "user.reg");
  EXPECT_NE(registry.find("\"FindCaseSens\"=dword:00000000"), std::string::npos) << registry;
}

}  // namespace
}  // namespace velmora::e2e
