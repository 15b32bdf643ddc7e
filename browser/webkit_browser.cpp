#include "browser/webkit_browser.h"

#include <gtkmm/widget.h>
#include <gtkmm/window.h>
#include <webkit2/webkit2.h>

#include "browser/browser_find_window.h"
#include "browser/highlight_script.h"
#include "common/cp1251.h"

namespace velmora {
namespace {

// The range of the progress event while a page loads.
constexpr int kProgressMaximum = 10000;

// One context for every browser of the process; it keeps nothing on disk.
WebKitWebContext* SharedContext() {
  static WebKitWebContext* const context = webkit_web_context_new_ephemeral();
  return context;
}

WebKitWebView* NewView() {
  WebKitSettings* settings = webkit_settings_new();
  // Disc pages rarely declare their code page.
  webkit_settings_set_default_charset(settings, "windows-1251");
  auto* view = WEBKIT_WEB_VIEW(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", SharedContext(),
                                            "settings", settings, nullptr));
  g_object_unref(settings);
  g_object_ref_sink(view);
  return view;
}

// Our page for a document that cannot be loaded. place: UTF-8.
std::string FailurePage(const char* place) {
  gchar* escaped = g_markup_escape_text(place, -1);
  std::string page =
      "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>Страница недоступна</title>"
      "</head><body style=\"font-family: sans-serif\"><h3>Страница недоступна</h3>"
      "<p>Не удаётся открыть <b>";
  page += escaped;
  page += "</b></p></body></html>";
  g_free(escaped);
  return page;
}

// The file of a file URI, else the URI itself.
std::string PlaceOf(const char* uri) {
  gchar* file = g_filename_from_uri(uri, nullptr, nullptr);
  std::string place = file ? file : uri;
  g_free(file);
  return place;
}

// Cancelled or refused loads end quietly, on the page shown before.
bool EndsQuietly(const GError* error) {
  return g_error_matches(error, WEBKIT_NETWORK_ERROR, WEBKIT_NETWORK_ERROR_CANCELLED) ||
         error->domain == WEBKIT_POLICY_ERROR;
}

}  // namespace

struct WebkitSignals {
  static gboolean DecidePolicy(WebKitWebView* view, WebKitPolicyDecision* decision,
                               WebKitPolicyDecisionType type, WebkitBrowser* self) {
    if (type == WEBKIT_POLICY_DECISION_TYPE_RESPONSE) {
      // What the engine cannot show is not downloaded behind the user's back.
      if (webkit_response_policy_decision_is_mime_type_supported(
              WEBKIT_RESPONSE_POLICY_DECISION(decision))) {
        webkit_policy_decision_use(decision);
      } else {
        webkit_policy_decision_ignore(decision);
      }
      return TRUE;
    }
    WebKitNavigationAction* action = webkit_navigation_policy_decision_get_navigation_action(
        WEBKIT_NAVIGATION_POLICY_DECISION(decision));
    const char* uri = webkit_uri_request_get_uri(webkit_navigation_action_get_request(action));
    if (type == WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION) {
      // There is no second window: the page opens here, as a navigation of its own.
      const std::string target = uri;
      webkit_policy_decision_ignore(decision);
      webkit_web_view_load_uri(view, target.c_str());
      return TRUE;
    }
    // A server's redirect can lead anywhere, whichever page the link was on.
    const bool from_own_pages = !webkit_navigation_action_is_redirect(action) &&
                                self->urls_.FromOwnPages(uri, self->shown_uri_);
    const bool cancel = self->RaiseBeforeNavigate(self->urls_.UrlText(uri), from_own_pages);
    if (cancel) {
      webkit_policy_decision_ignore(decision);
    } else {
      webkit_policy_decision_use(decision);
    }
    return TRUE;
  }

  static void LoadChanged(WebKitWebView*, WebKitLoadEvent load_event, WebkitBrowser* self) {
    switch (load_event) {
      case WEBKIT_LOAD_STARTED:
        self->load_failed_ = false;
        break;
      case WEBKIT_LOAD_COMMITTED:
        if (const char* shown = webkit_web_view_get_uri(self->view_)) self->shown_uri_ = shown;
        self->has_document_ = true;
        self->showing_failure_page_ = false;
        break;
      case WEBKIT_LOAD_FINISHED: {
        // A failed load finishes too; its document complete comes with the page shown instead.
        const bool failed = self->load_failed_;
        self->load_failed_ = false;
        auto alive = self->alive_;
        self->ReportProgress(-1, 0);
        if (*alive && !failed) self->RaiseDocumentComplete();
        break;
      }
      default:
        break;
    }
  }

  static gboolean LoadFailed(WebKitWebView* view, WebKitLoadEvent, const char* uri, GError* error,
                             WebkitBrowser* self) {
    self->load_failed_ = true;
    // Our page in place of the missing one, so history and document complete behave as for any
    // page; the engine's own error page could cancel the next navigation. Should our page fail
    // as well, nothing more is tried.
    if (!EndsQuietly(error) && !self->showing_failure_page_) {
      self->showing_failure_page_ = true;
      webkit_web_view_load_alternate_html(view, FailurePage(PlaceOf(uri).c_str()).c_str(), uri,
                                          nullptr);
    }
    return TRUE;
  }

  static void ProgressChanged(WebkitBrowser* self) {
    const double progress = webkit_web_view_get_estimated_load_progress(self->view_);
    if (progress < 1.0) {
      self->ReportProgress(static_cast<int>(progress * kProgressMaximum), kProgressMaximum);
    } else {
      self->ReportProgress(-1, 0);
    }
  }

