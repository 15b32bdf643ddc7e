// The browser of both programs on WebKitGTK.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "browser/browser.h"
#include "browser/navigation_urls.h"
#include "platform/native_paths.h"

typedef struct _WebKitWebView WebKitWebView;
typedef struct _GCancellable GCancellable;

namespace velmora {

class BrowserFindWindow;

// Events come from the engine's signals: before-navigate from every navigation policy decision,
// document complete from each finished load that did not fail (a failed one shows a page of ours,
// whose load completes instead), command state from the history list, progress from the
// estimated load progress.
class WebkitBrowser : public Browser {
 public:
  explicit WebkitBrowser(NativePaths paths);
  ~WebkitBrowser() override;

  Gtk::Widget& Widget() override { return *widget_; }
  void Navigate(const std::string& path) override;
  void GoBack() override;
  void GoForward() override;
  void Refresh() override;
  void OpenFindDialog() override;
  void Highlight(const std::string& query, HighlightDone done) override;

 private:
  friend struct WebkitSignals;  // the engine's signal handlers

  void ReportProgress(int progress, int maximum);

  WebKitWebView* view_;
  Gtk::Widget* widget_;
  GCancellable* cancellable_;
  NavigationUrls urls_;
  std::string shown_uri_;  // of the document shown now, whose links and scripts navigate
  std::unique_ptr<BrowserFindWindow> find_window_;
  bool has_document_ = false;
  bool load_failed_ = false;
  bool showing_failure_page_ = false;  // from a failed load until our page for it commits
  std::optional<bool> can_go_back_;
  std::optional<bool> can_go_forward_;
  std::optional<std::pair<int, int>> last_progress_;
  // Shared with the engine callbacks, so they can tell when an event handler destroyed us.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace velmora
