/*
 * Tests DeferredBrowser with RecordingBrowser engines made by a factory that keeps a raw pointer
 * to each engine, so a test can inspect its calls and raise events on it. The cases cover four
 * behaviours: queued navigations replayed once the holder widget is mapped, refusals of queued
 * paths going to the refusal handler, the engine's events reappearing as the wrapper's own, and a
 * highlight without a page answered later with no match.
 */
#include "browser/deferred_browser.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "browser/recording_browser.h"
#include "platform/window_test_env.h"

namespace velmora {
namespace {

class DeferredBrowserTest : public testing::Test {
 protected:
  void SetUp() override {
    PrepareWindowTests();
    // engine_ stays null until the factory runs, which marks when creation has happened.
    browser_ = std::make_unique<DeferredBrowser>([this] {
      auto made = std::make_unique<RecordingBrowser>();
      engine_ = made.get();
      return made;
    });
  }

  RecordingBrowser* engine_ = nullptr;
  std::unique_ptr<DeferredBrowser> browser_;  // widgets only after the toolkit is up
};

TEST_F(DeferredBrowserTest, TheEngineComesAfterTheWindowIsShownAndTakesThePendingPages) {
  browser_->Navigate("C:\\disc\\Orvanti\\index.htm");
  browser_->Navigate("C:\\disc\\Orvanti\\help.htm");
  // Before the engine exists, history steps throw while Navigate only queues.
  EXPECT_THROW(browser_->GoBack(), BrowserError);
  EXPECT_THROW(browser_->GoForward(), BrowserError);
  EXPECT_FALSE(browser_->HasEngine());

  Gtk::Window window;
  window.add(browser_->Widget());
  window.show_all();
  // Creation comes from an idle callback after the map, so the main loop has to run until it
  // happens.
  ASSERT_TRUE(RunUntil([&] { return browser_->HasEngine(); }));
  EXPECT_EQ(engine_->calls(),
            (std::vector<BrowserCall>{{BrowserStep::kNavigate, "C:\\disc\\Orvanti\\index.htm"},
                                      {BrowserStep::kNavigate, "C:\\disc\\Orvanti\\help.htm"}}));
  // The engine's widget is mapped because it was packed into the already shown holder and shown
  // there.
  EXPECT_TRUE(engine_->Widget().get_mapped());

  browser_->GoBack();
  browser_->Navigate("C:\\disc\\Orvanti\\news.htm");
  // The two replayed navigations, GoBack and the new Navigate all go straight to the engine,
  // giving four calls.
  EXPECT_EQ(engine_->calls().size(), 4u);
  engine_->Refuse(BrowserStep::kNavigate);
  // Once the engine exists, a refusal reaches the caller directly rather than the refusal handler.
  EXPECT_THROW(browser_->Navigate("C:\\x.htm"), BrowserError);
}

// An engine that refuses every navigation.
std::unique_ptr<Browser> RefusingEngine() {
  auto made = std::make_unique<RecordingBrowser>();
  made->Refuse(BrowserStep::kNavigate);
  return made;
}

TEST_F(DeferredBrowserTest, RefusedQueuedPagesGoToTheRefusalHandler) {
  // The plain function serves as the factory, and CreateEngine is called directly without any
  // window.
  DeferredBrowser heard(RefusingEngine);
  std::vector<std::string> refusals;
  heard.OnQueuedNavigationRefused(
      [&](const BrowserError& error) { refusals.push_back(error.what()); });
  heard.Navigate("C:\\a.htm");
  heard.Navigate("C:\\b.htm");
  EXPECT_TRUE(refusals.empty());
  heard.CreateEngine();
  // Both queued paths are tried and each refusal is reported in order.
  EXPECT_EQ(refusals, (std::vector<std::string>{"refused", "refused"})) << "each one is tried";
  EXPECT_THROW(heard.Navigate("C:\\c.htm"), BrowserError) << "a caller still there hears it";
  // The direct refusal did not reach the handler, so the count stays at two.
  EXPECT_EQ(refusals.size(), 2u);

  DeferredBrowser unheard(RefusingEngine);
  unheard.Navigate("C:\\a.htm");
  EXPECT_NO_THROW(unheard.CreateEngine()) << "without a handler the refusal is dropped";
}

TEST_F(DeferredBrowserTest, TheEnginesEventsAreItsOwn) {
  std::vector<std::string> seen;
  browser_->OnBeforeNavigate([&](const std::string& url, bool& cancel) {
    seen.push_back(url + (browser_->NavigationFromOwnPages() ? " own" : " outside"));
    // Cancelling only the URL $$ shows the outer handler's flag coming back through the engine's
    // RaiseBeforeNavigate.
    cancel = url == "$$";
  });
  browser_->OnDocumentComplete([&] { seen.push_back("complete"); });
  browser_->OnCommandStateChange([&](int command, bool enable) {
    seen.push_back("state " + std::to_string(command) + (enable ? " on" : " off"));
  });
  browser_->OnProgressChange([&](int progress, int maximum) {
    seen.push_back("progress " + std::to_string(progress) + "/" + std::to_string(maximum));
  });
  browser_->CreateEngine();
  // The engine's raise methods are called directly; the own-pages flag given to the engine shows
  // up in the outer handler as own or outside.
  EXPECT_FALSE(engine_->RaiseBeforeNavigate("a.htm", true));
  EXPECT_TRUE(engine_->RaiseBeforeNavigate("$$", false));
  engine_->RaiseDocumentComplete();
  engine_->RaiseCommandStateChange(kBrowserCommandBack, true);
  engine_->RaiseProgressChange(5, 10);
  EXPECT_EQ(seen, (std::vector<std::string>{"a.htm own", "$$ outside", "complete", "state 2 on",
                                            "progress 5/10"}));
}

TEST_F(DeferredBrowserTest, AHighlightWithoutAPageFindsNothingLater) {
  bool answered = false;
  HighlightOutcome outcome{true, "unset"};
  browser_->Highlight("query", [&](const HighlightOutcome& result) {
    answered = true;
    outcome = result;
  });
  EXPECT_FALSE(answered);  // never from inside the call
  // The answer comes from an idle callback, so the main loop must run before it arrives.
  ASSERT_TRUE(RunUntil([&] { return answered; }));
  EXPECT_FALSE(outcome.found);
}

}  // namespace
}  // namespace velmora