  static void HistoryChanged(WebkitBrowser* self) {
    const bool back = webkit_web_view_can_go_back(self->view_);
    const bool forward = webkit_web_view_can_go_forward(self->view_);
    const bool back_changed = self->can_go_back_ != back;
    const bool forward_changed = self->can_go_forward_ != forward;
    self->can_go_back_ = back;
    self->can_go_forward_ = forward;
    auto alive = self->alive_;
    if (forward_changed) self->RaiseCommandStateChange(kBrowserCommandForward, forward);
    if (*alive && back_changed) self->RaiseCommandStateChange(kBrowserCommandBack, back);
  }

  static void HighlightFinished(GObject* view, GAsyncResult* result, gpointer data) {
    std::unique_ptr<Browser::HighlightDone> done(static_cast<Browser::HighlightDone*>(data));
    GError* error = nullptr;
    JSCValue* value = webkit_web_view_call_async_javascript_function_finish(WEBKIT_WEB_VIEW(view),
                                                                            result, &error);
    if (g_error_matches(error, G_IO_ERROR, G_IO_ERROR_CANCELLED)) {
      g_error_free(error);
      return;  // the browser is gone
    }
    HighlightOutcome outcome;
    if (error) {
      outcome.error = Utf8ToCp1251(error->message);
      g_error_free(error);
    } else {
      outcome.found = jsc_value_is_boolean(value) && jsc_value_to_boolean(value);
      g_object_unref(value);
    }
    (*done)(outcome);
  }
};

WebkitBrowser::WebkitBrowser(NativePaths paths)
    : view_(NewView()),
      widget_(Glib::wrap(GTK_WIDGET(view_))),
      cancellable_(g_cancellable_new()),
      urls_(std::move(paths)) {
  g_signal_connect(view_, "decide-policy", G_CALLBACK(WebkitSignals::DecidePolicy), this);
  g_signal_connect(view_, "load-changed", G_CALLBACK(WebkitSignals::LoadChanged), this);
  g_signal_connect(view_, "load-failed", G_CALLBACK(WebkitSignals::LoadFailed), this);
  g_signal_connect_swapped(view_, "notify::estimated-load-progress",
                           G_CALLBACK(WebkitSignals::ProgressChanged), this);
  // This engine has no can-go-back property to watch; its history list says when it changes.
  g_signal_connect_swapped(webkit_web_view_get_back_forward_list(view_), "changed",
                           G_CALLBACK(WebkitSignals::HistoryChanged), this);
}

WebkitBrowser::~WebkitBrowser() {
  *alive_ = false;
  g_cancellable_cancel(cancellable_);
  g_object_unref(cancellable_);
  find_window_.reset();
  g_signal_handlers_disconnect_by_data(webkit_web_view_get_back_forward_list(view_), this);
  g_signal_handlers_disconnect_by_data(view_, this);
  // A view still in a window goes with the window; one never placed goes now.
  if (!gtk_widget_get_parent(GTK_WIDGET(view_))) gtk_widget_destroy(GTK_WIDGET(view_));
  g_object_unref(view_);
}

void WebkitBrowser::Navigate(const std::string& path) {
  webkit_web_view_load_uri(view_, urls_.RequestUri(path).c_str());
}

void WebkitBrowser::GoBack() {
  if (!webkit_web_view_can_go_back(view_)) {
    throw BrowserError(Utf8ToCp1251("Нет страницы для перехода назад"));
  }
  webkit_web_view_go_back(view_);
}

void WebkitBrowser::GoForward() {
  if (!webkit_web_view_can_go_forward(view_)) {
    throw BrowserError(Utf8ToCp1251("Нет страницы для перехода вперёд"));
  }
  webkit_web_view_go_forward(view_);
}

void WebkitBrowser::Refresh() {
  if (!has_document_) throw BrowserError(Utf8ToCp1251("Нет открытой страницы"));
  webkit_web_view_reload(view_);
}

void WebkitBrowser::OpenFindDialog() {
  if (!has_document_) throw BrowserError(Utf8ToCp1251("Нет открытой страницы"));
  if (!find_window_) {
    find_window_ = std::make_unique<BrowserFindWindow>(webkit_web_view_get_find_controller(view_));
  }
  if (auto* top = dynamic_cast<Gtk::Window*>(widget_->get_toplevel());
      top && top->get_is_toplevel()) {
    find_window_->set_transient_for(*top);
  }
  find_window_->present();
}

void WebkitBrowser::Highlight(const std::string& query, HighlightDone done) {
  GVariantDict arguments;
  g_variant_dict_init(&arguments, nullptr);
  g_variant_dict_insert(&arguments, "query", "s", Cp1251ToUtf8(query).c_str());
  g_variant_dict_insert(&arguments, "halfHeight", "i",
                        gtk_widget_get_allocated_height(GTK_WIDGET(view_)) / 2);
  webkit_web_view_call_async_javascript_function(
      view_, kHighlightScript, -1, g_variant_dict_end(&arguments), nullptr, nullptr, cancellable_,
      &WebkitSignals::HighlightFinished, new HighlightDone(std::move(done)));
}

void WebkitBrowser::ReportProgress(int progress, int maximum) {
  const std::pair<int, int> report(progress, maximum);
  if (last_progress_ == report) return;
  last_progress_ = report;
  RaiseProgressChange(progress, maximum);
}

}  // namespace velmora
