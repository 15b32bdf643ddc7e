// The embedded browser as both programs see it: a widget that shows local pages, a few
// operations, and events that the windows answer. Texts are Windows-1251.
#pragma once

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>

namespace Gtk {
class Widget;
}

namespace velmora {

// A step the browser refuses (going back with no history, a path it cannot load, ...).
class BrowserError : public std::runtime_error {
 public:
  // message: Windows-1251.
  explicit BrowserError(const std::string& message) : std::runtime_error(message) {}
};

// Command numbers of the command-state event.
inline constexpr int kBrowserCommandForward = 1;
inline constexpr int kBrowserCommandBack = 2;

// How a highlight ended. error is empty unless the document could not be searched; it is meant
// for the caller, never for the user.
struct HighlightOutcome {
  bool found = false;
  std::string error;
};

class Browser {
 public:
  // url: Windows-1251; set cancel to stop the navigation.
  using BeforeNavigateHandler = std::function<void(const std::string& url, bool& cancel)>;
  using DocumentCompleteHandler = std::function<void()>;
  using CommandStateHandler = std::function<void(int command, bool enable)>;
  using ProgressHandler = std::function<void(int progress, int maximum)>;
  using HighlightDone = std::function<void(const HighlightOutcome&)>;

  virtual ~Browser() = default;
  Browser() = default;
  Browser(const Browser&) = delete;
  Browser& operator=(const Browser&) = delete;

  // The control to put into a window's layout.
  virtual Gtk::Widget& Widget() = 0;

  // Starts loading the local file at a Windows-style path; the page follows asynchronously.
  // Throws BrowserError when the request is refused.
  virtual void Navigate(const std::string& path) = 0;
  // One step in the browser's history; throws BrowserError when there is none.
  virtual void GoBack() = 0;
  virtual void GoForward() = 0;
  // Loads the shown page again; throws BrowserError when nothing is shown.
  virtual void Refresh() = 0;

  // Opens the browser's own find window over the shown page; throws BrowserError when no page
  // is shown.
  virtual void OpenFindDialog() = 0;

  // Selects the first match of query (Windows-1251, ignoring case) in the shown page, within the
  // selection when it holds text or else the whole body, less its last word, and scrolls the
  // match to the middle of the control. done is called later, never from inside this call, and
  // not at all once the browser is destroyed.
  virtual void Highlight(const std::string& query, HighlightDone done) = 0;

  // One handler per event; a new one replaces the old.
  void OnBeforeNavigate(BeforeNavigateHandler handler) { before_navigate_ = std::move(handler); }
  void OnDocumentComplete(DocumentCompleteHandler handler) {
    document_complete_ = std::move(handler);
  }
  void OnCommandStateChange(CommandStateHandler handler) { command_state_ = std::move(handler); }
  void OnProgressChange(ProgressHandler handler) { progress_ = std::move(handler); }

  // Inside a before-navigate handler: whether the program itself or one of its own pages (a file
  // inside the program's folder) asked for this navigation; false for an outside page and for a
  // server's redirect, whatever page they came from.
  bool NavigationFromOwnPages() const { return navigation_from_own_pages_; }

 protected:
  // Returns the cancel flag as the handler left it.
  bool RaiseBeforeNavigate(const std::string& url, bool from_own_pages = true) {
    navigation_from_own_pages_ = from_own_pages;
    bool cancel = false;
    if (before_navigate_) before_navigate_(url, cancel);
    return cancel;
  }
  void RaiseDocumentComplete() {
    if (document_complete_) document_complete_();
  }
  void RaiseCommandStateChange(int command, bool enable) {
    if (command_state_) command_state_(command, enable);
  }
  void RaiseProgressChange(int progress, int maximum) {
    if (progress_) progress_(progress, maximum);
  }

 private:
  BeforeNavigateHandler before_navigate_;
  DocumentCompleteHandler document_complete_;
  CommandStateHandler command_state_;
  ProgressHandler progress_;
  bool navigation_from_own_pages_ = true;
};

// Windows receive their browser from a factory, so tests can hand them a recording one.
using BrowserFactory = std::function<std::unique_ptr<Browser>()>;

}  // namespace velmora
