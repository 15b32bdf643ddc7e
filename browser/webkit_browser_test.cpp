/*
 * Drives a real WebkitBrowser placed in a Gtk::Window over fixture pages, turning the engine's
 * asynchronous signals into plain checks by spinning RunUntil until a counter or a recorded value
 * appears. The fixture's handlers log each before-navigate URL together with its own-pages flag,
 * count document completions, keep the latest state of each command and collect progress maxima.
 * The before-navigate handler cancels "$$" commands, the "report:" URLs through which pages send
 * results back, and one URL a test may choose. A one-shot loopback HTTP server supplies a redirect
 * for the test on server redirects.
 */
#include "browser/webkit_browser.h"

#include <arpa/inet.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <gtkmm.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "browser/browser_find_window.h"
#include "platform/window_test_env.h"

namespace velmora {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::Gt;

// "Москва", "МОСКВА" and "москва" in Windows-1251.
const std::string kMoscow = "\xCC\xEE\xF1\xEA\xE2\xE0";
const std::string kMoscowCapitals = "\xCC\xCE\xD1\xCA\xC2\xC0";
const std::string kMoscowSmall = "\xEC\xEE\xF1\xEA\xE2\xE0";

class WebkitBrowserTest : public testing::Test {
 protected:
  void SetUp() override {
    PrepareWindowTests();
    window_ = std::make_unique<Gtk::Window>();
    window_->set_default_size(500, 400);
    // Pages from Page() lie in paths_, so by default they are inside the program's folder.
    PlaceBrowser(paths_);
  }

  // A browser in the window, for a program whose folder is program_folder.
  void PlaceBrowser(const NativePaths& program_folder) {
    // A Gtk::Window holds one child, so the old view leaves first; once it has no parent, the old
    // browser's destructor destroys it when browser_ is replaced.
    if (browser_) window_->remove();
    browser_ = std::make_unique<WebkitBrowser>(program_folder);
    window_->add(browser_->Widget());
    window_->show_all();
    browser_->OnBeforeNavigate([this](const std::string& url, bool& cancel) {
      navigations_.push_back(url);
      // Read inside the event, while the flag passed along with this navigation is current; each
      // entry lines up with the URL pushed just before it.
      from_own_pages_.push_back(browser_->NavigationFromOwnPages());
      cancel =
          url.find("$$") != std::string::npos || url.starts_with("report:") || url == cancel_url_;
    });
    browser_->OnDocumentComplete([this] { ++completed_; });
    browser_->OnCommandStateChange(
        [this](int command, bool enable) { commands_[command] = enable; });
    // Only the maximum is kept: WebkitBrowser reports 10000 while loading and 0 once done, which
    // is enough to tell the two apart.
    browser_->OnProgressChange([this](int, int maximum) { progress_maxima_.push_back(maximum); });
  }

  void TearDown() override {
    // The browser goes before the window, so its view still has a parent and is destroyed with the
    // window rather than by the browser.
    browser_.reset();
    window_.reset();
  }

  std::string Page(const std::string& name) const { return paths_.ProgramFolder() + name; }

  bool WaitForCompletion(int count) {
    return RunUntil([&] { return completed_ >= count; });
  }

  testing::AssertionResult Open(const std::string& name) {
    // One past the current count, so only a completion arriving after this Navigate ends the wait,
    // not one counted earlier.
    const int wanted = completed_ + 1;
    browser_->Navigate(Page(name));
    if (!WaitForCompletion(wanted))
      return testing::AssertionFailure() << name << " never completed";
    return testing::AssertionSuccess();
  }

  HighlightOutcome HighlightAndWait(const std::string& query) {
    std::optional<HighlightOutcome> outcome;
    browser_->Highlight(query, [&](const HighlightOutcome& o) { outcome = o; });
    EXPECT_TRUE(RunUntil([&] { return outcome.has_value(); }));
    // On a timeout the optional is still empty, and a not-found outcome with an error is returned,
    // so the caller's checks fail instead of reading nothing.
    return outcome.value_or(HighlightOutcome{false, "no answer"});
  }

