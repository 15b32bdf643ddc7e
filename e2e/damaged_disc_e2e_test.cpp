// Both programs on the demo disc with one of the files they read damaged: emptied, replaced by
// 1 MB of random bytes or by a 20 MB line, or made unreadable, as are the folders they read. Each
// run: no crash, no hang (the window answers within 5 s of the start and again once the damaged
// file has been used), and what the damage should bring: the window as usual, an untitled book,
// an error box first, or a shell that ends quietly without a window.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <random>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "e2e/e2e_session.h"
#include "e2e/viewer_e2e_helpers.h"

namespace velmora::e2e {
namespace {

namespace fs = std::filesystem;
using std::chrono::milliseconds;
using std::chrono::seconds;
using std::chrono::steady_clock;

enum class Damage { kNothing, kRandomBytes, kLongLine, kUnreadable };

// What is done with the running program to make it use the damaged file.
enum class Use {
  kNothing,
  kDictionary,  // look up "b" and choose the first term (BIOS, explained by bios.txt)
  kPage,        // open the book, its first chapter and the page about.htm
  kSearch,      // search the shell's pages for a word
};

constexpr const char* kBook = "Велмора: справочник терминов";
constexpr const char* kUntitled = "";
constexpr const char* kShell = "Velmora";

// One file (or folder) of the disc, damaged in one or more ways, and what that brings.
struct DamageRow {
  const char* program;
  const char* path;  // in the disc
  std::vector<Damage> damages;
  const char* box;     // the title of an error box shown before the window, or none
  const char* window;  // the main window's title; none: the program ends quietly without one
  Use use;
  // Using the file brings up another window: an error box, the search's results or its
  // not-found box.
  bool another_window = false;
};

const std::vector<Damage> kSpoilt = {Damage::kNothing, Damage::kRandomBytes, Damage::kLongLine};
const std::vector<Damage> kUnreadable = {Damage::kUnreadable};

// The viewer's boxes are titled with the application's title: its name until the caption is read.
const DamageRow kRows[] = {
    {"start", "data/cfg/lb.bs", kSpoilt, nullptr, kBook, Use::kDictionary},
    {"start", "data/cfg/lb.bs", kUnreadable, "start", kUntitled, Use::kNothing},
    {"start", "data/cfg/lb_1.bs", kSpoilt, nullptr, kBook, Use::kDictionary},
    {"start", "data/cfg/lb_1.bs", kUnreadable, "start", kUntitled, Use::kNothing},
    {"start", "data/shared/config.ini", kSpoilt, nullptr, kUntitled, Use::kNothing},
    {"start", "data/shared/config.ini", kUnreadable, nullptr, kUntitled, Use::kNothing},
    {"start", "data/shared/index.cfg", kSpoilt, nullptr, kBook, Use::kPage},
    {"start", "data/shared/index.cfg", kUnreadable, kBook, kBook, Use::kNothing},
    {"start", "data/shared/intro.html", kSpoilt, nullptr, kBook, Use::kNothing},
    {"start", "data/shared/intro.html", kUnreadable, nullptr, kBook, Use::kNothing},
    {"start", "data/term/bios.txt", kSpoilt, nullptr, kBook, Use::kDictionary},
    {"start", "data/term/bios.txt", kUnreadable, nullptr, kBook, Use::kDictionary, true},
    {"start", "data/information/about.htm", kSpoilt, nullptr, kBook, Use::kPage},
    {"start", "data/information/about.htm", kUnreadable, nullptr, kBook, Use::kPage},
    {"start", "data", kUnreadable, "start", kUntitled, Use::kNothing},
    {"orvanti", "Orvanti/Orvanti.ini", kSpoilt, nullptr, kShell, Use::kSearch, true},
    {"orvanti", "Orvanti/Orvanti.ini", kUnreadable, nullptr, kShell, Use::kSearch, true},
    {"orvanti", "disk.id", kSpoilt, nullptr, kShell, Use::kNothing},
    {"orvanti", "disk.id", kUnreadable, nullptr, kShell, Use::kNothing},
    {"orvanti", "Orvanti/index.htm", kSpoilt, nullptr, kShell, Use::kSearch, true},
    {"orvanti", "Orvanti/index.htm", kUnreadable, nullptr, kShell, Use::kSearch, true},
    {"orvanti", "Orvanti/news.htm", kSpoilt, nullptr, kShell, Use::kSearch, true},
    {"orvanti", "Orvanti/news.htm", kUnreadable, nullptr, kShell, Use::kSearch, true},
    {"orvanti", "Orvanti/background.bmp", kSpoilt, nullptr, kShell, Use::kNothing},
    {"orvanti", "Orvanti/background.bmp", kUnreadable, nullptr, kShell, Use::kNothing},
    {"orvanti", "Orvanti/screen1.bmp", kSpoilt, nullptr, kShell, Use::kNothing},
    {"orvanti", "Orvanti/screen1.bmp", kUnreadable, nullptr, kShell, Use::kNothing},
    {"orvanti", "Orvanti/find.bmp", kSpoilt, nullptr, nullptr, Use::kNothing},
    {"orvanti", "Orvanti/find.bmp", kUnreadable, nullptr, nullptr, Use::kNothing},
    {"orvanti", "Orvanti", kUnreadable, nullptr, nullptr, Use::kNothing},
};

struct DamageCase {
  const DamageRow* row;
  Damage damage;
};

std::vector<DamageCase> AllCases() {
  std::vector<DamageCase> cases;
  for (const DamageRow& row : kRows) {
    for (Damage damage : row.damages) cases.push_back({&row, damage});
  }
  return cases;
}

std::string CaseName(const DamageCase& damaged) {
  std::string name = std::string(damaged.row->program) + "_" + damaged.row->path;
  for (char& c : name) {
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  }
  const char* damages[] = {"Emptied", "RandomBytes", "LongLine", "Unreadable"};
  return name + "_" + damages[static_cast<int>(damaged.damage)];
}

void PrintTo(const DamageCase& damaged, std::ostream* out) { *out << CaseName(damaged); }

void DamageFile(const fs::path& file, Damage damage) {
  if (damage == Damage::kUnreadable) {
    fs::permissions(file, fs::perms::none);
    return;
  }
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  if (damage == Damage::kRandomBytes) {
    std::mt19937 bytes(20261216);
    std::string random(1 << 20, '\0');
    for (char& c : random) c = static_cast<char>(bytes());
    out << random;
  } else if (damage == Damage::kLongLine) {
    // Letters a term, a title or a page could hold, in the disc's code page, with no line end.
    const std::string words = "BIOS \xC4\xC0\xCD\xCD\xDB\xC5 file data 0123456789 ";
    std::string line;
    line.reserve(20 << 20);
    while (line.size() < (20u << 20)) line += words;
    out << line;
  }
}

// Where the designs put things: the viewer's 983 x 696 window, the shell's skinned window.
constexpr int kDictionaryTabX = 150, kTabsY = 18, kQueryX = 128, kQueryY = 58, kFirstTermY = 89;
constexpr int kTreeRowX = 100, kTreeRowY = 48, kTreeRowHeight = 21;
constexpr int kFindBoxX = 475 + 45, kFindBoxY = 89 + 8;

void UseTheFile(E2eSession& session, const std::string& window, Use use) {
  switch (use) {
    case Use::kNothing:
      return;
    case Use::kDictionary:
      session.Click(window, kDictionaryTabX, kTabsY);
      session.Click(window, kQueryX, kQueryY);
      session.Type(window, "b");
      std::this_thread::sleep_for(milliseconds(500));
      session.Click(window, 60, kFirstTermY);
      return;
    case Use::kPage:
      session.Key(window, "Right");
      session.Run({"xdotool", "mousemove", "--sync", "--window", window, std::to_string(kTreeRowX),
                   std::to_string(kTreeRowY + kTreeRowHeight), "click", "--repeat", "2", "1"});
      session.Click(window, kTreeRowX, kTreeRowY + 2 * kTreeRowHeight);
      return;
    case Use::kSearch:
      session.Click(window, kFindBoxX, kFindBoxY);
      session.Type(window, "Copyright");
      session.Key(window, "Return");
      return;
  }
}

class DamagedDiscE2eTest : public testing::TestWithParam<DamageCase> {
 protected:
  void TearDown() override {
    // The session removes its folder, which an unreadable folder would stop.
    if (GetParam().damage == Damage::kUnreadable) {
      fs::permissions(session_.Disc() / GetParam().row->path, fs::perms::owner_all);
    }
  }

