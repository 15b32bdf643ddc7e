// A browser for window tests: records every call, raises events when the test says so, refuses
// the steps it is told to refuse, and answers highlights when the test completes them.
#pragma once

#include <gtkmm/label.h>

#include <deque>
#include <ostream>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "browser/browser.h"

namespace velmora {

enum class BrowserStep { kNavigate, kGoBack, kGoForward, kRefresh, kOpenFindDialog, kHighlight };

struct BrowserCall {
  BrowserStep step;
  std::string text;  // the path of Navigate, the query of Highlight, else empty

  bool operator==(const BrowserCall&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const BrowserCall& call) {
  static const char* const kNames[] = {"Navigate", "GoBack",         "GoForward",
                                       "Refresh",  "OpenFindDialog", "Highlight"};
  return out << kNames[static_cast<int>(call.step)] << "(\"" << call.text << "\")";
}

class RecordingBrowser : public Browser {
 public:
  Gtk::Widget& Widget() override { return widget_; }

  void Navigate(const std::string& path) override { Record(BrowserStep::kNavigate, path); }
  void GoBack() override { Record(BrowserStep::kGoBack); }
  void GoForward() override { Record(BrowserStep::kGoForward); }
  void Refresh() override { Record(BrowserStep::kRefresh); }
  void OpenFindDialog() override { Record(BrowserStep::kOpenFindDialog); }

  // A refused highlight throws nothing: its outcome carries the error, as the real one's does.
  void Highlight(const std::string& query, HighlightDone done) override {
    calls_.push_back({BrowserStep::kHighlight, query});
    HighlightOutcome outcome = next_highlight_outcome_;
    if (refused_.contains(BrowserStep::kHighlight)) outcome = {false, "refused"};
    pending_highlights_.push_back({std::move(done), std::move(outcome)});
  }

  // Every call from now on of this step throws BrowserError (Highlight: reports an error).
  void Refuse(BrowserStep step) { refused_.insert(step); }
  void Allow(BrowserStep step) { refused_.erase(step); }

  const std::vector<BrowserCall>& calls() const { return calls_; }
  void ClearCalls() { calls_.clear(); }

  // What the highlights called from now on report, unless refused.
  void SetHighlightOutcome(HighlightOutcome outcome) {
    next_highlight_outcome_ = std::move(outcome);
  }
  int pending_highlights() const { return static_cast<int>(pending_highlights_.size()); }
  // Calls the done callback of the oldest highlight not yet answered; false when there is none.
  bool CompleteHighlight() {
    if (pending_highlights_.empty()) return false;
    auto [done, outcome] = std::move(pending_highlights_.front());
    pending_highlights_.pop_front();
    done(outcome);
    return true;
  }

  // Events, delivered to the handlers the window has set.
  using Browser::RaiseBeforeNavigate;
  using Browser::RaiseCommandStateChange;
  using Browser::RaiseDocumentComplete;
  using Browser::RaiseProgressChange;

 private:
  void Record(BrowserStep step, std::string text = {}) {
    calls_.push_back({step, std::move(text)});
    if (refused_.contains(step)) throw BrowserError("refused");
  }

  Gtk::Label widget_;
  std::vector<BrowserCall> calls_;
  std::set<BrowserStep> refused_;
  HighlightOutcome next_highlight_outcome_;
  std::deque<std::pair<HighlightDone, HighlightOutcome>> pending_highlights_;
};

}  // namespace velmora