  // What the fixture pages report once a highlight has scrolled them: the selected text and its
  // distance from the top of the view.
  std::string WaitForReport() {
    std::string report;
    RunUntil([&] {
      // Every pass scans all logged URLs and keeps the last "report:" one; the handler cancelled
      // it, so the page stayed loaded.
      for (const auto& url : navigations_) {
        if (url.starts_with("report:")) report = url;
      }
      return !report.empty();
    });
    return report;
  }

  std::string HalfHeight() const {
    // Mirrors the "halfHeight" argument that Highlight hands to its script, with integer division:
    // an allocated height of 401 gives "200".
    return std::to_string(browser_->Widget().get_allocated_height() / 2);
  }

  const NativePaths paths_{VELMORA_BROWSER_TESTDATA};
  std::unique_ptr<Gtk::Window> window_;
  std::unique_ptr<WebkitBrowser> browser_;
  std::vector<std::string> navigations_;
  std::vector<bool> from_own_pages_;
  std::string cancel_url_;
  int completed_ = 0;
  std::map<int, bool> commands_;
  std::vector<int> progress_maxima_;
};

TEST_F(WebkitBrowserTest, NavigationReportsThePathFirstAndCompletesWithProgressAndCommandState) {
  ASSERT_TRUE(Open("first.htm"));
  EXPECT_THAT(navigations_, ElementsAre(Page("first.htm")));
  EXPECT_EQ(completed_, 1);
  // A bar set to the maximum is full while loading and empty once loaded.
  EXPECT_THAT(progress_maxima_, Contains(Gt(100)));
  // back() needs at least one report, so emptiness is asserted first; the last report must be the
  // ended one, (-1, 0).
  ASSERT_FALSE(progress_maxima_.empty());
  EXPECT_LE(progress_maxima_.back(), 0);
  // Both flags start unset in WebkitBrowser, so the first history change reports both commands,
  // false after a single page.
  EXPECT_EQ(commands_,
            (std::map<int, bool>{{kBrowserCommandForward, false}, {kBrowserCommandBack, false}}));
}

TEST_F(WebkitBrowserTest, ALinkCommandWithADriveLetterArrivesAsWrittenAndCanBeCancelled) {
  ASSERT_TRUE(Open("link_command.htm"));
  // The second navigation comes from the page itself, not from Navigate; the handler cancels it
  // because it holds "$$".
  ASSERT_TRUE(RunUntil([&] { return navigations_.size() == 2; }));
  // "e: Диск\$$\Установка\setup.exe"
  EXPECT_EQ(navigations_[1],
            "e: \xC4\xE8\xF1\xEA\\$$\\\xD3\xF1\xF2\xE0\xED\xEE\xE2\xEA\xE0\\setup.exe");
  // The first is the program's own request; the second comes from a page inside the program's
  // folder.
  EXPECT_THAT(from_own_pages_, ElementsAre(true, true));
  // The page stays: nothing was added to the history.
  EXPECT_THROW(browser_->GoBack(), BrowserError);
  EXPECT_TRUE(Open("second.htm"));
}

TEST_F(WebkitBrowserTest, ALinkOnAPageOutsideTheProgramFolderIsNotTheProgramsOwn) {
  // A folder of its own: the checkout itself may lie below the temporary folder.
  const std::filesystem::path elsewhere =
      std::filesystem::temp_directory_path() / ("velmora-elsewhere-" + std::to_string(getpid()));
  std::filesystem::create_directories(elsewhere);
  // paths_ still names the test data, so Page() now points outside this browser's program folder.
  PlaceBrowser(NativePaths(elsewhere));
  ASSERT_TRUE(Open("link_command.htm"));  // the test data folder, outside the program's
  ASSERT_TRUE(RunUntil([&] { return navigations_.size() == 2; }));
  EXPECT_THAT(navigations_[1], testing::HasSubstr("$$"));
  // The program's own request is its own wherever it leads; the page's link is not.
  EXPECT_THAT(from_own_pages_, ElementsAre(true, false));
  // The folder was created empty and nothing was written to it, so remove suffices.
  std::filesystem::remove(elsewhere);
}

// Answers one HTTP request on the loopback with a redirect to `location`.
class RedirectServer {
 public:
  explicit RedirectServer(std::string location) {
    listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    ::bind(listener_, reinterpret_cast<sockaddr*>(&address), size);
    ::listen(listener_, 4);
    ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &size);
    url_ = "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + "/";
    thread_ = std::thread([this, location] {
      const int client = ::accept(listener_, nullptr, nullptr);
      // If no request ever came, shutting the listener down in the destructor makes a blocked
      // accept fail on Linux, and the thread returns so join can finish.
      if (client < 0) return;
      char request[4096];
      (void)::read(client, request, sizeof request);
      const std::string answer =
          "HTTP/1.0 302 Found\r\nLocation: " + location + "\r\nContent-Length: 0\r\n\r\n";
      (void)::write(client, answer.data(), answer.size());
      ::close(client);
    });
  }
  ~RedirectServer() {
    ::shutdown(listener_, SHUT_RDWR);
    // Joined before the listener is closed, so the thread never touches a closed descriptor.
    thread_.join();
    ::close(listener_);
  }
  const std::string& url() const { return url_; }

