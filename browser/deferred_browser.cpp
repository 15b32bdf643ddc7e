/*
 * Holds an empty box as its widget. Once that box is first mapped, it schedules creation of the
 * real engine on a low-priority idle callback so the window can draw first. Until then Navigate
 * queues paths and the other operations throw through Engine(). CreateEngine forwards the engine's
 * four events through this object's own raise methods, puts the engine's widget into the box and
 * replays the queued paths in order. Highlights asked for without an engine are answered later
 * from idle callbacks whose connections the destructor cuts.
 */
#include "browser/deferred_browser.h"

#include <glibmm/main.h>

#include <utility>

namespace velmora {

DeferredBrowser::DeferredBrowser(BrowserFactory factory) : factory_(std::move(factory)) {
  // After the first map, once the window has been drawn.
  holder_.signal_map().connect([this] {
    // Later maps, for example after hiding and showing again, schedule nothing once the engine
    // exists or its creation is already pending.
    if (!engine_ && !creation_.connected()) {
      creation_ = Glib::signal_idle().connect(
          [this] {
            CreateEngine();
            return false;
          },
          Glib::PRIORITY_LOW);
    }
  });
}

DeferredBrowser::~DeferredBrowser() {
  creation_.disconnect();
  for (sigc::connection& answer : highlight_answers_) answer.disconnect();
}

void DeferredBrowser::CreateEngine() {
  if (engine_) return;
  // Disconnecting here stops a still-pending idle creation when CreateEngine is called directly.
  creation_.disconnect();
  engine_ = factory_();
  engine_->OnBeforeNavigate([this](const std::string& url, bool& cancel) {
    // The outer handler's answer is ORed with the flag the engine passed in, and the engine's
    // own-pages flag is handed through so handlers here see it.
    cancel = RaiseBeforeNavigate(url, engine_->NavigationFromOwnPages()) || cancel;
  });
  engine_->OnDocumentComplete([this] { RaiseDocumentComplete(); });
  engine_->OnCommandStateChange(
      [this](int command, bool enable) { RaiseCommandStateChange(command, enable); });
  engine_->OnProgressChange(
      [this](int progress, int maximum) { RaiseProgressChange(progress, maximum); });
  Gtk::Widget& widget = engine_->Widget();
  widget.set_hexpand(true);
  widget.set_vexpand(true);
  holder_.pack_start(widget, true, true);
  widget.show();
  // The queue is taken and emptied first; each path is tried even when an earlier one was refused.
  for (const std::string& path : std::exchange(pending_navigations_, {})) {
    try {
      engine_->Navigate(path);
    } catch (const BrowserError& refusal) {
      if (queued_refusal_) queued_refusal_(refusal);
    }
  }
}

Browser& DeferredBrowser::Engine() {
  if (!engine_) throw BrowserError("no page is shown yet");
  return *engine_;
}

void DeferredBrowser::Navigate(const std::string& path) {
  if (engine_) {
    engine_->Navigate(path);
  } else {
    pending_navigations_.push_back(path);
  }
}

void DeferredBrowser::GoBack() { Engine().GoBack(); }

void DeferredBrowser::GoForward() { Engine().GoForward(); }

void DeferredBrowser::Refresh() { Engine().Refresh(); }

void DeferredBrowser::OpenFindDialog() { Engine().OpenFindDialog(); }

void DeferredBrowser::Highlight(const std::string& query, HighlightDone done) {
  if (engine_) {
    engine_->Highlight(query, std::move(done));
    return;
  }
  // The answer goes through the idle loop so done never runs inside Highlight. The connection is
  // kept so the destructor can cancel an answer that has not yet come.
  highlight_answers_.push_back(Glib::signal_idle().connect([done = std::move(done)] {
    done({false, ""});  // no page, no match
    return false;
  }));
}

}  // namespace velmora
