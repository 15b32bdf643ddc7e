// Link commands in the real shell on the demo disc: a click on a link of the start page starts
// the demo program, or asks for the second disc first.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <thread>

#include "e2e/e2e_session.h"
#include "shell/window_design.h"

namespace velmora::e2e {
namespace {

namespace fs = std::filesystem;
using std::chrono::milliseconds;

// Links of the demo pages are drawn in this red; nothing else in the browser pane is.
bool IsLinkRed(unsigned char r, unsigned char g, unsigned char b) {
  return r >= 150 && g <= 90 && b <= 90;
}

struct Point {
  int x, y;
};

// The text lines of links in the browser pane, top to bottom, each as a point on its first
// letters, in window coordinates. The pane's red frame stays out; a line's underline, a few
// rows below its letters, belongs to it.
std::vector<Point> LinkLines(E2eSession& session, const std::string& window) {
  constexpr int kFrame = 4;
  constexpr int kRowsBetweenLines = 3;
  const shell::Bounds pane = shell::design::Panel8;
  const int left = pane.left + kFrame;
  const int top = pane.top + kFrame;
  const fs::path shot = session.Screenshot("links", window);
  const std::string ppm = session.Run({"convert", shot.string(), "-crop",
                                       std::to_string(pane.width - 2 * kFrame) + "x" +
                                           std::to_string(pane.height - 2 * kFrame) + "+" +
                                           std::to_string(left) + "+" + std::to_string(top),
                                       "+repage", "ppm:-"});
  std::istringstream in(ppm);
  std::string magic;
  int width = 0, height = 0, maximum = 0;
  in >> magic >> width >> height >> maximum;
  in.get();
  if (magic != "P6" || maximum != 255) throw std::runtime_error("not a picture: " + shot.string());
  const std::string pixels((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (pixels.size() < static_cast<size_t>(width) * height * 3) throw std::runtime_error("cut");

  std::vector<Point> lines;
  int line_top = -1, line_bottom = -1, line_left = width;
  for (int y = 0; y <= height + kRowsBetweenLines; ++y) {
    int first_red = -1;
    for (int x = 0; y < height && x < width && first_red < 0; ++x) {
      const auto* p = reinterpret_cast<const unsigned char*>(pixels.data()) + (y * width + x) * 3;
      if (IsLinkRed(p[0], p[1], p[2])) first_red = x;
    }
    if (first_red >= 0) {
      if (line_top < 0) line_top = y;
      line_bottom = y;
      line_left = std::min(line_left, first_red);
    } else if (line_top >= 0 && y - line_bottom >= kRowsBetweenLines) {
      lines.push_back({left + line_left + 4, top + (line_top + line_bottom) / 2});
      line_top = -1;
      line_left = width;
    }
  }
  return lines;
}

// The link lines of the start page once it has drawn: five pages, then the commands.
std::vector<Point> StartPageLinks(E2eSession& session, const std::string& window) {
  std::vector<Point> lines;
  for (int attempt = 0; attempt < 60 && lines.size() < 9; ++attempt) {
    std::this_thread::sleep_for(milliseconds(250));
    lines = LinkLines(session, window);
  }
  return lines;
}

constexpr size_t kDemoProgramLink = 6;  // "x:$$\Tools\demo program"
constexpr size_t kSecondDiscLink = 8;   // "d: CD2\$$\Tools\demo program"

fs::path Marker(E2eSession& session) { return session.MarkerFolder() / "demo_program_started.txt"; }

bool Eventually(const std::function<bool()>& done, milliseconds limit = milliseconds(10000)) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(milliseconds(100));
  }
  return true;
}

std::string ReadText(const fs::path& file) {
  std::ifstream in(file);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The insert-disc prompt when it is up, else empty.
std::string FindPrompt(E2eSession& session) {
  try {
    const std::string found =
        session.Run({"xdotool", "search", "--onlyvisible", "--name", "^Information$"});
    return found.substr(0, found.find('\n'));
  } catch (const std::runtime_error&) {
    return {};  // xdotool fails while no window matches
  }
}

std::string WaitForPrompt(E2eSession& session) {
  std::string prompt;
  Eventually([&] { return !(prompt = FindPrompt(session)).empty(); });
  return prompt;
}

TEST(LinksE2eTest, AClickOnALinkCommandStartsTheDemoProgramInItsOwnFolder) {
  E2eSession session;
  const pid_t shell = session.Start("orvanti");
  const std::string window = session.WaitForWindow(shell);
  const std::vector<Point> links = StartPageLinks(session, window);
  ASSERT_GT(links.size(), kDemoProgramLink) << "the start page's links never showed";

  session.Click(window, links[kDemoProgramLink].x, links[kDemoProgramLink].y);

  ASSERT_TRUE(Eventually([&] { return fs::exists(Marker(session)); }))
      << "the demo program never started";
  const std::string record = ReadText(Marker(session));
  EXPECT_NE(record.find("cwd=" + (session.Disc() / "Tools").string() + "\n"), std::string::npos)
      << record;
  EXPECT_NE(record.find("argc=1\n"), std::string::npos) << record;
  EXPECT_FALSE(session.HasExited(shell));  // "x" keeps the shell open
}

TEST(LinksE2eTest, ALinkForTheSecondDiscAsksAndStartsOnlyOnceItIsThere) {
  E2eSession session;
  const pid_t shell = session.Start("orvanti");
  const std::string window = session.WaitForWindow(shell);
  const std::vector<Point> links = StartPageLinks(session, window);
  ASSERT_GT(links.size(), kSecondDiscLink) << "the start page's links never showed";
  const Point second_disc = links[kSecondDiscLink];

  // The first disc is in the drive: the prompt comes, and Cancel starts nothing.
  session.Click(window, second_disc.x, second_disc.y);
  std::string prompt = WaitForPrompt(session);
  ASSERT_FALSE(prompt.empty()) << "no prompt for the second disc";
  session.Screenshot("prompt", prompt);
  session.Key(prompt, "Escape");
  ASSERT_TRUE(Eventually([&] { return FindPrompt(session).empty(); }));
  std::this_thread::sleep_for(milliseconds(1500));
  EXPECT_FALSE(fs::exists(Marker(session))) << "started although the prompt was cancelled";

  // Asked again; the second disc comes into the drive; OK starts the program. The pointer leaves
  // the link first: a move to where it already is makes the click wait long for the move.
  session.Run({"xdotool", "mousemove", "0", "0"});
  session.Click(window, second_disc.x, second_disc.y);
  prompt = WaitForPrompt(session);
  ASSERT_FALSE(prompt.empty());
  fs::copy_file(session.Disc() / "Disc2" / "disk.id", session.Disc() / "disk.id",
                fs::copy_options::overwrite_existing);
  session.Key(prompt, "Return");
  EXPECT_TRUE(Eventually([&] { return fs::exists(Marker(session)); }))
      << "the demo program never started";
  EXPECT_FALSE(session.HasExited(shell));  // "d" keeps the shell open
}

}  // namespace
}  // namespace velmora::e2e