 private:
  int listener_;
  std::string url_;
  std::thread thread_;
};

TEST_F(WebkitBrowserTest, AServersRedirectIsNotTheProgramsOwnEvenFromItsOwnPage) {
  // The redirect target holds "$$", so the handler cancels it and nothing runs.
  const RedirectServer server("x:$$\\Tools\\setup");
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("velmora-redirect-" + std::to_string(getpid()));
  std::filesystem::create_directories(folder);
  // The page clicks its own link once loaded, so the request to the server comes from a page
  // inside the program's folder.
  std::ofstream(folder / "away.htm") << "<a id=away href=\"" << server.url()
                                     << "\">away</a><script>window.addEventListener('load', "
                                        "() => document.getElementById('away').click());</script>";
  PlaceBrowser(NativePaths(folder));
  browser_->Navigate(NativePaths(folder).ProgramFolder() + "away.htm");
  const bool redirected = RunUntil([&] { return navigations_.size() >= 3; });
  // Removed before the assertions, so a failed ASSERT does not leave the folder behind.
  std::filesystem::remove_all(folder);
  ASSERT_TRUE(redirected) << testing::PrintToString(navigations_);
  EXPECT_EQ(navigations_[1], server.url());
  EXPECT_EQ(navigations_[2], "x:$$\\Tools\\setup");
  // The third is false because DecidePolicy never counts a redirect as coming from the program's
  // own pages.
  EXPECT_THAT(from_own_pages_, ElementsAre(true, true, false));
}

TEST_F(WebkitBrowserTest, CancellingTheProgramsOwnNavigationRaisesNoCompletion) {
  // The handler cancels this request, so it adds neither a completion nor a history entry.
  cancel_url_ = Page("first.htm");
  browser_->Navigate(Page("first.htm"));
  ASSERT_TRUE(RunUntil([&] { return navigations_.size() == 1; }));
  ASSERT_TRUE(Open("second.htm"));
  EXPECT_EQ(completed_, 1);
  EXPECT_THAT(navigations_, ElementsAre(Page("first.htm"), Page("second.htm")));
  EXPECT_THROW(browser_->GoBack(), BrowserError);
}

