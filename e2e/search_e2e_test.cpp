// The shell's page search on the demo disc: a word typed into the find box, the results dialog,
// the chosen page with the word selected in the middle of the pane, a search that finds nothing,
// and the case option kept in the user's registry.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <thread>
#include <vector>

#include "e2e/e2e_session.h"

namespace velmora::e2e {
namespace {

namespace fs = std::filesystem;
using std::chrono::milliseconds;

// Places in the shell window and its dialogs, from the window design.
constexpr int kFindBoxX = 475 + 45, kFindBoxY = 89 + 8;
constexpr int kOptionsX = 471 + 11, kOptionsY = 210 + 11;
constexpr int kCloseX = 551 + 11, kCloseY = 5 + 11;
constexpr int kPaneLeft = 156, kPaneTop = 85, kPaneWidth = 306, kPaneHeight = 382;

// A shown window with exactly this title, once it is there.
std::string WaitForTitled(E2eSession& session, const std::string& title, int tenths = 100) {
  for (int attempt = 0; attempt < tenths; ++attempt) {
    try {
      const std::string found =
          session.Run({"xdotool", "search", "--onlyvisible", "--name", "^" + title + "$"});
      if (!found.empty()) return found.substr(0, found.find('\n'));
    } catch (const std::runtime_error&) {
      // not there yet
    }
    std::this_thread::sleep_for(milliseconds(100));
  }
  throw std::runtime_error("no window titled " + title);
}

bool Shown(E2eSession& session, const std::string& title) {
  try {
    session.Run({"xdotool", "search", "--onlyvisible", "--name", "^" + title + "$"});
    return true;
  } catch (const std::runtime_error&) {
    return false;
  }
}

std::string PaneCrop() {
  return std::to_string(kPaneWidth) + "x" + std::to_string(kPaneHeight) + "+" +
         std::to_string(kPaneLeft) + "+" + std::to_string(kPaneTop);
}

// Starts the shell and waits until its start page shows: the highlight of a search falls on the
// first page that completes loading after it, which must not be the start page.
std::string StartShell(E2eSession& session, pid_t& shell) {
  shell = session.Start("orvanti");
  const std::string window = session.WaitForWindow(shell);
  for (int attempt = 0; attempt < 60; ++attempt) {
    const fs::path picture = session.Screenshot("start", window);
    const std::string colours =
        session.Run({"convert", picture.string(), "-crop", PaneCrop(), "-format", "%k", "info:"});
    if (std::stoi(colours) > 16) break;
    std::this_thread::sleep_for(milliseconds(250));
  }
  std::this_thread::sleep_for(milliseconds(500));
  return window;
}

// Types the word into the find box and presses Enter; returns the window with the given title
// that the search brings up. xdotool lends a key to each Cyrillic letter, and the toolkit may
// miss a letter right after such a change: the box is cleared and the word typed again then.
std::string Search(E2eSession& session, const std::string& window, const std::string& word,
                   const std::string& expected_title) {
  for (int attempt = 1;; ++attempt) {
    session.Click(window, kFindBoxX, kFindBoxY);
    session.Key(window, "ctrl+a");
    session.Key(window, "BackSpace");
    session.Type(window, word);
    session.Key(window, "Return");
    try {
      return WaitForTitled(session, expected_title, attempt < 3 ? 30 : 100);
    } catch (const std::runtime_error&) {
      if (attempt == 3) throw;
    }
  }
}

std::string ReadText(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The rows of the browser pane that show the selection: rows with a run of the selection's
// colour, the theme's blue or, in a window without the focus, a plain grey that the page's
// antialiased text (always tinted by its blue) never gives.
struct Rows {
  int first = -1, last = -1;
};

Rows SelectionRows(E2eSession& session, const fs::path& picture) {
  const std::string pixels =
      session.Run({"convert", picture.string(), "-crop", PaneCrop(), "-depth", "8", "txt:-"});
  std::vector<int> per_row(kPaneHeight);
  std::istringstream lines(pixels);
  for (std::string line; std::getline(lines, line);) {
    int x, y, r, g, b;
    if (std::sscanf(line.c_str(), "%d,%d: (%d,%d,%d", &x, &y, &r, &g, &b) != 5) continue;
    const bool grey = r == g && g == b && r >= 200 && r <= 240;
    const bool blue = b > 200 && b - r > 100 && b - g > 50;
    if ((grey || blue) && y >= 0 && y < kPaneHeight) ++per_row[y];
  }
  Rows rows;
  for (int y = 0; y < kPaneHeight; ++y) {
    if (per_row[y] < 10) continue;
    if (rows.first < 0) rows.first = y;
    rows.last = y;
  }
  return rows;
}

TEST(SearchE2eTest, TheChosenPageShowsTheWordSelectedInTheMiddle) {
  E2eSession session;
  pid_t shell;
  const std::string window = StartShell(session, shell);

  const std::string results = Search(session, window, "лабиринт", "Результат поиска");
  std::this_thread::sleep_for(milliseconds(300));
  session.Screenshot("results", results);
  // The long history page comes first, the catalog second: choose the first.
  session.Click(results, 8 + 60, 48 + 8);
  session.Click(results, 208 + 37, 153 + 12);
  for (int attempt = 0; attempt < 30 && Shown(session, "Результат поиска"); ++attempt) {
    std::this_thread::sleep_for(milliseconds(100));
  }
  EXPECT_FALSE(Shown(session, "Результат поиска"));

  Rows rows;
  for (int attempt = 0; attempt < 12 && rows.first < 0; ++attempt) {
    std::this_thread::sleep_for(milliseconds(250));
    rows = SelectionRows(session, session.Screenshot("chosen page", window));
  }
  ASSERT_GE(rows.first, 0) << "no selection in the pane";
  // The word is far below the page's start: scrolled so that it stands about the middle.
  EXPECT_NEAR((rows.first + rows.last) / 2, kPaneHeight / 2, 40);
  EXPECT_LT(rows.last - rows.first, 30);  // one word, not a block
}

TEST(SearchE2eTest, NothingFoundSaysSo) {
  E2eSession session;
  pid_t shell;
  const std::string window = StartShell(session, shell);
  const std::string box = Search(session, window, "зюзюка", "Information");
  session.Screenshot("not found", box);
  session.Key(box, "Return");
  for (int attempt = 0; attempt < 30 && Shown(session, "Information"); ++attempt) {
    std::this_thread::sleep_for(milliseconds(100));
  }
  EXPECT_FALSE(Shown(session, "Information"));
}

TEST(SearchE2eTest, TheCaseOptionCountsAtOnceAndIsKeptAfterClosing) {
  E2eSession session;
  pid_t shell;
  const std::string window = StartShell(session, shell);

  // Without the option, capitals find the word.
  const std::string results = Search(session, window, "ЛАБИРИНТ", "Результат поиска");
  session.Click(results, 288 + 37, 153 + 12);  // Отмена

  session.Click(window, kOptionsX, kOptionsY);
  const std::string options = WaitForTitled(session, "Параметры");
  std::this_thread::sleep_for(milliseconds(300));
  session.Click(options, 16 + 6, 32 + 8);  // the check box
  session.Screenshot("options", options);
  session.Click(options, 224 + 37, 88 + 12);  // OK

  session.Key(window, "Return");  // the same word again
  const std::string box = WaitForTitled(session, "Information");
  session.Key(box, "Return");
  std::this_thread::sleep_for(milliseconds(300));

  session.Click(window, kCloseX, kCloseY);
  int status = -1;
  for (int attempt = 0; attempt < 100 && !session.HasExited(shell, &status); ++attempt) {
    std::this_thread::sleep_for(milliseconds(100));
  }
  const std::string registry = ReadText(session.ConfigHome() / "velmora" / "user.reg");
  EXPECT_NE(registry.find("\"FindCaseSens\"=dword:00000001"), std::string::npos) << registry;
}

}  // namespace
}  // namespace velmora::e2e
