/*
 * Checks the recording test double that window tests use in place of a real engine. Every step is
 * logged in call order, including refused ones, and Refuse and Allow switch throwing per step.
 * Raised events reach the handlers, and the cancel flag set by a before-navigate handler comes
 * back as the return value. Highlights stay pending until CompleteHighlight answers them, oldest
 * first, with the outcome fixed when each was called.
 */
#include "browser/recording_browser.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/window_test_env.h"

namespace velmora {
namespace {

using testing::ElementsAre;

class RecordingBrowserTest : public testing::Test {
 protected:
  // Runs before each RecordingBrowser is built, since every one owns a Gtk::Label.
  void SetUp() override { PrepareWindowTests(); }
};

TEST_F(RecordingBrowserTest, RecordsCallsAndRefusesWhatItIsTold) {
  RecordingBrowser browser;
  browser.Refuse(BrowserStep::kGoBack);
  browser.Navigate("C:\\disc\\a.htm");
  // The refused GoBack still shows up in calls(), because Record pushes the call before it checks
  // refused_.
  EXPECT_THROW(browser.GoBack(), BrowserError);
  browser.GoForward();
  browser.Refresh();
  browser.OpenFindDialog();
  // Allow erases the step from refused_, so the second GoBack goes through and is logged like the
  // first.
  browser.Allow(BrowserStep::kGoBack);
  browser.GoBack();
  EXPECT_THAT(browser.calls(), ElementsAre(BrowserCall{BrowserStep::kNavigate, "C:\\disc\\a.htm"},
                                           BrowserCall{BrowserStep::kGoBack, ""},
                                           BrowserCall{BrowserStep::kGoForward, ""},
                                           BrowserCall{BrowserStep::kRefresh, ""},
                                           BrowserCall{BrowserStep::kOpenFindDialog, ""},
                                           BrowserCall{BrowserStep::kGoBack, ""}));
}

TEST_F(RecordingBrowserTest, EventsReachTheHandlersAndTheCancelFlagComesBack) {
  RecordingBrowser browser;
  std::vector<std::string> seen;
  browser.OnBeforeNavigate([&](const std::string& url, bool& cancel) {
    seen.push_back("navigate " + url);
    // Only URLs holding "$$" are cancelled, so the first RaiseBeforeNavigate returns true and the
    // second false.
    cancel = url.find("$$") != std::string::npos;
  });
  browser.OnDocumentComplete([&] { seen.push_back("complete"); });
  browser.OnCommandStateChange([&](int command, bool enable) {
    seen.push_back("command " + std::to_string(command) + (enable ? " on" : " off"));
  });
  browser.OnProgressChange([&](int progress, int maximum) {
    seen.push_back("progress " + std::to_string(progress) + "/" + std::to_string(maximum));
  });
  EXPECT_TRUE(browser.RaiseBeforeNavigate("e: CD2\\$$\\x.exe"));
  EXPECT_FALSE(browser.RaiseBeforeNavigate("C:\\a.htm"));
  browser.RaiseDocumentComplete();
  browser.RaiseCommandStateChange(kBrowserCommandBack, false);
  // (-1, 0) is the pair WebkitBrowser reports once a load has ended; it must pass through
  // unchanged.
  browser.RaiseProgressChange(-1, 0);
  EXPECT_THAT(seen, ElementsAre("navigate e: CD2\\$$\\x.exe", "navigate C:\\a.htm", "complete",
                                "command 2 off", "progress -1/0"));
}

TEST_F(RecordingBrowserTest, WithoutHandlersEventsDoNothingAndNavigationGoesAhead) {
  RecordingBrowser browser;
  // With no before-navigate handler the cancel flag stays false; the other events must only not
  // throw.
  EXPECT_FALSE(browser.RaiseBeforeNavigate("C:\\a.htm"));
  browser.RaiseDocumentComplete();
  browser.RaiseCommandStateChange(kBrowserCommandForward, true);
  browser.RaiseProgressChange(0, 100);
}

TEST_F(RecordingBrowserTest, HighlightsAnswerOnlyWhenCompletedWithTheOutcomeOfTheirCall) {
  RecordingBrowser browser;
  std::vector<HighlightOutcome> outcomes;
  const auto record = [&](const HighlightOutcome& outcome) { outcomes.push_back(outcome); };
  browser.SetHighlightOutcome({true, ""});
  browser.Highlight("first", record);
  // Refusal is applied when Highlight is called, not when it completes: "first" keeps {true, ""}
  // and "second" gets {false, "refused"}.
  browser.Refuse(BrowserStep::kHighlight);
  browser.Highlight("second", record);
  // Neither done callback runs inside Highlight; both wait in the deque.
  EXPECT_TRUE(outcomes.empty());
  EXPECT_EQ(browser.pending_highlights(), 2);

  ASSERT_TRUE(browser.CompleteHighlight());
  ASSERT_TRUE(browser.CompleteHighlight());
  // The deque is empty now, so nothing is called and false comes back.
  EXPECT_FALSE(browser.CompleteHighlight());
  ASSERT_EQ(outcomes.size(), 2u);
  EXPECT_TRUE(outcomes[0].found);
  EXPECT_TRUE(outcomes[0].error.empty());
  EXPECT_FALSE(outcomes[1].found);
  EXPECT_FALSE(outcomes[1].error.empty());
  EXPECT_THAT(browser.calls(), ElementsAre(BrowserCall{BrowserStep::kHighlight, "first"},
                                           BrowserCall{BrowserStep::kHighlight, "second"}));
}

}  // namespace
}  // namespace velmora