TEST_F(WebkitBrowserTest, BackForwardAndRefreshWalkTheHistory) {
  ASSERT_TRUE(Open("first.htm"));
  ASSERT_TRUE(Open("second.htm"));
  EXPECT_TRUE(commands_[kBrowserCommandBack]);
  EXPECT_FALSE(commands_[kBrowserCommandForward]);

  browser_->GoBack();
  // Counts are cumulative: two Opens, then one completion each for back, forward and refresh gives
  // 3, 4 and 5.
  ASSERT_TRUE(WaitForCompletion(3));
  EXPECT_EQ(navigations_.back(), Page("first.htm"));
  EXPECT_FALSE(commands_[kBrowserCommandBack]);
  EXPECT_TRUE(commands_[kBrowserCommandForward]);
  EXPECT_THROW(browser_->GoBack(), BrowserError);

  browser_->GoForward();
  ASSERT_TRUE(WaitForCompletion(4));
  EXPECT_EQ(navigations_.back(), Page("second.htm"));
  EXPECT_THROW(browser_->GoForward(), BrowserError);

  browser_->Refresh();
  ASSERT_TRUE(WaitForCompletion(5));
  // History steps and the reload pass through before-navigate as well, making five navigations in
  // all.
  EXPECT_EQ(navigations_.size(), 5u);
  EXPECT_EQ(navigations_.back(), Page("second.htm"));
}

TEST_F(WebkitBrowserTest, StepsThatNeedAPageOrAnAbsolutePathAreRefused) {
  // A fresh browser has no history and no document, and a path without an absolute place is
  // refused by RequestUri.
  EXPECT_THROW(browser_->GoBack(), BrowserError);
  EXPECT_THROW(browser_->GoForward(), BrowserError);
  EXPECT_THROW(browser_->Refresh(), BrowserError);
  EXPECT_THROW(browser_->OpenFindDialog(), BrowserError);
  EXPECT_THROW(browser_->Navigate("first.htm"), BrowserError);
}

TEST_F(WebkitBrowserTest, AMissingFileCompletesWithAPageOfOursAndTheNextNavigationGoesAhead) {
  // Open still succeeds: the failed load raises no completion of its own, but the failure page
  // loaded in its place does.
  ASSERT_TRUE(Open("missing.htm"));
  ASSERT_TRUE(Open("first.htm"));
  EXPECT_THAT(navigations_, ElementsAre(Page("missing.htm"), Page("first.htm")));
  // The failure page is a history entry like any other, so Back is enabled after the next page.
  EXPECT_TRUE(commands_[kBrowserCommandBack]);
}

TEST_F(WebkitBrowserTest, AHandlerMayDestroyTheBrowser) {
  browser_->OnBeforeNavigate([this](const std::string& url, bool& cancel) {
    cancel = url.find("$$") != std::string::npos;
    // Destroys the browser from inside its own policy handler; the engine's later callbacks must
    // notice through alive_.
    if (cancel) browser_.reset();
  });
  browser_->Navigate(Page("link_command.htm"));
  ASSERT_TRUE(RunUntil([&] { return browser_ == nullptr; }));
  // The predicate is never true, so this just runs the loop for 300 ms to let late signals arrive
  // after the browser is gone.
  RunUntil([] { return false; }, std::chrono::milliseconds(300));
}

TEST_F(WebkitBrowserTest, HighlightSelectsTheFirstMatchIgnoringCaseAndCentresIt) {
  ASSERT_TRUE(Open("highlight.htm"));
  const HighlightOutcome outcome = HighlightAndWait(kMoscowSmall);
  EXPECT_TRUE(outcome.found);
  EXPECT_EQ(outcome.error, "");
  // The word is split by a tag in the page; it comes out whole, half the view from the top.
  EXPECT_EQ(WaitForReport(), "report:" + kMoscow + "|" + HalfHeight());
}

TEST_F(WebkitBrowserTest, HighlightSearchesTheSelectionWhenItHoldsText) {
  ASSERT_TRUE(Open("selection.htm"));
  EXPECT_TRUE(HighlightAndWait(kMoscowSmall).found);
  EXPECT_EQ(WaitForReport(), "report:" + kMoscowCapitals + "|" + HalfHeight());
}

