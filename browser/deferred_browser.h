// A browser made only once its window is on the screen: the engine takes most of a second to
// start, and a window should not wait for it. Navigations asked for before are carried out, in
// order, as soon as the engine is there; its events come out as this browser's own.
#pragma once

#include <gtkmm/box.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "browser/browser.h"

namespace velmora {

class DeferredBrowser : public Browser {
 public:
  using RefusalHandler = std::function<void(const BrowserError&)>;

  explicit DeferredBrowser(BrowserFactory factory);
  ~DeferredBrowser() override;

  Gtk::Widget& Widget() override { return holder_; }
  // Before the engine exists this only queues the path and never throws.
  void Navigate(const std::string& path) override;
  // Before the engine exists there is no history and no page: these throw BrowserError.
  void GoBack() override;
  void GoForward() override;
  void Refresh() override;
  void OpenFindDialog() override;
  void Highlight(const std::string& query, HighlightDone done) override;

  // The engine's refusal of a queued navigation, whose caller has long returned; without a
  // handler the pane stays as it is.
  void OnQueuedNavigationRefused(RefusalHandler handler) { queued_refusal_ = std::move(handler); }

  // Makes the engine now, if not yet done; normally it comes on its own after the first map.
  void CreateEngine();
  bool HasEngine() const { return static_cast<bool>(engine_); }

 private:
  Browser& Engine();

  BrowserFactory factory_;
  Gtk::Box holder_;
  std::unique_ptr<Browser> engine_;
  std::vector<std::string> pending_navigations_;
  RefusalHandler queued_refusal_;
  sigc::connection creation_;
  std::vector<sigc::connection> highlight_answers_;  // of highlights asked for without a page
};

}  // namespace velmora