  // The first window of the program, which must answer within 5 s of the start.
  std::string FirstWindow(pid_t program, steady_clock::time_point started) {
    std::string window;
    while (window.empty() && steady_clock::now() < started + seconds(5)) {
      const std::vector<std::string> windows = session_.Windows(program);
      if (!windows.empty()) window = windows.front();
      if (session_.HasExited(program, &status_)) {
        ended_ = true;
        return {};
      }
      if (window.empty()) std::this_thread::sleep_for(milliseconds(50));
    }
    const auto left =
        std::chrono::duration_cast<milliseconds>(started + seconds(5) - steady_clock::now());
    EXPECT_FALSE(window.empty()) << "no window within 5 s";
    if (!window.empty()) EXPECT_TRUE(session_.Answers(window, std::max(left, milliseconds(1))));
    return window;
  }

  // Every window the program shows, error boxes included, answers.
  void ExpectAllAnswer(pid_t program) {
    for (const std::string& window : session_.Windows(program)) {
      EXPECT_TRUE(session_.Answers(window, seconds(5))) << session_.WindowName(window);
    }
  }

  E2eSession session_;
  bool ended_ = false;
  int status_ = -1;
};

TEST_P(DamagedDiscE2eTest, NoCrashNoHangAndTheNamedBehaviour) {
  const DamageRow& row = *GetParam().row;
  DamageFile(session_.Disc() / row.path, GetParam().damage);

  const auto started = steady_clock::now();
  const pid_t program = session_.Start(row.program);
  std::string window = FirstWindow(program, started);

  if (!row.window) {
    EXPECT_TRUE(window.empty()) << session_.WindowName(window);
    EXPECT_TRUE(ended_ || Eventually([&] { return session_.HasExited(program, &status_); }));
    EXPECT_TRUE(WIFEXITED(status_) && WEXITSTATUS(status_) == 0) << status_;
    EXPECT_FALSE(fs::exists(session_.ConfigHome() / "velmora" / "user.reg"))
        << "a start that failed writes nothing";
    return;
  }
  ASSERT_FALSE(window.empty()) << "ended with status " << status_;

  if (row.box) {
    EXPECT_EQ(session_.WindowName(window), row.box);
    session_.Key(window, "Return");
    ASSERT_TRUE(Eventually([&] {
      const std::vector<std::string> windows = session_.Windows(program);
      if (windows.empty() || windows.front() == window) return false;
      window = windows.front();
      return true;
    }));
  }
  // The main window itself, not a box titled like it.
  EXPECT_EQ(session_.WindowName(window), row.window);
  EXPECT_EQ(WindowSize(session_, window), row.program == std::string("start")
                                              ? std::make_pair(983, 696)
                                              : std::make_pair(583, 485));
  ExpectAllAnswer(program);

  UseTheFile(session_, window, row.use);
  if (row.another_window) {
    EXPECT_TRUE(Eventually([&] { return session_.Windows(program).size() > 1; }));
  } else {
    std::this_thread::sleep_for(milliseconds(1000));
  }
  session_.Screenshot("used");
  ExpectAllAnswer(program);
  EXPECT_FALSE(session_.HasExited(program, &status_)) << "ended with status " << status_;
}

INSTANTIATE_TEST_SUITE_P(EachFileOfTheDisc, DamagedDiscE2eTest, testing::ValuesIn(AllCases()),
                         [](const auto& info) { return CaseName(info.param); });

}  // namespace
}  // namespace velmora::e2e