TEST_F(WebkitBrowserTest, HighlightFindsOnlyWhatLiesBeforeTheLastWord) {
  const struct {
    std::string query;
    bool found;
  } cases[] = {
      {kMoscowCapitals + " \xF1\xF2\xEE\xE8\xF2", true},  // "МОСКВА стоит" over a line break
      {"\xEA\xEE\xED\xE5\xF6", false},                    // "конец", the last word
      {"\xCB\xE5\xED\xE8\xED\xE3\xF0\xE0\xE4", false},  // "Ленинград"
      {"", false},
  };
  for (const auto& c : cases) {
    // Cleared for each case, so WaitForReport sees only the report of this round's load.
    navigations_.clear();
    ASSERT_TRUE(Open("highlight.htm"));
    const HighlightOutcome outcome = HighlightAndWait(c.query);
    EXPECT_EQ(outcome.found, c.found) << c.query;
    EXPECT_EQ(outcome.error, "") << c.query;
    // The page's report would cut the next load short.
    if (outcome.found) {
      EXPECT_NE(WaitForReport(), "") << c.query;
    }
  }
}

TEST_F(WebkitBrowserTest, HighlightReportsAPageWithoutBodyAsAnError) {
  // An SVG document has no body, so the script fails and its message comes back, converted, as the
  // outcome's error.
  ASSERT_TRUE(Open("picture.svg"));
  const HighlightOutcome outcome = HighlightAndWait(kMoscowSmall);
  EXPECT_FALSE(outcome.found);
  EXPECT_NE(outcome.error, "");
}

TEST_F(WebkitBrowserTest, HighlightIsNotAnsweredOnceTheBrowserIsGone) {
  ASSERT_TRUE(Open("highlight.htm"));
  bool answered = false;
  browser_->Highlight(kMoscowSmall, [&](const HighlightOutcome&) { answered = true; });
  // The destructor cancels cancellable_; HighlightFinished then sees G_IO_ERROR_CANCELLED and
  // returns without calling done.
  browser_.reset();
  EXPECT_FALSE(RunUntil([&] { return answered; }, std::chrono::seconds(1)));
}

BrowserFindWindow* FindWindow() {
  // The find window is a toplevel of its own, so it is looked up among all toplevels; the first
  // match is returned, nullptr when there is none.
  for (Gtk::Window* window : Gtk::Window::list_toplevels()) {
    if (auto* find = dynamic_cast<BrowserFindWindow*>(window)) return find;
  }
  return nullptr;
}

TEST_F(WebkitBrowserTest, TheFindWindowSearchesTheShownPage) {
  ASSERT_TRUE(Open("first.htm"));
  browser_->OpenFindDialog();
  BrowserFindWindow* find = FindWindow();
  ASSERT_NE(find, nullptr);
  EXPECT_TRUE(find->get_visible());
  // OpenFindDialog makes the find window transient for the toplevel holding the browser's widget.
  EXPECT_EQ(find->get_transient_for(), window_.get());

  const struct {
    const char* text;
    bool match_case;
    const char* status;
  } cases[] = {
      {"москва", false, "Найдено: 1"},
      {"москва", true, "Текст не найден"},
      {"Москва", true, "Найдено: 1"},
      {"страница", false, "Найдено: 1"},
  };
  // The cases run in order on the same find window, each replacing the text and case setting of
  // the one before.
  for (const auto& c : cases) {
    find->SetText(c.text);
    find->SetMatchCase(c.match_case);
    find->FindNext();
    ASSERT_TRUE(RunUntil([&] { return !find->StatusText().empty(); })) << c.text;
    EXPECT_EQ(find->StatusText(), c.status) << c.text;
  }
  // Searches backwards with the last case's text and setting.
  find->FindPrevious();
  ASSERT_TRUE(RunUntil([&] { return !find->StatusText().empty(); }));
  EXPECT_EQ(find->StatusText(), "Найдено: 1");
}

}  // namespace
}  // namespace velmora
