// Both programs on the demo disc with one of the files they read damaged: emptied, replaced by
// 1 MB of random bytes or by a 20 MB line, or a folder they read made unreadable. Each run: no
// crash, no hang (the window answers within 5 s of the start and again once the damaged file has
// been used), and what the damage should bring: the window as usual, an untitled book, an error
// box first, or a shell that ends quietly without a window.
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

// What the program shows once started on the damaged disc.
enum class Outcome {
  kBook,          // the viewer's window with the book's caption
  kUntitledBook,  // the viewer's window without a caption
  kErrorFirst,    // the viewer's error box, titled with the program's name, then an untitled window
  kShell,         // the shell's window
  kQuietEnd,      // the shell ends with exit code 0 and no window
};

// What is done with the running program to make it use the damaged file.
enum class Use {
  kNothing,
  kDictionary,  // look up "b" and choose the first term (BIOS, explained by bios.txt)
  kPage,        // open the book, its first chapter and the page about.htm
  kSearch,      // search the shell's pages for a word
};

struct DamagedFile {
  const char* program;
  const char* path;  // in the disc
  Outcome outcome;
  Use use;
  // Using it brings up another window: the search's results or its not-found box.
  bool another_window = false;
};

const DamagedFile kFiles[] = {
    {"start", "data/cfg/lb.bs", Outcome::kBook, Use::kDictionary},
    {"start", "data/cfg/lb_1.bs", Outcome::kBook, Use::kDictionary},
    {"start", "data/shared/config.ini", Outcome::kUntitledBook, Use::kNothing},
    {"start", "data/shared/index.cfg", Outcome::kBook, Use::kPage},
    {"start", "data/shared/intro.html", Outcome::kBook, Use::kNothing},
    {"start", "data/term/bios.txt", Outcome::kBook, Use::kDictionary},
    {"start", "data/information/about.htm", Outcome::kBook, Use::kPage},
    {"orvanti", "Orvanti/Orvanti.ini", Outcome::kShell, Use::kSearch, true},
    {"orvanti", "disk.id", Outcome::kShell, Use::kNothing},
    {"orvanti", "Orvanti/index.htm", Outcome::kShell, Use::kSearch, true},
    {"orvanti", "Orvanti/news.htm", Outcome::kShell, Use::kSearch, true},
    {"orvanti", "Orvanti/background.bmp", Outcome::kShell, Use::kNothing},
    {"orvanti", "Orvanti/screen1.bmp", Outcome::kShell, Use::kNothing},
    {"orvanti", "Orvanti/find.bmp", Outcome::kQuietEnd, Use::kNothing},
};

struct DamageCase {
  DamagedFile file;
  Damage damage;
};

std::vector<DamageCase> AllCases() {
  std::vector<DamageCase> cases;
  for (const DamagedFile& file : kFiles) {
    for (Damage damage : {Damage::kNothing, Damage::kRandomBytes, Damage::kLongLine}) {
      cases.push_back({file, damage});
    }
  }
  cases.push_back({{"start", "data", Outcome::kErrorFirst, Use::kNothing}, Damage::kUnreadable});
  cases.push_back({{"orvanti", "Orvanti", Outcome::kQuietEnd, Use::kNothing}, Damage::kUnreadable});
  return cases;
}

std::string CaseName(const DamageCase& damaged) {
  std::string name = std::string(damaged.file.program) + "_" + damaged.file.path;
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
      fs::permissions(session_.Disc() / GetParam().file.path, fs::perms::owner_all);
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
  const DamageCase& damaged = GetParam();
  DamageFile(session_.Disc() / damaged.file.path, damaged.damage);

  const auto started = steady_clock::now();
  const pid_t program = session_.Start(damaged.file.program);
  std::string window = FirstWindow(program, started);

  if (damaged.file.outcome == Outcome::kQuietEnd) {
    EXPECT_TRUE(window.empty()) << session_.WindowName(window);
    EXPECT_TRUE(ended_ || Eventually([&] { return session_.HasExited(program, &status_); }));
    EXPECT_TRUE(WIFEXITED(status_) && WEXITSTATUS(status_) == 0) << status_;
    EXPECT_FALSE(fs::exists(session_.ConfigHome() / "velmora" / "user.reg"))
        << "a start that failed writes nothing";
    return;
  }
  ASSERT_FALSE(window.empty()) << "ended with status " << status_;

  if (damaged.file.outcome == Outcome::kErrorFirst) {
    EXPECT_EQ(session_.WindowName(window), "start");
    session_.Key(window, "Return");
    ASSERT_TRUE(Eventually([&] {
      const std::vector<std::string> windows = session_.Windows(program);
      if (windows.empty() || windows.front() == window) return false;
      window = windows.front();
      return true;
    }));
  }
  // The main window itself, not a box titled like it.
  const std::string name = session_.WindowName(window);
  const std::pair<int, int> size = WindowSize(session_, window);
  switch (damaged.file.outcome) {
    case Outcome::kBook:
      EXPECT_EQ(name, "Велмора: справочник терминов");
      EXPECT_EQ(size, std::make_pair(983, 696));
      break;
    case Outcome::kUntitledBook:
    case Outcome::kErrorFirst:
      EXPECT_EQ(name, "");
      EXPECT_EQ(size, std::make_pair(983, 696));
      break;
    case Outcome::kShell:
      EXPECT_EQ(name, "Velmora");
      EXPECT_EQ(size, std::make_pair(583, 485));
      break;
    case Outcome::kQuietEnd:
      break;
  }
  ExpectAllAnswer(program);

  UseTheFile(session_, window, damaged.file.use);
  if (damaged.file.another_window) {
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
